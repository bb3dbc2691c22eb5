#pragma once

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace BadInput
{

// Watches one case of a table. A case still running when its bound passes cannot be stopped from
// inside the process, so the program ends at once naming the case: a hang fails loudly instead of
// waiting for an outer timeout. A program that dies during the case (a sanitizer's report, a crash)
// names it too before it goes.
class CaseWatch
{
public:
    CaseWatch(const std::string& caseName, std::chrono::seconds bound)
    {
        InstallDeathNote();
        std::snprintf(CurrentCase(), NAME_BYTES, "%s", caseName.c_str());
        _watch = std::thread(
            [this, bound]
            {
                std::unique_lock lock(_mutex);
                if (_ended.wait_for(lock, bound, [this] { return _done; }))
                    return;
                std::fprintf(stderr, "The case '%s' did not end within %lld s\n", CurrentCase(),
                             static_cast<long long>(bound.count()));
                std::fflush(stderr);
                std::_Exit(124);
            });
    }

    ~CaseWatch()
    {
        {
            std::lock_guard lock(_mutex);
            _done = true;
        }
        _ended.notify_all();
        _watch.join();
        CurrentCase()[0] = '\0';
    }

    CaseWatch(const CaseWatch&) = delete;
    CaseWatch& operator=(const CaseWatch&) = delete;

private:
    static constexpr std::size_t NAME_BYTES = 512;

    static char* CurrentCase()
    {
        static char name[NAME_BYTES] = {};
        return name;
    }

    static void OnDeath(int signal)
    {
        const char* name = CurrentCase();
        if (name[0] != '\0')
        {
            constexpr const char PREFIX[] = "The program died during the case '";
            [[maybe_unused]] auto written = ::write(STDERR_FILENO, PREFIX, sizeof PREFIX - 1);
            written = ::write(STDERR_FILENO, name, std::strlen(name));
            written = ::write(STDERR_FILENO, "'\n", 2);
        }
        std::raise(signal); // the default action, restored by SA_RESETHAND
    }

    static void InstallDeathNote()
    {
        static const bool installed = []
        {
            struct sigaction action = {};
            action.sa_handler = OnDeath;
            action.sa_flags = SA_RESETHAND;
            for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
                ::sigaction(signal, &action, nullptr);
            return true;
        }();
        (void)installed;
    }

    std::mutex _mutex;
    std::condition_variable _ended;
    bool _done = false;
    std::thread _watch;
};

} // namespace BadInput
