#pragma once

#include <stdexcept>

namespace Core::Extensions
{

// An object that must be present (a window given for registration, a view's canvas group) was absent.
class NullReferenceException : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

} // namespace Core::Extensions
