#include "Engine/Sdl/SdlHost.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/Sdl/SdlError.h"
#include "Engine/Ui/PointerInput.h"
#include "Engine/Ui/Screen.h"

#include <algorithm>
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
}

void SdlHost::Run(Runtime& runtime)
{
    while (Step(runtime))
    {
    }
}

bool SdlHost::Step(Runtime& runtime)
{
    PollEvents(runtime);
    if (_quit)
        return false;
    runtime.RunFrame(_pacer.Tick());
    if (runtime.HasFatalError())
        return false;
    runtime.System<Ui::Screen>().BuildDrawList(_frame);
    _renderer->Render(_frame);
    SDL_RenderPresent(&_renderer->Native());
    _pacer.Wait(runtime.GetTime().TargetFrameRate());
    return !_quit;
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
    {
        switch (event.type)
        {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                _quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                runtime.System<Ui::PointerInput>().QueueDown(ToReference(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                runtime.System<Ui::PointerInput>().QueueUp(ToReference(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
                runtime.System<Ui::PointerInput>().QueueMove(ToReference(event.motion.x, event.motion.y));
            break;
        default:
            break;
        }
    }
}

} // namespace Engine::Sdl
