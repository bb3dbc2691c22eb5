#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Sdl/FrameCapture.h"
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

// The renderers that pixel tests draw with: SDL's software renderer, and OpenGL, whose sampling of
// copies differs from it.
enum class RendererKind
{
    Software,
    OpenGl,
};

inline std::string NameOf(RendererKind kind)
{
    return kind == RendererKind::Software ? "Software" : "OpenGl";
}

// A frame drawn by one renderer at one output size, read back pixel by pixel.
class RenderedFrame
{
public:
    virtual ~RenderedFrame() = default;
    virtual void Draw(const Engine::Render::DrawList& list) = 0;
    // The pixel at (`x`, `y`) as 0xAARRGGBB (alpha unspecified).
    virtual Uint32 Pixel(int x, int y) const = 0;
    float Red(int x, int y) const { return static_cast<float>((Pixel(x, y) >> 16) & 0xff) / 255.0f; }
};

class SoftwareFrame final : public RenderedFrame
{
public:
    SoftwareFrame(int width, int height, Engine::Sdl::RenderOptions options)
        : _capture(width, height, options)
    {
    }
    void Draw(const Engine::Render::DrawList& list) override { _surface = &_capture.Render(list); }
    Uint32 Pixel(int x, int y) const override
    {
        return static_cast<const Uint32*>(_surface->pixels)[y * _surface->pitch / 4 + x]; // RGB888
    }

private:
    Engine::Sdl::FrameCapture _capture;
    const SDL_Surface* _surface = nullptr;
};

// OpenGL without a display, through SDL's offscreen video driver whatever SDL_VIDEODRIVER says.
// Available() is false where the driver or GL is missing. The GL driver keeps allocations it never
// frees, so leak checks pause while it is up.
class OpenGlFrame final : public RenderedFrame
{
public:
    OpenGlFrame(int width, int height, Engine::Sdl::RenderOptions options) : _width(width), _height(height)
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
        _renderer = std::make_unique<Engine::Sdl::SdlRenderer>(std::move(renderer), std::move(options));
    }

    ~OpenGlFrame() override
    {
        _renderer.reset();
        _window.reset();
        if (_video)
            SDL_VideoQuit();
#ifdef HUESTACK_PAUSE_LEAK_CHECKS
        __lsan_enable();
#endif
    }

    OpenGlFrame(const OpenGlFrame&) = delete;
    OpenGlFrame& operator=(const OpenGlFrame&) = delete;

    bool Available() const noexcept
    {
        return _renderer != nullptr;
    }

    void Draw(const Engine::Render::DrawList& list) override
    {
        _renderer->Render(list);
        _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0);
        SDL_RenderReadPixels(&_renderer->Native(), nullptr, SDL_PIXELFORMAT_ARGB8888, _pixels.data(),
                             _width * 4);
    }
    Uint32 Pixel(int x, int y) const override
    {
        return _pixels[static_cast<std::size_t>(y * _width + x)];
    }

private:
    int _width;
    int _height;
    bool _video = false;
    Engine::Sdl::WindowPtr _window;
    std::unique_ptr<Engine::Sdl::SdlRenderer> _renderer;
    std::vector<Uint32> _pixels;
};

// A frame of that kind, or nullptr when the machine has no such renderer (the caller skips).
inline std::unique_ptr<RenderedFrame> MakeFrame(RendererKind kind, int width, int height,
                                                Engine::Sdl::RenderOptions options)
{
    if (kind == RendererKind::Software)
        return std::make_unique<SoftwareFrame>(width, height, std::move(options));
    auto frame = std::make_unique<OpenGlFrame>(width, height, std::move(options));
    if (!frame->Available())
        return nullptr;
    return frame;
}

} // namespace EngineTests
