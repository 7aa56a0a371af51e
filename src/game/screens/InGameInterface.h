#pragma once
// The in-flight display's message event and its blinking indications: any part of the flight
// asks for a message through TriggerShowTextEvent (text, priority, sound, stars).
#include <string>

#include "engine/io/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/SoundLoaderManager.h"

namespace vt {

VT_ENUM(ClippingType, SeatBeltBlinking, LangingGearBlinking, AltitudeTextBlinking, GroundTextBlinking)

class InGameInterface : public Component {
public:
    static inline Event<const std::string&, int, SoundNames, int> onShowText;
    static void TriggerShowTextEvent(const std::string& txt, int priority, SoundNames name, int stars)
    {
        if (onShowText.HasHandlers())
            onShowText.Invoke(txt, priority, name, stars);
    }

    virtual void StopBlinking(ClippingType /*type*/) {}

    // Needed by the warnings computer and the service points:
    virtual void StartBlinking(ClippingType /*type*/, bool /*state*/) {}
    /// Opens the mission list.
    virtual void SelectMission() {}
};

} // namespace vt
