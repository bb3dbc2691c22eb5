#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine
{

// A few background threads for work taken off the main thread (file reads).
class WorkerPool
{
public:
    explicit WorkerPool(unsigned threadCount = 2);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Run(std::function<void()> job);
    // Waits for the queued and running jobs to finish.
    void WaitIdle();

private:
    void WorkerLoop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    unsigned _running = 0;
    bool _stopping = false;
};

} // namespace Engine
