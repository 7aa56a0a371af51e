/*
 * Synthesises single notes and drum hits, one sample at a time, as mono buffers. Each instrument
 * follows the same path: Make allocates a silent buffer, a loop fills it from the time t in
 * seconds, and Declick runs last. Oscillator phases, filters and random generators are locals of
 * the call, so no note affects another. Steady tones take their sine directly from t, while saws
 * and gliding tones add up a phase instead. Nothing here limits the sum to the range -1 to 1, so
 * levels are left to the caller.
 */
#include "Instruments.h"

#include <algorithm>

namespace sounds::instruments {

namespace {

// Pitch, decay times and filter settings all derive from this rate, but Declick counts its fades
// in samples, so their length in time would change with it.
constexpr double Rate = 44100.0;

// The floor of 0.01 s keeps a zero or negative length from becoming an empty buffer or a bad size.
Buffer Make(double seconds)
{
    return Buffer(size_t(std::max(0.01, seconds) * Rate), 0.0f);
}

/// A short linear fade at both ends so no note starts or stops on a step.
void Declick(Buffer& b)
{
    // At 44.1 kHz this is about 1 ms in and 5 ms out. Shorter buffers fade over their whole
    // length, and an empty one skips both loops, so neither division sees zero.
    size_t in = std::min<size_t>(b.size(), 44), out = std::min<size_t>(b.size(), 220);
    for (size_t i = 0; i < in; ++i)
        b[i] *= float(i) / float(in);
    // Counts back from the end, so the very last sample is multiplied by 0.
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= float(i) / float(out);
}

} // namespace

Buffer ElectricPiano(double hz, double hold, double velocity)
{
    const double release = 0.35;
    Buffer b = Make(hold + release + 0.1);
    // Harder notes are brighter as well as louder: the modulation index is 2.0 at velocity 0.5 and
    // 2.8 at velocity 1.
    double index = 1.2 + 1.6 * velocity;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        double modulator = std::sin(TwoPi * hz * t) * index * Decay(t, 0.5);
        double tine = std::sin(TwoPi * hz * 14.0 * t) * 0.9 * Decay(t, 0.03);
        double body = std::sin(TwoPi * hz * t + modulator + tine);
        double second = std::sin(TwoPi * hz * 2.0 * t) * 0.12 * Decay(t, 0.6);
        // The level starts at a quarter, so velocity 0 still sounds here, unlike in the other
        // instruments.
        double envelope = Adsr(t, hold, 0.003, 1.4, 0.25, release) * (0.25 + 0.75 * velocity);
        b[i] = float((body + second) * envelope);
    }
    Declick(b);
    return b;
}

Buffer Bell(double hz, double tau, double velocity)
{
    Buffer b = Make(tau * 5.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        double modulator = std::sin(TwoPi * hz * 3.5 * t) * 2.2 * velocity * Decay(t, tau * 0.4);
        double body = std::sin(TwoPi * hz * t + modulator);
        // Slightly off the octave: for a 500 Hz bell this partial lies at 1005 Hz, not 1000.
        double shimmer = std::sin(TwoPi * hz * 2.01 * t) * 0.25 * Decay(t, tau * 0.5);
        b[i] = float((body + shimmer) * Decay(t, tau) * std::min(1.0, t / 0.002) * velocity);
    }
    Declick(b);
    return b;
}

Buffer Mallet(double hz, double hold, double velocity)
{
    const double ring = 1.6;
    Buffer b = Make(hold + ring);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        // Only ever lowers the level, swinging between 1.0 and 0.82, so the tremolo cannot raise
        // the peak.
        double tremolo = 1.0 - 0.18 * (0.5 + 0.5 * std::sin(TwoPi * 5.2 * t));
        double partials = std::sin(TwoPi * hz * t) + 0.22 * std::sin(TwoPi * hz * 4.0 * t) * Decay(t, 0.25) +
                          0.08 * std::sin(TwoPi * hz * 10.0 * t) * Decay(t, 0.05);
        // Releasing the key adds a second, faster decay on top of the natural one, and the 2 ms
        // ramp softens the strike.
        double envelope = Decay(t, 1.1) * (t > hold ? Decay(t - hold, 0.4) : 1.0) * std::min(1.0, t / 0.002);
        b[i] = float(partials * envelope * tremolo * velocity);
    }
    Declick(b);
    return b;
}

