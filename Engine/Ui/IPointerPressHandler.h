#pragma once

namespace Engine::Ui
{

// Implemented by components that show whether the pointer holds their object. The object held is the
// one a press would click (see PointerInput): it is held from the press while the pointer stays over
// it, no longer held while the pressed pointer is dragged off it, held again when it comes back, and
// let go on the release wherever that happens. Every press handler on the object is told each change.
class IPointerPressHandler
{
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerHeld(bool held) = 0;
};

} // namespace Engine::Ui
