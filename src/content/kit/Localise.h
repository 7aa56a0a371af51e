#pragma once
// Fixed labels in the player's language.
#include <string>

#include "engine/ui/Text.h"
#include "game/core/LanguageComponent.h"

namespace vt::kit {

/// Puts a LanguageComponent on the label's object, shows its text at once and returns the label.
ui::Text* Localise(ui::Text* label, TextIds key, const std::string& prefix = {},
                   const std::string& suffix = {});

} // namespace vt::kit
