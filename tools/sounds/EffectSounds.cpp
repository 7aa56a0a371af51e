// Cabin signals, cockpit warnings, interface sounds, the end-of-flight stingers and the UFO.

#include <algorithm>

#include "Instruments.h"
#include "SoundBuilders.h"

namespace sounds {

namespace {

namespace in = instruments;

constexpr float PeakCeiling = 0.89f; // -1 dBFS

/// A dry sound with a little room around it, levelled and limited.
BakedSound Finish(Buffer dry, double lufs, double roomSize, float wet)
{
    if (wet > 0) {
        size_t tail = size_t(0.8 * FullRate);
        dry.resize(dry.size() + tail, 0.0f);
        Reverb reverb(FullRate, roomSize, 0.4);
        for (float& s : dry) {
            float l, r;
            reverb.Process(s, l, r);
            s += (l + r) * 0.5f * wet;
        }
        // Trim the silent end of the tail.
        size_t end = dry.size();
        while (end > 1 && std::fabs(dry[end - 1]) < 1e-4f)
            --end;
        dry.resize(end);
    }
    Normalise(dry, FullRate, lufs, PeakCeiling * 1.4f);
    Limit(dry, FullRate, PeakCeiling, false);
    FadeEnds(dry, FullRate, 0.0, 0.03);
    return Mono(FullRate, std::move(dry));
}

Buffer Silence(double seconds)
{
    return Buffer(size_t(seconds * FullRate), 0.0f);
}

/// A soft sine tone with a rounded envelope (warning beeps).
Buffer Beep(double hz, double seconds, double roundness, double harmonics)
{
    Buffer b(size_t(seconds * FullRate));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / double(FullRate);
        double envelope = std::min(1.0, std::min(t, seconds - t) / roundness);
        double s = std::sin(TwoPi * hz * t) + harmonics * std::sin(TwoPi * 3 * hz * t) / 3.0 +
                   harmonics * std::sin(TwoPi * 5 * hz * t) / 5.0;
        b[i] = float(s * envelope);
    }
    return b;
}

} // namespace

BakedSound SeatBeltChime()
{
    // The cabin's single soft "bong".
    Buffer b = Silence(2.0);
    AddClipped(b, in::Bell(MidiToHz(79), 0.7, 0.45), 0);
    AddClipped(b, in::Mallet(MidiToHz(67), 0.1, 0.5), 0, 0.5f);
    return Finish(std::move(b), -18.0, 0.5, 0.3f);
}

BakedSound Alert()
{
    // The cabin's two-tone call, high then low.
    Buffer b = Silence(2.2);
    AddClipped(b, in::Bell(MidiToHz(81), 0.6, 0.45), 0);
    AddClipped(b, in::Mallet(MidiToHz(69), 0.1, 0.4), 0, 0.5f);
    AddClipped(b, in::Bell(MidiToHz(76), 0.7, 0.45), long(0.45 * FullRate));
    AddClipped(b, in::Mallet(MidiToHz(64), 0.1, 0.4), long(0.45 * FullRate), 0.5f);
    return Finish(std::move(b), -17.0, 0.5, 0.3f);
}

BakedSound WarningNormal()
{
    // A gentle double tone for routine notices.
    Buffer b = Silence(0.55);
    AddClipped(b, Beep(988, 0.12, 0.01, 0.15), 0);
    AddClipped(b, Beep(1319, 0.16, 0.01, 0.15), long(0.15 * FullRate));
    return Finish(std::move(b), -18.0, 0.3, 0.15f);
}

BakedSound WarningAltitude()
{
    // Three quick, bright beeps: the terrain and stall alarm.
    Buffer b = Silence(0.75);
    for (int k = 0; k < 3; ++k)
        AddClipped(b, Beep(k % 2 ? 1250 : 1000, 0.14, 0.004, 0.6), long(k * 0.22 * FullRate));
    return Finish(std::move(b), -15.0, 0.2, 0.05f);
}

BakedSound ButtonTap()
{
    // A soft, short wooden tock.
    Buffer b = Silence(0.08);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / double(FullRate);
        double mod = std::sin(TwoPi * 1400 * t) * 1.5 * Decay(t, 0.006);
        b[i] = float(std::sin(TwoPi * 700 * t + mod) * Decay(t, 0.018) * std::min(1.0, t / 0.0008));
    }
    return Finish(std::move(b), -20.0, 0.2, 0.0f);
}

BakedSound PopupOpen()
{
    // A rising two-note glint over a soft swish.
    Buffer b = Silence(0.5);
    Rng rng(200);
    Svf swish(FullRate);
    for (size_t i = 0; i < size_t(0.18 * FullRate); ++i) {
        double t = i / double(FullRate);
        b[i] +=
            swish.Process(rng.Bipolar(), 800 + 5000 * t / 0.18, 0.5) * float(std::sin(Pi * t / 0.18) * 0.25);
    }
    AddClipped(b, in::Bell(MidiToHz(84), 0.12, 0.35), long(0.05 * FullRate), 0.6f);
    AddClipped(b, in::Bell(MidiToHz(91), 0.15, 0.35), long(0.12 * FullRate), 0.6f);
    return Finish(std::move(b), -20.0, 0.3, 0.2f);
}

