#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/DrawList.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class HeadlessHost;
class Runtime;
} // namespace Engine

namespace Engine::Ui
{

// The headless back end's screen: after each frame it builds the draw list a window would show,
// so tests can ask what a player would see, and it taps as a player would. Taps are queued and
// reach the objects at the input stage of the next frame.
class HeadlessDisplay
{
public:
    explicit HeadlessDisplay(Runtime& runtime) : _runtime(runtime) {}

    // Presents after every frame that `host` steps. The host must not outlive this display.
    void AttachTo(HeadlessHost& host);

    // Builds the draw list of the objects as they are now.
    void Present();

    // The list built by the last Present.
    const Render::DrawList& Frame() const noexcept { return _frame; }

    std::vector<std::string> VisibleTexts() const { return _frame.Texts(); }
    bool IsTextVisible(std::string_view text) const { return _frame.ContainsText(text); }

    // Whether the object or anything now below it was drawn in the last frame.
    bool IsShown(const GameObject& object) const;

    // A press and release at a point of the reference area (origin top-left, y down).
    void TapAt(Vec2 point);
    // A tap at the centre of the rectangle the object covers now (Screen::RectOf). Whatever is
    // topmost there receives it, as it would for a player.
    void TapOn(const GameObject& object);

private:
    Runtime& _runtime;
    Render::DrawList _frame;
};

} // namespace Engine::Ui
