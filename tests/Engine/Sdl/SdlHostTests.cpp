#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Sdl/FramePacer.h"
#include "Engine/Sdl/SdlHost.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{
using Engine::GameObject;
using Engine::Vec2;
using Engine::Sdl::FramePacer;
using Engine::Sdl::HostOptions;
using Engine::Sdl::SdlHost;

// A 540 x 960 window (half the reference size) on SDL's dummy video driver, and a screen with a
// button in its top-left quarter.
class SdlHostTest : public testing::Test
{
protected:
    SdlHostTest()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0); // no real display, unless the caller chose one
        runtime.GetLogger().SetEcho(false);
        runtime.GetTime().SetTargetFrameRate(1000); // keep the test quick
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Ui::Canvas>();
        GameObject& object = GameObject::Create("Button");
        object.GetTransform().SetParent(&canvas.GetTransform());
        object.GetTransform().SetLocalPosition({-270, 480, 0}); // centre at reference (270, 480)
        object.GetTransform().SetSize({540, 960});
        object.AddComponent<Engine::Ui::Image>();
        button = &object.AddComponent<Engine::Ui::Button>();
        button->OnClick().Add(this, 0, [this] { ++clicks; });
    }

    static HostOptions Windowed(int width, int height)
    {
        HostOptions options;
        options.windowWidth = width;
        options.windowHeight = height;
        options.vsync = false;
        return options;
    }

    static void PushMouse(Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void PushMotion(int x, int y, Uint32 buttons)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.state = buttons;
        event.motion.x = x;
        event.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void PushClick(int x, int y)
    {
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
    }

    Engine::Runtime runtime;
    int clicks = 0;
    Engine::Ui::Button* button = nullptr;
};

TEST_F(SdlHostTest, MouseClicksInTheWindowReachTheButtonUnderThem)
{
    SdlHost host(Windowed(540, 960));
    PushClick(135, 240); // the button's centre, at half scale
    EXPECT_TRUE(host.Step(runtime));
    EXPECT_EQ(clicks, 1);

    PushClick(405, 720); // bottom-right quarter: nothing there
    EXPECT_TRUE(host.Step(runtime));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlHostTest, DraggingTheHeldMouseOffAButtonLetsItGo)
{
    SdlHost host(Windowed(540, 960));
    PushMouse(SDL_MOUSEBUTTONDOWN, 135, 240);
    EXPECT_TRUE(host.Step(runtime));
    EXPECT_TRUE(button->IsPressed());

    PushMotion(405, 720, 0); // a move without the button held is no drag
    EXPECT_TRUE(host.Step(runtime));
    EXPECT_TRUE(button->IsPressed());

    PushMotion(405, 720, SDL_BUTTON_LMASK);
    EXPECT_TRUE(host.Step(runtime));
    EXPECT_FALSE(button->IsPressed());

    PushMouse(SDL_MOUSEBUTTONUP, 405, 720);
    EXPECT_TRUE(host.Step(runtime));
    EXPECT_EQ(clicks, 0);
}

TEST_F(SdlHostTest, WindowPointsMapThroughTheLetterbox)
{
    SdlHost host(Windowed(1000, 960)); // the reference area is 540 wide, centred: bars of 230
    const struct
    {
        int x, y;
        Vec2 reference;
    } cases[] = {{230, 0, {0, 0}}, {500, 480, {540, 960}}, {0, 480, {-460, 960}}};
    for (const auto& c : cases)
    {
        const Vec2 reference = host.ToReference(c.x, c.y);
        EXPECT_FLOAT_EQ(reference.x, c.reference.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(reference.y, c.reference.y) << c.x << "," << c.y;
    }

    PushClick(100, 240); // in the left bar, beside the button
    host.Step(runtime);
    EXPECT_EQ(clicks, 0);
    PushClick(365, 240);
    host.Step(runtime);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlHostTest, ClosingTheWindowEndsTheRunCleanly)
{
    for (const Uint8 windowEvent : {Uint8{SDL_WINDOWEVENT_CLOSE}, Uint8{0}})
    {
        SdlHost host(Windowed(108, 192));
        EXPECT_TRUE(host.Step(runtime));
        SDL_Event event{};
        if (windowEvent != 0)
        {
            event.type = SDL_WINDOWEVENT;
            event.window.event = windowEvent;
        }
        else
        {
            event.type = SDL_QUIT;
        }
        SDL_PushEvent(&event);
        const auto framesBefore = runtime.GetTime().FrameCount();
        host.Run(runtime); // returns at once
        EXPECT_EQ(runtime.GetTime().FrameCount(), framesBefore);
    }
}

TEST(SdlHostWithoutDisplay, SaysWhyAndWhatToDo)
{
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    try
    {
        SdlHost host;
        ADD_FAILURE() << "a window without a display must fail";
    }
    catch (const std::exception& error)
    {
        const std::string message = error.what();
        EXPECT_NE(message.find("No display"), std::string::npos) << message;
        EXPECT_NE(message.find("xvfb-run"), std::string::npos) << message;
        EXPECT_NE(message.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << message;
    }
    if (previous != nullptr)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

TEST(FramePacer, WaitsOutTheRestOfAFrameAtTheTargetRate)
{
    const struct
    {
        int rate;
        double elapsed;
        double remaining;
    } cases[] = {{60, 0.010, 1.0 / 60 - 0.010},
                 {30, 0.010, 1.0 / 30 - 0.010},
                 {60, 0.020, 0.0},
                 {-1, 0.0, 1.0 / FramePacer::DEFAULT_FRAME_RATE},
                 {0, 0.005, 1.0 / 60 - 0.005}};
    for (const auto& c : cases)
        EXPECT_NEAR(FramePacer::RemainingSeconds(c.rate, c.elapsed), c.remaining, 1e-9)
            << c.rate << " " << c.elapsed;
}

} // namespace
