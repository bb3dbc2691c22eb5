#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Core::Extensions
{

// A required collaborator was missing. The message names the parameter, e.g.
// "Value cannot be null. (Parameter 'presenter')".
class ArgumentNullException : public std::invalid_argument
{
public:
    explicit ArgumentNullException(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          _paramName(std::move(paramName))
    {
    }

    const std::string& ParamName() const noexcept { return _paramName; }

    // Fails naming `paramName` when `value` is empty (a null pointer, an empty shared_ptr or a dead Ref).
    template <class T> static void ThrowIfNull(const T& value, const char* paramName)
    {
        if (!value)
            throw ArgumentNullException(paramName);
    }

private:
    std::string _paramName;
};

} // namespace Core::Extensions
