// Engines of the four kinds, inside and outside, with their start and stop clips.
//
// An engine is a sample-by-sample synth driven by a relative RPM (1 = the recorded RPM, which the
// game plays at pitch 1). Every tone of a loop has a whole number of cycles in the loop, and every
// random part is read from tables of the loop's length, so rendering two loop lengths and keeping
// the second gives a loop that is seamless by construction, filter state included.

#include <algorithm>

#include "SoundBuilders.h"

namespace sounds {

namespace {

constexpr double LoopSeconds = 4.0;
constexpr size_t LoopSamples = size_t(LoopSeconds * FullRate);
// Pulses of the propeller engine's loop: 60 firings a second (a six-cylinder at 1200 RPM).
constexpr double FiringHz = 60.0;
constexpr int Cylinders = 6;
// Blade passing of the propeller: 100 Hz (three blades at 2000 RPM).
constexpr double BladeHz = 100.0;
// A turboprop's slower, wider propeller: 80 Hz (four blades at 1200 RPM), driven by a turbine
// whose whine sits far above it.
constexpr double TurbopropBladeHz = 80.0;

/// Phase accumulator in cycles.
struct Phase {
    double value = 0;
    /// Advances by `hz` and returns true when a cycle wrapped.
    bool Step(double hz)
    {
        value += hz / FullRate;
        if (value >= 1.0) {
            value -= std::floor(value);
            return true;
        }
        return false;
    }
};

class EngineSynth {
public:
    EngineSynth(EngineKind kind, bool interior)
        : kind(kind), interior(interior), noise(WhiteNoise(LoopSamples, 11 + unsigned(kind))),
          noise2(WhiteNoise(LoopSamples, 23 + unsigned(kind))), pulseJitter(WhiteNoise(240, 37)),
          buzzAmplitudes(WhiteNoise(64, 41 + unsigned(kind)))
    {
        roarLow1 = Biquad::LowPass(FullRate, kind == EngineKind::Fighter ? 1400 : 800, 0.6);
        roarLow2 = Biquad::LowPass(FullRate, kind == EngineKind::Fighter ? 2200 : 1200, 0.6);
        roarBody = Biquad::Peak(FullRate, kind == EngineKind::Fighter ? 180 : 260, 0.8, 5.0);
        rumble = Biquad::LowPass(FullRate, 70, 0.9);
        hiss = Biquad::HighPass(FullRate, 3500, 0.7);
        hissTop = Biquad::LowPass(FullRate, 9000, 0.7);
        chopBand = Biquad::BandPass(FullRate, 550, 0.9);
        exhaustLow = Biquad::LowPass(FullRate, 1100, 0.8);
        exhaustBody = Biquad::Peak(FullRate, 140, 1.2, 8.0);
        crackleBand = Biquad::BandPass(FullRate, 2600, 0.8);
        bool propeller = kind == EngineKind::Propeller || kind == EngineKind::Turboprop;
        cabinLow1 = Biquad::LowPass(FullRate, propeller ? 520 : 380, 0.7);
        cabinLow2 = Biquad::LowPass(FullRate, propeller ? 700 : 520, 0.7);
        cabinResonance = Biquad::Peak(FullRate, propeller ? 110 : 85, 2.0, 6.0);
        cabinAir = Biquad::BandPass(FullRate, 1800, 0.5);
        cabinHighCut = Biquad::LowPass(FullRate, 5000, 0.7);
    }

