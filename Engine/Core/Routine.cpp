/*
 * Owns a coroutine frame through a movable handle and runs it one step per MoveNext.
 */
#include "Engine/Core/Routine.h"

#include "Engine/Core/Errors.h"

namespace Engine
{

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        // The old frame is destroyed first, since overwriting the handle would leak it.
        if (_handle)
            _handle.destroy();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Routine::~Routine()
{
    if (_handle)
        _handle.destroy();
}

bool Routine::MoveNext()
{
    if (IsDone())
        return false;
    _handle.resume();
    // Taking the error out reports it once; the coroutine is then done, so the next MoveNext
    // returns false.
    if (_handle.promise().error)
        std::rethrow_exception(std::exchange(_handle.promise().error, nullptr));
    return !_handle.done();
}

const YieldInstruction& Routine::Current() const
{
    if (!_handle)
        throw InvalidOperationError("An empty routine has no current step");
    return _handle.promise().current;
}

} // namespace Engine
