#include "Engine/Files/FileSystem.h"

#include "Engine/Files/FileError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Engine::Files
{

namespace
{

struct WriteFault
{
    WriteStage stage;
    int errorCode;
};

// Temporaries of "<path>" are named "<path>.tmp-<process id>-<counter>".
constexpr std::string_view TEMPORARY_TAG = ".tmp-";

std::mutex faultMutex;
std::optional<WriteFault> injectedFault;

// The injected errno for `stage`, or 0 when the step should run for real.
int InjectedError(WriteStage stage)
{
    std::lock_guard lock(faultMutex);
    return injectedFault && injectedFault->stage == stage ? injectedFault->errorCode : 0;
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<process id>-<counter>", the part of a temporary's name after TEMPORARY_TAG.
bool IsTemporarySuffix(std::string_view suffix)
{
    const auto dash = suffix.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == suffix.size())
        return false;
    for (std::size_t index = 0; index < suffix.size(); ++index)
        if (index != dash && (suffix[index] < '0' || suffix[index] > '9'))
            return false;
    return true;
}

std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

// Closes a descriptor when it goes away.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : _descriptor(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(_descriptor); }

    int Get() const noexcept { return _descriptor; }

private:
    int _descriptor;
};

Descriptor Open(const std::string& path, int flags)
{
    const int descriptor = ::open(path.c_str(), flags | O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
    {
        const int error = errno;
        throw FileError("Cannot open " + Quoted(path), path, error);
    }
    return Descriptor(descriptor);
}

std::string TooLong(const std::string& path, std::size_t maxBytes)
{
    return "Cannot read " + Quoted(path) + ", longer than " + std::to_string(maxBytes) + " bytes";
}

// Reads from `file` to its end; `sizeHint` is the length it is expected to have.
std::string ReadToEnd(const Descriptor& file, const std::string& path, std::size_t maxBytes,
                      std::size_t sizeHint)
{
    std::string text;
    text.reserve(std::min(sizeHint, maxBytes));
    char buffer[16 * 1024];
    for (;;)
    {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count > 0)
        {
            if (static_cast<std::size_t>(count) > maxBytes - text.size())
                throw FileError(TooLong(path, maxBytes), path, EFBIG);
            text.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count == 0)
            return text;
        if (errno == EINTR)
            continue;
        const int error = errno;
        throw FileError("Cannot read " + Quoted(path), path, error);
    }
}

// A path reached through an open handle of its folder and the name inside it: the calls made through
// it never hand the whole path to the system, so a name is reachable whenever its folder is, even
// where folder and name together are longer than PATH_MAX.
class InFolder
{
public:
    explicit InFolder(const std::string& path)
        : _folder(::open(FolderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
          _error(_folder < 0 ? errno : 0), _name(NameOf(path))
    {
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    ~InFolder()
    {
        if (_folder >= 0)
            ::close(_folder);
    }

    // errno of opening the folder, 0 when it is open.
    int Error() const noexcept { return _error; }
    int Folder() const noexcept { return _folder; }
    const std::string& Name() const noexcept { return _name; }

private:
    int _folder;
    int _error;
    std::string _name;
};

bool EntryExists(const InFolder& at)
{
    struct stat info
    {
    };
    return at.Error() == 0 && ::fstatat(at.Folder(), at.Name().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Owns an open descriptor and, until released, the temporary file it was opened on, by its name in
// an open folder.
class TemporaryFile
{
public:
    TemporaryFile(int folder, std::string name, int descriptor)
        : _folder(folder), _name(std::move(name)), _descriptor(descriptor)
    {
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    ~TemporaryFile()
    {
        CloseQuietly();
        if (!_name.empty())
            ::unlinkat(_folder, _name.c_str(), 0);
    }

    int Descriptor() const noexcept { return _descriptor; }
    const std::string& Name() const noexcept { return _name; }

    // Closes the descriptor; returns errno on failure, 0 on success.
    int Close()
    {
        const int descriptor = _descriptor;
        _descriptor = -1;
        return ::close(descriptor) == 0 ? 0 : errno;
    }

    // The file now lives under another name; nothing to remove.
    void Release() noexcept { _name.clear(); }

private:
    void CloseQuietly() noexcept
    {
        if (_descriptor >= 0)
            ::close(_descriptor);
        _descriptor = -1;
    }

    int _folder;
    std::string _name;
    int _descriptor;
};

TemporaryFile CreateTemporaryNextTo(const InFolder& at, const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    const std::string prefix = at.Name() + std::string(TEMPORARY_TAG) + std::to_string(::getpid()) + "-";
    for (;;)
    {
        std::string candidate = prefix + std::to_string(counter.fetch_add(1));
        int error = InjectedError(WriteStage::CreateTemporary);
        if (error == 0)
            error = at.Error();
        int descriptor = -1;
        if (error == 0)
        {
            descriptor =
                ::openat(at.Folder(), candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            error = descriptor >= 0 ? 0 : errno;
        }
        if (error == 0)
            return TemporaryFile(at.Folder(), std::move(candidate), descriptor);
        if (error != EEXIST)
            throw FileError("Cannot create a temporary file next to " + Quoted(path), path, error);
    }
}

// Writes all of `text`, resuming after interrupted and partial writes; returns errno or 0.
int WriteFully(int descriptor, std::string_view text)
{
    if (const int injected = InjectedError(WriteStage::Write))
        return injected;
    while (!text.empty())
    {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int SyncFolder(const InFolder& at)
{
    if (const int injected = InjectedError(WriteStage::FlushFolder))
        return injected;
    const int descriptor = ::openat(at.Folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    // Some file systems cannot flush a folder; the rename is as durable there as it gets.
    if (error == EINVAL)
        error = 0;
    return error;
}

// Whether the file `at` names is a regular file (not a link to one) that holds exactly `text`; false
// whenever that cannot be told.
bool HoldsExactly(const InFolder& at, std::string_view text)
{
    const int descriptor =
        ::openat(at.Folder(), at.Name().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info
    {
    };
    bool same = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
                static_cast<std::uintmax_t>(info.st_size) == text.size();
    // One byte more than expected is asked for, so that a file grown since the fstat is not taken as equal.
    std::string held(text.size() + 1, '\0');
    std::size_t got = 0;
    while (same && got < held.size())
    {
        const ssize_t read = ::read(descriptor, held.data() + got, held.size() - got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    ::close(descriptor);
    return same && got == text.size() && std::string_view(held.data(), got) == text;
}

} // namespace

bool FileExists(const std::string& path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) == 0)
        return !S_ISDIR(info.st_mode);
    return errno != ENOENT && errno != ENOTDIR;
}

bool PathExists(const std::string& path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

std::string ReadAllText(const std::string& path)
{
    const Descriptor file = Open(path, 0);
    struct stat info
    {
    };
    const bool sized = ::fstat(file.Get(), &info) == 0 && info.st_size > 0;
    return ReadToEnd(file, path, std::numeric_limits<std::size_t>::max(),
                     sized ? static_cast<std::size_t>(info.st_size) : 0);
}

Engine::Task<std::string> ReadAllTextAsync(std::string path)
{
    co_return co_await Engine::RunOnWorker([path] { return ReadAllText(path); });
}

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes)
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const Descriptor file = Open(path, O_NONBLOCK | O_NOCTTY);
    struct stat info
    {
    };
    if (::fstat(file.Get(), &info) != 0)
    {
        const int error = errno;
        throw FileError("Cannot examine " + Quoted(path), path, error);
    }
    if (!S_ISREG(info.st_mode))
        throw FileError("Cannot read " + Quoted(path), path,
                        "not a regular file but " + KindOf(info.st_mode));
    const auto size = static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0));
    if (size > maxBytes)
        throw FileError(TooLong(path, maxBytes), path, EFBIG);
    return ReadToEnd(file, path, maxBytes, static_cast<std::size_t>(size));
}

Engine::Task<std::string> ReadRegularFileAsync(std::string path, std::size_t maxBytes)
{
    co_return co_await Engine::RunOnWorker([path, maxBytes] { return ReadRegularFile(path, maxBytes); });
}

void WriteAllTextAtomic(const std::string& path, std::string_view text)
{
    const InFolder at(path);
    TemporaryFile temporary = CreateTemporaryNextTo(at, path);

    if (const int error = WriteFully(temporary.Descriptor(), text))
        throw FileError("Cannot write " + Quoted(path), path, error);
    // Replacing a file by the very bytes it holds changes nothing a reader or a crash could see; the
    // flushes it would take are most of a write's cost. The temporary is removed.
    if (HoldsExactly(at, text))
        return;

    int error = InjectedError(WriteStage::Flush);
    if (error == 0 && ::fsync(temporary.Descriptor()) != 0)
        error = errno;
    if (error == 0)
        error = temporary.Close();
    if (error != 0)
        throw FileError("Cannot flush " + Quoted(path) + " to disk", path, error);

    error = InjectedError(WriteStage::Rename);
    if (error == 0 && ::renameat(at.Folder(), temporary.Name().c_str(), at.Folder(), at.Name().c_str()) != 0)
        error = errno;
    if (error != 0)
        throw FileError("Cannot replace " + Quoted(path), path, error);
    temporary.Release();

    if (const int folderError = SyncFolder(at))
        throw FileError("Cannot flush the folder of " + Quoted(path), path, folderError);
}

void CreateFolders(const std::string& path)
{
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1))
    {
        const std::string folder = path.substr(0, end);
        if (!folder.empty() && folder.back() != '/' && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        {
            const int error = errno;
            throw FileError("Cannot make the folder " + Quoted(folder), folder, error);
        }
        if (end == std::string::npos)
            break;
    }
    struct stat info
    {
    };
    const int error = ::stat(path.c_str(), &info) != 0 ? errno : S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (error != 0)
        throw FileError("Cannot make the folder " + Quoted(path), path, error);
}

std::size_t RemoveStaleTemporaries(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing)
    {
        const int error = errno;
        throw FileError("Cannot list the folder of " + Quoted(path), path, error);
    }

    const std::string prefix = NameOf(path) + std::string(TEMPORARY_TAG);
    std::vector<std::string> stale;
    for (;;)
    {
        errno = 0;
        const dirent* entry = ::readdir(listing.get());
        if (entry == nullptr)
            break;
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) == prefix && IsTemporarySuffix(name.substr(prefix.size())))
            stale.emplace_back(name);
    }
    if (errno != 0)
    {
        const int error = errno;
        throw FileError("Cannot list the folder of " + Quoted(path), path, error);
    }

    const int folderDescriptor = ::dirfd(listing.get());
    std::size_t removed = 0;
    std::optional<FileError> failure;
    for (const std::string& name : stale)
    {
        struct stat info
        {
        };
        // A folder of that name is nobody's temporary.
        if (::fstatat(folderDescriptor, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(info.st_mode))
            continue;
        if (::unlinkat(folderDescriptor, name.c_str(), 0) == 0)
            ++removed;
        else if (errno != ENOENT && !failure)
        {
            const int error = errno;
            const std::string temporary = folder + "/" + name;
            failure.emplace("Cannot remove the stale temporary " + Quoted(temporary), temporary, error);
        }
    }
    if (failure)
        throw *failure;
    return removed;
}

void MoveFile(const std::string& from, const std::string& to)
{
    const std::string what = "Cannot move " + Quoted(from) + " to " + Quoted(to);
    const InFolder source(from);
    const InFolder target(to);
    if (const int error = source.Error() != 0 ? source.Error() : target.Error())
        throw FileError(what, from, error);
    int error = ::renameat2(source.Folder(), source.Name().c_str(), target.Folder(), target.Name().c_str(),
                            RENAME_NOREPLACE) == 0
                    ? 0
                    : errno;
    if (error == EINVAL || error == ENOSYS)
    {
        // The file system cannot refuse a replacement by itself: check, then rename.
        error = EntryExists(target) ? EEXIST : 0;
        if (error == 0 &&
            ::renameat(source.Folder(), source.Name().c_str(), target.Folder(), target.Name().c_str()) != 0)
            error = errno;
    }
    if (error != 0)
        throw FileError(what, from, error);
}

std::string UniqueSiblingPath(const std::string& path, std::string_view tag,
                              std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);

    const std::string base = path + "." + std::string(tag) + "-" + stamp;
    if (!EntryExists(InFolder(base)))
        return base;
    for (int counter = 2;; ++counter)
    {
        std::string candidate = base + "-" + std::to_string(counter);
        if (!EntryExists(InFolder(candidate)))
            return candidate;
    }
}

void InjectWriteFault(WriteStage stage, int errorCode)
{
    std::lock_guard lock(faultMutex);
    injectedFault = WriteFault{stage, errorCode};
}

void ClearWriteFault()
{
    std::lock_guard lock(faultMutex);
    injectedFault.reset();
}

} // namespace Engine::Files
