#pragma once
// Multicast events. A handler belongs to an owner with a Lifetime and dies with it. Adding the
// same handler twice makes it run twice; removing takes away the newest copy. An invocation
// runs the handlers that were attached when it began, so handlers may subscribe, unsubscribe
// and destroy while the event runs; a handler whose owner's life has ended is skipped.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

namespace vt {

namespace detail {
void ReportHandlerException(const char* what);
template <class M> std::string MethodKey(M method)
{
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
}
} // namespace detail

template <class... Args> class Event {
public:
    using Fn = std::function<void(Args...)>;

    /// A member function of an owner that has a Lifetime.
    template <class C, class R> void Add(C* owner, R (C::*method)(Args...))
    {
        Push(owner, detail::MethodKey(method), [owner, method](Args... a) { (owner->*method)(a...); });
    }
    template <class C, class R> void Remove(C* owner, R (C::*method)(Args...))
    {
        Erase(owner, detail::MethodKey(method));
    }
    /// Any callable, identified by its owner and a key for removal.
    void Add(const Lifetime* owner, const std::string& key, Fn fn) { Push(owner, key, std::move(fn)); }
    void Remove(const Lifetime* owner, const std::string& key) { Erase(owner, key); }
    /// A handler with no owner, for free functions; it lives until removed or the event is cleared.
    void AddStatic(const std::string& key, Fn fn) { Push(nullptr, key, std::move(fn)); }
    void RemoveStatic(const std::string& key) { Erase(nullptr, key); }

    void RemoveAll(const Lifetime* owner)
    {
        for (auto& e : entries)
            if (e && e->owner == owner)
                e->removed = true;
        Compact();
    }

    void Invoke(Args... args)
    {
        auto snapshot = entries;
        for (auto& e : snapshot) {
            if (e->owner && e->life.expired())
                continue;
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                detail::ReportHandlerException(ex.what());
            }
        }
        Compact();
    }

    bool HasHandlers() const
    {
        for (auto& e : entries)
            if (!e->removed && (!e->owner || !e->life.expired()))
                return true;
        return false;
    }
    int Count() const
    {
        int n = 0;
        for (auto& e : entries)
            if (!e->removed && (!e->owner || !e->life.expired()))
                ++n;
        return n;
    }
    void Clear() { entries.clear(); }

private:
    struct Entry {
        const Lifetime* owner;
        std::weak_ptr<char> life;
        std::string key;
        Fn fn;
        bool removed = false;
    };

    void Push(const Lifetime* owner, std::string key, Fn fn)
    {
        auto e = std::make_shared<Entry>();
        e->owner = owner;
        if (owner)
            e->life = owner->LifeToken();
        e->key = std::move(key);
        e->fn = std::move(fn);
        entries.push_back(std::move(e));
    }
    void Erase(const Lifetime* owner, const std::string& key)
    {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if ((*it)->owner == owner && (*it)->key == key && !(*it)->removed) {
                (*it)->removed = true;
                entries.erase(std::next(it).base());
                return;
            }
        }
    }
    void Compact()
    {
        std::erase_if(entries, [](const std::shared_ptr<Entry>& e) {
            return e->removed || (e->owner && e->life.expired());
        });
    }

    std::vector<std::shared_ptr<Entry>> entries;
};

} // namespace vt
