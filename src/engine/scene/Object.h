#pragma once
// A named object in the scene tree, with components, a tag, a layer and an active flag.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace vt {

class World;

class Object : public Lifetime {
public:
    Object(World& world, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return objName; }
    void SetName(const std::string& newName);
    const std::string& tag() const { return objTag; }
    void SetTag(const std::string& t) { objTag = t; }
    bool CompareTag(const std::string& t) const { return objTag == t; }
    int layer() const { return objLayer; }
    void SetLayer(int l) { objLayer = l; }
    /// Sets the layer of this object and everything under it.
    void SetLayerRecursively(int l);

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    /// Marked to outlive scene loads.
    bool persistent() const;
    bool destroyed() const { return isDestroyed; }
    uint64_t creationSerial() const { return serial; }

    World& world() const { return *worldRef; }
    Transform transform;

    template <class T, class... A> T* AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// A child's object by name or '/'-separated path, active or not.
    Object* FindChild(const std::string& path) const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    Component* Attach(std::unique_ptr<Component> c, unsigned hooks);
    void CollectInChildren(std::vector<Component*>& out, bool includeInactive,
                           bool (*match)(Component*)) const;
    void PropagateActive(bool wasActive);
    /// Forgets the look-ups by type, when a component comes or goes.
    void ForgetLookups() { found.clear(); }

    World* worldRef;
    std::string objName;
    std::string objTag = "Untagged";
    int objLayer = 0;
    bool active = true;
    bool isDestroyed = false;
    bool keepOnLoad = false;
    uint64_t serial = 0;   // creation order, for stable lookups
    size_t storeIndex = 0; // slot in the world's object list
    std::vector<std::unique_ptr<Component>> components;
    // The first live component of each type asked for (or none), so that a look-up made every
    // frame does not cast its way through the list again.
    struct Found {
        const void* type;
        Component* component;
    };
    mutable std::vector<Found> found;
};

namespace detail {
/// One address for each component type: the key of an object's look-ups by type.
template <class T> inline constexpr char kTypeKey = 0;

template <class T> unsigned HookMask()
{
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        m |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        m |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        m |= Component::kLateUpdate;
    return m;
}
} // namespace detail

template <class T, class... A> T* Object::AddComponent(A&&... args)
{
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<A>(args)...), detail::HookMask<T>()));
}

template <class T> T* Object::GetComponent() const
{
    const void* key = &detail::kTypeKey<T>;
    for (const Found& f : found)
        if (f.type == key)
            return static_cast<T*>(f.component);
    T* hit = nullptr;
    for (auto& c : components)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) {
                hit = t;
                break;
            }
    found.push_back({key, hit});
    return hit;
}

template <class T> std::vector<T*> Object::GetComponents() const
{
    std::vector<T*> out;
    if (!GetComponent<T>())
        return out;
    for (auto& c : components)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    return out;
}

template <class T> T* Object::GetComponentInChildren(bool includeInactive) const
{
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T> std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<Component*> found;
    CollectInChildren(found, includeInactive, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (auto* c : found)
        out.push_back(static_cast<T*>(dynamic_cast<T*>(c)));
    return out;
}

template <class T> T* Object::GetComponentInParent() const
{
    for (const Transform* t = &transform; t; t = t->parent())
        if (auto* c = t->object().GetComponent<T>())
            return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const
{
    return owner->GetComponent<T>();
}

} // namespace vt
