#pragma once

#include "Engine/Core/Task.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Files
{

// Whole-file operations on the local file system. Paths are plain text joined with "/". Every failure
// is a FileError naming the path and the reason.

// True when something other than a folder exists at `path`, or when the path cannot be examined
// (a loop of links, an I/O error): only a path known to be absent is reported missing, so a caller
// never writes over a file it merely failed to look at.
bool FileExists(const std::string& path);

// True when anything exists at `path`, a folder, a pipe or a device included, or when the path cannot
// be examined; false only for a path known to be absent (a link to nothing is absent).
bool PathExists(const std::string& path);

// Reads the whole file on the calling thread.
std::string ReadAllText(const std::string& path);

// Reads the whole file on a worker thread; the awaiting coroutine resumes on the main thread at a
// frame update, never inside this call. Needs the current Engine::Runtime.
Engine::Task<std::string> ReadAllTextAsync(std::string path);

// Reads the whole of the regular file at `path` on the calling thread. Anything else there (a folder,
// a pipe, a device) is refused without waiting on it, and so is a file longer than `maxBytes`, with a
// FileError whose ErrorCode() is EFBIG, after reading at most `maxBytes` + 1 bytes of it.
std::string ReadRegularFile(const std::string& path, std::size_t maxBytes);

// ReadRegularFile on a worker thread, resuming as ReadAllTextAsync does.
Engine::Task<std::string> ReadRegularFileAsync(std::string path, std::size_t maxBytes);

// Replaces the file at `path` with `text` so that a crash or power cut at any moment leaves either the
// old content or the new one: the text goes to a temporary file in the same folder, which is flushed to
// disk, renamed over `path`, and the folder is flushed. On failure the temporary file is removed and,
// if the rename had not happened, the old file is untouched. The temporary and the rename are reached
// through an open handle of the folder, so whenever `path` fits the system's path limit, so do they.
// A regular file (not a link) that already holds exactly `text` is left as it is once the text is
// written out to the temporary file: the write's failures are reported as ever, and a write that
// changes nothing flushes nothing.
void WriteAllTextAtomic(const std::string& path, std::string_view text);

// Makes the folder at `path` and every missing folder above it, for the user alone (as the platform
// makes the app's data folder); an existing folder is left as it is. Throws FileError naming the
// folder that could not be made.
void CreateFolders(const std::string& path);

// Removes the temporary files that interrupted WriteAllTextAtomic calls on `path` left beside it, and
// returns how many. Only for a moment when no write to `path` is under way in any process. Throws
// FileError when the folder cannot be listed or a temporary cannot be removed (after trying the rest).
std::size_t RemoveStaleTemporaries(const std::string& path);

// Renames `from` to `to` in one step, each reached through its folder as WriteAllTextAtomic does.
// Refuses to replace an existing `to`.
void MoveFile(const std::string& from, const std::string& to);

// A name next to `path` that nothing uses yet, for setting a file aside:
// "<path>.<tag>-YYYYMMDD-HHMMSS" in UTC, then "-2", "-3", ... appended while that is taken.
std::string UniqueSiblingPath(const std::string& path, std::string_view tag,
                              std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

// The steps of WriteAllTextAtomic, in order, for injecting failures in tests.
enum class WriteStage
{
    CreateTemporary,
    Write,
    Flush,
    Rename,
    FlushFolder,
};

// Test hook: from now on every WriteAllTextAtomic fails at `stage` as if the system call there had
// returned `errorCode`. ClearWriteFault() restores normal writes.
void InjectWriteFault(WriteStage stage, int errorCode);
void ClearWriteFault();

} // namespace Engine::Files
