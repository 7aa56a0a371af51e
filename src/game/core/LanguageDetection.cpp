/*
 * Maps a locale name to a supported language by cutting out its language part, lowering the case
 * and searching a fixed table. GetDeviceLanguage picks the name from the environment and hands it
 * to FromLocaleName; English is the answer when nothing matches.
 */
#include "game/core/LanguageDetection.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace vt {

SuportedLanguages LanguageDetection::FromLocaleName(std::string_view locale)
{
    // The language part ends at the territory, code set or modifier ("fr_CA.UTF-8@euro").
    size_t end = locale.find_first_of("_-.@:");
    // With no separator, end is npos and substr takes the whole name. "German_Germany.1252" gives
    // "German", and "fr:en" gives "fr".
    std::string language(locale.substr(0, end));
    // tolower needs a value that fits unsigned char, hence the cast for bytes above 127.
    for (char& ch : language)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    struct Name {
        const char* name;
        SuportedLanguages language;
    };
    // Two- and three-letter codes and the English names some systems use.
    static constexpr Name names[] = {
        {"fr", SuportedLanguages::FR},         {"fra", SuportedLanguages::FR},
        {"fre", SuportedLanguages::FR},        {"french", SuportedLanguages::FR},
        {"es", SuportedLanguages::ES},         {"spa", SuportedLanguages::ES},
        {"spanish", SuportedLanguages::ES},    {"de", SuportedLanguages::DE},
        {"deu", SuportedLanguages::DE},        {"ger", SuportedLanguages::DE},
        {"german", SuportedLanguages::DE},     {"it", SuportedLanguages::IT},
        {"ita", SuportedLanguages::IT},        {"italian", SuportedLanguages::IT},
        {"pt", SuportedLanguages::PT},         {"por", SuportedLanguages::PT},
        {"portuguese", SuportedLanguages::PT},
    };
    for (const Name& n : names)
        if (language == n.name)
            return n.language;
    return SuportedLanguages::EN;
}

SuportedLanguages LanguageDetection::GetDeviceLanguage()
{
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to nothing counts as unset. The first one with a value decides, so
        // LANGUAGE=nl gives English even if LANG=fr_FR.
        if (value && *value)
            return FromLocaleName(value);
    }
    return SuportedLanguages::EN;
}

} // namespace vt
