#include "Engine/Files/FileError.h"

#include <system_error>
#include <utility>

namespace Engine::Files
{

FileError::FileError(const std::string& what, std::string path, int errorCode)
    : FileError(what, std::move(path), std::generic_category().message(errorCode))
{
    _errorCode = errorCode;
}

FileError::FileError(const std::string& what, std::string path, std::string reason)
    : std::runtime_error(what + ": " + reason), _path(std::move(path)), _reason(std::move(reason))
{
}

} // namespace Engine::Files
