#include "Engine/Files/FileSystem.h"

#include "Engine/Files/FileError.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Engine::Files
{

namespace
{

struct WriteFault
{
    WriteStage stage;
    int errorCode;
};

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

bool EntryExists(const std::string& path)
{
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0;
}

// Owns an open descriptor and, until released, the temporary file it was opened on.
class TemporaryFile
{
public:
    TemporaryFile(std::string path, int descriptor) : _path(std::move(path)), _descriptor(descriptor) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    ~TemporaryFile()
    {
        CloseQuietly();
        if (!_path.empty())
            ::unlink(_path.c_str());
    }

    int Descriptor() const noexcept { return _descriptor; }
    const std::string& Path() const noexcept { return _path; }

    // Closes the descriptor; returns errno on failure, 0 on success.
    int Close()
    {
        const int descriptor = _descriptor;
        _descriptor = -1;
        return ::close(descriptor) == 0 ? 0 : errno;
    }

    // The file now lives under another name; nothing to remove.
    void Release() noexcept { _path.clear(); }

private:
    void CloseQuietly() noexcept
    {
        if (_descriptor >= 0)
            ::close(_descriptor);
        _descriptor = -1;
    }

    std::string _path;
    int _descriptor;
};

TemporaryFile CreateTemporaryNextTo(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    const std::string prefix = path + ".tmp-" + std::to_string(::getpid()) + "-";
    for (;;)
    {
        std::string candidate = prefix + std::to_string(counter.fetch_add(1));
        int error = InjectedError(WriteStage::CreateTemporary);
        int descriptor = -1;
        if (error == 0)
        {
            descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            error = descriptor >= 0 ? 0 : errno;
        }
        if (error == 0)
            return TemporaryFile(std::move(candidate), descriptor);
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

int SyncFolder(const std::string& folder)
{
    if (const int injected = InjectedError(WriteStage::FlushFolder))
        return injected;
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    // Some file systems cannot flush a folder; the rename is as durable there as it gets.
    if (error == EINVAL)
        error = 0;
    return error;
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

std::string ReadAllText(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
    {
        const int error = errno;
        throw FileError("Cannot open " + Quoted(path), path, error);
    }

    std::string text;
    struct stat info
    {
    };
    if (::fstat(descriptor, &info) == 0 && info.st_size > 0)
        text.reserve(static_cast<std::size_t>(info.st_size));

    char buffer[16 * 1024];
    for (;;)
    {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count > 0)
        {
            text.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count == 0)
            break;
        if (errno == EINTR)
            continue;
        const int error = errno;
        ::close(descriptor);
        throw FileError("Cannot read " + Quoted(path), path, error);
    }
    ::close(descriptor);
    return text;
}

Engine::Task<std::string> ReadAllTextAsync(std::string path)
{
    // Kept in a named variable: g++ 12 destroys the captures of a temporary awaiter twice.
    auto read = Engine::RunOnWorker([path] { return ReadAllText(path); });
    std::string text = co_await read;
    co_return text;
}

void WriteAllTextAtomic(const std::string& path, std::string_view text)
{
    TemporaryFile temporary = CreateTemporaryNextTo(path);

    if (const int error = WriteFully(temporary.Descriptor(), text))
        throw FileError("Cannot write " + Quoted(path), path, error);

    int error = InjectedError(WriteStage::Flush);
    if (error == 0 && ::fsync(temporary.Descriptor()) != 0)
        error = errno;
    if (error == 0)
        error = temporary.Close();
    if (error != 0)
        throw FileError("Cannot flush " + Quoted(path) + " to disk", path, error);

    error = InjectedError(WriteStage::Rename);
    if (error == 0 && std::rename(temporary.Path().c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0)
        throw FileError("Cannot replace " + Quoted(path), path, error);
    temporary.Release();

    if (const int folderError = SyncFolder(FolderOf(path)))
        throw FileError("Cannot flush the folder of " + Quoted(path), path, folderError);
}

void MoveFile(const std::string& from, const std::string& to)
{
    const std::string what = "Cannot move " + Quoted(from) + " to " + Quoted(to);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    int error = errno;
    if (error == EINVAL || error == ENOSYS)
    {
        // The file system cannot refuse a replacement by itself: check, then rename.
        error = EntryExists(to) ? EEXIST : 0;
        if (error == 0 && std::rename(from.c_str(), to.c_str()) != 0)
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
    if (!EntryExists(base))
        return base;
    for (int counter = 2;; ++counter)
    {
        std::string candidate = base + "-" + std::to_string(counter);
        if (!EntryExists(candidate))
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
