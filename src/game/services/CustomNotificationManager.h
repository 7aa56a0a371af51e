#pragma once
// Device-local notifications. The game relies on none: the three operations do nothing, and
// exist so that start-up can ask for permission and reminders can be added without touching
// any caller.
#include <string>

#include "engine/scene/Component.h"

namespace vt {

class World;

class CustomNotificationManager : public Component {
public:
    /// The component on its own persistent object "NotificationManager", made on first use.
    static CustomNotificationManager* Instance(World& world);

    void RequestNotificationPermission() {}
    void AddNotification(const std::string& title, const std::string& body, double timeSeconds)
    {
        (void)title, (void)body, (void)timeSeconds;
    }
    void CancelAll() {}
};

} // namespace vt
