#pragma once

#include <stdexcept>

namespace Engine::Di
{

// Broken wiring: a missing or duplicate binding, a dependency cycle, a destroyed bound instance.
class InjectionError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

} // namespace Engine::Di
