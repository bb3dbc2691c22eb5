#pragma once

#include <stdexcept>

namespace Engine::Content
{

// A content file that cannot be found or read, or a content path that is not allowed.
class ContentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine::Content
