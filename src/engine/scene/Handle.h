#pragma once
// Lifetimes and checked weak handles. The scene owns objects and components; everything else
// refers to them through a Handle, which reads empty once its target has been destroyed.
#include <memory>
#include <stdexcept>
#include <string>

namespace vt {

/// Thrown when code reaches through a handle whose target is gone. The frame loop catches it
/// at the boundary of the hook that threw, logs it, and carries on with the next hook.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A base for anything that handles and subscriptions may point at. Its token expires the moment
/// the owner's life ends, which can be earlier than the memory is freed.
class Lifetime {
public:
    Lifetime() : life(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : life(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;

    std::weak_ptr<char> LifeToken() const { return life; }
    bool IsAlive() const { return life != nullptr; }

protected:
    /// Ends the life: every handle and subscription that points here reads empty from now on.
    void EndLife() { life.reset(); }

private:
    std::shared_ptr<char> life;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr(target)
    {
        if (target)
            life = target->LifeToken();
    }
    template <class U> Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return (ptr && !life.expired()) ? ptr : nullptr; }
    T* operator->() const
    {
        T* p = Get();
        if (!p)
            throw MissingReference("reference to a destroyed or missing object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset()
    {
        ptr = nullptr;
        life.reset();
    }

private:
    T* ptr = nullptr;
    std::weak_ptr<char> life;
};

} // namespace vt
