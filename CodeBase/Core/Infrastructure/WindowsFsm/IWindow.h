#pragma once

#include "Engine/Events/Event.h"

#include <typeindex>

namespace Core::Infrastructure::WindowsFsm
{

// A logical screen addressed by its type. It only announces that it was opened or closed; the events
// carry the window's own most derived type.
class IWindow
{
public:
    virtual ~IWindow() = default;

    virtual Engine::Event<std::type_index>& Opened() = 0;
    virtual Engine::Event<std::type_index>& Closed() = 0;

    virtual void Open() = 0;
    virtual void Close() = 0;
};

} // namespace Core::Infrastructure::WindowsFsm
