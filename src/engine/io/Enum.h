#pragma once
// Enumerations that list their names once. The game addresses scenes, screens, popups, sounds
// and resources by the text of enum values, and saves enums as integers.
//
//     VT_ENUM(SceneNames, MainScene, TitleScreen, Garage)
//     ToString(SceneNames::Garage) == "Garage";  Parse("Garage", s);  EnumCount<SceneNames>() == 3
//
// Values may be given explicitly ("Low = 0, High = 2"); unlisted values print as their number.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt::detail {

struct EnumTable {
    std::vector<std::pair<int, std::string>> entries;
    static EnumTable Parse(const char* text);
    const std::string* NameOf(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;
};

} // namespace vt::detail

#define VT_ENUM(Name, ...)                                                                                   \
    enum class Name : int { __VA_ARGS__ };                                                                   \
    inline const ::vt::detail::EnumTable& EnumTableOf(Name)                                                  \
    {                                                                                                        \
        static const ::vt::detail::EnumTable table = ::vt::detail::EnumTable::Parse(#__VA_ARGS__);           \
        return table;                                                                                        \
    }

namespace vt {

template <class E> std::string ToString(E value)
{
    const auto& t = EnumTableOf(E{});
    if (const std::string* n = t.NameOf(int(value)))
        return *n;
    return std::to_string(int(value));
}

template <class E> bool Parse(std::string_view name, E& out)
{
    auto v = EnumTableOf(E{}).ValueOf(name);
    if (!v)
        return false;
    out = E(*v);
    return true;
}

/// True when the integer is one of the enumeration's listed values.
template <class E> bool IsDefined(int value)
{
    return EnumTableOf(E{}).NameOf(value) != nullptr;
}

template <class E> int EnumCount()
{
    return int(EnumTableOf(E{}).entries.size());
}

template <class E> std::vector<E> EnumValues()
{
    std::vector<E> out;
    for (auto& [v, n] : EnumTableOf(E{}).entries)
        out.push_back(E(v));
    return out;
}

} // namespace vt
