// Air, weather and places. The loops are built circularly: noise is read from a table of the loop's
// length, every slow modulation has whole cycles in the loop, events wrap round the end, and each
// filter runs round the loop twice, so the last sample runs on into the first.

#include <algorithm>
#include <functional>

#include "Instruments.h"
#include "SoundBuilders.h"

namespace sounds {

namespace {

constexpr float PeakCeiling = 0.89f; // -1 dBFS

/// Calls `step(i)` for two laps of a loop of `samples` and keeps the second lap.
Buffer Circular(size_t samples, const std::function<float(size_t)>& step)
{
    Buffer loop(samples);
    for (size_t i = 0; i < samples; ++i)
        step(i);
    for (size_t i = 0; i < samples; ++i)
        loop[i] = step(i);
    return loop;
}

/// Sum of slow sines with whole cycles in the loop: a smooth, repeatable gust curve in -1..1.
double Gust(size_t i, size_t samples, const std::vector<std::pair<int, double>>& cyclesAndPhases)
{
    double u = double(i) / double(samples), sum = 0;
    for (auto [cycles, phase] : cyclesAndPhases)
        sum += std::sin(TwoPi * cycles * u + phase);
    return sum / double(cyclesAndPhases.size());
}

BakedSound FinishLoop(Buffer loop, int rate, double lufs)
{
    Normalise(loop, rate, lufs, PeakCeiling * 1.4f);
    Limit(loop, rate, PeakCeiling, true);
    return Mono(rate, std::move(loop));
}

BakedSound FinishShot(Buffer shot, int rate, double lufs)
{
    Normalise(shot, rate, lufs, PeakCeiling * 1.4f);
    Limit(shot, rate, PeakCeiling, false);
    FadeEnds(shot, rate, 0.0, 0.02);
    return Mono(rate, std::move(shot));
}

/// Airflow: noise through a resonant low-pass whose cutoff follows the gusts.
Buffer Airflow(size_t samples, uint64_t seed, double lowHz, double highHz, double resonance,
               const std::vector<std::pair<int, double>>& gusts, double rumbleLevel)
{
    Buffer noise = WhiteNoise(samples, seed);
    Svf whistle(FullRate);
    Biquad rumble = Biquad::LowPass(FullRate, 90, 0.8), presence = Biquad::HighPass(FullRate, 60);
    return Circular(samples, [&](size_t i) {
        double g = 0.5 + 0.5 * Gust(i, samples, gusts);
        float cutoffNoise = noise[i];
        double cutoff = lowHz + (highHz - lowHz) * g;
        float air = whistle.Process(cutoffNoise, cutoff, resonance);
        float low = rumble.Process(noise[(i * 7 + 13) % samples]) * float(rumbleLevel);
        return presence.Process(air * float(0.4 + 0.6 * g) + low);
    });
}

} // namespace

BakedSound Wind()
{
    const size_t n = size_t(8.0 * FullRate);
    Buffer air = Airflow(n, 101, 350, 1400, 0.55, {{1, 0.0}, {2, 1.3}, {3, 2.1}, {5, 0.4}}, 2.0);
    return FinishLoop(std::move(air), FullRate, -18.0);
}

BakedSound RainWind()
{
    const size_t n = size_t(8.0 * FullRate);
    Buffer air = Airflow(n, 102, 500, 2200, 0.7, {{1, 0.5}, {3, 0.2}, {4, 2.0}, {7, 1.0}}, 3.0);
    return FinishLoop(std::move(air), FullRate, -18.0);
}

BakedSound LandingWind()
{
    // Low crosswind howl near the ground, in slow long gusts.
    const size_t n = size_t(8.0 * FullRate);
    Buffer air = Airflow(n, 103, 180, 700, 0.82, {{1, 1.0}, {2, 0.0}, {3, 2.5}}, 4.0);
    return FinishLoop(std::move(air), FullRate, -18.0);
}

BakedSound AirBrake()
{
    // Rushing air over raised panels, buffeting at 12 to 19 Hz.
    const size_t n = size_t(4.0 * FullRate);
    Buffer noise = WhiteNoise(n, 104);
    Biquad band = Biquad::BandPass(FullRate, 700, 0.5), low = Biquad::LowPass(FullRate, 3000);
    Biquad thump = Biquad::LowPass(FullRate, 120);
    Buffer loop = Circular(n, [&](size_t i) {
        double u = double(i) / double(n);
        double buffet = 1.0 + 0.25 * std::sin(TwoPi * 48 * u) + 0.15 * std::sin(TwoPi * 76 * u + 1.0);
        float rush = low.Process(band.Process(noise[i])) * float(buffet);
        float body = thump.Process(noise[(i * 3 + 5) % n]) * float(3.0 * buffet);
        return rush + body;
    });
    return FinishLoop(std::move(loop), FullRate, -17.0);
}

BakedSound Turbulence()
{
    // Airframe buffeting: low thumps with a ragged rhythm, and the cabin's rattles and creaks.
    const size_t n = size_t(6.0 * FullRate);
    Buffer noise = WhiteNoise(n, 105), events(n, 0.0f);
    Rng rng(106);
    for (int k = 0; k < 40; ++k) {
        // Rattle: a short bright tick of a loose panel or a trolley.
        long at = long(rng.Uniform() * double(n));
        double hz = rng.Range(1800, 4200), level = rng.Range(0.05, 0.2);
        Buffer tick(size_t(0.02 * FullRate));
        for (size_t i = 0; i < tick.size(); ++i)
            tick[i] = float(std::sin(TwoPi * hz * i / FullRate) * Decay(i / double(FullRate), 0.003) * level);
        AddWrapped(events, tick, at);
    }
    for (int k = 0; k < 4; ++k) {
        // Creak: a slowly gliding squeak of the structure.
        long at = long(rng.Uniform() * double(n));
        double hz = rng.Range(300, 500);
        Buffer creak(size_t(0.35 * FullRate));
        double phase = 0;
        for (size_t i = 0; i < creak.size(); ++i) {
            double t = i / double(FullRate);
            phase += hz * (1.0 + 0.3 * t) / FullRate;
            creak[i] =
                float(Pulse(phase - std::floor(phase), hz / FullRate, 0.2) * std::sin(Pi * t / 0.35) * 0.04);
        }
        AddWrapped(events, creak, at);
    }
    Biquad low = Biquad::LowPass(FullRate, 140, 0.9), low2 = Biquad::LowPass(FullRate, 220, 0.7),
           air = Biquad::BandPass(FullRate, 900, 0.6), eventsBand = Biquad::BandPass(FullRate, 1500, 0.5);
    Buffer loop = Circular(n, [&](size_t i) {
        double u = double(i) / double(n);
        double shake = 0.5 + 0.5 * std::sin(TwoPi * 13 * u) * std::sin(TwoPi * 29 * u + 0.7) +
                       0.35 * std::max(0.0, std::sin(TwoPi * 7 * u + 2.0));
        float thumps = low2.Process(low.Process(noise[i])) * float(6.0 * shake);
        float rush = air.Process(noise[(i * 5 + 3) % n]) * float(0.3 + 0.2 * shake);
        return thumps + rush + eventsBand.Process(events[i]) * 2.0f;
    });
    return FinishLoop(std::move(loop), FullRate, -17.0);
}

BakedSound Rain(int level)
{
    // Level 0 light, 1 medium, 2 heavy: more drops, a broader hiss and, when heavy, a low roar.
    const size_t n = size_t(8.0 * FullRate);
    const double dropsPerSecond[3] = {60, 220, 700}, hissLevel[3] = {0.15, 0.35, 0.6},
                 roarLevel[3] = {0, 0.5, 1.6};
    const double lufs[3] = {-23.0, -20.0, -17.0};
    Buffer drops(n, 0.0f), noise = WhiteNoise(n, 110 + unsigned(level));
    Rng rng(120 + unsigned(level));
    size_t count = size_t(dropsPerSecond[level] * 8.0);
    for (size_t k = 0; k < count; ++k) {
        long at = long(rng.Uniform() * double(n));
        double hz = rng.Range(1500, 6500), tau = rng.Range(0.0015, 0.006);
        double amplitude = std::pow(rng.Uniform(), 2.0) * 0.5 + 0.05;
        Buffer drop(size_t(tau * 6 * FullRate) + 1);
        for (size_t i = 0; i < drop.size(); ++i) {
            double t = i / double(FullRate);
            drop[i] = float((std::sin(TwoPi * hz * (1.0 + 8.0 * t) * t) * 0.7 + rng.Bipolar() * 0.3) *
                            Decay(t, tau) * amplitude);
        }
        AddWrapped(drops, drop, at);
    }
    Biquad hissHigh = Biquad::HighPass(FullRate, 1200), hissLow = Biquad::LowPass(FullRate, 9000),
           roar = Biquad::LowPass(FullRate, 500, 0.6), dropsHigh = Biquad::HighPass(FullRate, 700);
    Buffer loop = Circular(n, [&](size_t i) {
        float hiss = hissLow.Process(hissHigh.Process(noise[i])) * float(hissLevel[level]);
        float low = roar.Process(noise[(i * 11 + 7) % n]) * float(roarLevel[level]);
        return hiss + low + dropsHigh.Process(drops[i]);
    });
    return FinishLoop(std::move(loop), FullRate, lufs[level]);
}

BakedSound AirportAmbience()
{
    // Outside on the apron: distant engines swelling and fading, a ground vehicle reversing, an
    // address chime from the terminal, the wash of a busy field.
    const size_t n = size_t(16.0 * FullRate);
    Buffer noise = WhiteNoise(n, 130), events(n, 0.0f);
    // Reversing beeps of a tug: ten beeps of 1 kHz, 0.5 s apart.
    for (int k = 0; k < 10; ++k) {
        Buffer beep(size_t(0.22 * FullRate));
        for (size_t i = 0; i < beep.size(); ++i) {
            double t = i / double(FullRate);
            beep[i] = float(std::sin(TwoPi * 1040 * t) * std::min(1.0, std::min(t, 0.22 - t) / 0.01) * 0.05);
        }
        AddWrapped(events, beep, long((9.0 + 0.5 * k) * FullRate));
    }
    // The terminal's two-tone chime.
    AddWrapped(events, instruments::Bell(MidiToHz(76), 0.6, 0.6), long(3.0 * FullRate), 0.07f);
    AddWrapped(events, instruments::Bell(MidiToHz(72), 0.8, 0.6), long(3.45 * FullRate), 0.07f);
    Reverb reverb(FullRate, 0.6, 0.5);
    Biquad rumble = Biquad::LowPass(FullRate, 180, 0.7), wash = Biquad::BandPass(FullRate, 600, 0.4),
           distance = Biquad::LowPass(FullRate, 3500);
    Buffer loop = Circular(n, [&](size_t i) {
        double u = double(i) / double(n);
        // A jet spooling on a far stand: its whine and roar swell once a loop.
        double spool = std::pow(0.5 + 0.5 * std::sin(TwoPi * u - 1.0), 2.0);
        double whine = std::sin(TwoPi * 3300.0 * 16 * u) * 0.012 * spool +
                       std::sin(TwoPi * 1900.0 * 16 * u) * 0.008 * spool;
        float roar = rumble.Process(noise[i]) * float(1.2 + 2.0 * spool);
        float bustle = wash.Process(noise[(i * 3 + 1) % n]) * 0.12f;
        float l, r;
        reverb.Process(events[i], l, r);
        return distance.Process(roar + bustle + float(whine) + events[i] * 0.6f + (l + r) * 0.3f);
    });
    return FinishLoop(std::move(loop), FullRate, -21.0);
}

BakedSound GarageAmbience()
{
    // A big hangar: mains hum, air handling, a far-off tool now and then, all in a long echo.
    const size_t n = size_t(16.0 * FullRate);
    Buffer noise = WhiteNoise(n, 140), events(n, 0.0f);
    Rng rng(141);
    const double clankTimes[] = {2.2, 6.9, 11.4, 14.1};
    for (double at : clankTimes) {
        // A dropped spanner: a few inharmonic metal partials.
        Buffer clank(size_t(0.6 * FullRate));
        double base = rng.Range(700, 1300);
        const double ratios[] = {1.0, 2.76, 5.4, 8.93};
        for (size_t i = 0; i < clank.size(); ++i) {
            double t = i / double(FullRate), s = 0;
            for (double r : ratios)
                s += std::sin(TwoPi * base * r * t) * Decay(t, 0.12 / r);
            clank[i] = float(s * 0.05);
        }
        AddWrapped(events, clank, long(at * FullRate));
    }
    // An impact wrench far away: a rattling burst at 9 s.
    Buffer wrench(size_t(0.8 * FullRate));
    for (size_t i = 0; i < wrench.size(); ++i) {
        double t = i / double(FullRate);
        double hits = std::pow(0.5 + 0.5 * std::sin(TwoPi * 28 * t), 8.0);
        wrench[i] = float(rng.Bipolar() * hits * 0.05 * std::sin(Pi * t / 0.8));
    }
    AddWrapped(events, wrench, long(9.0 * FullRate));
    Reverb reverb(FullRate, 0.95, 0.3);
    Biquad air = Biquad::BandPass(FullRate, 400, 0.5), airLow = Biquad::LowPass(FullRate, 1500),
           eventsBand = Biquad::BandPass(FullRate, 1800, 0.5);
    Buffer loop = Circular(n, [&](size_t i) {
        double u = double(i) / double(n), t = u * 16.0;
        double hum = (std::sin(TwoPi * 50 * t) * 0.02 + std::sin(TwoPi * 100 * t) * 0.012 +
                      std::sin(TwoPi * 150 * t) * 0.004);
        float handling = airLow.Process(air.Process(noise[i])) * float(0.25 + 0.03 * std::sin(TwoPi * 2 * u));
        float e = eventsBand.Process(events[i]);
        float l, r;
        reverb.Process(e, l, r);
        return float(hum) + handling + e * 0.3f + (l + r) * 1.2f;
    });
    return FinishLoop(std::move(loop), FullRate, -24.0);
}

BakedSound Thunder(int variant)
{
    // Variant 0 is close (a crack, then the roll), 1 and 2 are further, 3 is a far rumble.
    const int rate = HalfRate;
    const double seconds[4] = {7.0, 8.0, 9.0, 10.0}, crack[4] = {1.0, 0.5, 0.2, 0.0},
                 cutoff[4] = {900, 600, 420, 260};
    size_t n = size_t(seconds[variant] * rate);
    Rng rng(150 + unsigned(variant));
    Buffer noise = WhiteNoise(n, 160 + unsigned(variant)), out(n);
    // The roll: a handful of swells at random times, each a slow rise and a long decay.
    std::vector<std::tuple<double, double, double>> swells;
    double at = 0.05 + 0.2 * variant;
    for (int k = 0; k < 7; ++k) {
        swells.push_back({at, rng.Range(0.3, 1.0), rng.Range(0.4, 1.6)});
        at += rng.Range(0.2, 0.9);
    }
    Biquad low1 = Biquad::LowPass(rate, cutoff[variant], 0.8),
           low2 = Biquad::LowPass(rate, cutoff[variant] * 1.5, 0.6), sub = Biquad::LowPass(rate, 60, 0.9),
           crackHigh = Biquad::HighPass(rate, 900), raggedness = Biquad::LowPass(rate, 25, 0.7);
    for (size_t i = 0; i < n; ++i) {
        double t = i / double(rate), envelope = 0;
        for (auto [start, level, decay] : swells)
            if (t > start)
                envelope += level * std::min(1.0, (t - start) / 0.08) * Decay(t - start, decay);
        // The roll is ragged: its level wanders with slow noise (below 25 Hz).
        double ragged = std::clamp(0.4 + 15.0 * std::fabs(raggedness.Process(noise[(i * 13) % n])), 0.2, 2.0);
        float roll = low2.Process(low1.Process(noise[i])) * float(envelope * ragged * 2.0);
        float boom = sub.Process(noise[(i * 7 + 1) % n]) * float(envelope * 6.0);
        float snap =
            crackHigh.Process(noise[i]) * float(crack[variant] * Decay(t, 0.09) * std::min(1.0, t / 0.003));
        out[i] = roll + boom + snap;
    }
    FadeEnds(out, rate, 0.002, 1.5);
    return FinishShot(std::move(out), rate, -17.0);
}

BakedSound TyreScreech(int variant)
{
    // 0: a short chirp at a firm touchdown, 1: a longer squeal, 2: a skid under hard braking.
    const double seconds[3] = {0.35, 0.7, 1.3}, pitch[3] = {1150, 950, 800};
    size_t n = size_t(seconds[variant] * FullRate);
    Buffer out(n), noise = WhiteNoise(n, 170 + unsigned(variant));
    Biquad body = Biquad::BandPass(FullRate, pitch[variant] * 1.8, 1.5),
           rubber = Biquad::BandPass(FullRate, 2500, 0.7);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = i / double(FullRate), u = t / seconds[variant];
        // The squeal wobbles as the tread grips and slips.
        double f =
            pitch[variant] * (1.0 + 0.04 * std::sin(TwoPi * 31 * t) + 0.02 * noise[i]) * (1.0 - 0.15 * u);
        phase += f / FullRate;
        phase -= std::floor(phase);
        double tone = Pulse(phase, f / FullRate, 0.3);
        double envelope = std::min(1.0, t / 0.01) * std::pow(1.0 - u, 0.7);
        out[i] = float((body.Process(float(tone)) * 1.5 + rubber.Process(noise[i]) * 0.35) * envelope);
    }
    return FinishShot(std::move(out), FullRate, -16.0);
}

