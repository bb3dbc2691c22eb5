#include "Engine/Files/TemporaryFolder.h"

#include "Engine/Files/FileError.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Engine::Files
{

TemporaryFolder::TemporaryFolder(std::string_view prefix)
{
    std::string pattern =
        std::filesystem::temp_directory_path().string() + "/" + std::string(prefix) + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
    {
        const int error = errno;
        throw FileError("Cannot create a temporary folder '" + pattern + "'", pattern, error);
    }
    _path = buffer.data();
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string TemporaryFolder::File(std::string_view name) const
{
    return _path + "/" + std::string(name);
}

} // namespace Engine::Files
