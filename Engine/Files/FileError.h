#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Files
{

// A file-system operation failed. The message names the path and the reason; `ErrorCode()` is the
// errno value behind it (0 when the failure did not come from the operating system).
class FileError : public std::runtime_error
{
public:
    // `what` describes the failed operation ("Cannot read '/data/save.json'"); the reason is appended.
    FileError(const std::string& what, std::string path, int errorCode);
    FileError(const std::string& what, std::string path, std::string reason);

    const std::string& Path() const noexcept { return _path; }
    const std::string& Reason() const noexcept { return _reason; }
    int ErrorCode() const noexcept { return _errorCode; }

private:
    std::string _path;
    std::string _reason;
    int _errorCode = 0;
};

} // namespace Engine::Files
