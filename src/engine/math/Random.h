#pragma once
// The random source. The world holds one, seeded at start, so a seeded run repeats exactly.
#include <cstdint>

namespace vt {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    /// Uniform in [0, 1).
    double NextDouble();

private:
    uint64_t s[4] = {};
};

/// Game-facing random numbers, drawn from the world's source.
namespace Random {
/// Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// Number in [minInclusive, maxInclusive].
double Range(double minInclusive, double maxInclusive);
inline double Range(float a, float b)
{
    return Range(double(a), double(b));
}
/// Number in [0, 1].
double Value();
RandomSource& Source();
void SetSource(RandomSource* source);
} // namespace Random

} // namespace vt
