#pragma once

#include "Engine/Sdl/SdlHandles.h"
#include "Engine/Sdl/SdlRenderer.h"

#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUESTACK_PAUSE_LEAK_CHECKS 1
#include <sanitizer/lsan_interface.h>
#endif
#endif

namespace EngineTests
{

// An SdlRenderer on an accelerated (OpenGL) renderer without a display, through SDL's offscreen video
// driver, whatever SDL_VIDEODRIVER says: GPUs sample copies as the software renderer does not.
// Available() is false where the driver or GL is missing (callers skip). The GL driver keeps
// allocations it never frees, so leak checks pause while it is up.
class OffscreenGl
{
public:
    OffscreenGl(int width, int height, Engine::Sdl::RenderOptions options)
    {
#ifdef HUESTACK_PAUSE_LEAK_CHECKS
        __lsan_disable();
#endif
        if (SDL_VideoInit("offscreen") != 0)
            return;
        _video = true;
        _window.reset(SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN));
        if (!_window)
            return;
        Engine::Sdl::RendererPtr renderer(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED));
        SDL_RendererInfo info;
        if (!renderer || SDL_GetRendererInfo(renderer.get(), &info) != 0 ||
            (info.flags & SDL_RENDERER_ACCELERATED) == 0)
            return;
        _name = info.name;
        _renderer = std::make_unique<Engine::Sdl::SdlRenderer>(std::move(renderer), std::move(options));
    }

    ~OffscreenGl()
    {
        _renderer.reset();
        _window.reset();
        if (_video)
            SDL_VideoQuit();
#ifdef HUESTACK_PAUSE_LEAK_CHECKS
        __lsan_enable();
#endif
    }

    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool Available() const noexcept
    {
        return _renderer != nullptr;
    }
    const std::string& Name() const noexcept
    {
        return _name;
    }
    Engine::Sdl::SdlRenderer& Renderer()
    {
        return *_renderer;
    }

    // The ARGB8888 pixels of `area` of the frame drawn last.
    std::vector<Uint32> Read(const SDL_Rect& area)
    {
        std::vector<Uint32> pixels(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
        SDL_RenderReadPixels(&_renderer->Native(), &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             area.w * 4);
        return pixels;
    }

private:
    bool _video = false;
    Engine::Sdl::WindowPtr _window;
    std::unique_ptr<Engine::Sdl::SdlRenderer> _renderer;
    std::string _name;
};

} // namespace EngineTests
