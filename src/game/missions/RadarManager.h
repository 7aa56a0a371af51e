#pragma once
// The radar of a career flight. Its destination-changed event is raised when a mission is saved.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vt {

class RadarManager : public Component {
public:
    static inline Event<> onDestinationChanged;
    static void TriggerDestinationChangedEvent()
    {
        if (onDestinationChanged.HasHandlers())
            onDestinationChanged.Invoke();
    }
};

} // namespace vt
