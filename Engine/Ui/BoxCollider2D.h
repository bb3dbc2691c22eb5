#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace Engine::Ui
{

// The area of a world object that catches the pointer: a rectangle centred on the object plus
// `Offset`, sized in world units times the object's scale. Taps on it reach the object's click
// handlers (or the nearest parent's). Where colliders overlap, the one whose object's sprite has
// the higher sorting order wins, then the one drawn later.
class BoxCollider2D final : public Component
{
public:
    Vec2 Size() const noexcept { return _size; }
    void SetSize(Vec2 size) noexcept { _size = size; }

    Vec2 Offset() const noexcept { return _offset; }
    void SetOffset(Vec2 offset) noexcept { _offset = offset; }

private:
    Vec2 _size{1.0f, 1.0f};
    Vec2 _offset{};
};

} // namespace Engine::Ui
