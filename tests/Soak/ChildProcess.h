#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Soak
{

// A program run as a child process with its standard output and error read through pipes. The child
// is killed and reaped when the object goes, if it still runs.
class ChildProcess
{
public:
    using Clock = std::chrono::steady_clock;

    // Starts `arguments[0]` with the arguments; throws std::runtime_error when it cannot start.
    explicit ChildProcess(const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads what the child writes until `deadline`, or until it has written a whole line when
    // `untilLine` is set, or until it closes its output. Returns the whole lines read.
    std::vector<std::string> ReadLines(Clock::time_point deadline, bool untilLine = false);

    // Sends SIGKILL.
    void Kill();
    // Waits for the child's end, reads the rest of its output and returns the lines in it. `Status`
    // then holds the wait status.
    std::vector<std::string> Wait();

    // The child closed its standard output: it has ended or is ending.
    bool OutputClosed() const noexcept { return _outputClosed; }
    int Status() const noexcept { return _status; }
    const std::string& ErrorOutput() const noexcept { return _error; }

private:
    // Reads what is there now, waiting at most `timeout`; false when both pipes are closed.
    bool Pump(std::chrono::milliseconds timeout);
    std::vector<std::string> TakeLines();

    pid_t _pid = -1;
    int _output = -1;
    int _errorPipe = -1;
    bool _outputClosed = false;
    bool _reaped = false;
    int _status = 0;
    std::string _pending;
    std::string _error;
};

} // namespace Soak
