#pragma once
// Records that list their fields once. A record declares
//
//     template <class V> void Fields(V& v) { v("coins", coins); v("name", name); v("gear", gear); }
//
// and both JSON writing (keys in declaration order) and reading come from that list. Reading is
// tolerant: a missing key keeps the field's current (default) value, an extra key is ignored,
// and a value of the wrong type keeps the default and is noted in the report. A third argument
// validates a value that was read; a value it rejects falls back to the default too:
//
//     v("volume", volume, [](float x) { return x >= 0 && x <= 1; });
//
// Field types: bool, integers, floats, enumerations (as integers), std::string, std::vector and
// std::array of field types, std::map<std::string, field type>, std::optional, nested records,
// and vectors, quaternions and colours as objects of their components ({"x":1,"y":2,"z":3}).
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace vt {

using Json = nlohmann::ordered_json;

/// What a tolerant read found wrong: one line per field, as "path: problem".
struct RecordReport {
    std::vector<std::string> problems;
    bool clean() const { return problems.empty(); }
};

class RecordWriter;
class RecordReader;

template <class T>
concept Record = requires(T& t, RecordWriter& w)
{
    t.Fields(w);
};

namespace detail {

template <class T> struct IsVector : std::false_type {
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {
};
template <class T> struct IsArray : std::false_type {
};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {
};
template <class T> struct IsMap : std::false_type {
};
template <class T> struct IsMap<std::map<std::string, T>> : std::true_type {
};
template <class T> struct IsOptional : std::false_type {
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
};

// Vectors, quaternions and colours are written by their named components.
template <class T> struct Components : std::false_type {
};
template <glm::length_t L, class T, glm::qualifier Q> struct Components<glm::vec<L, T, Q>> : std::true_type {
    static constexpr const char* names[] = {"x", "y", "z", "w"};
    static constexpr int count = L;
    static T& At(glm::vec<L, T, Q>& v, int i) { return v[i]; }
};
template <class T, glm::qualifier Q> struct Components<glm::qua<T, Q>> : std::true_type {
    static constexpr const char* names[] = {"x", "y", "z", "w"};
    static constexpr int count = 4;
    static T& At(glm::qua<T, Q>& q, int i) { return i == 0 ? q.x : i == 1 ? q.y : i == 2 ? q.z : q.w; }
};
template <> struct Components<Color> : std::true_type {
    static constexpr const char* names[] = {"r", "g", "b", "a"};
    static constexpr int count = 4;
    static float& At(Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }
};

struct NoCheck {
    template <class T> bool operator()(const T&) const { return true; }
};

} // namespace detail

/// Writes a record's fields into a JSON object.
class RecordWriter {
public:
    explicit RecordWriter(Json& target) : out(target) { out = Json::object(); }

    template <class T, class Check = detail::NoCheck>
    void operator()(const char* name, const T& value, Check = {})
    {
        out[name] = ToJson(value);
    }

    template <class T> static Json ToJson(const T& value)
    {
        if constexpr (Record<T>) {
            Json j;
            RecordWriter w(j);
            const_cast<T&>(value).Fields(w);
            return j;
        } else if constexpr (detail::Components<T>::value) {
            using C = detail::Components<T>;
            Json j = Json::object();
            T copy = value;
            for (int i = 0; i < C::count; ++i)
                j[C::names[i]] = ToJson(C::At(copy, i));
            return j;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return std::isfinite(value) ? Json(value) : Json(nullptr);
        } else if constexpr (detail::IsVector<T>::value || detail::IsArray<T>::value) {
            Json a = Json::array();
            for (const auto& e : value)
                a.push_back(ToJson(e));
            return a;
        } else if constexpr (detail::IsMap<T>::value) {
            Json o = Json::object();
            for (const auto& [k, e] : value)
                o[k] = ToJson(e);
            return o;
        } else if constexpr (detail::IsOptional<T>::value) {
            return value ? ToJson(*value) : Json(nullptr);
        } else {
            return Json(value);
        }
    }

private:
    Json& out;
};

/// Reads a record's fields from a JSON value, tolerantly (see above).
class RecordReader {
public:
    RecordReader(const Json& source, RecordReport* report, std::string path = "")
        : in(source), report(report), path(std::move(path))
    {
    }

    template <class T, class Check = detail::NoCheck>
    void operator()(const char* name, T& value, Check check = {})
    {
        if (!in.is_object())
            return;
        auto it = in.find(name);
        if (it == in.end())
            return;
        std::string fieldPath = path.empty() ? name : path + "." + name;
        T read = value;
        if (!FromJson(*it, read, fieldPath))
            return;
        if (!check(read)) {
            Note(fieldPath, "value out of range; default kept");
            return;
        }
        value = std::move(read);
    }

    /// Reads `j` into `value`; false (with a note) when it has the wrong type.
    template <class T> bool FromJson(const Json& j, T& value, const std::string& at)
    {
        if constexpr (Record<T>) {
            if (!j.is_object())
                return Wrong(at, "an object");
            RecordReader r(j, report, at);
            value.Fields(r);
            return true;
        } else if constexpr (detail::Components<T>::value) {
            using C = detail::Components<T>;
            if (!j.is_object())
                return Wrong(at, "an object");
            T out = value;
            bool ok = true;
            for (int i = 0; i < C::count; ++i)
                if (auto it = j.find(C::names[i]); it != j.end())
                    ok = FromJson(*it, C::At(out, i), at + "." + C::names[i]) && ok;
            if (ok)
                value = out;
            return ok;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean())
                return Wrong(at, "true or false");
            value = j.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (!FromJson(j, raw, at))
                return false;
            value = static_cast<T>(raw);
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number())
                return Wrong(at, "a whole number");
            double d = j.get<double>();
            if (j.is_number_integer()) {
                if (j.is_number_unsigned()) {
                    auto u = j.get<unsigned long long>();
                    if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                        return Wrong(at, "a whole number in range");
                    value = static_cast<T>(u);
                    return true;
                }
                auto s = j.get<long long>();
                if (s < static_cast<long long>(std::numeric_limits<T>::min()) ||
                    (s > 0 && static_cast<unsigned long long>(s) >
                                  static_cast<unsigned long long>(std::numeric_limits<T>::max())))
                    return Wrong(at, "a whole number in range");
                value = static_cast<T>(s);
                return true;
            }
            if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d > static_cast<double>(std::numeric_limits<T>::max()))
                return Wrong(at, "a whole number");
            value = static_cast<T>(d);
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number())
                return Wrong(at, "a number");
            double d = j.get<double>();
            if (!std::isfinite(static_cast<T>(d)))
                return Wrong(at, "a finite number");
            value = static_cast<T>(d);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string())
                return Wrong(at, "a text");
            value = j.get<std::string>();
            return true;
        } else if constexpr (detail::IsVector<T>::value) {
            if (!j.is_array())
                return Wrong(at, "a list");
            T out;
            out.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                // A bad element becomes a default element, so positions in the list keep meaning.
                typename T::value_type e{};
                FromJson(j[i], e, at + "[" + std::to_string(i) + "]");
                out.push_back(std::move(e));
            }
            value = std::move(out);
            return true;
        } else if constexpr (detail::IsArray<T>::value) {
            if (!j.is_array())
                return Wrong(at, "a list");
            for (size_t i = 0; i < value.size() && i < j.size(); ++i)
                FromJson(j[i], value[i], at + "[" + std::to_string(i) + "]");
            return true;
        } else if constexpr (detail::IsMap<T>::value) {
            if (!j.is_object())
                return Wrong(at, "an object");
            T out;
            for (auto it = j.begin(); it != j.end(); ++it) {
                typename T::mapped_type e{};
                if (FromJson(it.value(), e, at + "." + it.key()))
                    out[it.key()] = std::move(e);
            }
            value = std::move(out);
            return true;
        } else if constexpr (detail::IsOptional<T>::value) {
            if (j.is_null()) {
                value.reset();
                return true;
            }
            typename T::value_type e{};
            if (!FromJson(j, e, at))
                return false;
            value = std::move(e);
            return true;
        } else {
            try {
                value = j.get<T>();
                return true;
            } catch (const std::exception&) {
                return Wrong(at, "a value of its type");
            }
        }
    }

