/*
 * Gives components their reach into the object that owns them and the world around it. Names and
 * transforms come from the owner, while routines and delayed calls are handed to the world with
 * this component as their key. The owner pointer starts out null and is followed without a test,
 * so a derived class's constructor cannot use these methods.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

Transform& Component::transform() const
{
    return owner->transform;
}
const std::string& Component::name() const
{
    return owner->name();
}
World& Component::world() const
{
    return owner->world();
}

void Component::SetEnabled(bool value)
{
    // The world hears of real changes only, and only while the object is active; on an inactive
    // object just the flag changes.
    if (isEnabled == value)
        return;
    isEnabled = value;
    if (owner->activeInHierarchy())
        owner->world().OnComponentEnabled(this, value);
}

bool Component::isActiveAndEnabled() const
{
    return isEnabled && IsAlive() && owner->activeInHierarchy();
}

void Component::StartRoutine(const std::string& routineName, Routine routine)
{
    world().StartRoutine(this, routineName, std::move(routine));
}
void Component::StopRoutine(const std::string& routineName)
{
    world().StopRoutine(this, routineName);
}
void Component::StopAllRoutines()
{
    world().StopAllRoutines(this);
}
bool Component::IsRoutineRunning(const std::string& routineName) const
{
    return world().IsRoutineRunning(this, routineName);
}

void Component::Invoke(const std::string& callName, double delaySeconds, std::function<void()> call)
{
    // The interval of 0 marks a call that does not repeat.
    world().Invoke(this, callName, delaySeconds, 0, std::move(call));
}
void Component::InvokeRepeating(const std::string& callName, double delaySeconds, double intervalSeconds,
                                std::function<void()> call)
{
    world().Invoke(this, callName, delaySeconds, intervalSeconds, std::move(call));
}
void Component::CancelInvoke(const std::string& callName)
{
    world().CancelInvoke(this, &callName);
}
void Component::CancelInvoke()
{
    // The null takes the place of the pointer to a name, so no single call is picked out.
    world().CancelInvoke(this, nullptr);
}
bool Component::IsInvoking(const std::string& callName) const
{
    return world().IsInvoking(this, callName);
}

} // namespace vt
