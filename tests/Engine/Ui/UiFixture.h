/*
 * Sets up what a UI test needs: a runtime, a host that steps frames and a display attached to that
 * host, with logger echo switched off. Static helpers build the screen from the outside in: a
 * canvas first, then rects, images or texts parented to it. A test then steps the host and reads
 * the result from the display, or collects clicks in a log shared by several recorders.
 */
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/HeadlessDisplay.h"
#include "Engine/Ui/IPointerClickHandler.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/PointerEventData.h"
#include "Engine/Ui/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// One runtime per test, a headless display presenting every frame, and helpers to build screens.
class UiTest : public testing::Test
{
protected:
    UiTest() : host(runtime), display(runtime)
    {
        runtime.GetLogger().SetEcho(false);
        display.AttachTo(host);
    }

    static Engine::GameObject& Make(const std::string& name, Engine::GameObject* parent = nullptr)
    {
        // The helpers return references without handing over ownership, so a test has nothing to
        // delete.
        Engine::GameObject& object = Engine::GameObject::Create(name);
        if (parent != nullptr)
            object.GetTransform().SetParent(&parent->GetTransform());
        return object;
    }

    static Engine::GameObject& MakeCanvas(const std::string& name, int sortOrder = 0)
    {
        Engine::GameObject& object = Make(name);
        object.AddComponent<Engine::Ui::Canvas>().SetSortOrder(sortOrder);
        return object;
    }

    // A screen object centred at `position` (from the parent's centre, y up) of `size`.
    static Engine::GameObject& MakeRect(const std::string& name, Engine::GameObject& parent,
                                        Engine::Vec2 position, Engine::Vec2 size)
    {
        Engine::GameObject& object = Make(name, &parent);
        // Make has already attached the parent, so this local position is measured from it. Depth
        // stays at 0.
        object.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
        object.GetTransform().SetSize(size);
        return object;
    }

    static Engine::Ui::Image& MakeImage(const std::string& name, Engine::GameObject& parent,
                                        Engine::Vec2 position, Engine::Vec2 size)
    {
        return MakeRect(name, parent, position, size).AddComponent<Engine::Ui::Image>();
    }

    static Engine::Ui::Text& MakeText(const std::string& name, Engine::GameObject& parent,
                                      const std::string& text)
    {
        auto& label = MakeRect(name, parent, {}, {400, 100}).AddComponent<Engine::Ui::Text>();
        label.SetText(text);
        return label;
    }

    // Names come in the order the frame lists its items, and an object that contributes two items
    // appears twice.
    std::vector<std::string> DrawnNames()
    {
        std::vector<std::string> names;
        for (const auto& item : display.Frame().Items())
            names.push_back(item.sourceName);
        return names;
    }

    // Must stay declared before host and display: both are constructed from it, and members are
    // destroyed in reverse order.
    Engine::Runtime runtime;
    Engine::HeadlessHost host;
    Engine::Ui::HeadlessDisplay display;
};

// Writes the name of its object (or a label) into a shared log on every click.
class ClickRecorder : public Engine::Component, public Engine::Ui::IPointerClickHandler
{
public:
    ClickRecorder(std::vector<std::string>& log, std::string label) : _log(log), _label(std::move(label)) {}

    void OnPointerClick(const Engine::Ui::PointerEventData& data) override
    {
        _log.push_back(_label);
        lastData = data;
    }

    Engine::Ui::PointerEventData lastData;

private:
    // Held by reference so several recorders can show their relative click order. The vector must
    // outlive the component.
    std::vector<std::string>& _log;
    std::string _label;
};
