#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace BadInput
{

// A bound on one case's wall time. A case still running when it passes cannot be stopped from inside
// the process, so the whole program ends at once, naming the case: a hang fails loudly and never
// waits for an outer timeout.
class Deadline
{
public:
    Deadline(std::string caseName, std::chrono::seconds bound) : _caseName(std::move(caseName))
    {
        _watch = std::thread(
            [this, bound]
            {
                std::unique_lock lock(_mutex);
                if (_ended.wait_for(lock, bound, [this] { return _done; }))
                    return;
                std::fprintf(stderr, "The case '%s' did not end within %lld s\n", _caseName.c_str(),
                             static_cast<long long>(bound.count()));
                std::fflush(stderr);
                std::_Exit(124);
            });
    }

    ~Deadline()
    {
        {
            std::lock_guard lock(_mutex);
            _done = true;
        }
        _ended.notify_all();
        _watch.join();
    }

    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::string _caseName;
    std::mutex _mutex;
    std::condition_variable _ended;
    bool _done = false;
    std::thread _watch;
};

} // namespace BadInput
