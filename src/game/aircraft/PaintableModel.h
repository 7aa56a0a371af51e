#pragma once
// What an aircraft model tells about its own paint and lettering, so that a new aircraft's
// customisation can be read from its model.
#include "game/core/SavedRecords.h"

namespace vt {

class PaintableModel {
public:
    virtual ~PaintableModel() = default;
    /// Body material colours, the four label texts, and black text colours with alpha 255.
    virtual UpgradeVisual CurrentVisual() const = 0;
};

/// The customisation of a new aircraft, read from its graphics model
/// ("Airplanes/Graphics/" + name + "-Graphics"); an empty one when the model is missing.
UpgradeVisual DefaultUpgradeVisual(PlaneName plane);

} // namespace vt
