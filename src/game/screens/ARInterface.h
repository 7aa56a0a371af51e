#pragma once
// The augmented-reality view: a scene of its own ("ARScene") where the selected aircraft stands as
// a model on a table and the player walks the camera round it. The screen remembers where it was
// opened from and its back button leads there; the device's back key does nothing here.
#include "engine/io/Enum.h"
#include "game/core/GenericInterfaceController.h"

namespace vt {

VT_ENUM(StartLocation, TitleScreen, Game)

class ARInterface : public GenericInterfaceController {
public:
    static inline StartLocation startLocation = StartLocation::TitleScreen;
    void PerformClickActions(Object* button, int id) override;
};

} // namespace vt
