#include "Engine/Sdl/SdlHost.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/Sdl/SdlError.h"
#include "Engine/Ui/PointerInput.h"
#include "Engine/Ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::Sdl
{

namespace
{
const std::string NO_DISPLAY_ADVICE =
    "No display is available: run under xvfb-run, or set SDL_VIDEODRIVER=offscreen to run without a window";

constexpr int FALLBACK_HEIGHT = 960;
constexpr float DISPLAY_SHARE = 0.9f;

SDL_Point PortraitWindowSize(const HostOptions& options)
{
    if (options.windowWidth > 0 && options.windowHeight > 0)
        return {options.windowWidth, options.windowHeight};
    int height = FALLBACK_HEIGHT;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::min(FALLBACK_HEIGHT, static_cast<int>(static_cast<float>(usable.h) * DISPLAY_SHARE));
    const float aspect = Render::DrawList::REFERENCE_WIDTH / Render::DrawList::REFERENCE_HEIGHT;
    return {std::max(1, static_cast<int>(static_cast<float>(height) * aspect)), std::max(1, height)};
}

RendererPtr CreateRenderer(SDL_Window& window, bool vsync)
{
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsync)
        flags |= SDL_RENDERER_PRESENTVSYNC;
    RendererPtr renderer(SDL_CreateRenderer(&window, -1, flags));
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
    if (!renderer)
        throw SdlError("Could not create a renderer for the game window");
    return renderer;
}
} // namespace

SdlHost::SdlHost(HostOptions options) : _libraries(SDL_INIT_VIDEO | SDL_INIT_EVENTS, NO_DISPLAY_ADVICE)
{
    const SDL_Point size = PortraitWindowSize(options);
    _window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window)
        throw SdlError("Could not open the game window", NO_DISPLAY_ADVICE);
    _renderer =
        std::make_unique<SdlRenderer>(CreateRenderer(*_window, options.vsync), std::move(options.render));
    SDL_RendererInfo info;
    _vsync = SDL_GetRendererInfo(&_renderer->Native(), &info) == 0 &&
             (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    _wakeEvent = SDL_RegisterEvents(1);
}

void SdlHost::Run(Runtime& runtime)
{
    while (Step(runtime))
    {
    }
}

bool SdlHost::Step(Runtime& runtime)
{
    if (_runtime != &runtime)
    {
        _runtime = &runtime;
        _sceneId = runtime.Scenes().ActiveSceneId();
        // It only pushes an event: harmless once the host is gone.
        if (_wakeEvent != static_cast<Uint32>(-1))
            runtime.SetWakeHandler([type = _wakeEvent] {
                SDL_Event event{};
                event.type = type;
                SDL_PushEvent(&event);
            });
    }
    WaitForFrame(runtime);
    PollEvents(runtime);
    if (_quit)
        return false;

    const Time& time = runtime.GetTime();
    const double dueBefore = runtime.NextDueTime();
    const FramePacer::FrameTime frameTime = _pacer.Tick(time.TargetFrameRate());
    runtime.RunFrame(frameTime.delta, frameTime.idle);
    if (runtime.HasFatalError())
        return false;
    runtime.System<Ui::Screen>().BuildDrawList(_frame);
    const bool changed = _presentedFrames == 0 || !(_frame == _presented);
    if (changed || _repaint)
    {
        _renderer->Render(_frame);
        SDL_RenderPresent(&_renderer->Native());
        ++_presentedFrames;
        std::swap(_frame, _presented);
        _repaint = false;
    }
    _nextDue = runtime.NextDueTime();
    _sceneSwitched = runtime.Scenes().ActiveSceneId() != _sceneId;
    _sceneId = runtime.Scenes().ActiveSceneId();
    const bool ranDueWork = dueBefore <= time.TimeSinceStart();
    _idle = !changed && !ranDueWork && _nextDue > time.TimeSinceStart();
    return !_quit;
}

void SdlHost::WaitForFrame(Runtime& runtime)
{
    const Time& time = runtime.GetTime();
    if (!_idle)
    {
        // Rounded down: waits end a little late, and frames keep to the target rate.
        const double seconds = _sceneSwitched ? 0.0 : _pacer.SecondsToFrameEnd(time.TargetFrameRate());
        WaitForEvents(runtime, seconds, false);
        return;
    }
    _pacer.MarkIdle();
    // Rounded up: a due time is never met early.
    WaitForEvents(runtime,
                  _pacer.SecondsUntil(FramePacer::SecondsUntilDue(_nextDue, time.TimeSinceStart(), time.TimeScale())),
                  true);
}

void SdlHost::WaitForEvents(Runtime& runtime, double seconds, bool roundUp)
{
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const bool forever = std::isinf(seconds);
    for (;;)
    {
        int timeoutMs = -1;
        if (!forever)
        {
            const double left =
                seconds - static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
            const double milliseconds = left * 1000.0;
            timeoutMs = static_cast<int>(std::min(roundUp ? std::ceil(milliseconds) : milliseconds, 1.0e9));
            if (timeoutMs <= 0)
                return;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeoutMs) == 0)
        {
            if (forever)
                return; // an error: let a frame run rather than spin here
            continue;
        }
        if (Handle(event, runtime))
            return;
    }
}

Vec2 SdlHost::ToReference(int windowX, int windowY) const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window.get(), &width, &height);
    const Render::Letterbox box(static_cast<float>(width), static_cast<float>(height),
                                Render::DrawList::REFERENCE_WIDTH, Render::DrawList::REFERENCE_HEIGHT);
    return box.ToReference({static_cast<float>(windowX), static_cast<float>(windowY)});
}

void SdlHost::PollEvents(Runtime& runtime)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Handle(event, runtime);
}

bool SdlHost::Handle(const SDL_Event& event, Runtime& runtime)
{
    switch (event.type)
    {
    case SDL_QUIT:
        _quit = true;
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            _quit = true;
            return true;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            _repaint = true;
            return true;
        default:
            return false;
        }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        _repaint = true;
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT)
            return false;
        runtime.System<Ui::PointerInput>().QueueDown(ToReference(event.button.x, event.button.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT)
            return false;
        runtime.System<Ui::PointerInput>().QueueUp(ToReference(event.button.x, event.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if ((event.motion.state & SDL_BUTTON_LMASK) == 0)
            return false;
        runtime.System<Ui::PointerInput>().QueueMove(ToReference(event.motion.x, event.motion.y));
        return true;
    default:
        return event.type == _wakeEvent;
    }
}

} // namespace Engine::Sdl
