#pragma once

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace FilesTests
{

// A folder below `base` whose path is exactly `length` characters long, made of nested folders.
// Whatever a test leaves in it is removed by names relative to the folder, since the whole paths of
// those entries may be longer than PATH_MAX; `base` can then be removed as usual.
class LongFolder
{
public:
    LongFolder(const std::string& base, std::size_t length) : _path(base)
    {
        constexpr std::size_t LONGEST_NAME = 200;
        while (_path.size() < length)
        {
            const std::size_t left = length - _path.size() - 1;
            // Never leave a remainder too short for a name of its own.
            std::size_t name = std::min(LONGEST_NAME, left);
            if (left > LONGEST_NAME && left - LONGEST_NAME < 2)
                name = LONGEST_NAME - 2;
            _path += "/" + std::string(name, 'd');
            if (::mkdir(_path.c_str(), 0700) != 0)
                throw std::runtime_error("cannot make " + _path);
        }
    }

    LongFolder(const LongFolder&) = delete;
    LongFolder& operator=(const LongFolder&) = delete;

    ~LongFolder()
    {
        const int folder = ::open(_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return;
        DIR* listing = ::fdopendir(::dup(folder));
        while (const dirent* entry = listing ? ::readdir(listing) : nullptr)
        {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && ::unlinkat(folder, name.c_str(), 0) != 0)
                ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
        }
        if (listing)
            ::closedir(listing);
        ::close(folder);
    }

    const std::string& Path() const noexcept { return _path; }

private:
    std::string _path;
};

} // namespace FilesTests
