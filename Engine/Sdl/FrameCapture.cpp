#include "Engine/Sdl/FrameCapture.h"

#include "Engine/Sdl/SdlError.h"

#include <SDL_image.h>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine::Sdl
{

namespace
{
SurfacePtr MakeSurface(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("FrameCapture: the frame size must be positive, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (!surface)
        throw SdlError("Could not create a " + std::to_string(width) + " x " + std::to_string(height) +
                       " surface");
    return surface;
}
} // namespace

FrameCapture::FrameCapture(int width, int height, RenderOptions options)
    : _surface(MakeSurface(width, height)), _renderer(SdlRenderer::ForSurface(*_surface, std::move(options)))
{
}

const SDL_Surface& FrameCapture::Render(const Render::DrawList& list)
{
    _renderer.Render(list);
    SDL_RenderFlush(&_renderer.Native());
    return *_surface;
}

void FrameCapture::SavePng(const Render::DrawList& list, const std::filesystem::path& file)
{
    Render(list);
    if (IMG_SavePNG(_surface.get(), file.string().c_str()) != 0)
        throw SdlError("Could not write the PNG file \"" + file.string() + "\"");
}

} // namespace Engine::Sdl
