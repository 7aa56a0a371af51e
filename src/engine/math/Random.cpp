/*
 * Generates repeatable random numbers with xoshiro256**, its state filled by SplitMix64. The
 * Random functions draw from whichever source `current` points at, so their calls share one
 * sequence and the order of draws affects later results.
 */
#include "engine/math/Random.h"

namespace vt {

namespace {
uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

RandomSource defaultSource;
RandomSource* current = &defaultSource;
} // namespace

// SplitMix advances the local copy of `seed`, giving four different words, so the state cannot
// become all zero, from which the generator would never leave.
void RandomSource::Seed(uint64_t seed)
{
    for (auto& v : s)
        v = SplitMix(seed);
}

uint64_t RandomSource::NextU64()
{
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

double RandomSource::NextDouble()
{
    return double(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

namespace Random {
int Range(int minInclusive, int maxExclusive)
{
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The 64-bit difference cannot overflow even for the full int range. For Range(-2, 3) the span
    // is 5 and the results are -2 to 2.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(current->NextU64() % span));
}
double Range(double minInclusive, double maxInclusive)
{
    // Dividing the 53-bit draw by 2^53 - 1 makes 1 reachable; NextDouble divides by 2^53 and stays
    // below 1.
    double u = double(current->NextU64() >> 11) * (1.0 / 9007199254740991.0);
    return minInclusive + (maxInclusive - minInclusive) * u;
}
double Value()
{
    return Range(0.0, 1.0);
}
RandomSource& Source()
{
    return *current;
}
// The pointer is borrowed: the source must outlive its use here. Null goes back to the default
// source.
void SetSource(RandomSource* source)
{
    current = source ? source : &defaultSource;
}
} // namespace Random

} // namespace vt
