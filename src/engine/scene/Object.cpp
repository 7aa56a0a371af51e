/*
 * Keeps an object's name, layer, active state and components, and tells the world of renames,
 * activations and new components. An object is active only when its own flag and those of its
 * ancestors are set, so SetActive and Transform::SetParent read the effective state before a
 * change and PropagateActive compares it with the state after.
 */
#include "engine/scene/Object.h"

#include "engine/scene/World.h"

namespace vt {

Object::Object(World& w, std::string n) : transform(*this), worldRef(&w), objName(std::move(n)) {}

Object::~Object() = default;

void Object::SetName(const std::string& newName)
{
    if (newName == objName)
        return;
    std::string old = objName;
    objName = newName;
    worldRef->OnObjectRenamed(this, old);
}

void Object::SetLayerRecursively(int l)
{
    objLayer = l;
    for (auto* c : transform.Children())
        c->object().SetLayerRecursively(l);
}

bool Object::activeInHierarchy() const
{
    for (const Transform* t = &transform; t; t = t->parent())
        if (!t->object().active)
            return false;
    return !isDestroyed;
}

// Only the topmost object's flag counts; keepOnLoad set lower down has no effect here.
bool Object::persistent() const
{
    const Transform* t = &transform;
    while (t->parent())
        t = t->parent();
    return t->object().keepOnLoad;
}

void Object::SetActive(bool value)
{
    if (active == value)
        return;
    bool was = activeInHierarchy();
    active = value;
    PropagateActive(was);
}

// If a parent with children A (flag on) and B (flag off) is switched on, A gets its hooks, while B
// and everything below it is skipped.
void Object::PropagateActive(bool wasActive)
{
    bool now = activeInHierarchy();
    if (now == wasActive)
        return;
    // Walk the subtree: every object whose effective state changed gets its hooks.
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o != this && !o->active)
            continue; // its own flag keeps it inactive either way
        if (now)
            worldRef->OnActivated(o);
        else {
            for (auto& c : o->components)
                if (c->IsAlive())
                    worldRef->OnComponentEnabled(c.get(), false);
            worldRef->StopAllRoutinesOf(o);
        }
        for (auto* child : o->transform.Children())
            stack.push_back(&child->object());
    }
}

Component* Object::Attach(std::unique_ptr<Component> c, unsigned hooks)
{
    c->owner = this;
    c->hooks = hooks;
    Component* raw = c.get();
    components.push_back(std::move(c));
    // A remembered miss for this type would otherwise hide the new component from GetComponent.
    ForgetLookups();
    worldRef->OnComponentAttached(raw);
    return raw;
}

// Own components come before those of the children, depth first. Without includeInactive, an
// inactive object cuts off its whole subtree.
void Object::CollectInChildren(std::vector<Component*>& out, bool includeInactive,
                               bool (*match)(Component*)) const
{
    if (!includeInactive && !activeInHierarchy())
        return;
    for (auto& c : components)
        if (c->IsAlive() && match(c.get()))
            out.push_back(c.get());
    for (auto* child : transform.Children())
        child->object().CollectInChildren(out, includeInactive, match);
}

Object* Object::FindChild(const std::string& path) const
{
    Transform* t = transform.Find(path);
    return t ? &t->object() : nullptr;
}

} // namespace vt
