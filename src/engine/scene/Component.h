#pragma once
// The base of everything that lives on an object: hooks called by the frame loop, routines and
// delayed calls that die with the component.
//
// Hooks, in the order of a component's life: Awake when its object is instantiated (after the
// template has set its values) or first activated; OnEnable; Start before its first frame or
// physics step; FixedUpdate each physics step; Update, then LateUpdate each frame; contact and
// trigger hooks from physics; OnDisable; OnDestroy.
#include <string>
#include <typeinfo>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace vt {

class Object;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Object& object() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;
    World& world() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Routines, by name.
    void StartRoutine(const std::string& routineName, Routine routine);
    void StopRoutine(const std::string& routineName);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& routineName) const;

    // Delayed calls, by name, on game (scaled) time.
    void Invoke(const std::string& callName, double delaySeconds, std::function<void()> call);
    void InvokeRepeating(const std::string& callName, double delaySeconds, double intervalSeconds,
                         std::function<void()> call);
    void CancelInvoke(const std::string& callName);
    void CancelInvoke();
    bool IsInvoking(const std::string& callName) const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    /// An animation event placed on a clip of this object's animator.
    virtual void OnAnimationEvent(const std::string&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    /// Hooks that this component's class overrides, so the loop skips the others.
    enum HookBits : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

private:
    friend class Object;
    friend class World;
    Object* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;
    unsigned hooks = 0;
};

} // namespace vt
