#pragma once
// Keeps a fixed label in the player's language: it shows its key's text, with a prefix and a
// suffix, and looks it up again whenever the language changes (the settings can change it while
// the label is on screen).
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/core/TextIds.h"

namespace vt::kit {

class LocalisedText : public Component {
public:
    TextIds key = TextIds::About;
    std::string prefix, suffix;

    void Start() override { Refresh(); }
    void Update() override;
    void Refresh();

private:
    int shownLanguage = -1;
};

/// Puts a LocalisedText on the label's object and returns the label.
ui::Text* Localise(ui::Text* label, TextIds key, const std::string& prefix = {},
                   const std::string& suffix = {});

} // namespace vt::kit
