#pragma once
// Fixed texts in the player's language. LanguageComponent keeps the text label on its own object
// showing its key's text, with a prefix and a suffix, and looks it up again whenever the language
// changes (the settings can change it while the label is on screen). SetTextMeshLanguage puts its
// key's text on a 3D text when it starts. LanguageChecker is for checking the language table on
// screen: it sets a chosen language, or steps through all six, one every few seconds.
// SetTextLanguage and SuportedFonts only carry data for the content that places them.
#include <string>
#include <vector>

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

class SetTextMeshLanguage : public Component {
public:
    TextIds textId = TextIds::About;

    void Start() override;
};

/// A key for content to read; it changes no text by itself.
class SetTextLanguage : public Component {
public:
    TextIds textId = TextIds::About;
};

/// The font lists content picks from, by role; no behaviour of its own.
class SuportedFonts : public Component {
public:
    std::vector<std::string> fontGui, fontScena, fontInterfete, materialFontScena, bitmapFontPrefabs;
};

class LanguageChecker : public Component {
public:
    SuportedLanguages currentLanguage = SuportedLanguages::EN;
    bool autoChangeLanguage = true;
    int speed = 1; // seconds a language stays on
    int nr = 0;    // index of the language set last

    void Update() override;
    void ChangeLanguage();

private:
    bool cycling = false;
};

} // namespace vt
