/*
 * Finds the world's notification component, or makes it on an object that is kept across scene
 * loads, so later calls get the same one.
 */
#include "game/services/CustomNotificationManager.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

CustomNotificationManager* CustomNotificationManager::Instance(World& world)
{
    if (auto* existing = world.FindObjectOfType<CustomNotificationManager>(true))
        return existing;
    Object* o = world.CreateObject("NotificationManager");
    world.DontDestroyOnLoad(o);
    return o->AddComponent<CustomNotificationManager>();
}

} // namespace vt
