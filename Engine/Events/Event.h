#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine
{

// A multicast callback. Subscribers are identified by (object, handler): adding the same pair twice
// calls it twice, removing it once leaves one call. A raise walks a snapshot of the list, so handlers
// may add or remove subscribers (themselves included) while it runs; removals take effect from the
// next raise.
template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    // A member-function subscriber: identity is the object and the member pointer.
    template <class T> void Add(T* object, void (T::*method)(Args...))
    {
        _entries.push_back(MakeEntry(object, method));
    }

    template <class T> void Remove(T* object, void (T::*method)(Args...))
    {
        RemoveKey(MakeEntry(object, method).key);
    }

    // A free-function subscriber: identity is the function.
    void Add(void (*function)(Args...))
    {
        Entry entry{KeyOf(nullptr, function), function};
        _entries.push_back(std::move(entry));
    }

    void Remove(void (*function)(Args...)) { RemoveKey(KeyOf(nullptr, function)); }

    // A callable subscriber owned by `owner`: identity is the owner plus a tag the owner picks, so one
    // owner can hold several distinct subscriptions.
    void Add(const void* owner, int tag, Handler handler)
    {
        _entries.push_back(Entry{KeyOf(owner, tag), std::move(handler)});
    }

    void Remove(const void* owner, int tag) { RemoveKey(KeyOf(owner, tag)); }

    bool HasListeners() const noexcept { return !_entries.empty(); }
    std::size_t ListenerCount() const noexcept { return _entries.size(); }
    void Clear() noexcept { _entries.clear(); }

    // Calls every subscriber present at the start of the raise, in order of subscription.
    // Does nothing when nobody listens.
    void Raise(Args... args) const
    {
        if (_entries.empty())
            return;
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& entry : snapshot)
            entry.handler(args...);
    }

    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

private:
    struct Key
    {
        const void* object = nullptr;
        std::type_index kind = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};

        bool operator==(const Key& other) const
        {
            return object == other.object && kind == other.kind && bytes == other.bytes;
        }
    };

    struct Entry
    {
        Key key;
        Handler handler;
    };

    template <class Tag> static Key KeyOf(const void* object, const Tag& tag)
    {
        static_assert(sizeof(Tag) <= 2 * sizeof(void*), "subscriber tag too large");
        Key key;
        key.object = object;
        key.kind = typeid(Tag);
        std::memcpy(key.bytes.data(), &tag, sizeof(Tag));
        return key;
    }

    template <class T> static Entry MakeEntry(T* object, void (T::*method)(Args...))
    {
        Entry entry{KeyOf(static_cast<const void*>(object), method), {}};
        entry.handler = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        return entry;
    }

    // Removes the most recent matching subscription, as multicast delegates do.
    void RemoveKey(const Key& key)
    {
        auto it = std::find_if(_entries.rbegin(), _entries.rend(),
                               [&](const Entry& entry) { return entry.key == key; });
        if (it != _entries.rend())
            _entries.erase(std::next(it).base());
    }

    std::vector<Entry> _entries;
};

} // namespace Engine
