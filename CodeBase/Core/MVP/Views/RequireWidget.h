#pragma once

#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

#include <string>
#include <string_view>

namespace Core::MVP::Views
{

// The widget `property` that the scene builder authored on `owner`, described as `kind` ("The menu
// view"). A missing one is broken wiring: a NullReferenceException naming the owner and the property,
// "The menu view 'Menu' has no PlayButton; the scene builder must set one".
template <class T>
T& RequireWidget(const Engine::Ref<T>& widget, std::string_view kind, const Engine::Component& owner,
                 std::string_view property)
{
    if (T* alive = widget.Get())
        return *alive;
    throw Extensions::NullReferenceException(std::string(kind) + " '" + owner.GetGameObject().Name() +
                                             "' has no " + std::string(property) +
                                             "; the scene builder must set one");
}

// The name of a list property's entry: "BoosterButtons[1]".
inline std::string EntryOf(std::string_view list, std::size_t index)
{
    return std::string(list) + "[" + std::to_string(index) + "]";
}

} // namespace Core::MVP::Views
