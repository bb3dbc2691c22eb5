/*
 * Starts a program with its standard output and error on two pipes and gathers what it writes.
 * Pump moves bytes from the pipes into buffers, and TakeLines cuts the whole lines out of the
 * output buffer; ReadLines and Wait are loops over these two. A descriptor of -1 marks a closed
 * pipe, and `_reaped` records that Wait has collected the process, after which its id must not be
 * signalled again.
 */
#include "Soak/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace Soak
{
namespace
{

std::string SystemError(const std::string& what, int error)
{
    return what + ": " + std::strerror(error);
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        throw std::invalid_argument("ChildProcess needs the program to run");
    int output[2];
    int error[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error(SystemError("Cannot make a pipe", errno));
    if (::pipe2(error, O_CLOEXEC) != 0)
    {
        // Saved first, because the closes may change errno.
        const int code = errno;
        ::close(output[0]);
        ::close(output[1]);
        throw std::runtime_error(SystemError("Cannot make a pipe", code));
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 lose the close-on-exec flag, so the child keeps them as its output
    // and error while the pipes' own descriptors close at exec.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument list must end with a null pointer.
    argv.push_back(nullptr);
    // Gives back the error code itself, which is why errno is not read below. The program is given
    // as a path; PATH is not searched.
    const int spawned = ::posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    ::close(error[1]);
    // The parent has closed its write ends by now; with one still open, the reads would never see
    // the end of the child's output.
    _output = output[0];
    _errorPipe = error[0];
    if (spawned != 0)
    {
        ::close(_output);
        ::close(_errorPipe);
        throw std::runtime_error(SystemError("Cannot start '" + arguments[0] + "'", spawned));
    }
}

ChildProcess::~ChildProcess()
{
    if (!_reaped && _pid > 0)
    {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, &_status, 0);
    }
    if (_output >= 0)
        ::close(_output);
    if (_errorPipe >= 0)
        ::close(_errorPipe);
}

std::vector<std::string> ChildProcess::ReadLines(Clock::time_point deadline, bool untilLine)
{
    std::vector<std::string> lines;
    for (;;)
    {
        // Lines left from an earlier call come first, and bytes from the last Pump are still cut
        // into lines after the deadline. An unfinished line waits in the buffer for the next call.
        auto more = TakeLines();
        lines.insert(lines.end(), more.begin(), more.end());
        if ((untilLine && !lines.empty()) || _outputClosed)
            return lines;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return lines;
        Pump(left);
    }
}

void ChildProcess::Kill()
{
    if (!_reaped)
        ::kill(_pid, SIGKILL);
}

std::vector<std::string> ChildProcess::Wait()
{
    if (!_reaped)
    {
        while (::waitpid(_pid, &_status, 0) < 0 && errno == EINTR)
        {
        }
        _reaped = true;
    }
    // The child is gone: the pipes hold the rest of its output and then close.
    while (Pump(std::chrono::milliseconds(1000)))
    {
    }
    auto lines = TakeLines();
    if (!_pending.empty())
        lines.push_back(std::exchange(_pending, {}));
    return lines;
}

bool ChildProcess::Pump(std::chrono::milliseconds timeout)
{
    pollfd watched[2];
    nfds_t count = 0;
    if (_output >= 0)
        watched[count++] = {_output, POLLIN, 0};
    if (_errorPipe >= 0)
        watched[count++] = {_errorPipe, POLLIN, 0};
    if (count == 0)
        return false;
    // The cap keeps the timeout within an int; a longer wait takes several rounds of ReadLines.
    const int ready = ::poll(watched, count, static_cast<int>(std::min<long long>(timeout.count(), 60'000)));
    // A timeout or an interrupted poll is no end: the pipes are still open, and the caller decides
    // whether to go on.
    if (ready <= 0)
        return true;
    for (nfds_t i = 0; i < count; ++i)
    {
        // Reading a pipe with no event would block.
        if (watched[i].revents == 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(watched[i].fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        const bool isOutput = watched[i].fd == _output;
        if (got <= 0)
        {
            ::close(watched[i].fd);
            (isOutput ? _output : _errorPipe) = -1;
            if (isOutput)
                _outputClosed = true;
            continue;
        }
        (isOutput ? _pending : _error).append(buffer, static_cast<std::size_t>(got));
    }
    return _output >= 0 || _errorPipe >= 0;
}

std::vector<std::string> ChildProcess::TakeLines()
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = _pending.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(_pending.substr(start, end - start));
    // From "a\nb\nc" the lines "a" and "b" are taken and "c" stays.
    _pending.erase(0, start);
    return lines;
}

} // namespace Soak