    /// One sample at relative RPM `rpm` (0 = stopped) with the combustion at `burn` (0..1).
    float Step(double rpm, double burn)
    {
        size_t n = index++ % LoopSamples;
        float white = noise[n], white2 = noise2[n];
        float outside = 0;
        switch (kind) {
        case EngineKind::Propeller: outside = Propeller(rpm, burn, white, white2); break;
        case EngineKind::Jet: outside = Jet(rpm, burn, white, white2); break;
        case EngineKind::Fighter: outside = Fighter(rpm, burn, white, white2); break;
        case EngineKind::Turboprop: outside = Turboprop(rpm, burn, white, white2); break;
        }
        if (!interior)
            return outside;
        // Inside: the hull passes the low end, rings at its own resonance, and the cabin air hisses.
        float muffled = cabinResonance.Process(cabinLow2.Process(cabinLow1.Process(outside)));
        float air = cabinAir.Process(white2) * 0.05f * float(std::min(1.0, rpm));
        float whine = 0;
        if (kind != EngineKind::Propeller)
            whine = float(std::sin(TwoPi * whinePhase.value) * 0.012 * std::min(1.0, rpm));
        return cabinHighCut.Process(muffled * 1.6f + air + whine);
    }

private:
    float Propeller(double rpm, double burn, float white, float white2)
    {
        // Exhaust: one pulse a firing, cylinders of slightly different strength, the loudness of
        // each pulse a little uneven, shaped by the exhaust pipe's resonance.
        float pulse = 0;
        if (firingPhase.Step(FiringHz * rpm) && burn > 0) {
            int cylinder = pulseCount % Cylinders;
            const float cylinderLevel[Cylinders] = {1.0f, 0.84f, 0.95f, 0.78f, 0.91f, 0.86f};
            pulse = float(burn) * cylinderLevel[cylinder] *
                    (1.0f + 0.12f * pulseJitter[size_t(pulseCount % 240)]);
            ++pulseCount;
        }
        double decay = std::exp(-1.0 / (0.004 * FullRate));
        pop = pop * float(decay) + pulse;
        float popNoise = pop * (0.6f + 0.4f * white);
        float exhaust = exhaustBody.Process(exhaustLow.Process(popNoise)) * 2.2f;
        // Propeller: a buzzing tone at the blade rate and the air it chops.
        bladePhase.Step(BladeHz * rpm);
        double p = bladePhase.value, buzz = 0;
        for (int h = 1; h <= 10; ++h)
            buzz += std::sin(TwoPi * h * p) / std::pow(h, 1.4);
        double chopEnvelope = std::pow(0.5 + 0.5 * std::cos(TwoPi * p), 3.0);
        float chop = chopBand.Process(white2) * float(chopEnvelope);
        float air = roarLow1.Process(white) * 0.15f;
        double spin = std::min(1.0, rpm);
        return exhaust * 0.55f + float(buzz * 0.16 * spin) + chop * 0.9f * float(spin) + air * float(spin);
    }

    float Turboprop(double rpm, double burn, float white, float white2)
    {
        double spin = std::clamp(rpm, 0.0, 1.3);
        // The propeller: a deep buzz at the blade rate, the air each blade chops, and a slow
        // beat of the two propellers drifting against each other (0.75 Hz, whole cycles).
        bladePhase.Step(TurbopropBladeHz * rpm);
        swellPhase.Step(0.75);
        double p = bladePhase.value, buzz = 0;
        for (int h = 1; h <= 12; ++h)
            buzz += std::sin(TwoPi * h * p + 0.3 * h) / std::pow(h, 1.25);
        double beat = 1.0 + 0.12 * std::sin(TwoPi * swellPhase.value);
        double chopEnvelope = std::pow(0.5 + 0.5 * std::cos(TwoPi * p), 4.0);
        float chop = chopBand.Process(white2) * float(chopEnvelope);
        // The turbine: a smooth exhaust roar (no firing pulses) and a high whine in two tones.
        float roar = roarLow2.Process(roarLow1.Process(white)) * float(burn * spin * 0.9);
        float low = rumble.Process(white2) * float(2.0 * burn * spin);
        whinePhase.Step(3600.0 * rpm);
        whine2Phase.Step(5240.0 * rpm);
        double whine =
            std::sin(TwoPi * whinePhase.value) * 0.028 + std::sin(TwoPi * whine2Phase.value) * 0.012;
        float air = hissTop.Process(hiss.Process(white)) * 0.04f;
        return float(buzz * 0.2 * spin * beat) + chop * 0.8f * float(spin) + roar * 0.5f + low +
               float(whine * std::min(1.0, rpm)) + air * float(spin);
    }

