#pragma once
// Bytes on the wire. A message is its kind (one byte) followed by its fields in the order its
// Fields lists them, so writing and reading come from one list:
//
//     struct JoinRoom { static constexpr Kind kind = Kind::JoinRoom; std::string name;
//         template <class V> void Fields(V& v) { v.Text(name, kMaxRoomName); } };
//
// Numbers are little-endian; a text is a 16-bit byte count and UTF-8 with no control
// characters; a list is a 16-bit count. Every read checks its bound: a short buffer, a text or
// list over its limit, a number that is not finite or bytes left over refuse the whole message
// with a reason.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "protocol/Limits.h"

namespace vt::protocol {

using Bytes = std::vector<uint8_t>;

/// A property or call argument: nothing (a removed property), a flag, a whole number, a
/// number or a text.
using Value = std::variant<std::monostate, bool, int32_t, double, std::string>;
/// Properties by key; a nothing value removes the key.
using Properties = std::map<std::string, Value>;

/// True for UTF-8 with no control characters (texts are shown as they are, never as markup).
bool IsPlainText(std::string_view text);

struct Vec3 {
    double x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
    template <class V> void Fields(V& v)
    {
        v.Number(x);
        v.Number(y);
        v.Number(z);
    }
};

struct Quat {
    double x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quat&) const = default;
    template <class V> void Fields(V& v)
    {
        v.Number(x);
        v.Number(y);
        v.Number(z);
        v.Number(w);
    }
};

class Writer {
public:
    Bytes bytes;

    void U8(uint8_t value) { bytes.push_back(value); }
    void U16(uint16_t value) { Put(value); }
    void U32(uint32_t value) { Put(value); }
    void U64(uint64_t value) { Put(value); }
    void I32(int32_t value) { Put(value); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void Number(double value) { Put(value); }
    void Text(const std::string& text, size_t) { Blob(text.data(), text.size()); }
    void Data(const Bytes& data, size_t) { Blob(data.data(), data.size()); }
    void Any(const Value& value);
    void Props(const Properties& props);
    template <class T> void Record(T& record) { record.Fields(*this); }
    template <class T> void List(std::vector<T>& list, size_t)
    {
        U16(static_cast<uint16_t>(list.size()));
        for (auto& e : list)
            Element(e);
    }
    void TextList(std::vector<std::string>& list, size_t, size_t)
    {
        U16(static_cast<uint16_t>(list.size()));
        for (auto& e : list)
            Text(e, 0);
    }

private:
    template <class T> void Put(T value)
    {
        size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T)); // little-endian hosts only (x86-64, arm64)
    }
    void Blob(const void* data, size_t size)
    {
        U16(static_cast<uint16_t>(size));
        size_t at = bytes.size();
        bytes.resize(at + size);
        if (size)
            std::memcpy(bytes.data() + at, data, size);
    }
    template <class T> void Element(T& e)
    {
        if constexpr (std::is_same_v<T, Value>)
            Any(e);
        else
            e.Fields(*this);
    }
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : p(data), end(data + size) {}

    bool ok() const { return error.empty(); }
    bool AtEnd() const { return p == end; }
    const std::string& Error() const { return error; }
    void Fail(std::string why)
    {
        if (error.empty())
            error = std::move(why);
        p = end;
    }

    void U8(uint8_t& value) { Get(value); }
    void U16(uint16_t& value) { Get(value); }
    void U32(uint32_t& value) { Get(value); }
    void U64(uint64_t& value) { Get(value); }
    void I32(int32_t& value) { Get(value); }
    void Bool(bool& value)
    {
        uint8_t raw = 0;
        Get(raw);
        if (raw > 1)
            Fail("a flag is neither 0 nor 1");
        value = raw == 1;
    }
    void Number(double& value)
    {
        Get(value);
        if (ok() && !std::isfinite(value))
            Fail("a number is not finite");
    }
    void Text(std::string& text, size_t maxBytes);
    void Data(Bytes& data, size_t maxBytes);
    void Any(Value& value);
    void Props(Properties& props);
    template <class T> void Record(T& record) { record.Fields(*this); }
    template <class T> void List(std::vector<T>& list, size_t maxCount)
    {
        uint16_t count = 0;
        U16(count);
        if (count > maxCount)
            return Fail("a list is longer than " + std::to_string(maxCount));
        list.clear();
        for (uint16_t i = 0; i < count && ok(); ++i) {
            T e{};
            if constexpr (std::is_same_v<T, Value>)
                Any(e);
            else
                e.Fields(*this);
            list.push_back(std::move(e));
        }
    }
    void TextList(std::vector<std::string>& list, size_t maxCount, size_t maxBytes)
    {
        uint16_t count = 0;
        U16(count);
        if (count > maxCount)
            return Fail("a list is longer than " + std::to_string(maxCount));
        list.assign(count, {});
        for (auto& e : list)
            Text(e, maxBytes);
    }

private:
    template <class T> void Get(T& value)
    {
        if (static_cast<size_t>(end - p) < sizeof(T))
            return Fail("the message ends early");
        std::memcpy(&value, p, sizeof(T));
        p += sizeof(T);
    }

    const uint8_t* p;
    const uint8_t* end;
    std::string error;
};

} // namespace vt::protocol
