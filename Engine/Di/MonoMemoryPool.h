#pragma once

#include "Engine/Core/Errors.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/Container.h"

#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Di
{

template <class... Ts> struct TypeList
{
};

namespace detail
{

// Splits a pack into its last type and the ones before it.
template <class Before, class... Ts> struct SplitLast;
template <class... Before, class Last> struct SplitLast<TypeList<Before...>, Last>
{
    using Item = Last;
    using Args = TypeList<Before...>;
};
template <class... Before, class Head, class Next, class... Tail>
struct SplitLast<TypeList<Before...>, Head, Next, Tail...>
    : SplitLast<TypeList<Before..., Head>, Next, Tail...>
{
};

} // namespace detail

template <class TItem, class TArgs> class MemoryPool;

// A pool of scene objects carrying a TItem, kept under a group object while free. Bound with
// Container::BindMemoryPool, which sets it up: items come from a template, and every item made is
// injected (its Construct) before it is first used. The group object survives scene loads and is
// destroyed with the pool.
//
// Each hand-out starts a new spawn lifetime on the item's object (GameObject::SpawnLifetime) and
// each take-back ends it, as a destruction would end the object's moves: the tweens of its
// transform stop where they stand, and the coroutines bound to that lifetime end without resuming
// (their tasks by their binding's policy, see Lifetime.h).
template <class TItem, class... TArgs> class MemoryPool<TItem, TypeList<TArgs...>>
{
public:
    using ItemType = TItem;
    using PoolBase = MemoryPool;

    virtual ~MemoryPool()
    {
        if (GameObject* group = _group.Get())
            Engine::Destroy(*group);
    }
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // A free item, or one more made from the template (one at a time, no upper bound); shown with a
    // new spawn lifetime, then passed to Reinitialize with the arguments. When showing it (its
    // OnEnable) or Reinitialize fails, the item goes back to the pool and the error reaches the
    // caller. The reference is valid for the call: keep a Ref.
    TItem& Spawn(TArgs... args)
    {
        TItem& item = TakeFree();
        Slot& slot = _slots.at(&item);
        item.GetGameObject().BeginSpawnLifetime();
        slot.out = true;
        ++_activeCount;
        try
        {
            item.GetGameObject().SetActive(true);
            Reinitialize(std::forward<TArgs>(args)..., item);
        }
        catch (...)
        {
            const std::exception_ptr failure = std::current_exception();
            try
            {
                item.GetGameObject().EndSpawnLifetime();
                PutBack(item, slot);
            }
            catch (...)
            {
                // The first failure is the caller's; one while taking the item back is reported.
                Runtime::Current().ReportUnhandled(std::current_exception(),
                                                   "taking back a refused " + _itemName +
                                                       " into the pool \"" + _groupName + "\"");
            }
            std::rethrow_exception(failure);
        }
        return item;
    }

    // Ends the item's spawn lifetime (its moves), hides it, puts it back under the group (keeping
    // its local position) if it has another parent, then runs OnDespawned. An item that is not out
    // of this pool is refused. A hook that fails (OnDisable, OnDespawned) does not stop the
    // take-back; the first failure reaches the caller at its end.
    void Despawn(TItem& item)
    {
        auto it = _slots.find(&item);
        if (it == _slots.end() || it->second.item.Get() != &item)
            throw InvalidOperationError("Despawn: the " + _itemName + " does not belong to the pool \"" +
                                        _groupName + "\"");
        if (!it->second.out)
            throw InvalidOperationError("Despawn: the " + _itemName + " is already in the pool \"" +
                                        _groupName + "\" (despawned twice)");
        item.GetGameObject().EndSpawnLifetime();
        std::exception_ptr failure;
        try
        {
            PutBack(item, it->second);
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        try
        {
            OnDespawned(item);
        }
        catch (...)
        {
            if (!failure)
                failure = std::current_exception();
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    // Items made so far (free and out).
    int TotalCount() const noexcept { return static_cast<int>(_slots.size()); }
    int ActiveCount() const noexcept { return _activeCount; }
    const std::string& GroupName() const noexcept { return _groupName; }

protected:
    MemoryPool() = default;

    // Runs on every hand-out, after the item is shown.
    virtual void Reinitialize(TArgs..., TItem&) {}
    // Runs on every take-back, after the item is hidden and back under the group.
    virtual void OnDespawned(TItem&) {}

private:
    friend class Container;

    struct Slot
    {
        Ref<TItem> item;
        bool out = false;
    };
    using Slots = std::unordered_map<const TItem*, Slot>;

    void Setup(std::weak_ptr<Container> container, PoolTemplate<TItem> itemTemplate, std::string groupName,
               int initialSize)
    {
        _container = std::move(container);
        _template = std::move(itemTemplate);
        _groupName = std::move(groupName);
        const std::string fullName = TypeName<TItem>();
        const auto colon = fullName.rfind(':');
        _itemName = colon == std::string::npos ? fullName : fullName.substr(colon + 1);
        GameObject& group = GameObject::Create(_groupName);
        group.DontDestroyOnLoad();
        _group = group.Self();
        for (int i = 0; i < initialSize; ++i)
            _free.push_back(Ref<TItem>(MakeItem()));
    }

    TItem& TakeFree()
    {
        while (!_free.empty())
        {
            Ref<TItem> item = std::move(_free.back());
            _free.pop_back();
            if (TItem* alive = item.Get())
                return *alive;
            // Destroyed from outside the pool; a live item may have taken over the address since.
            if (auto slot = _slots.find(item.Unsafe()); slot != _slots.end())
                ForgetIfDestroyed(slot);
        }
        return MakeItem();
    }

    // Drops the slot if its item has been destroyed; returns the slot after it.
    typename Slots::iterator ForgetIfDestroyed(typename Slots::iterator slot)
    {
        if (slot->second.item.IsAlive())
            return std::next(slot);
        if (slot->second.out)
            --_activeCount;
        return _slots.erase(slot);
    }

    // Drops every item destroyed from outside the pool, free or out, before a new item can be
    // allocated at the address of one of them.
    void ForgetDestroyed()
    {
        std::erase_if(_free, [](const Ref<TItem>& item) { return !item.IsAlive(); });
        for (auto slot = _slots.begin(); slot != _slots.end();)
            slot = ForgetIfDestroyed(slot);
    }

    // A new hidden item under the group, injected.
    TItem& MakeItem()
    {
        auto container = _container.lock();
        if (!container)
            throw InvalidOperationError("The pool \"" + _groupName + "\" has outlived its container");
        ForgetDestroyed();
        GameObject& object = GameObject::Create(_itemName);
        object.SetActive(false);
        try
        {
            // Free items have a spawn lifetime of their own, never the object's life.
            object.BeginSpawnLifetime();
            object.GetTransform().SetParent(&_group->GetTransform());
            TItem& item = _template(object);
            if (&item.GetGameObject() != &object)
                throw InjectionError("The template of the pool \"" + _groupName +
                                     "\" must add the item to the object it is given");
            container->Inject(item);
            _slots.emplace(&item, Slot{Ref<TItem>(item), false});
            return item;
        }
        catch (...)
        {
            Engine::Destroy(object);
            throw;
        }
    }

    // Whole even when a disable hook fails: that failure is rethrown once the item is back.
    void PutBack(TItem& item, Slot& slot)
    {
        slot.out = false;
        --_activeCount;
        _free.push_back(slot.item);
        GameObject& object = item.GetGameObject();
        std::exception_ptr failure;
        try
        {
            object.SetActive(false);
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        // The group is gone only while the runtime shuts down.
        GameObject* group = _group.Get();
        if (group && object.GetTransform().Parent() != &group->GetTransform())
            object.GetTransform().SetParent(&group->GetTransform());
        if (failure)
            std::rethrow_exception(failure);
    }

    std::weak_ptr<Container> _container;
    PoolTemplate<TItem> _template;
    std::string _groupName;
    std::string _itemName;
    Ref<GameObject> _group;
    Slots _slots;
    std::vector<Ref<TItem>> _free; // the most recently freed item is handed out first
    int _activeCount = 0;
};

// The pool base that game pools derive from: the item class last, the spawn arguments before it,
//   class GridElementView::Pool : public MonoMemoryPool<std::shared_ptr<GridElementModel>, GridElementView>
template <class... Ts>
using MonoMemoryPool = MemoryPool<typename detail::SplitLast<TypeList<>, Ts...>::Item,
                                  typename detail::SplitLast<TypeList<>, Ts...>::Args>;

} // namespace Engine::Di
