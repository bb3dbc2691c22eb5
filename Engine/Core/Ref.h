#pragma once

#include "Engine/Core/Errors.h"
#include "Engine/Core/Object.h"

#include <memory>
#include <type_traits>

namespace Engine
{

// A non-owning handle to a scene object or component. It knows whether the object still exists;
// use it instead of a raw pointer across frames and awaits.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    Ref(T* object) : _object(object)
    {
        if (object)
            _life = LifeOf(object);
    }

    Ref(T& object) : Ref(&object) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _object(other.Unsafe()), _life(other.Token())
    {
    }

    bool IsAlive() const noexcept { return _life && _life->alive; }
    explicit operator bool() const noexcept { return IsAlive(); }

    // The object, or nullptr when it is gone or the handle is empty.
    T* Get() const noexcept { return IsAlive() ? _object : nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // Cast to a derived class or an interface; empty when the object is not one.
    template <class U> Ref<U> As() const
    {
        Ref<U> result;
        if (T* object = Get())
            if (U* cast = dynamic_cast<U*>(object))
                result = Ref<U>(cast, _life);
        return result;
    }

    // For the handle family only: the stored pointer and token, alive or not.
    T* Unsafe() const noexcept { return _object; }
    const std::shared_ptr<LifeToken>& Token() const noexcept { return _life; }

    Ref(T* object, std::shared_ptr<LifeToken> life) : _object(object), _life(std::move(life)) {}

    template <class U> bool operator==(const Ref<U>& other) const noexcept
    {
        return _life == other.Token() && static_cast<const void*>(Unsafe()) == other.Unsafe();
    }

private:
    static std::shared_ptr<LifeToken> LifeOf(T* object)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return object->Life().Token();
        else
            return dynamic_cast<const Object&>(*object).Life().Token();
    }

    T& Checked() const
    {
        if (!_object)
            throw ObjectDestroyedError("Empty handle to " + TypeName<T>() + " was dereferenced");
        if (!IsAlive())
            throw ObjectDestroyedError("The " + TypeName<T>() +
                                       " has been destroyed but is still being accessed through a handle");
        return *_object;
    }

    T* _object = nullptr;
    std::shared_ptr<LifeToken> _life;
};

} // namespace Engine
