#include "Engine/Core/Lifetime.h"

#include "Engine/Core/Errors.h"

namespace Engine
{

void Lifetime::End()
{
    if (_token->engineOwned)
        throw InvalidOperationError("An object's life ends with its destruction (Destroy) and an item's spawn "
                                    "lifetime with its despawn: neither is ended through its handle");
    EndNow();
}

void Lifetime::EndNow() noexcept
{
    // Held here: what ends may release the last other handle, this one included.
    const std::shared_ptr<LifeToken> token = _token;
    if (token->ended)
        return;
    token->alive = false;
    token->ended = true;
    // What ends may end or unbind other bindings: take them one at a time from the head.
    while (Detail::LifetimeBinding* binding = token->bindings)
    {
        binding->Unlink();
        binding->OnLifetimeEnded();
    }
}

namespace Detail
{

bool LifetimeBinding::Bind(const Lifetime& lifetime) noexcept
{
    Unbind();
    _token = lifetime.Token();
    if (_token->ended)
        return false;
    _next = _token->bindings;
    if (_next)
        _next->_previous = this;
    _token->bindings = this;
    _linked = true;
    return true;
}

void LifetimeBinding::Unbind() noexcept
{
    if (_linked)
        Unlink();
}

void LifetimeBinding::Unlink() noexcept
{
    if (_previous)
        _previous->_next = _next;
    else
        _token->bindings = _next;
    if (_next)
        _next->_previous = _previous;
    _previous = nullptr;
    _next = nullptr;
    _linked = false;
}

} // namespace Detail

} // namespace Engine
