// Spoken lines: flite's voices, then the channel each is heard through. The cabin crew and the
// captain come over the cabin address system (a horn-like band and a little cabin echo); the tower
// comes over the radio (a narrow band, saturation, compression, hiss and the squelch when the key
// is pressed and let go); the call-outs are the aircraft's own clipped synthetic voice.

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include <flite/flite.h>

#include "SoundBuilders.h"

extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
}

namespace sounds {

namespace {

constexpr int VoiceRate = HalfRate;
constexpr float PeakCeiling = 0.89f; // -1 dBFS

/// flite keeps global state, so lines are spoken one at a time.
std::mutex& FliteLock()
{
    static std::mutex lock;
    return lock;
}

cst_voice* VoiceFor(Speaker speaker)
{
    static bool initialised = false;
    static cst_voice *cabin = nullptr, *captain = nullptr, *tower = nullptr, *callout = nullptr;
    if (!initialised) {
        flite_init();
        cabin = register_cmu_us_slt(nullptr);
        captain = register_cmu_us_rms(nullptr);
        tower = register_cmu_us_awb(nullptr);
        callout = register_cmu_us_kal16(nullptr);
        if (!cabin || !captain || !tower || !callout)
            throw std::runtime_error("a flite voice failed to load");
        // Unhurried announcements, brisk radio, clipped call-outs (duration factors).
        feat_set_float(cabin->features, "duration_stretch", 1.08f);
        feat_set_float(captain->features, "duration_stretch", 1.05f);
        feat_set_float(tower->features, "duration_stretch", 0.94f);
        feat_set_float(callout->features, "duration_stretch", 0.9f);
        feat_set_float(cabin->features, "int_f0_target_mean", 185.0f);
        initialised = true;
    }
    switch (speaker) {
    case Speaker::Cabin: return cabin;
    case Speaker::Captain: return captain;
    case Speaker::Tower: return tower;
    case Speaker::Callout: return callout;
    }
    return cabin;
}

Buffer Speak(Speaker speaker, const std::string& text, unsigned seed, double& rate)
{
    std::lock_guard<std::mutex> hold(FliteLock());
    // The voices draw their breath noise from the C library's generator: seed it per line so a
    // line sounds the same whatever was spoken before it.
    std::srand(seed);
    cst_wave* wave = flite_text_to_wave(text.c_str(), VoiceFor(speaker));
    if (!wave)
        throw std::runtime_error("flite could not speak: " + text);
    rate = wave->sample_rate;
    Buffer samples(size_t(wave->num_samples));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(wave->samples[i * size_t(wave->num_channels)]) / 32768.0f;
    delete_wave(wave);
    return samples;
}

/// Gentle compressor: a smoothed level follower pulls loud syllables towards `threshold`.
void Compress(Buffer& samples, double rate, float threshold, float ratio)
{
    Smoother follower(rate, 0.01);
    for (float& s : samples) {
        float level = follower.Process(std::fabs(s));
        if (level > threshold) {
            float over = level / threshold;
            s *= std::pow(over, 1.0f / ratio - 1.0f);
        }
    }
}

void AddRoom(Buffer& samples, double rate, double size, float wet)
{
    samples.resize(samples.size() + size_t(0.4 * rate), 0.0f);
    Reverb room(rate, size, 0.6);
    for (float& s : samples) {
        float l, r;
        room.Process(s, l, r);
        s += (l + r) * 0.5f * wet;
    }
}

Buffer CabinAddress(Buffer speech, double rate)
{
    Biquad high = Biquad::HighPass(rate, 160, 0.7), low = Biquad::LowPass(rate, 6500, 0.7),
           horn = Biquad::Peak(rate, 2600, 1.0, 3.0), box = Biquad::Peak(rate, 500, 1.2, -2.0);
    for (float& s : speech)
        s = box.Process(horn.Process(low.Process(high.Process(s))));
    Compress(speech, rate, 0.2f, 2.5f);
    AddRoom(speech, rate, 0.35, 0.25f);
    return speech;
}

Buffer Radio(Buffer speech, double rate, unsigned seed)
{
    Biquad high1 = Biquad::HighPass(rate, 380, 0.7), high2 = Biquad::HighPass(rate, 380, 0.7),
           low1 = Biquad::LowPass(rate, 2900, 0.7), low2 = Biquad::LowPass(rate, 2900, 0.7),
           nasal = Biquad::Peak(rate, 1600, 1.4, 4.0);
    Compress(speech, rate, 0.12f, 4.0f);
    // Key-up squelch before and after, and carrier hiss under the whole transmission.
    const size_t squelch = size_t(0.09 * rate), pad = size_t(0.12 * rate);
    Buffer out(pad + speech.size() + pad + squelch, 0.0f);
    for (size_t i = 0; i < speech.size(); ++i)
        out[pad + i] = speech[i];
    Rng rng(seed);
    Buffer hiss(out.size());
    Biquad hissBand = Biquad::BandPass(rate, 1800, 0.5);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate, end = double(out.size()) / rate;
        float noise = rng.Bipolar();
        float carrier = hissBand.Process(noise) * 0.05f;
        float burst = 0;
        if (t < 0.06)
            burst = noise * 0.35f * float(1.0 - t / 0.06);
        if (t > end - double(squelch) / rate)
            burst = noise * 0.45f * float(std::min(1.0, (end - t) / 0.01));
        hiss[i] = carrier + burst;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        float s = out[i] * 2.5f + hiss[i];
        s = std::tanh(s * 1.8f) / 1.8f;
        out[i] = nasal.Process(low2.Process(low1.Process(high2.Process(high1.Process(s)))));
    }
    return out;
}

Buffer CockpitVoice(Buffer speech, double rate)
{
    Biquad high = Biquad::HighPass(rate, 250, 0.7), low = Biquad::LowPass(rate, 4500, 0.7),
           presence = Biquad::Peak(rate, 2000, 1.0, 4.0);
    for (float& s : speech)
        s = presence.Process(low.Process(high.Process(s)));
    Compress(speech, rate, 0.15f, 3.0f);
    return speech;
}

/// Trims silence the synthesiser leaves at the ends, keeping `margin` seconds.
Buffer Trim(const Buffer& speech, double rate, double margin)
{
    const float quiet = 0.004f;
    size_t first = 0, last = speech.size();
    while (first < speech.size() && std::fabs(speech[first]) < quiet)
        ++first;
    while (last > first && std::fabs(speech[last - 1]) < quiet)
        --last;
    size_t keep = size_t(margin * rate);
    first = first > keep ? first - keep : 0;
    last = std::min(speech.size(), last + keep);
    return Buffer(speech.begin() + long(first), speech.begin() + long(last));
}

} // namespace

BakedSound Voice(Speaker speaker, const std::string& text, unsigned seed)
{
    double sourceRate = 16000;
    Buffer speech = Speak(speaker, text, seed, sourceRate);
    speech = Trim(speech, sourceRate, 0.05);
    speech = Resample(speech, sourceRate, VoiceRate);
    switch (speaker) {
    case Speaker::Cabin:
    case Speaker::Captain: speech = CabinAddress(std::move(speech), VoiceRate); break;
    case Speaker::Tower: speech = Radio(std::move(speech), VoiceRate, seed); break;
    case Speaker::Callout: speech = CockpitVoice(std::move(speech), VoiceRate); break;
    }
    speech = Trim(speech, VoiceRate, 0.08);
    FadeEnds(speech, VoiceRate, 0.005, 0.03);
    Normalise(speech, VoiceRate, -16.0, PeakCeiling * 1.3f);
    Limit(speech, VoiceRate, PeakCeiling, false);
    return Mono(VoiceRate, std::move(speech));
}

} // namespace sounds