BakedSound PopupClose()
{
    Buffer b = Silence(0.45);
    Rng rng(201);
    Svf swish(FullRate);
    for (size_t i = 0; i < size_t(0.16 * FullRate); ++i) {
        double t = i / double(FullRate);
        b[i] +=
            swish.Process(rng.Bipolar(), 5000 - 4200 * t / 0.16, 0.5) * float(std::sin(Pi * t / 0.16) * 0.2);
    }
    AddClipped(b, in::Bell(MidiToHz(88), 0.1, 0.3), 0, 0.55f);
    AddClipped(b, in::Bell(MidiToHz(81), 0.14, 0.3), long(0.07 * FullRate), 0.55f);
    return Finish(std::move(b), -21.0, 0.3, 0.15f);
}

BakedSound Purchase()
{
    // Coins: two bright bells and a sparkle of tiny high pings.
    Buffer b = Silence(0.9);
    AddClipped(b, in::Bell(MidiToHz(83), 0.18, 0.6), 0);
    AddClipped(b, in::Bell(MidiToHz(88), 0.3, 0.6), long(0.08 * FullRate));
    Rng rng(202);
    for (int k = 0; k < 6; ++k)
        AddClipped(b, in::Bell(MidiToHz(rng.Integer(95, 103)), 0.05, 0.3), long((0.12 + 0.05 * k) * FullRate),
                   0.25f);
    return Finish(std::move(b), -18.0, 0.4, 0.2f);
}

BakedSound LandingPopup()
{
    // A bright rising arpeggio: the landing options are open.
    Buffer b = Silence(1.0);
    const int notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k)
        AddClipped(b, in::Mallet(MidiToHz(notes[k]), 0.1, 0.6), long(k * 0.07 * FullRate), 0.5f);
    return Finish(std::move(b), -19.0, 0.5, 0.3f);
}

BakedSound WinStinger()
{
    // A short fanfare: brass rising through the major chord, a held chord with bells above.
    Buffer b = Silence(3.6);
    const int rise[] = {60, 64, 67};
    for (int k = 0; k < 3; ++k)
        AddClipped(b, in::Brass(MidiToHz(rise[k]), 0.16, 0.8), long(k * 0.16 * FullRate), 0.35f);
    const int chord[] = {60, 64, 67, 72};
    for (int note : chord) {
        AddClipped(b, in::Brass(MidiToHz(note), 1.4, 0.9), long(0.48 * FullRate), 0.3f);
        AddClipped(b, in::ElectricPiano(MidiToHz(note + 12), 1.4, 0.6), long(0.48 * FullRate), 0.2f);
    }
    const int sparkle[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k)
        AddClipped(b, in::Bell(MidiToHz(sparkle[k]), 0.5, 0.5), long((0.5 + 0.09 * k) * FullRate), 0.15f);
    AddClipped(b, in::Kick(0.8), long(0.48 * FullRate), 0.5f);
    AddClipped(b, in::Crash(0.7, 203), long(0.48 * FullRate), 0.4f);
    return Finish(std::move(b), -16.0, 0.7, 0.35f);
}

BakedSound LoseStinger()
{
    // A sad falling phrase: three brass steps down a semitone each, the last one sagging.
    Buffer b = Silence(3.0);
    const int fall[] = {67, 66, 65};
    for (int k = 0; k < 3; ++k)
        AddClipped(b, in::Brass(MidiToHz(fall[k]), 0.32, 0.7), long(k * 0.42 * FullRate), 0.4f);
    // The last, longer note bends down a semitone with a slow wobble.
    Buffer last(size_t(1.6 * FullRate));
    double phase = 0;
    Svf filter(FullRate);
    for (size_t i = 0; i < last.size(); ++i) {
        double t = i / double(FullRate);
        double f =
            MidiToHz(64 - std::clamp((t - 0.3) / 1.0, 0.0, 1.0)) * (1.0 + 0.012 * std::sin(TwoPi * 4.5 * t));
        phase += f / FullRate;
        phase -= std::floor(phase);
        double envelope = Adsr(t, 1.2, 0.05, 0.8, 0.7, 0.25);
        last[i] = float(filter.Process(float(Saw(phase, f / FullRate)), f * 3.0, 0.2) * envelope);
    }
    AddClipped(b, last, long(1.26 * FullRate), 0.45f);
    AddClipped(b, in::Pad(MidiToHz(48), 1.8, 0.6, 0.2), long(1.26 * FullRate), 0.3f);
    return Finish(std::move(b), -17.0, 0.6, 0.3f);
}

BakedSound Ufo()
{
    // Five seconds of an unearthly warble: a theremin-like tone gliding and trilling, ringed by
    // a second tone, over a pulsing hum.
    const double seconds = 5.5;
    Buffer b = Silence(seconds);
    double phase = 0, ringPhase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / double(FullRate);
        double glide = 700 + 300 * std::sin(TwoPi * 0.4 * t) + 120 * std::sin(TwoPi * 7.0 * t);
        phase += glide / FullRate;
        ringPhase += (glide * 1.5 + 40) / FullRate;
        double tone = std::sin(TwoPi * phase) * (0.6 + 0.4 * std::sin(TwoPi * ringPhase));
        double hum = std::sin(TwoPi * 90 * t) * 0.35 * (0.6 + 0.4 * std::sin(TwoPi * 3 * t));
        double envelope = std::min(1.0, t / 0.4) * std::min(1.0, (seconds - t) / 0.8);
        b[i] = float((tone * 0.5 + hum) * envelope);
    }
    return Finish(std::move(b), -17.0, 0.8, 0.4f);
}

} // namespace sounds