    float Jet(double rpm, double burn, float white, float white2)
    {
        double spin = std::clamp(rpm, 0.0, 1.3);
        // Roar of the exhaust, swelling slowly (1 and 0.5 Hz, whole cycles in the loop).
        swellPhase.Step(0.5);
        double swell =
            1.0 + 0.08 * std::sin(TwoPi * swellPhase.value) + 0.05 * std::sin(TwoPi * 2 * swellPhase.value);
        float roar =
            roarBody.Process(roarLow2.Process(roarLow1.Process(white))) * float(swell * burn * spin * 1.6);
        float low = rumble.Process(white2) * float(3.0 * burn * spin);
        // Fan: shaft orders of 62 Hz from the 14th to the 34th, of uneven strength (the buzz of
        // a fan whose blades are not all alike), and the blade-passing tone above them.
        shaftPhase.Step(62.0 * rpm);
        double fan = 0;
        for (int order = 14; order <= 34; ++order)
            fan += std::sin(TwoPi * order * shaftPhase.value + order) *
                   (0.3 + 0.7 * std::fabs(buzzAmplitudes[size_t(order)]));
        fan *= 0.012;
        double bladePass = std::sin(TwoPi * 38 * shaftPhase.value) * 0.05;
        // Turbine whine, high and thin.
        whinePhase.Step(4200.0 * rpm);
        whine2Phase.Step(6130.0 * rpm);
        double whine =
            std::sin(TwoPi * whinePhase.value) * 0.03 + std::sin(TwoPi * whine2Phase.value) * 0.015;
        float air = hissTop.Process(hiss.Process(white)) * 0.05f;
        return roar * 0.5f + low + float((fan + bladePass) * spin + whine * std::min(1.0, rpm)) +
               air * float(spin);
    }

    float Fighter(double rpm, double burn, float white, float white2)
    {
        double spin = std::clamp(rpm, 0.0, 1.3);
        // Afterburning roar with a ragged flutter (sums of whole-cycle sines at 3 to 11 Hz).
        flutterPhase.Step(1.0);
        double f = flutterPhase.value;
        double flutter = 1.0 + 0.09 * std::sin(TwoPi * 3 * f) + 0.07 * std::sin(TwoPi * 7 * f + 1.0) +
                         0.05 * std::sin(TwoPi * 11 * f + 2.0);
        float roar =
            roarBody.Process(roarLow2.Process(roarLow1.Process(white))) * float(flutter * burn * spin * 2.0);
        float low = rumble.Process(white2) * float(5.0 * burn * spin);
        // Crackle: sparse sharp pops of the shock cells.
        float trigger = white2 > 0.985f ? white * 2.0f : 0.0f;
        float crackle = crackleBand.Process(trigger) * float(burn * spin) * 1.5f;
        shaftPhase.Step(90.0 * rpm);
        whinePhase.Step(2800.0 * rpm);
        double whine =
            std::sin(TwoPi * whinePhase.value) * 0.02 + std::sin(TwoPi * 9 * shaftPhase.value) * 0.02;
        float air = hissTop.Process(hiss.Process(white)) * 0.08f;
        return roar * 0.55f + low + crackle + float(whine * std::min(1.0, rpm)) + air * float(spin);
    }

