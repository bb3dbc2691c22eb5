/*
 * Dereferencing this gives typeid the most derived class, so listeners receive the subclass.
 */
#include "CodeBase/Core/Infrastructure/WindowsFsm/Window.h"

namespace Core::Infrastructure::WindowsFsm
{

void Window::Open()
{
    _opened.Raise(typeid(*this));
}

void Window::Close()
{
    _closed.Raise(typeid(*this));
}

} // namespace Core::Infrastructure::WindowsFsm
