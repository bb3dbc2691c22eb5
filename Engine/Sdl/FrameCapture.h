#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Sdl/SdlHandles.h"
#include "Engine/Sdl/SdlRenderer.h"

#include <filesystem>

namespace Engine::Sdl
{

// Renders draw lists without a window, with SDL's software renderer into a surface of its own, and
// saves frames as PNG files.
class FrameCapture
{
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    explicit FrameCapture(int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT, RenderOptions options = {});

    // Draws `list`; the surface holds the frame until the next call.
    const SDL_Surface& Render(const Render::DrawList& list);

    // Draws `list` and writes it to `file`; fails with a message naming the file.
    void SavePng(const Render::DrawList& list, const std::filesystem::path& file);

private:
    SurfacePtr _surface; // before the renderer, which draws into it
    SdlRenderer _renderer;
};

} // namespace Engine::Sdl
