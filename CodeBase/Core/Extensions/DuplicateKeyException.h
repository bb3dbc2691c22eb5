#pragma once

#include <stdexcept>

namespace Core::Extensions
{

// Something was registered under a key that already holds an entry.
class DuplicateKeyException : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

} // namespace Core::Extensions
