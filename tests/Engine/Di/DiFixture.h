#pragma once

#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/IInitializable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A fresh runtime per test, and a journal the test classes write to.
class DiTest : public ::testing::Test
{
protected:
    DiTest() { runtime.GetLogger().SetEcho(false); }

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 1.0f / 60.0f};
};

using Journal = std::vector<std::string>;

// What the test classes record into; reset by each test that reads it.
inline Journal& TheJournal()
{
    static Journal journal;
    return journal;
}

namespace DiTests
{

class IAlpha
{
public:
    virtual ~IAlpha() = default;
    virtual int Id() const = 0;
};

class IBeta
{
public:
    virtual ~IBeta() = default;
    virtual std::string Name() const = 0;
};

// Two interfaces, so that serving one object as each needs a pointer adjustment.
class Service final : public IAlpha, public IBeta
{
public:
    Service() { TheJournal().push_back("make Service"); }
    ~Service() override { TheJournal().push_back("drop Service"); }
    int Id() const override { return 7; }
    std::string Name() const override { return "service"; }
};

template <char NAME> class Hooked final : public Engine::IInitializable
{
public:
    Hooked() { TheJournal().push_back(std::string("make ") + NAME); }
    void Initialize() override { TheJournal().push_back(std::string(1, NAME) + ".Initialize"); }
};

} // namespace DiTests

// Expects `call` to throw an exception of type E whose message contains every one of `parts`.
template <class E, class Call> void ExpectThrowsWith(Call&& call, const std::vector<std::string>& parts)
{
    try
    {
        call();
        ADD_FAILURE() << "no exception was thrown";
    }
    catch (const E& error)
    {
        const std::string message = error.what();
        for (const auto& part : parts)
            EXPECT_NE(message.find(part), std::string::npos)
                << "\"" << part << "\" missing from: " << message;
    }
}
