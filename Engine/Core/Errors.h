#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine
{

// A scene object or component was used through a handle after it had been destroyed.
class ObjectDestroyedError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// An argument outside what the operation accepts (a negative delay, an unknown scene name).
class ArgumentError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// An operation called in a state that does not allow it.
class InvalidOperationError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// Readable name of a type for error messages.
std::string TypeName(std::type_index type);

template <class T> std::string TypeName() { return TypeName(typeid(T)); }

} // namespace Engine
