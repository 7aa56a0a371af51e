#pragma once
// The language table in memory: the rows of the XML resource "XML/<name>", in file order. A row
// holds a key and one text per supported language (empty where the row has none). Several rows may
// carry the same key; the lookup walks them in order.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/TextIds.h"

namespace vt {

struct LanguageInfo {
    SuportedLanguages language = SuportedLanguages::EN;
    std::string text; // UTF-8, as written in the table
};

struct XMLColumns {
    std::string stringID;
    std::vector<LanguageInfo> languageInfo; // one per language, in SuportedLanguages order

    /// The row's text in that language; empty when the row has none.
    const std::string& GetTextFromLanguage(SuportedLanguages language) const;
};

class LanguageXMLManager {
public:
    /// Reads Resources::DataDir() + "/XML/" + name + ".xml" and replaces the rows. A missing or
    /// malformed file logs one error line, leaves no rows and returns false.
    static bool Load(const std::string& name);
    /// The same from the text of a table; `source` names it in the error line.
    static bool LoadFromText(std::string_view xml, const std::string& source);
    /// The rows of the last load, in file order.
    static const std::vector<XMLColumns>& SavedItems();

private:
    static std::vector<XMLColumns> savedItems;
};

} // namespace vt
