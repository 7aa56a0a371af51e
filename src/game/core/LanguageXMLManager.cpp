/*
 * Parses an XML table of translations into rows kept in one static list. Load reads the file and
 * passes its text to LoadFromText, which replaces the list, turning each child element of the root
 * into a row with ReadRow. Readers reach the rows through SavedItems and pick a text with
 * GetTextFromLanguage.
 */
#include "game/core/LanguageXMLManager.h"

#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "engine/io/Log.h"
#include "engine/scene/Resources.h"

namespace vt {

std::vector<XMLColumns> LanguageXMLManager::savedItems;

const std::string& XMLColumns::GetTextFromLanguage(SuportedLanguages language) const
{
    // Static, because the function returns a reference and a local string would be gone by then.
    static const std::string none;
    for (const LanguageInfo& info : languageInfo)
        if (info.language == language)
            return info.text;
    return none;
}

namespace {

// An attribute's name without its namespace prefix ("x:FR" -> "FR").
std::string_view LocalName(std::string_view name)
{
    size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

XMLColumns ReadRow(const pugi::xml_node& row)
{
    XMLColumns columns;
    // One empty entry per language comes first, so a language without an attribute still has its
    // place in the order.
    for (SuportedLanguages language : EnumValues<SuportedLanguages>())
        columns.languageInfo.push_back({language, {}});
    for (const pugi::xml_attribute& attribute : row.attributes()) {
        std::string_view name = LocalName(attribute.name());
        if (name.find("StringID") != std::string_view::npos) {
            columns.stringID = attribute.value();
            continue;
        }
        // The first language code (in SuportedLanguages order) that the name contains decides,
        // so a name holding both "EN" and "FR" is English.
        for (LanguageInfo& info : columns.languageInfo)
            if (name.find(ToString(info.language)) != std::string_view::npos) {
                // Matching by containment lets a longer column name carry the code; if two
                // attributes match one language, the later text stays.
                info.text = attribute.value();
                break;
            }
    }
    return columns;
}

} // namespace

bool LanguageXMLManager::Load(const std::string& name)
{
    const std::string path = Resources::DataDir() + "/XML/" + name + ".xml";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        savedItems.clear();
        Log::Error("Language table {} could not be opened; every text will be empty.", path);
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return LoadFromText(contents.str(), path);
}

bool LanguageXMLManager::LoadFromText(std::string_view xml, const std::string& source)
{
    // Emptied before parsing, so both failure returns below leave no rows. References to earlier
    // rows end here.
    savedItems.clear();
    pugi::xml_document document;
    pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        Log::Error("Language table {} is not valid XML ({} at byte {}); every text will be empty.", source,
                   parsed.description(), parsed.offset);
        return false;
    }
    pugi::xml_node table = document.document_element();
    if (!table) {
        Log::Error("Language table {} holds no table element; every text will be empty.", source);
        return false;
    }
    // Stray text between rows can be a node too, but not an element, so it makes no row.
    for (const pugi::xml_node& row : table.children())
        if (row.type() == pugi::node_element)
            savedItems.push_back(ReadRow(row));
    return true;
}

const std::vector<XMLColumns>& LanguageXMLManager::SavedItems()
{
    return savedItems;
}

} // namespace vt
