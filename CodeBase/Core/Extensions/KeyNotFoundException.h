#pragma once

#include <stdexcept>

namespace Core::Extensions
{

// A lookup by key found nothing registered under that key.
class KeyNotFoundException : public std::out_of_range
{
public:
    using std::out_of_range::out_of_range;
};

} // namespace Core::Extensions
