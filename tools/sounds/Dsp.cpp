/*
 * Generates, mixes, filters, measures and levels buffers of float samples. The Biquad factories
 * turn a frequency and a shape into coefficients, and Loudness and Resample build their filters
 * from them. Normalise applies one gain to the whole buffer, taken from Loudness and Peak, while
 * Limit works out a gain per sample through LimiterGain; both edit in place. Reverb keeps its
 * delay lines between calls, so samples must reach Process one at a time and in playing order.
 */
#include "Dsp.h"

#include <algorithm>
#include <deque>

namespace sounds {

Buffer WhiteNoise(size_t samples, uint64_t seed)
{
    Rng rng(seed);
    Buffer noise(samples);
    for (float& s : noise)
        s = rng.Bipolar();
    return noise;
}

namespace {
// The factories fill this by position, so the field order is part of the contract.
struct Coefficients {
    double b0, b1, b2, a0, a1, a2;
};
} // namespace

// Dividing by a0 lets Biquad::Process assume a0 is 1 and leave it out. The expansion declares q
// and ends in a return, so it has to be the last statement of a factory; being inside a Biquad
// member also gives it access to the private fields.
#define VANTOR_BIQUAD_FROM(c)                                                                                \
    Biquad q;                                                                                                \
    q.b0 = (c).b0 / (c).a0;                                                                                  \
    q.b1 = (c).b1 / (c).a0;                                                                                  \
    q.b2 = (c).b2 / (c).a0;                                                                                  \
    q.a1 = (c).a1 / (c).a0;                                                                                  \
    q.a2 = (c).a2 / (c).a0;                                                                                  \
    return q

Biquad Biquad::LowPass(double rate, double frequency, double qFactor)
{
    // The clamp keeps w at or below 0.9 pi. At pi sin(w) reaches 0 and beyond it alpha turns
    // negative, which makes the filter unstable. At 44100 Hz a request for 30000 becomes 19845.
    double w = TwoPi * std::min(frequency, rate * 0.45) / rate, alpha = std::sin(w) / (2 * qFactor),
           c = std::cos(w);
    // Gain is 1 at zero frequency, where both coefficient sums are 2 - 2c, and 0 at Nyquist.
    Coefficients k{(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    VANTOR_BIQUAD_FROM(k);
}

Biquad Biquad::HighPass(double rate, double frequency, double qFactor)
{
    double w = TwoPi * std::min(frequency, rate * 0.45) / rate, alpha = std::sin(w) / (2 * qFactor),
           c = std::cos(w);
    // The mirror of the low-pass: the b terms sum to 0, so a constant offset is removed, and the
    // gain at Nyquist is 1.
    Coefficients k{(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    VANTOR_BIQUAD_FROM(k);
}

Biquad Biquad::BandPass(double rate, double frequency, double qFactor)
{
    double w = TwoPi * std::min(frequency, rate * 0.45) / rate, alpha = std::sin(w) / (2 * qFactor),
           c = std::cos(w);
    // Gain is 1 at the centre frequency whatever qFactor is, so a narrower band does not get
    // louder there.
    Coefficients k{alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
    VANTOR_BIQUAD_FROM(k);
}

Biquad Biquad::Peak(double rate, double frequency, double qFactor, double gainDb)
{
    // The divisor is 40 because a is applied twice, in the numerator and inverted in the
    // denominator, giving a * a at the centre: 6 dB makes a about 1.41 and the gain about 2.
    // Frequency is not clamped here and must stay below rate / 2.
    double a = std::pow(10.0, gainDb / 40.0), w = TwoPi * frequency / rate,
           alpha = std::sin(w) / (2 * qFactor), c = std::cos(w);
    Coefficients k{1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a};
    VANTOR_BIQUAD_FROM(k);
}

Biquad Biquad::HighShelf(double rate, double frequency, double gainDb)
{
    // Gain is 1 at zero frequency and a * a at Nyquist, so only the top is raised or lowered.
    // Frequency must stay below rate / 2.
    double a = std::pow(10.0, gainDb / 40.0), w = TwoPi * frequency / rate, c = std::cos(w),
           alpha = std::sin(w) / 2 * std::sqrt(2.0), sa = 2 * std::sqrt(a) * alpha;
    Coefficients k{a * ((a + 1) + (a - 1) * c + sa), -2 * a * ((a - 1) + (a + 1) * c),
                   a * ((a + 1) + (a - 1) * c - sa), (a + 1) - (a - 1) * c + sa,
                   2 * ((a - 1) - (a + 1) * c),      (a + 1) - (a - 1) * c - sa};
    VANTOR_BIQUAD_FROM(k);
}
#undef VANTOR_BIQUAD_FROM

// Decay and release are time constants (the time to fall to 1/e), not durations, so the release
// tail approaches zero without reaching it. An attack of 0 starts at full level, as the division
// is then skipped.
double Adsr(double t, double hold, double attack, double decay, double sustain, double release)
{
    if (t < 0)
        return 0;
    auto held = [&](double u) {
        if (u < attack)
            return u / attack;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < hold)
        return held(t);
    // Release starts from the level reached at hold, so an early release does not jump: attack
    // 0.05 with hold 0.02 falls from 0.4.
    return held(hold) * std::exp(-(t - hold) / release);
}

void AddWrapped(Buffer& target, const Buffer& source, long offset, float gain)
{
    long n = long(target.size());
    if (n == 0)
        return;
    // The % operator keeps the sign of a negative offset, hence the second step: with n = 10, an
    // offset of -3 becomes 7. A source longer than the target wraps and adds onto itself.
    long start = ((offset % n) + n) % n;
    for (size_t i = 0; i < source.size(); ++i)
        target[size_t((start + long(i)) % n)] += source[i] * gain;
}

void AddClipped(Buffer& target, const Buffer& source, long offset, float gain)
{
    for (size_t i = 0; i < source.size(); ++i) {
        // Signed, so that a negative offset drops the head of the source: at -2, source[2] lands
        // on target[0].
        long j = offset + long(i);
        if (j >= 0 && j < long(target.size()))
            target[size_t(j)] += source[i] * gain;
    }
}

void FadeEnds(Buffer& buffer, double rate, double fadeIn, double fadeOut)
{
    // A zero-length fade skips its loop, and with it the division by zero. Fades that overlap
    // multiply.
    size_t in = std::min(buffer.size(), size_t(fadeIn * rate)),
           out = std::min(buffer.size(), size_t(fadeOut * rate));
    for (size_t i = 0; i < in; ++i)
        buffer[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i)
        buffer[buffer.size() - 1 - i] *= float(i) / float(out);
}

// A roomSize of 0 to 1 gives feedback of 0.7 to 0.98; it must stay below 1 for the tail to die
// away.
Reverb::Reverb(double rate, double roomSize, double damp)
    : feedback(float(0.7 + 0.28 * roomSize)), damping(float(damp))
{
    // Delay lengths in samples at 44.1 kHz, scaled to the rate; the right side is a little longer.
    const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int allpassLengths[] = {556, 441, 341, 225};
    const int stereoSpread = 23;
    // At 48 kHz the first comb is 1214 samples on the left and 1239 on the right.
    double scale = rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        for (int length : combLengths)
            combs[side].push_back({Buffer(size_t((length + side * stereoSpread) * scale), 0.0f)});
        for (int length : allpassLengths)
            allpasses[side].push_back({Buffer(size_t((length + side * stereoSpread) * scale), 0.0f)});
    }
}

// Gives the reverberated signal alone; mixing in the dry input is left to the caller.
void Reverb::Process(float in, float& outLeft, float& outRight)
{
    const float inputGain = 0.015f, allpassFeedback = 0.5f;
    float* outs[2] = {&outLeft, &outRight};
    for (int side = 0; side < 2; ++side) {
        float sum = 0;
        for (Comb& c : combs[side]) {
            // Reading the slot before overwriting it makes the delay exactly the line's length.
            // The store is a one-pole low-pass inside the loop, so highs fade faster than lows as
            // damping rises.
            float y = c.line[c.index];
            c.store = y * (1 - damping) + c.store * damping;
            c.line[c.index] = in * inputGain + c.store * feedback;
            c.index = (c.index + 1) % c.line.size();
            sum += y;
        }
        for (Allpass& a : allpasses[side]) {
            float delayed = a.line[a.index];
            // The line must take the incoming sum before the next statement replaces it with this
            // stage's output.
            a.line[a.index] = sum + delayed * allpassFeedback;
            sum = delayed - sum;
            a.index = (a.index + 1) % a.line.size();
        }
        *outs[side] = sum;
    }
}

double Loudness(const Buffer& samples, double rate)
{
    Biquad shelf = Biquad::HighShelf(rate, 1500.0, 4.0), highPass = Biquad::HighPass(rate, 38.0, 0.5);
    // At 44.1 kHz these are 17640 and 4410 samples, so neighbouring blocks overlap by three
    // quarters.
    size_t block = size_t(0.4 * rate), hop = size_t(0.1 * rate);
    std::vector<double> squared(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        double k = highPass.Process(shelf.Process(samples[i]));
        squared[i] = k * k;
    }
    std::vector<double> blocks;
    // Too short for one block: the whole buffer is measured as a single one. An empty buffer
    // counts as silence.
    if (samples.size() < block) {
        double sum = 0;
        for (double v : squared)
            sum += v;
        blocks.push_back(sum / std::max<size_t>(1, samples.size()));
    } else {
        // Only full blocks count, so a remainder shorter than one hop at the end is left out.
        for (size_t start = 0; start + block <= samples.size(); start += hop) {
            double sum = 0;
            for (size_t i = start; i < start + block; ++i)
                sum += squared[i];
            blocks.push_back(sum / double(block));
        }
    }
    // The floor avoids log10(0) and makes silence read about -120.7.
    auto lufs = [](double meanSquare) { return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-12)); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double b : blocks)
            if (lufs(b) > gate) {
                sum += b;
                ++count;
            }
        return count ? sum / count : 1e-12;
    };
    // Blocks at -20 and -40 average about -23, which puts the second gate near -33; the -40 block
    // drops out and the result is -20. If no block passes -70, the 1e-12 fallback puts the second
    // gate near -130.7, below the floor of lufs, so every block counts.
    double absolute = gatedMean(-70.0);
    return lufs(gatedMean(lufs(absolute) - 10.0));
}

double Peak(const Buffer& samples)
{
    double peak = 0;
    for (float s : samples)
        peak = std::max(peak, double(std::fabs(s)));
    return peak;
}

double RmsDb(const Buffer& samples)
{
    double sum = 0;
    for (float s : samples)
        sum += double(s) * s;
    return 10.0 * std::log10(std::max(sum / std::max<size_t>(1, samples.size()), 1e-12));
}

namespace {

// Gain curve that keeps |level| under the ceiling: the wanted gain's minimum over +-2 ms, averaged
// over +-1 ms (so it ramps down before a peak and never exceeds the wanted gain at any sample),
// then released over 80 ms. A circular curve wraps at the ends, as a loop plays.
std::vector<float> LimiterGain(const Buffer& level, double rate, float ceiling, bool circular)
{
    // At 44.1 kHz reach is 88 samples and half is 44. The lower bound of 2 keeps half at 1 or
    // more.
    long n = long(level.size()), reach = std::max<long>(2, long(0.002 * rate)), half = reach / 2;
    auto wantedAt = [&](long i) {
        if (circular)
            i = ((i % n) + n) % n;
        else if (i < 0 || i >= n)
            return 1.0f;
        return level[size_t(i)] > ceiling ? ceiling / level[size_t(i)] : 1.0f;
    };
    // Sliding minimum over [i - reach, i + reach] for i in [-half, n + half).
    long first = -half, last = n + half;
    std::vector<float> minimum(size_t(last - first));
    // Holds positions in order with gains rising from front to back, so the front is the minimum.
    // A new gain evicts those at the back that are no smaller, since they would also expire
    // sooner; each position enters and leaves once, which keeps the cost linear.
    std::deque<std::pair<long, float>> window;
    for (long j = first - reach; j < last + reach; ++j) {
        float w = wantedAt(j);
        while (!window.empty() && window.back().second >= w)
            window.pop_back();
        window.push_back({j, w});
        // The scan runs reach samples ahead, so a centre is written only once its whole window has
        // been seen.
        long centre = j - reach;
        while (window.front().first < centre - reach)
            window.pop_front();
        if (centre >= first && centre < last)
            minimum[size_t(centre - first)] = window.front().second;
    }
    std::vector<float> gain(static_cast<size_t>(n), 0.0f);
    double sum = 0;
    long width = 2 * half + 1;
    // Primes the running sum with all but one entry; each step below adds the newest and then
    // drops the oldest. Entry k stands for position k - half, so the average is centred on i. As
    // half is no more than reach, each minimum averaged there has sample i in its window, which
    // keeps the average within i's wanted gain.
    for (long k = 0; k < width - 1; ++k)
        sum += minimum[size_t(k)];
    for (long i = 0; i < n; ++i) {
        sum += minimum[size_t(i + width - 1)];
        gain[size_t(i)] = float(sum / double(width));
        sum -= minimum[size_t(i)];
    }
    double release = std::exp(-1.0 / (0.08 * rate)), g = 1.0;
    // For a loop, the first pass only finds the g that the end hands back to the start. It must
    // not write, because the second pass needs the unreleased curve again.
    for (int pass = 0; pass < (circular ? 2 : 1); ++pass)
        for (long i = 0; i < n; ++i) {
            g = std::min(double(gain[size_t(i)]), 1.0 - (1.0 - g) * release);
            if (pass == (circular ? 1 : 0))
                gain[size_t(i)] = float(g);
        }
    return gain;
}

} // namespace

void Limit(Buffer& samples, double rate, float ceiling, bool circular)
{
    Buffer level(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        level[i] = std::fabs(samples[i]);
    auto gain = LimiterGain(level, rate, ceiling, circular);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] *= gain[i];
}

void Limit(Stereo& samples, double rate, float ceiling, bool circular)
{
    Buffer level(samples.Frames());
    // One gain from the louder channel serves both, so limiting does not shift the stereo balance.
    for (size_t i = 0; i < level.size(); ++i)
        level[i] = std::max(std::fabs(samples.left[i]), std::fabs(samples.right[i]));
    auto gain = LimiterGain(level, rate, ceiling, circular);
    for (size_t i = 0; i < level.size(); ++i) {
        samples.left[i] *= gain[i];
        samples.right[i] *= gain[i];
    }
}

void Normalise(Buffer& samples, double rate, double targetLufs, float peakCeiling)
{
    double loudness = Loudness(samples, rate), peak = Peak(samples);
    if (peak <= 0)
        return;
    // The smaller gain wins, so a peaky sound can end below the target: 6 dB of lift asks for
    // about 2.0, but a peak of 0.6 under a ceiling of 0.89 allows only 1.48.
    double gain = std::min(std::pow(10.0, (targetLufs - loudness) / 20.0), peakCeiling / peak);
    for (float& s : samples)
        s = float(s * gain);
}

void Normalise(Stereo& samples, double rate, double targetLufs, float peakCeiling)
{
    Buffer mid(samples.Frames());
    for (size_t i = 0; i < mid.size(); ++i)
        mid[i] = 0.5f * (samples.left[i] + samples.right[i]);
    // A centred source measures the same in both channels; summing two channels adds 3 dB.
    double loudness = Loudness(mid, rate) + 3.0;
    // Peaks come from the channels, not the mid: 0.8 on the left against silence on the right is
    // only 0.4 in the mid.
    double peak = std::max(Peak(samples.left), Peak(samples.right));
    if (peak <= 0)
        return;
    double gain = std::min(std::pow(10.0, (targetLufs - loudness) / 20.0), peakCeiling / peak);
    for (size_t i = 0; i < mid.size(); ++i) {
        samples.left[i] = float(samples.left[i] * gain);
        samples.right[i] = float(samples.right[i] * gain);
    }
}

Buffer Resample(const Buffer& samples, double fromRate, double toRate)
{
    // Four sections below the lower Nyquist frequency: steep enough that neither aliases going
    // down nor images going up are heard.
    const double edge = std::min(fromRate, toRate) * 0.44;
    auto lowPass = [&](Buffer& b, double rate) {
        for (int section = 0; section < 4; ++section) {
            // The two Q values pair up into a fourth-order Butterworth response, used twice, for
            // about -6 dB at the edge. A new filter per section starts from zero state.
            Biquad f = Biquad::LowPass(rate, edge, section % 2 ? 1.31 : 0.54);
            f.Apply(b);
        }
    };
    Buffer source = samples;
    // Going down, the filter must run first, as aliases cannot be separated once folded in. Going
    // up, it runs last, on the images that interpolation creates.
    if (toRate < fromRate)
        lowPass(source, fromRate);
    size_t n = size_t(double(source.size()) * toRate / fromRate);
    Buffer out(n);
    auto at = [&](long i) { return i < 0 || i >= long(source.size()) ? 0.0f : source[size_t(i)]; };
    for (size_t j = 0; j < n; ++j) {
        // Computed afresh from j, so rounding errors do not build up along the buffer.
        double x = double(j) * fromRate / toRate;
        long i = long(std::floor(x));
        double t = x - double(i);
        double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Catmull-Rom through the four neighbours.
        out[j] = float(
            p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0))));
    }
    if (toRate > fromRate)
        lowPass(out, toRate);
    return out;
}

} // namespace sounds
