/*
 * Turns the argument text of VT_ENUM into a table of value and name pairs and answers lookups by
 * scanning it in listed order.
 */
#include "engine/io/Enum.h"

#include <cctype>
#include <cstdlib>

namespace vt::detail {

namespace {
std::string Trim(std::string_view s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return std::string(s.substr(a, b - a));
}
} // namespace

// Numbering follows C++: `Low, High = 5, Top` gives 0, 5 and 6. An explicit value is read by atoi,
// so it has to be a plain decimal number.
EnumTable EnumTable::Parse(const char* text)
{
    EnumTable t;
    std::string_view all(text);
    int next = 0;
    size_t start = 0;
    while (start <= all.size()) {
        size_t comma = all.find(',', start);
        std::string_view item =
            all.substr(start, comma == std::string_view::npos ? all.size() - start : comma - start);
        std::string name = Trim(item);
        // A trailing comma leaves an empty last item, which is not an entry.
        if (!name.empty()) {
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                next = std::atoi(Trim(std::string_view(name).substr(eq + 1)).c_str());
                name = Trim(std::string_view(name).substr(0, eq));
            }
            t.entries.emplace_back(next, name);
            ++next;
        }
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return t;
}

// When two names share a value, the one listed first is returned.
const std::string* EnumTable::NameOf(int value) const
{
    for (auto& [v, n] : entries)
        if (v == value)
            return &n;
    return nullptr;
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const
{
    for (auto& [v, n] : entries)
        if (n == name)
            return v;
    return std::nullopt;
}

} // namespace vt::detail
