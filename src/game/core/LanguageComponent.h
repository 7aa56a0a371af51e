#pragma once
// Keeps a fixed label in the player's language: the text label on its own object shows its key's
// text, with a prefix and a suffix, and looks it up again whenever the language changes (the
// settings can change it while the label is on screen).
#include <string>

#include "engine/scene/Component.h"
#include "game/core/TextIds.h"

namespace vt {

class LanguageComponent : public Component {
public:
    TextIds textId = TextIds::About;
    std::string prefix, suffix;

    void Start() override { Refresh(); }
    void Update() override;
    void Refresh();

private:
    int shownLanguage = -1;
};

} // namespace vt
