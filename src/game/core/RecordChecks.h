#pragma once
// Checks for record fields read from a save: a value that names nothing falls back to its default.
#include "engine/io/Enum.h"

namespace vt {

/// Accepts only the listed values of an enumeration.
template <class E> struct ValidEnum {
    bool operator()(E v) const { return IsDefined<E>(int(v)); }
};

/// Accepts a text that is empty or names a value of the enumeration.
template <class E> struct EmptyOrEnumName {
    bool operator()(const std::string& s) const
    {
        E e{};
        return s.empty() || Parse(s, e);
    }
};

/// Accepts whole numbers that are not negative.
struct NotNegative {
    template <class T> bool operator()(T v) const { return v >= 0; }
};

} // namespace vt
