#pragma once

#include <type_traits>
#include <utility>

namespace Engine::Di
{

// The parameters that the container passes, in order. A class states them once, next to itself:
//   using Inject = Engine::Di::Inject<std::shared_ptr<IFoo>, Engine::Ref<BarView>>;  // constructor
//   using InjectConstruct = Engine::Di::Inject<std::shared_ptr<IFoo>>;               // Construct(...)
// Supported parameter kinds: std::shared_ptr<X> (X or const X; a class or interface binding),
// Engine::Ref<X> (a scene component bound as an instance), Container& and std::shared_ptr<Container>.
// A class without `Inject` is built with its default constructor; a component without
// `InjectConstruct` has nothing injected.
template <class... Args> struct Inject
{
};

namespace detail
{

template <class T> struct IsInjectList : std::false_type
{
};
template <class... Args> struct IsInjectList<Inject<Args...>> : std::true_type
{
};

template <class T, class = void> struct ConstructorList
{
    using type = Inject<>;
};
template <class T> struct ConstructorList<T, std::void_t<typename T::Inject>>
{
    using type = typename T::Inject;
    static_assert(IsInjectList<type>::value,
                  "`using Inject = ...` must name an Engine::Di::Inject<...> list");
};

template <class T, class = void> struct ConstructList
{
    using type = void;
};
template <class T> struct ConstructList<T, std::void_t<typename T::InjectConstruct>>
{
    using type = typename T::InjectConstruct;
    static_assert(IsInjectList<type>::value,
                  "`using InjectConstruct = ...` must name an Engine::Di::Inject<...> list");
};

template <class T, class List> struct IsConstructibleFrom;
template <class T, class... Args>
struct IsConstructibleFrom<T, Inject<Args...>> : std::bool_constant<std::is_constructible_v<T, Args...>>
{
};

template <class T, class List> struct HasConstructFor : std::false_type
{
};
template <class T, class... Args>
requires requires(T& object, Args&&... args)
{
    object.Construct(std::forward<Args>(args)...);
}
struct HasConstructFor<T, Inject<Args...>> : std::true_type
{
};

} // namespace detail

// The constructor parameters of T (Inject<> when T states none).
template <class T> using ConstructorParameters = typename detail::ConstructorList<T>::type;

// True when T states the parameters of a Construct method to be called after it exists.
template <class T>
inline constexpr bool HasInjectConstruct = !std::is_void_v<typename detail::ConstructList<T>::type>;

// Compile-time proof that the container can build T from the parameters it states.
template <class T>
inline constexpr bool IsConstructibleByContainer =
    detail::IsConstructibleFrom<T, ConstructorParameters<T>>::value;

// Compile-time proof that T's Construct accepts the parameters it states (true when it states none).
template <class T> constexpr bool IsConstructCallable()
{
    if constexpr (HasInjectConstruct<T>)
        return detail::HasConstructFor<T, typename T::InjectConstruct>::value;
    else
        return true;
}

} // namespace Engine::Di
