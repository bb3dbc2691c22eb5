#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Sdl/FramePacer.h"
#include "Engine/Sdl/SdlHandles.h"
#include "Engine/Sdl/SdlLibraries.h"
#include "Engine/Sdl/SdlRenderer.h"

#include <memory>
#include <string>

namespace Engine
{
class Runtime;
}

namespace Engine::Sdl
{

struct HostOptions
{
    std::string title = "Huestack";
    // The window's size in screen points; 0 fits a portrait window to the display.
    int windowWidth = 0;
    int windowHeight = 0;
    bool vsync = true;
    RenderOptions render;
};

// The windowed back end: a resizable, high-density portrait window showing the reference area
// letterboxed at the window's pixel size. Each frame polls events (the mouse, and touches that SDL
// reports as the mouse, become pointer presses, moves while pressed and releases in reference
// units), runs the runtime's frame, renders its draw list, presents and paces to the target frame
// rate. Closing the window ends the run.
class SdlHost
{
public:
    // Opens the window; fails saying why and what to do when there is no display.
    explicit SdlHost(HostOptions options = {});

    // Runs frames until the window is closed, Quit is called or the runtime reports a fatal error.
    void Run(Runtime& runtime);

    // One frame; false once the run should end (after a frame that set the runtime's fatal error, it
    // is not drawn).
    bool Step(Runtime& runtime);

    void Quit() noexcept { _quit = true; }
    bool HasVsync() const noexcept { return _vsync; }
    SDL_Window& Window() noexcept { return *_window; }

    // A point of the window (in screen points) in reference units.
    Vec2 ToReference(int windowX, int windowY) const;

private:
    void PollEvents(Runtime& runtime);

    SdlLibraries _libraries; // first in, last out: SDL's video stays up while the window lives
    WindowPtr _window;
    std::unique_ptr<SdlRenderer> _renderer;
    Render::DrawList _frame;
    FramePacer _pacer;
    bool _vsync = false;
    bool _quit = false;
};

} // namespace Engine::Sdl