Buffer Pluck(double hz, double hold, double velocity, double brightness, uint64_t seed)
{
    Buffer b = Make(hold + 0.25);
    // The line holds about one cycle, for example a period of 100 samples at 440 Hz, so hz must be
    // above zero. The minimum of 2 keeps a usable line for extremely high notes.
    size_t period = std::max<size_t>(2, size_t(Rate / hz));
    double fraction = Rate / hz - double(period);
    Rng rng(seed);
    Buffer line(period + 1);
    // Excitation: noise smoothed by the brightness, so a dull pluck starts dull.
    float last = 0;
    for (float& s : line) {
        float x = rng.Bipolar();
        // At brightness 1 the factor is 1 and the noise passes unchanged; at 0 each value moves
        // only a fifth of the way to the new one.
        last = float(last + (0.2 + 0.8 * brightness) * (x - last));
        s = last;
    }
    // Each pass round the loop averages neighbouring samples (the string's damping of its highs)
    // and loses a little energy.
    const double loss = 0.996;
    size_t at = 0;
    double previous = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        size_t next = (at + 1) % line.size();
        double out = line[at] * (1.0 - fraction) + line[next] * fraction;
        // A steady value keeps 0.996 of itself, while one that alternates in sign every sample
        // cancels to zero. This happens once per pass, so high notes, which make more passes a
        // second, die away sooner.
        double filtered = loss * 0.5 * (out + previous);
        previous = out;
        // Overwrites the oldest sample, so it must come after both reads above.
        line[at] = float(filtered);
        at = next;
        double t = i / Rate;
        double envelope = t > hold ? Decay(t - hold, 0.05) : 1.0;
        b[i] = float(out * envelope * velocity);
    }
    // The fundamental's loop length is one line length; drop the DC the excitation left.
    Biquad dc = Biquad::HighPass(Rate, 30.0);
    // Must precede Declick, because filtering afterwards could move the last sample off zero.
    dc.Apply(b);
    Declick(b);
    return b;
}

Buffer Pad(double hz, double hold, double velocity, double brightness)
{
    const double attack = 0.6, release = 1.4;
    Buffer b = Make(hold + release * 3.0);
    const double detune[3] = {-0.006, 0.0, 0.0071};
    // Staggered starting phases keep the three saws from jumping together at the onset.
    double phases[3] = {0.1, 0.53, 0.77};
    Svf filter(Rate);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate, sum = 0;
        for (int v = 0; v < 3; ++v) {
            double f = hz * (1.0 + detune[v]);
            phases[v] += f / Rate;
            phases[v] -= std::floor(phases[v]);
            sum += Saw(phases[v], f / Rate);
        }
        double envelope = Adsr(t, hold, attack, 1.0, 0.85, release);
        // For 220 Hz at brightness 0.5 the cutoff climbs from 660 to 1260 Hz over 1.5 s; at
        // brightness 0 it stays at 330 Hz.
        double cutoff = hz * (1.5 + 3.0 * brightness) + 1200.0 * brightness * std::min(1.0, t / 1.5);
        b[i] = float(filter.Process(float(sum / 3.0), cutoff, 0.2) * envelope * velocity);
    }
    Declick(b);
    return b;
}

Buffer Bass(double hz, double hold, double velocity, double bite)
{
    const double release = 0.08;
    Buffer b = Make(hold + release * 4);
    double phase = 0;
    Svf filter(Rate);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        phase += hz / Rate;
        phase -= std::floor(phase);
        double saw = Saw(phase, hz / Rate), sub = std::sin(TwoPi * phase);
        // Velocity scales the sweep too, so soft notes are duller as well as quieter.
        double cutoff = hz * 2.0 + (300.0 + 2200.0 * bite) * Decay(t, 0.12) * velocity;
        double envelope = Adsr(t, hold, 0.004, 0.3, 0.7, release);
        double filtered = filter.Process(float(saw * 0.6), cutoff, 0.35);
        // The sub sine runs at the note's own pitch and joins after the filter, so a closing
        // cutoff does not thin it.
        b[i] = float((filtered + sub * 0.65) * envelope * velocity);
    }
    Declick(b);
    return b;
}

Buffer Lead(double hz, double hold, double velocity)
{
    const double release = 0.25;
    Buffer b = Make(hold + release * 4);
    double phaseA = 0, phaseB = 0.5;
    Svf filter(Rate);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        // Vibrato is absent until 0.25 s and reaches its full 0.4 % at 0.55 s. Accumulated phases
        // let the pitch move without jumps.
        double vibrato = 1.0 + 0.004 * std::sin(TwoPi * 5.5 * t) * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
        double f = hz * vibrato;
        phaseA += f * 1.003 / Rate;
        phaseB += f * 0.997 / Rate;
        phaseA -= std::floor(phaseA);
        phaseB -= std::floor(phaseB);
        // A saw tuned 0.3 % up against a square-like pulse 0.3 % down: at 440 Hz they beat about
        // 2.6 times a second.
        double sum = Saw(phaseA, f / Rate) + Pulse(phaseB, f / Rate, 0.5);
        double cutoff = hz * 3.0 + 2500.0 * Decay(t, 0.35) + 900.0;
        double envelope = Adsr(t, hold, 0.012, 0.4, 0.75, release);
        b[i] = float(filter.Process(float(sum * 0.5), cutoff, 0.3) * envelope * velocity);
    }
    Declick(b);
    return b;
}

