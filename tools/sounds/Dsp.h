#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

/// Small signal-processing kit for the sound baker: seeded noise, filters, envelopes, a reverb,
/// a limiter and level measurement. Samples are floats in -1..1, rates in Hz, times in seconds.
namespace sounds {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<float>;

/// A stereo pair of equal-length channels.
struct Stereo {
    Buffer left;
    Buffer right;
    explicit Stereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t Frames() const { return left.size(); }
};

/// Deterministic random source (xorshift64*), so that a bake repeats bit for bit.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    /// Uniform in [0, 1).
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
    /// Uniform in [-1, 1).
    float Bipolar() { return float(Uniform() * 2.0 - 1.0); }
    int Integer(int low, int high) { return low + int(Next() % uint64_t(high - low + 1)); }

private:
    uint64_t state;
};

/// White noise of a given length; reading it modulo its length gives a seamless noise loop.
Buffer WhiteNoise(size_t samples, uint64_t seed);

/// Second-order filter section (the usual biquad cookbook shapes).
class Biquad {
public:
    static Biquad LowPass(double rate, double frequency, double q = 0.7071);
    static Biquad HighPass(double rate, double frequency, double q = 0.7071);
    static Biquad BandPass(double rate, double frequency, double q);
    static Biquad Peak(double rate, double frequency, double q, double gainDb);
    static Biquad HighShelf(double rate, double frequency, double gainDb);

    float Process(float x)
    {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return float(y);
    }
    void Reset() { z1 = z2 = 0.0; }
    void Apply(Buffer& buffer)
    {
        for (float& s : buffer)
            s = Process(s);
    }

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
};

/// State-variable filter (trapezoidal, stable at any cutoff) whose cutoff may change every
/// sample, for swept synth sounds. `resonance` runs 0 (damped) to nearly 1 (ringing).
class Svf {
public:
    explicit Svf(double rate) : rate(rate) {}
    /// Returns the low-pass output; band and high are kept for callers that need them.
    float Process(float x, double cutoff, double resonance)
    {
        double g = std::tan(Pi * std::clamp(cutoff, 10.0, rate * 0.45) / rate);
        double k = std::max(0.05, 2.0 * (1.0 - resonance));
        double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = x - s2, v1 = a1 * s1 + a2 * v3, v2 = s2 + a2 * s1 + a3 * v3;
        s1 = 2.0 * v1 - s1;
        s2 = 2.0 * v2 - s2;
        band = v1;
        low = v2;
        high = x - k * v1 - v2;
        return float(low);
    }
    double band = 0, high = 0, low = 0;

private:
    double rate;
    double s1 = 0, s2 = 0;
};

/// One-pole smoother with a time constant in seconds.
class Smoother {
public:
    Smoother(double rate, double seconds) : coefficient(std::exp(-1.0 / (rate * seconds))) {}
    float Process(float x)
    {
        value = float(x + coefficient * (value - x));
        return value;
    }
    float value = 0.0f;

private:
    double coefficient;
};

/// Band-limited sawtooth by PolyBLEP; phase in cycles.
inline double PolyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
inline double Saw(double phase, double dt)
{
    return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
}
/// Band-limited pulse of duty `width` (0.5 is a square), centred on zero for a square.
inline double Pulse(double phase, double dt, double width = 0.5)
{
    double shifted = phase + width;
    shifted -= std::floor(shifted);
    return 0.5 * (Saw(phase, dt) - Saw(shifted, dt));
}

/// Exponential decay e^(-t / tau).
inline double Decay(double t, double tau)
{
    return t < 0 ? 0.0 : std::exp(-t / tau);
}

/// Attack-decay-sustain-release envelope value at time t of a note held for `hold` seconds.
double Adsr(double t, double hold, double attack, double decay, double sustain, double release);

inline double MidiToHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline float DbToGain(double db)
{
    return float(std::pow(10.0, db / 20.0));
}

/// Adds `source` into `target` at `offset`, wrapping past the end (for loops built circularly).
void AddWrapped(Buffer& target, const Buffer& source, long offset, float gain = 1.0f);
/// Adds `source` into `target` at `offset`, dropping what falls outside.
void AddClipped(Buffer& target, const Buffer& source, long offset, float gain = 1.0f);

/// Runs a filter over a loop twice and keeps the second pass, so its state at the seam is the
/// state it would have had if the loop had been playing for ever.
template <typename Filter> void ApplyCircular(Buffer& loop, Filter& filter)
{
    for (float s : loop)
        filter.Process(s);
    for (float& s : loop)
        s = filter.Process(s);
}

/// Fade in and out at the ends, in seconds.
void FadeEnds(Buffer& buffer, double rate, double fadeIn, double fadeOut);

/// Stereo reverb (parallel combs into allpasses, different lengths per side).
class Reverb {
public:
    Reverb(double rate, double roomSize, double damping);
    void Process(float in, float& outLeft, float& outRight);

private:
    struct Comb {
        Buffer line;
        size_t index = 0;
        float store = 0;
    };
    struct Allpass {
        Buffer line;
        size_t index = 0;
    };
    std::vector<Comb> combs[2];
    std::vector<Allpass> allpasses[2];
    float feedback, damping;
};

/// Integrated loudness in LUFS (K-weighted, with the absolute and relative gates).
double Loudness(const Buffer& samples, double rate);
double Peak(const Buffer& samples);
double RmsDb(const Buffer& samples);

/// Look-ahead peak limiter: no sample leaves above `ceiling`. Circular for loops.
void Limit(Buffer& samples, double rate, float ceiling, bool circular);
void Limit(Stereo& samples, double rate, float ceiling, bool circular);

/// Scales to the loudness target, then lowers the gain if needed so the peak stays at `peakCeiling`.
void Normalise(Buffer& samples, double rate, double targetLufs, float peakCeiling);
void Normalise(Stereo& samples, double rate, double targetLufs, float peakCeiling);

/// Resamples with cubic interpolation behind a low-pass at the lower Nyquist frequency.
Buffer Resample(const Buffer& samples, double fromRate, double toRate);

} // namespace sounds
