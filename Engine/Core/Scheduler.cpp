#include "Engine/Core/Scheduler.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"

namespace Engine
{

bool PromiseBase::OwnerAlive() const noexcept
{
    if (!_hasOwner)
        return true;
    const std::shared_ptr<LifeToken> owner = _owner.lock();
    return owner && owner->alive;
}

void ResumeTask(PromiseBase& promise)
{
    const Runtime* runtime = Runtime::TryCurrent();
    if (!runtime || runtime->IsShuttingDown() || !promise.OwnerAlive())
        promise.Abandon();
    else
        promise._handle.resume();
}

void Scheduler::Add(PromiseBase& promise, std::int64_t startFrame, Poll poll)
{
    _waits.push_back(Wait{&promise, startFrame, std::move(poll)});
}

void Scheduler::Update(float deltaTime, std::int64_t frame)
{
    // Waits added while resuming are kept for later frames.
    std::vector<Wait> current = std::move(_waits);
    _waits.clear();
    std::vector<Wait> later;
    for (std::size_t i = 0; i < current.size(); ++i)
    {
        Wait& wait = current[i];
        if (wait.startFrame >= frame)
        {
            later.push_back(std::move(wait));
            continue;
        }
        if (!wait.promise->OwnerAlive())
        {
            wait.promise->Abandon();
            continue;
        }
        if (wait.poll(deltaTime))
            ResumeTask(*wait.promise);
        else
            later.push_back(std::move(wait));
    }
    later.insert(later.end(), std::make_move_iterator(_waits.begin()), std::make_move_iterator(_waits.end()));
    _waits = std::move(later);
}

void Scheduler::AbandonAll()
{
    while (!_waits.empty())
    {
        std::vector<Wait> waits = std::move(_waits);
        _waits.clear();
        for (Wait& wait : waits)
            wait.promise->Abandon();
    }
}

} // namespace Engine
