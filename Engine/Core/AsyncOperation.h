#pragma once

namespace Engine
{

// The progress of an engine operation that finishes at a frame boundary (a scene load).
class AsyncOperation
{
public:
    bool IsDone() const noexcept { return _done; }
    void MarkDone() noexcept { _done = true; }

private:
    bool _done = false;
};

} // namespace Engine
