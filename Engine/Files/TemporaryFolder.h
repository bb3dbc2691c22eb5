#pragma once

#include <string>
#include <string_view>

namespace Engine::Files
{

// A fresh, empty folder under the system's temporary folder, removed with everything in it when the
// object goes away. For tests and tools that need a private place to write.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(std::string_view prefix = "huestack");
    ~TemporaryFolder();

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Without a trailing separator.
    const std::string& Path() const noexcept { return _path; }

    // Path() + "/" + name.
    std::string File(std::string_view name) const;

private:
    std::string _path;
};

} // namespace Engine::Files