private:
    bool Wrong(const std::string& at, const char* expected)
    {
        Note(at, std::string("expected ") + expected + "; default kept");
        return false;
    }
    void Note(const std::string& at, const std::string& problem)
    {
        if (report)
            report->problems.push_back(at + ": " + problem);
    }

    const Json& in;
    RecordReport* report;
    std::string path;
};

/// The record as a JSON object, keys in the order its Fields lists them.
template <Record T> Json ToJson(const T& record)
{
    return RecordWriter::ToJson(record);
}

/// The record as compact JSON text.
template <Record T> std::string ToJsonText(const T& record)
{
    return ToJson(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// Fills `record` from JSON, keeping defaults for what is missing or wrong. Returns false only
/// when `j` is not an object at all.
template <Record T> bool FromJson(const Json& j, T& record, RecordReport* report = nullptr)
{
    if (!j.is_object()) {
        if (report)
            report->problems.push_back("record: expected an object");
        return false;
    }
    RecordReader r(j, report);
    record.Fields(r);
    return true;
}

/// Parses JSON text into `record`; false with `error` set when the text is not a JSON object.
template <Record T>
bool FromJsonText(const std::string& text, T& record, std::string* error = nullptr,
                  RecordReport* report = nullptr)
{
    auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error)
            *error = "not valid JSON";
        return false;
    }
    if (!FromJson(j, record, report)) {
        if (error)
            *error = "not a JSON object";
        return false;
    }
    return true;
}

} // namespace vt
