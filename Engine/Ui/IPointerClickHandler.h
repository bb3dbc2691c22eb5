#pragma once

namespace Engine::Ui
{

struct PointerEventData;

// Implemented by components that react to a click (a press and release) on their object, or on a
// child of it that has no handler of its own. Every handler on the object receives the click.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

} // namespace Engine::Ui
