#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace Engine::Files
{

// A folder that is looked up once, on first use, unless a test or tool has set one in its place.
// Paths come back without trailing separators. Safe to use from any thread.
class ConfiguredFolder
{
public:
    explicit ConfiguredFolder(std::function<std::string()> find);

    // The folder that was set, else the one found (looked up on the first call; a failed lookup is
    // retried on the next).
    std::string Get();

    // Refuses an empty path with Engine::ArgumentError.
    void Set(std::string path);
    void Reset();

private:
    std::function<std::string()> _find;
    std::mutex _mutex;
    std::optional<std::string> _set;
    std::optional<std::string> _found;
};

// `path` without trailing "/" or "\" (a lone "/" stays).
std::string WithoutTrailingSeparators(std::string path);

} // namespace Engine::Files
