#pragma once
// Looks texts up in the language table by key, in the current language, always in upper case (the
// game's labels are all capitals). The current language is one value for the whole game, set from
// the settings; changing it does not change texts already on screen.
#include <string>
#include <string_view>

#include "game/core/TextIds.h"

namespace vt {

class TextLoaderManager {
public:
    /// Loads the table "XML/" + name; a second call replaces the rows.
    static void ReadXML(const std::string& name);
    /// The first non-empty text of the key in the current language, in upper case; empty when no
    /// row of that key has one (no fallback to another language). Keys compare exactly.
    static std::string GetText(std::string_view stringId);
    static std::string GetText(TextIds id) { return GetText(ToString(id)); }

    static SuportedLanguages GetCurrentLanguage() { return currentLanguage; }
    static void SetCurrentLanguage(SuportedLanguages language) { currentLanguage = language; }

    /// Upper case by the casing rules of the six languages: Latin letters with their accents
    /// (é -> É, ç -> Ç, œ -> Œ, ÿ -> Ÿ) and ß -> SS. Other characters, and bytes that are not
    /// valid UTF-8, pass through unchanged.
    static std::string ToUpper(std::string_view text);

private:
    static SuportedLanguages currentLanguage;
};

} // namespace vt
