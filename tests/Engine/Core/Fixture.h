#pragma once

#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A fresh runtime per test, stepped at 60 frames a second.
class RuntimeTest : public ::testing::Test
{
protected:
    RuntimeTest() { runtime.GetLogger().SetEcho(false); }

    // Declared before the runtime: its shutdown still runs hooks that write here.
    std::vector<std::string> log;
    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 1.0f / 60.0f};
};

// Records every lifecycle hook as "<name>.<hook>".
class Recorder : public Engine::Component
{
public:
    Recorder(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}

protected:
    void Awake() override { _log.push_back(_name + ".Awake"); }
    void OnEnable() override { _log.push_back(_name + ".OnEnable"); }
    void OnDisable() override { _log.push_back(_name + ".OnDisable"); }
    void OnDestroy() override { _log.push_back(_name + ".OnDestroy"); }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

// Runs the given actions from its disable and destroy hooks.
class Hooks : public Engine::Component
{
public:
    std::function<void()> onDisable;
    std::function<void()> onDestroy;

protected:
    void OnDisable() override
    {
        if (onDisable)
            onDisable();
    }
    void OnDestroy() override
    {
        if (onDestroy)
            onDestroy();
    }
};
