#pragma once
// Fields of the services' answers and of the files the clients keep, read without trust: a field
// that is missing, or of another type than it should be, reads as the default. Nothing here
// throws, whatever a server or a damaged file holds.
#include <cstdint>
#include <string>

#include "engine/io/Record.h"

namespace vt::online {

inline std::string TextField(const Json& j, const char* key)
{
    auto it = j.is_object() ? j.find(key) : j.end();
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline int64_t WholeField(const Json& j, const char* key)
{
    auto it = j.is_object() ? j.find(key) : j.end();
    if (it == j.end() || !it->is_number_integer())
        return 0;
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX))
        return 0;
    return it->get<int64_t>();
}

inline double NumberField(const Json& j, const char* key)
{
    auto it = j.is_object() ? j.find(key) : j.end();
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

inline bool FlagField(const Json& j, const char* key)
{
    auto it = j.is_object() ? j.find(key) : j.end();
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

} // namespace vt::online
