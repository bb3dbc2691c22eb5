/*
 * Runs queued jobs on a fixed set of threads, with one mutex guarding the queue, the running count
 * and the stop flag. Jobs are taken in the order queued.
 */
#include "Engine/Core/WorkerPool.h"

namespace Engine
{

WorkerPool::WorkerPool(unsigned threadCount)
{
    for (unsigned i = 0; i < threadCount; ++i)
        _threads.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
}

void WorkerPool::Run(std::function<void()> job)
{
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void WorkerPool::WaitIdle()
{
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && _running == 0; });
}

void WorkerPool::WorkerLoop()
{
    std::unique_lock lock(_mutex);
    for (;;)
    {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        // An empty queue here means stopping, so jobs queued before destruction still run.
        if (_jobs.empty())
            return;
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        // Counted under the same lock as the pop, so WaitIdle never misses a job just taken.
        ++_running;
        lock.unlock();
        job();
        lock.lock();
        --_running;
        if (_jobs.empty() && _running == 0)
            _idle.notify_all();
    }
}

} // namespace Engine
