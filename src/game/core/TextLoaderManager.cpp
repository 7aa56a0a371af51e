#include "game/core/TextLoaderManager.h"

#include "engine/ui/Font.h"
#include "game/core/LanguageXMLManager.h"

namespace vt {

SuportedLanguages TextLoaderManager::currentLanguage = SuportedLanguages::EN;

void TextLoaderManager::ReadXML(const std::string& name)
{
    LanguageXMLManager::Load(name);
}

std::string TextLoaderManager::GetText(std::string_view stringId)
{
    for (const XMLColumns& row : LanguageXMLManager::SavedItems()) {
        if (row.stringID != stringId)
            continue;
        const std::string& text = row.GetTextFromLanguage(currentLanguage);
        if (!text.empty())
            return ToUpper(text);
    }
    return {};
}

namespace {

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid UTF-8.
size_t Decode(std::string_view text, size_t i, char32_t& codePoint)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    if (length == 1) {
        codePoint = lead;
        return 1;
    }
    char32_t value = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return length;
}

// The capital of a letter of the Latin-1 and Latin Extended-A blocks, which cover every letter
// of English, French, Spanish, German, Italian and Portuguese; anything else is returned as is.
char32_t UpperOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) // à..þ, not the division sign
        return c - 0x20;
    if (c == 0xFF) // ÿ
        return 0x178;
    if (c == 0x131) // dotless ı
        return U'I';
    // Latin Extended-A: capital and small letters alternate, the capital first...
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c & 1) ? c - 1 : c;
    // ...except in these two runs, where the small letter comes second on an even code.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c : c - 1;
    return c;
}

} // namespace

std::string TextLoaderManager::ToUpper(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t length = Decode(text, i, c);
        if (length == 0) { // not UTF-8: keep the byte
            out += text[i];
            ++i;
            continue;
        }
        i += length;
        if (c == 0xDF) // ß has no single capital in everyday German writing
            out += "SS";
        else
            out += ui::EncodeUtf8(UpperOf(c));
    }
    return out;
}

} // namespace vt
