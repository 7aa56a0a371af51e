#pragma once
// The device's language, for the first run's settings: the system's message locale mapped to one
// of the table's languages (French, Spanish, German, Italian, Portuguese; English otherwise).
#include <string_view>

#include "game/core/TextIds.h"

namespace vt {

class LanguageDetection {
public:
    /// From the first set one of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG.
    static SuportedLanguages GetDeviceLanguage();
    /// A locale name such as "fr_CA.UTF-8", "pt-BR", "de" or "German_Germany.1252".
    static SuportedLanguages FromLocaleName(std::string_view locale);
};

} // namespace vt
