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
// calls it twice, removing it once leaves one call.
//
// Changes during a raise: the raise walks the subscriptions present when it began, in order, and
// skips every one removed since then (by any handler, a nested raise included), so a handler may
// remove, and free, a later subscriber. A subscription added during a raise is first called by the
// next raise.
template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy has subscriptions of its own: removing one from either leaves the other as it was.
    Event(const Event& other)
    {
        _entries.reserve(other._entries.size());
        for (const auto& entry : other._entries)
            _entries.push_back(std::make_shared<Entry>(Entry{entry->key, entry->handler, false}));
    }
    Event(Event&& other) noexcept : _entries(std::exchange(other._entries, {})) {}
    Event& operator=(const Event& other)
    {
        if (this != &other)
            *this = Event(other);
        return *this;
    }
    Event& operator=(Event&& other) noexcept
    {
        if (this != &other)
        {
            Clear();
            _entries = std::exchange(other._entries, {});
        }
        return *this;
    }
    // A raise under way when the event goes calls nobody else.
    ~Event() { Clear(); }

    // A member-function subscriber: identity is the object and the member pointer.
    template <class T> void Add(T* object, void (T::*method)(Args...))
    {
        _entries.push_back(std::make_shared<Entry>(MakeEntry(object, method)));
    }

    template <class T> void Remove(T* object, void (T::*method)(Args...))
    {
        RemoveKey(MakeEntry(object, method).key);
    }

    // A free-function subscriber: identity is the function.
    void Add(void (*function)(Args...))
    {
        _entries.push_back(std::make_shared<Entry>(Entry{KeyOf(nullptr, function), function, false}));
    }

    void Remove(void (*function)(Args...)) { RemoveKey(KeyOf(nullptr, function)); }

    // A callable subscriber owned by `owner`: identity is the owner plus a tag the owner picks, so one
    // owner can hold several distinct subscriptions.
    void Add(const void* owner, int tag, Handler handler)
    {
        _entries.push_back(std::make_shared<Entry>(Entry{KeyOf(owner, tag), std::move(handler), false}));
    }

    void Remove(const void* owner, int tag) { RemoveKey(KeyOf(owner, tag)); }

    bool HasListeners() const noexcept { return !_entries.empty(); }
    std::size_t ListenerCount() const noexcept { return _entries.size(); }
    void Clear() noexcept
    {
        for (const auto& entry : _entries)
            entry->removed = true;
        _entries.clear();
    }

    // Calls every subscriber present at the start of the raise and not removed since, in order of
    // subscription. Does nothing when nobody listens.
    void Raise(Args... args) const
    {
        if (_entries.empty())
            return;
        // Shared entries keep a handler alive while it runs, even if it removes itself.
        const std::vector<std::shared_ptr<Entry>> snapshot = _entries;
        for (const auto& entry : snapshot)
            if (!entry->removed)
                entry->handler(args...);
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
        bool removed = false; // seen by raises under way that still hold the entry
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
        Entry entry{KeyOf(static_cast<const void*>(object), method), {}, false};
        entry.handler = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        return entry;
    }

    // Removes the most recent matching subscription, as multicast delegates do.
    void RemoveKey(const Key& key)
    {
        auto it = std::find_if(_entries.rbegin(), _entries.rend(),
                               [&](const std::shared_ptr<Entry>& entry) { return entry->key == key; });
        if (it == _entries.rend())
            return;
        (*it)->removed = true;
        _entries.erase(std::next(it).base());
    }

    std::vector<std::shared_ptr<Entry>> _entries;
};

} // namespace Engine
