#pragma once
// The flight's input schemes made by the kind the player chose.
#include <memory>

#include "game/controls/GenericInput.h"
#include "game/core/SavedRecords.h"

namespace vt {

/// Replaces `input` (disabled first) with a scheme of the kind the settings choose, the keyboard
/// when there are none, started from those controls; returns the kind.
InputOptions StartChosenScheme(std::unique_ptr<IUserInput>& input, float throttle, bool engine, bool gear,
                               bool lights, bool seatBelt);

} // namespace vt