BakedSound GearMotor()
{
    // Hydraulic pump spinning up, the legs travelling, and the lock's clunk at the end.
    const double seconds = 3.2, lockAt = 2.7;
    size_t n = size_t(seconds * FullRate);
    Buffer out(n), noise = WhiteNoise(n, 180);
    Biquad hiss = Biquad::BandPass(FullRate, 2200, 0.8), clunkLow = Biquad::LowPass(FullRate, 250, 1.2);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = i / double(FullRate);
        double spin = std::min(1.0, t / 0.4) * (t < lockAt ? 1.0 : Decay(t - lockAt, 0.08));
        double f = 180.0 + 120.0 * std::min(1.0, t / 0.5) - 20.0 * std::clamp((t - 1.5) / 1.0, 0.0, 1.0);
        phase += f / FullRate;
        phase -= std::floor(phase);
        double motor = 0;
        for (int h = 1; h <= 6; ++h)
            motor += std::sin(TwoPi * h * phase) / h;
        float fluid = hiss.Process(noise[i]) * float(0.3 * spin);
        float clunk =
            clunkLow.Process(noise[(i * 3) % n]) * float(t > lockAt ? 8.0 * Decay(t - lockAt, 0.05) : 0.0);
        double metal = t > lockAt ? std::sin(TwoPi * 1320 * t) * 0.15 * Decay(t - lockAt, 0.04) : 0.0;
        out[i] = float(motor * 0.12 * spin) + fluid + clunk + float(metal);
    }
    FadeEnds(out, FullRate, 0.02, 0.1);
    return FinishShot(std::move(out), FullRate, -18.0);
}

} // namespace sounds
