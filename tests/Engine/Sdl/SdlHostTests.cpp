#include "Engine/Core/DueTime.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Task.h"
#include "Engine/Sdl/FramePacer.h"
#include "Engine/Sdl/SdlHost.h"
#include "Engine/Tweens/Tween.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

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
        GameObject& button = GameObject::Create("Button");
        button.GetTransform().SetParent(&canvas.GetTransform());
        button.GetTransform().SetLocalPosition({-270, 480, 0}); // centre at reference (270, 480)
        button.GetTransform().SetSize({540, 960});
        image = &button.AddComponent<Engine::Ui::Image>();
        buttonWidget = &button.AddComponent<Engine::Ui::Button>();
        buttonWidget->OnClick().Add(this, 0, [this] { ++clicks; });
        buttonTransform = &button.GetTransform();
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
    Engine::Ui::Image* image = nullptr;
    Engine::Ui::Button* buttonWidget = nullptr;
    Engine::Transform* buttonTransform = nullptr;
    int clicks = 0;
};

// Ends a host's wait that outlasts its bound, so that a host that never wakes fails the test instead
// of hanging it: it pushes SDL_QUIT then.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds bound)
        : _thread([this, bound] {
              std::unique_lock lock(_mutex);
              if (!_done.wait_for(lock, bound, [this] { return _disarmed; }))
              {
                  SDL_Event quit{};
                  quit.type = SDL_QUIT;
                  SDL_PushEvent(&quit);
                  _fired = true;
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(_mutex);
            _disarmed = true;
        }
        _done.notify_all();
        _thread.join();
    }
    bool Fired() const
    {
        std::lock_guard lock(_mutex);
        return _fired;
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _done;
    bool _disarmed = false;
    bool _fired = false;
    std::thread _thread;
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Steps until the host is idle; the frames it took.
int StepUntilIdle(SdlHost& host, Engine::Runtime& runtime, int maxFrames = 200)
{
    for (int frames = 1; frames <= maxFrames; ++frames)
    {
        host.Step(runtime);
        if (host.IsIdle())
            return frames;
    }
    ADD_FAILURE() << "the host was still busy after " << maxFrames << " frames";
    return maxFrames;
}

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
    EXPECT_TRUE(buttonWidget->IsPressed());

    PushMotion(405, 720, 0); // a move without the button held is no drag
    EXPECT_TRUE(host.Step(runtime));
    EXPECT_TRUE(buttonWidget->IsPressed());

    PushMotion(405, 720, SDL_BUTTON_LMASK);
    EXPECT_TRUE(host.Step(runtime));
    EXPECT_FALSE(buttonWidget->IsPressed());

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

TEST_F(SdlHostTest, AStillScreenIsPresentedOnceThenTheHostSleepsUntilATapThatShowsAtOnce)
{
    const Watchdog watchdog(std::chrono::seconds(20));
    buttonWidget->OnClick().Add(this, 1, [this] { image->SetColor({1, 0, 0, 1}); });
    SdlHost host(Windowed(540, 960));
    EXPECT_TRUE(host.Step(runtime));
    EXPECT_EQ(host.PresentedFrames(), 1);
    EXPECT_FALSE(host.IsIdle()) << "the frame after a change runs";
    EXPECT_TRUE(host.Step(runtime));
    EXPECT_EQ(host.PresentedFrames(), 1) << "the same picture is not presented again";
    EXPECT_TRUE(host.IsIdle());

    PushClick(135, 240);
    const auto frames = runtime.GetTime().FrameCount();
    EXPECT_TRUE(host.Step(runtime)); // wakes for the tap
    EXPECT_EQ(runtime.GetTime().FrameCount(), frames + 1);
    EXPECT_EQ(clicks, 1) << "handled in the first frame after the tap";
    EXPECT_EQ(host.PresentedFrames(), 2) << "and shown in that frame";
    EXPECT_FALSE(host.IsIdle());
    EXPECT_EQ(StepUntilIdle(host, runtime), 1);
    EXPECT_EQ(host.PresentedFrames(), 2);
    EXPECT_FALSE(watchdog.Fired());
}

TEST_F(SdlHostTest, AnExposedWindowIsPresentedAgainWithTheSamePicture)
{
    const Watchdog watchdog(std::chrono::seconds(20));
    SdlHost host(Windowed(540, 960));
    StepUntilIdle(host, runtime);
    const auto presented = host.PresentedFrames();
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    EXPECT_TRUE(host.Step(runtime));
    EXPECT_EQ(host.PresentedFrames(), presented + 1);
    EXPECT_TRUE(host.IsIdle());
    EXPECT_FALSE(watchdog.Fired());
}

// A delay's end wakes the sleeping host on time by the wall clock, and the first frame after the
// sleep lasts one frame: a tween started then moves by one frame, not by the time slept.
TEST_F(SdlHostTest, ADelayWakesTheSleepingHostAtItsEndAndTheFirstFrameDoesNotJump)
{
    const Watchdog watchdog(std::chrono::seconds(20));
    runtime.GetTime().SetTargetFrameRate(100);
    SdlHost host(Windowed(540, 960));
    // The delay counts from the game clock, which reads the start of the last frame: the wall clock
    // is taken before that frame, so that a slow frame (under emulation) cannot make a wake on time
    // look early.
    const auto started = Clock::now();
    host.Step(runtime);
    const double startX = buttonTransform->LocalPosition().x;
    auto moveLater = [](Engine::Transform& target, float x) -> Engine::Task<> {
        co_await Engine::Delay(0.3f);
        Engine::Tweens::DoLocalMove(target, {x, 0}, 0.1f, Engine::Ease::Linear);
    };
    const double clock = runtime.GetTime().TimeSinceStart();
    Engine::Task<> task = moveLater(*buttonTransform, static_cast<float>(startX) + 1000.0f);
    StepUntilIdle(host, runtime);
    EXPECT_FALSE(task.IsCompleted());

    EXPECT_TRUE(host.Step(runtime)); // sleeps until the delay's end
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_GE(SecondsSince(started), 0.3 - 0.001);
    EXPECT_GE(runtime.GetTime().TimeSinceStart(), clock + 0.3);
    EXPECT_LE(runtime.GetTime().DeltaTime(), 0.01f + 1e-6f);
    EXPECT_LE(buttonTransform->LocalPosition().x - startX, 1000.0 * (0.01 + 1e-6) / 0.1)
        << "the tween moved by one frame at most";

    // Every frame of the tween is presented; one quiet frame after it, the host sleeps again.
    const auto presented = host.PresentedFrames();
    const int frames = StepUntilIdle(host, runtime);
    EXPECT_EQ(buttonTransform->LocalPosition().x, static_cast<float>(startX) + 1000.0f);
    EXPECT_EQ(host.PresentedFrames(), presented + frames - 1);
    EXPECT_GE(frames, 3);
    EXPECT_FALSE(watchdog.Fired());
}

TEST_F(SdlHostTest, TheFrameAfterASceneSwitchIsNotHeldToTheFrameRate)
{
    const Watchdog watchdog(std::chrono::seconds(20));
    runtime.GetTime().SetTargetFrameRate(4); // frames of 0.25 s
    runtime.Scenes().Register("Next", [](Engine::Runtime&) { GameObject::Create("Next"); });
    SdlHost host(Windowed(540, 960));
    auto started = Clock::now();
    host.Step(runtime);

    runtime.Scenes().LoadSceneAsync("Next");
    host.Step(runtime); // paced as ever; the switch happens at its end, clearing the picture
    EXPECT_GE(SecondsSince(started), 0.2);
    ASSERT_EQ(runtime.Scenes().ActiveSceneName(), "Next");

    started = Clock::now();
    host.Step(runtime);
    EXPECT_LT(SecondsSince(started), 0.15) << "the new scene's first frame waited out a frame";
    EXPECT_FALSE(watchdog.Fired());
}

TEST_F(SdlHostTest, AWorkersPostWakesTheSleepingHost)
{
    const Watchdog watchdog(std::chrono::seconds(20));
    SdlHost host(Windowed(540, 960));
    StepUntilIdle(host, runtime);
    auto work = [](SdlHost& toStop) -> Engine::Task<> {
        co_await Engine::RunOnWorker([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
        toStop.Quit();
    };
    Engine::Task<> task = work(host);
    host.Run(runtime); // idle until the post, then the frame that resumes the task ends the run
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(watchdog.Fired());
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

// After an idle sleep a frame lasts at most one frame at the target rate and the rest is idle time;
// between running frames the delta is the time elapsed, clamped against stalls.
TEST(FramePacer, SplitsTheTimeSinceThePreviousFrameIntoDeltaAndIdleTime)
{
    const struct
    {
        double elapsed;
        bool afterIdle;
        int rate;
        float delta;
        double idle;
    } cases[] = {{0.010, false, 120, 0.010f, 0.0}, {10.0, false, 120, FramePacer::MAX_DELTA_TIME, 0.0},
                 {10.0, true, 120, 1.0f / 120, 10.0 - 1.0 / 120}, {0.002, true, 120, 0.002f, 0.0},
                 {1.0, true, 0, 1.0f / FramePacer::DEFAULT_FRAME_RATE, 1.0 - 1.0 / FramePacer::DEFAULT_FRAME_RATE},
                 {-1.0, true, 60, 0.0f, 0.0}};
    for (const auto& c : cases)
    {
        const FramePacer::FrameTime time = FramePacer::Split(c.elapsed, c.afterIdle, c.rate);
        EXPECT_FLOAT_EQ(time.delta, c.delta) << c.elapsed << " " << c.afterIdle;
        EXPECT_NEAR(time.idle, c.idle, 1e-9) << c.elapsed << " " << c.afterIdle;
    }
}

TEST(FramePacer, TheWaitForADueTimeFollowsTheTimeScale)
{
    const double never = std::numeric_limits<double>::infinity();
    const struct
    {
        double due;
        double clock;
        float scale;
        double seconds;
    } cases[] = {{5.0, 4.0, 1.0f, 1.0},     {5.0, 4.0, 2.0f, 0.5},        {5.0, 4.0, 0.0f, never},
                 {5.0, 6.0, 1.0f, 0.0},     {Engine::DUE_NOW, 4.0, 1.0f, 0.0}, {Engine::DUE_NEVER, 4.0, 1.0f, never},
                 {5.0, 5.0, 0.0f, 0.0}};
    for (const auto& c : cases)
        EXPECT_EQ(FramePacer::SecondsUntilDue(c.due, c.clock, c.scale), c.seconds)
            << c.due << " " << c.clock << " " << c.scale;
}

} // namespace
