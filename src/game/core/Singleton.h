#pragma once
// The generic base of the scene singletons (game manager, loader, flight and race controllers,
// garage set, throttle, joystick, ambient sounds, experience points).
//
// Instance() answers the cached instance while it lives, else the first live one in the scene
// (which is then cached), else null with a warning. A second instance destroys its whole object
// as soon as it is created.
#include <string>
#include <typeinfo>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

std::string ReadableTypeName(const std::type_info& type);

template <class T> class Singleton : public Component {
public:
    static T* Instance()
    {
        if (T* t = cached.Get())
            return t;
        World* w = World::CurrentOrNull();
        if (w)
            if (T* found = w->FindObjectOfType<T>()) {
                cached = found;
                return found;
            }
        Log::Warn("An instance of {} is needed in the scene, but there is none.",
                  ReadableTypeName(typeid(T)));
        return nullptr;
    }
    /// The instance without the warning, for code that only asks whether one exists.
    static T* InstanceOrNull()
    {
        if (T* t = cached.Get())
            return t;
        World* w = World::CurrentOrNull();
        T* found = w ? w->FindObjectOfType<T>() : nullptr;
        if (found)
            cached = found;
        return found;
    }

    void Awake() override
    {
        T* existing = cached.Get();
        if (!existing) {
            // The first of its kind in the scene holds the slot.
            if (World* w = World::CurrentOrNull())
                for (T* other : w->FindObjectsOfType<T>(true))
                    if (other != static_cast<T*>(this) && static_cast<Singleton*>(other)->claimed) {
                        existing = other;
                        break;
                    }
        }
        if (existing && existing != static_cast<T*>(this)) {
            world().DestroyImmediate(&object());
            return;
        }
        cached = static_cast<T*>(this);
        claimed = true;
        SingletonAwake();
    }

protected:
    /// Creation hook of the derived class; runs only for the instance that stays.
    virtual void SingletonAwake() {}

private:
    bool claimed = false;
    static inline Handle<T> cached;
};

} // namespace vt
