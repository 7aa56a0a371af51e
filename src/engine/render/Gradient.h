/*
 * Evaluate walks the keys from the front and blends the first pair that brackets t; nothing here
 * sorts them, so whoever fills the list keeps the order.
 */
#pragma once
// A colour that changes along 0..1: keys sorted by time, linear between them, held at the ends.
#include <vector>

#include "engine/math/Math.h"

namespace vt {

struct GradientKey {
    float time = 0; // 0..1
    Color color;
};

struct Gradient {
    std::vector<GradientKey> keys;
    Gradient() = default;
    Gradient(std::vector<GradientKey> k) : keys(std::move(k)) {}
    static Gradient Constant(const Color& c) { return Gradient({{0, c}}); }
    static Gradient Between(const Color& a, const Color& b) { return Gradient({{0, a}, {1, b}}); }
    Color Evaluate(float t) const
    {
        if (keys.empty())
            return Color::White();
        if (t <= keys.front().time)
            return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].time) {
                const GradientKey &a = keys[i - 1], &b = keys[i];
                float span = b.time - a.time;
                // Keys at 0.2 and 0.6 with t = 0.3 give 0.1 / 0.4 = 0.25 of the way from a to b.
                return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
            }
        return keys.back().color;
    }
};

} // namespace vt