    EngineKind kind;
    bool interior;
    Buffer noise, noise2, pulseJitter, buzzAmplitudes;
    size_t index = 0;
    int pulseCount = 0;
    float pop = 0;
    Phase firingPhase, bladePhase, shaftPhase, whinePhase, whine2Phase, swellPhase, flutterPhase;
    Biquad roarLow1, roarLow2, roarBody, rumble, hiss, hissTop, chopBand, exhaustLow, exhaustBody,
        crackleBand;
    Biquad cabinLow1, cabinLow2, cabinResonance, cabinAir, cabinHighCut;
};

// The engine sits a little under the voices and the warnings, which carry what the player must
// hear; the start and stop clips run into and out of the loop at its level.
double LoudnessTarget(bool interior)
{
    return interior ? -21.0 : -18.0;
}
constexpr float PeakCeiling = 0.89f; // -1 dBFS

} // namespace

BakedSound Mono(int rate, Buffer samples)
{
    BakedSound sound;
    sound.rate = rate;
    sound.channels.push_back(std::move(samples));
    return sound;
}

BakedSound EngineLoop(EngineKind kind, bool interior)
{
    EngineSynth synth(kind, interior);
    Buffer loop(LoopSamples);
    for (size_t i = 0; i < LoopSamples; ++i)
        synth.Step(1.0, 1.0);
    for (float& s : loop)
        s = synth.Step(1.0, 1.0);
    // Every kind at the same loudness: the limiter, not the loudest crackle or pop, sets the peaks.
    Normalise(loop, FullRate, LoudnessTarget(interior), 4 * PeakCeiling);
    Limit(loop, FullRate, PeakCeiling, true);
    return Mono(FullRate, std::move(loop));
}

BakedSound EngineStart(EngineKind kind)
{
    // Piston: the starter turns the propeller slowly, a few coughs, then it catches and runs
    // up to the loop's RPM. Jets: the spool winds up first and the roar lights at the end.
    bool propeller = kind == EngineKind::Propeller;
    double seconds = propeller ? 4.5 : 6.0;
    size_t n = size_t(seconds * FullRate);
    EngineSynth synth(kind, false);
    Rng rng(70 + unsigned(kind));
    Buffer out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / FullRate, u = t / seconds, rpm, burn;
        if (propeller) {
            double caught = std::clamp((t - 2.0) / 1.2, 0.0, 1.0);
            rpm = 0.12 + 0.1 * std::min(1.0, t) + caught * 0.78;
            double cough = (t > 1.0 && t < 2.0 && std::fmod(t, 0.31) < 0.05) ? 0.7 : 0.0;
            burn = std::max(cough, caught);
        } else {
            rpm = std::pow(u, 1.6);
            burn = std::clamp((u - 0.55) / 0.4, 0.0, 1.0);
        }
        out[i] = synth.Step(rpm, burn);
    }
    FadeEnds(out, FullRate, 0.05, 0.01);
    Normalise(out, FullRate, LoudnessTarget(false), PeakCeiling);
    Limit(out, FullRate, PeakCeiling, false);
    return Mono(FullRate, std::move(out));
}

BakedSound EngineStop(EngineKind kind)
{
    bool propeller = kind == EngineKind::Propeller;
    double seconds = propeller ? 3.0 : 5.0;
    size_t n = size_t(seconds * FullRate);
    EngineSynth synth(kind, false);
    for (size_t i = 0; i < LoopSamples; ++i)
        synth.Step(1.0, 1.0);
    Buffer out(n);
    for (size_t i = 0; i < n; ++i) {
        double u = double(i) / double(n);
        double rpm = propeller ? std::pow(1.0 - u, 1.5) : std::pow(1.0 - u, 1.2) * 0.95 + 0.05 * (1.0 - u);
        double burn = propeller ? std::clamp(1.0 - u * 3.0, 0.0, 1.0) : std::clamp(1.0 - u * 4.0, 0.0, 1.0);
        out[i] = synth.Step(rpm, burn);
    }
    FadeEnds(out, FullRate, 0.01, 0.3);
    Normalise(out, FullRate, LoudnessTarget(false), PeakCeiling);
    Limit(out, FullRate, PeakCeiling, false);
    return Mono(FullRate, std::move(out));
}

BakedSound FlyByJet()
{
    // A jet passing low: the engine synth heard from a moving point. Level rises as 1/distance,
    // the pitch drops through the pass (Doppler at 120 m/s), and the air cuts the highs at range.
    const double seconds = 7.0, speed = 120.0, closest = 40.0, soundSpeed = 343.0;
    size_t n = size_t(seconds * FullRate);
    EngineSynth synth(EngineKind::Jet, false);
    Buffer out(n);
    Svf air(FullRate);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / FullRate - seconds * 0.5;
        double x = speed * t, distance = std::sqrt(x * x + closest * closest);
        double approach = -x / distance * speed;
        double doppler = soundSpeed / (soundSpeed - approach);
        float s = synth.Step(doppler, 1.0) * float(closest / distance);
        out[i] = air.Process(s, 2000.0 + 14000.0 * closest / distance, 0.1);
    }
    FadeEnds(out, FullRate, 0.5, 0.8);
    Normalise(out, FullRate, -16.0, PeakCeiling);
    Limit(out, FullRate, PeakCeiling, false);
    return Mono(FullRate, std::move(out));
}

} // namespace sounds
