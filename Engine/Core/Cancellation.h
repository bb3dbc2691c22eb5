#pragma once

#include <memory>
#include <stdexcept>

namespace Engine
{

// Thrown by an operation that was cancelled through its token.
class OperationCanceledError : public std::runtime_error
{
public:
    OperationCanceledError() : std::runtime_error("The operation was canceled.") {}
    using std::runtime_error::runtime_error;
};

struct CancellationState
{
    bool cancelled = false;
};

// Observes one source's cancellation. A default token can never be cancelled.
class CancellationToken
{
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const noexcept { return static_cast<bool>(_state); }
    bool IsCancellationRequested() const noexcept { return _state && _state->cancelled; }
    void ThrowIfCancellationRequested() const
    {
        if (IsCancellationRequested())
            throw OperationCanceledError();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const CancellationState> state) : _state(std::move(state)) {}

    std::shared_ptr<const CancellationState> _state;
};

// Owns a cancellation. Dispose releases the source without cancelling; tokens handed out before
// stay usable (and are never cancelled afterwards).
class CancellationTokenSource
{
public:
    CancellationTokenSource() : _state(std::make_shared<CancellationState>()) {}

    CancellationToken Token() const
    {
        ThrowIfDisposed();
        return CancellationToken(_state);
    }

    void Cancel()
    {
        ThrowIfDisposed();
        _state->cancelled = true;
    }

    bool IsCancellationRequested() const noexcept { return _state->cancelled; }
    bool IsDisposed() const noexcept { return _disposed; }
    void Dispose() noexcept { _disposed = true; }

private:
    void ThrowIfDisposed() const
    {
        if (_disposed)
            throw std::logic_error("The CancellationTokenSource has been disposed.");
    }

    std::shared_ptr<CancellationState> _state;
    bool _disposed = false;
};

} // namespace Engine
