/*
 * Decides whether template names, remote calls and property values belong to the race, using fixed
 * tables and no changing state. A call is checked in two steps: FindCall gives its rule, then
 * CheckCallArgs tests the arguments against that rule. Properties go through CheckProperty, which
 * looks the key up in the player or the room table and runs that row's check. These checks answer
 * with text, where empty means accepted.
 */
#include "protocol/RaceRules.h"

#include <algorithm>
#include <functional>

namespace vt::protocol::race {

bool IsPlaneName(std::string_view name)
{
    return std::find(kPlaneNames.begin(), kPlaneNames.end(), name) != kPlaneNames.end();
}

bool IsRaceTemplate(std::string_view name)
{
    if (name == kViewHolderTemplate)
        return true;
    constexpr std::string_view prefix = "Airplanes/Graphics/", suffix = "-Graphics";
    // The name must be longer than prefix and suffix together (19 + 9 = 28), so at least one
    // character is left between them. "Airplanes/Graphics/Fokker-Graphics" has 34, and substr(19,
    // 6) gives "Fokker".
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    return IsPlaneName(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

namespace {

// textArg and timeArg describe args[0], so a row that sets either needs an argument count of at
// least 1. CheckCallArgs does not look at masterOnly, which is left to the caller.
constexpr CallRule kCalls[] = {
    // method            args  text   time   master only
    {"GameOn", 0, false, false, true},
    {"ColorRequested", 1, true, false, false},
    {"SetPlayerColor", 1, true, false, true},
    {"StartRace", 1, false, true, true},
};

bool IsBase64(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '/' || c == '=';
    });
}

using Check = std::function<std::string(const Value&)>;

std::string Flag(const Value& v)
{
    return std::holds_alternative<bool>(v) ? "" : "must be true or false";
}

struct PropertyRule {
    const char* key;
    Check check;
};

const PropertyRule kPlayerProperties[] = {
    {"Plane",
     [](const Value& v) -> std::string {
         auto s = std::get_if<std::string>(&v);
         return s && IsBase64(*s) ? "" : "must be an encoded aircraft";
     }},
    {"Color",
     [](const Value& v) -> std::string {
         auto i = std::get_if<int32_t>(&v);
         // The message spells out kColorSlots - 1 by hand, so the two change together. A double
         // such as 3.0 is refused, because only the int32_t alternative matches.
         return i && *i >= 0 && *i < kColorSlots ? "" : "must be a colour slot from 0 to 5";
     }},
    {"Ready", Flag},
    {"Waiting", Flag},
};

const PropertyRule kRoomProperties[] = {
    {"xp",
     [](const Value& v) -> std::string {
         auto i = std::get_if<int32_t>(&v);
         return i && *i >= 0 ? "" : "must be a whole number of points, 0 or more";
     }},
    {"plane",
     [](const Value& v) -> std::string {
         auto s = std::get_if<std::string>(&v);
         return s && IsPlaneName(*s) ? "" : "must be the name of an aircraft";
     }},
    {"player",
     [](const Value& v) -> std::string {
         auto s = std::get_if<std::string>(&v);
         // An empty name passes here, while CheckCallArgs refuses one.
         return s && s->size() <= kMaxNickname ? "" : "must be a player name";
     }},
    {"visible", Flag},
};

template <size_t N>
std::string CheckProperty(const PropertyRule (&rules)[N], const std::string& key, const Value& value)
{
    for (const auto& rule : rules)
        if (key == rule.key) {
            // Removal has to pass before the row's check, which would refuse it for its type. An
            // unknown key is still refused below, even with a nothing value.
            if (std::holds_alternative<std::monostate>(value))
                return "";
            auto why = rule.check(value);
            return why.empty() ? "" : "\"" + key + "\" " + why;
        }
    return "\"" + key + "\" is not a property of the race";
}

} // namespace

const CallRule* FindCall(std::string_view method)
{
    for (const auto& rule : kCalls)
        if (method == rule.method)
            return &rule;
    return nullptr;
}

std::string CheckCallArgs(const CallRule& rule, const std::vector<Value>& args)
{
    // The count comes first because the tests below read args[0] without asking whether it exists.
    if (static_cast<int>(args.size()) != rule.argCount)
        return std::string(rule.method) + " takes " + std::to_string(rule.argCount) + " arguments";
    if (rule.textArg) {
        auto s = std::get_if<std::string>(&args[0]);
        if (!s || s->empty() || s->size() > kMaxNickname)
            return std::string(rule.method) + " takes a player name";
    }
    if (rule.timeArg) {
        auto d = std::get_if<double>(&args[0]);
        if (!d || *d < 0)
            return std::string(rule.method) + " takes a network time in seconds";
    }
    return "";
}

std::string CheckPlayerProperty(const std::string& key, const Value& value)
{
    return CheckProperty(kPlayerProperties, key, value);
}

std::string CheckRoomProperty(const std::string& key, const Value& value)
{
    return CheckProperty(kRoomProperties, key, value);
}

} // namespace vt::protocol::race