Buffer Brass(double hz, double hold, double velocity)
{
    const double release = 0.3;
    Buffer b = Make(hold + release * 4);
    double phase = 0;
    Svf filter(Rate);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        double f = hz * (1.0 + 0.003 * std::sin(TwoPi * 5.0 * t) * std::min(1.0, t / 0.4));
        phase += f / Rate;
        phase -= std::floor(phase);
        double envelope = Adsr(t, hold, 0.05, 0.5, 0.8, release);
        // Over the first 80 ms the cutoff rises from hz to 6 times hz at velocity 1, but only to 4
        // times at velocity 0.
        double cutoff = hz * (1.0 + 5.0 * std::min(1.0, t / 0.08) * (0.6 + 0.4 * velocity));
        b[i] = float(filter.Process(float(Saw(phase, f / Rate)), cutoff, 0.15) * envelope * velocity);
    }
    Declick(b);
    return b;
}

Buffer Kick(double velocity)
{
    Buffer b = Make(0.45);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        double f = 48.0 + 110.0 * Decay(t, 0.035);
        // Summed step by step because f falls during the hit; multiplying a changing f by t would
        // give the wrong pitch.
        phase += f / Rate;
        double click = std::sin(TwoPi * 1200 * t) * Decay(t, 0.002) * 0.3;
        b[i] = float((std::sin(TwoPi * phase) * Decay(t, 0.16) + click) * velocity);
    }
    Declick(b);
    return b;
}

Buffer Snare(double velocity, uint64_t seed)
{
    Buffer b = Make(0.3);
    Rng rng(seed);
    Biquad band = Biquad::BandPass(Rate, 2400, 0.6), high = Biquad::HighPass(Rate, 900);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        double tone = std::sin(TwoPi * 190 * t) * Decay(t, 0.05) * 0.7;
        double noise = high.Process(band.Process(rng.Bipolar())) * Decay(t, 0.09) * 2.0;
        b[i] = float((tone + noise) * velocity);
    }
    Declick(b);
    return b;
}

Buffer Clap(double velocity, uint64_t seed)
{
    Buffer b = Make(0.35);
    Rng rng(seed);
    Biquad band = Biquad::BandPass(Rate, 1300, 1.2);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate, envelope = 0;
        // Three short bursts start at 0, 11 and 22 ms, and a longer tail at 33 ms. Taking the
        // maximum keeps overlaps from adding up. Decay receives negative times before each start,
        // so the shape depends on how it treats them.
        for (int k = 0; k < 3; ++k)
            envelope = std::max(envelope, Decay(t - 0.011 * k, 0.006));
        envelope = std::max(envelope, Decay(t - 0.033, 0.09) * 0.8);
        b[i] = float(band.Process(rng.Bipolar()) * envelope * velocity * 3.0);
    }
    Declick(b);
    return b;
}

Buffer HiHat(double velocity, bool open, uint64_t seed)
{
    // The open flag sets the buffer length here and the decay time below; change them together, or
    // the ring is cut short.
    Buffer b = Make(open ? 0.5 : 0.09);
    Rng rng(seed);
    Biquad high = Biquad::HighPass(Rate, 7000, 0.8), band = Biquad::Peak(Rate, 10000, 1.0, 6.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        b[i] = float(band.Process(high.Process(rng.Bipolar())) * Decay(t, open ? 0.16 : 0.022) * velocity);
    }
    Declick(b);
    return b;
}

Buffer Shaker(double velocity, uint64_t seed)
{
    Buffer b = Make(0.12);
    Rng rng(seed);
    Biquad band = Biquad::BandPass(Rate, 6000, 1.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        // The 20 ms rise makes a soft swish instead of a sharp hit.
        double envelope = std::min(1.0, t / 0.02) * Decay(t, 0.03);
        b[i] = float(band.Process(rng.Bipolar()) * envelope * velocity * 2.0);
    }
    Declick(b);
    return b;
}

Buffer Rim(double velocity)
{
    Buffer b = Make(0.08);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        // The two tones are not in a whole-number ratio (about 3.27), so they read as a knock, not
        // a note.
        double s = std::sin(TwoPi * 1700 * t) * 0.6 + std::sin(TwoPi * 520 * t) * 0.5;
        b[i] = float(s * Decay(t, 0.012) * velocity);
    }
    Declick(b);
    return b;
}

Buffer Crash(double velocity, uint64_t seed)
{
    Buffer b = Make(2.5);
    Rng rng(seed);
    Biquad high = Biquad::HighPass(Rate, 4000, 0.7), shelf = Biquad::Peak(Rate, 6500, 0.7, 4.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / Rate;
        b[i] = float(shelf.Process(high.Process(rng.Bipolar())) * Decay(t, 0.7) * velocity * 0.8);
    }
    Declick(b);
    return b;
}

} // namespace sounds::instruments
