#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Sdl/FramePacer.h"
#include "Engine/Sdl/SdlHandles.h"
#include "Engine/Sdl/SdlLibraries.h"
#include "Engine/Sdl/SdlRenderer.h"

#include <cstdint>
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
// units), runs the runtime's frame and builds its draw list; only a list that differs from the one
// last presented (or a window that was exposed or resized) is rendered and presented. Closing the
// window ends the run.
//
// Pacing: while anything can change the picture, frames run at the target rate; the rest of each
// frame is spent waiting for events, so input starts the next frame at once. After a frame that ran
// no due work, changed nothing on the screen and left nothing due (Runtime::NextDueTime), the host
// is idle: it sleeps in SDL's event wait until input, a window change, a worker's post or the
// runtime's next due time, and then runs the next frame (see FramePacer for its time). Idling only
// after such a quiet frame lets whatever a frame changed show in the frame after it. The frame after
// one that switched scenes starts at once: the new scene's first frame (its hooks, its first
// picture) is not held back to the rate of frames that show motion.
class SdlHost
{
public:
    // Opens the window; fails saying why and what to do when there is no display.
    explicit SdlHost(HostOptions options = {});

    // Runs frames until the window is closed, Quit is called or the runtime reports a fatal error.
    void Run(Runtime& runtime);

    // Waits for the frame's time (the rest of the previous frame, or while idle until something is
    // due), then runs one frame; false once the run should end (after a frame that set the
    // runtime's fatal error, it is not drawn).
    bool Step(Runtime& runtime);

    void Quit() noexcept { _quit = true; }
    bool HasVsync() const noexcept { return _vsync; }
    // The next Step sleeps until input, a window change, a worker's post or the next due time.
    bool IsIdle() const noexcept { return _idle; }
    // Frames rendered and presented so far.
    std::int64_t PresentedFrames() const noexcept { return _presentedFrames; }
    SDL_Window& Window() noexcept { return *_window; }

    // A point of the window (in screen points) in reference units.
    Vec2 ToReference(int windowX, int windowY) const;

private:
    // Handles one event; true when it needs a frame (input, a window change, quit, a wake).
    bool Handle(const SDL_Event& event, Runtime& runtime);
    void PollEvents(Runtime& runtime);
    // Waits up to `seconds` (infinity: no limit), in whole milliseconds rounded up or down, for an
    // event that needs a frame, handling the others.
    void WaitForEvents(Runtime& runtime, double seconds, bool roundUp);
    void WaitForFrame(Runtime& runtime);

    SdlLibraries _libraries; // first in, last out: SDL's video stays up while the window lives
    WindowPtr _window;
    std::unique_ptr<SdlRenderer> _renderer;
    Render::DrawList _frame;
    Render::DrawList _presented;
    FramePacer _pacer;
    Uint32 _wakeEvent = 0;
    const Runtime* _runtime = nullptr; // the runtime the last Step ran
    double _nextDue = 0.0;
    std::int64_t _presentedFrames = 0;
    int _sceneId = 0; // the active scene's id when the last frame ended
    bool _sceneSwitched = false;
    bool _vsync = false;
    bool _quit = false;
    bool _repaint = true;
    bool _idle = false;
};

} // namespace Engine::Sdl
