/*
 * Plays generated tones through the audio system and judges the result mostly by measuring the
 * mixed samples. In loopback mode a test changes a source, runs a world frame and then pulls a
 * stretch of the mix, comparing its loudness and sign changes with an earlier stretch. One case
 * lets the frames do the mixing and examines the recording instead, and the silent mode is checked
 * by its clock alone. The last case needs no world: it builds WAV data in memory and feeds it to
 * the clip reader.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

using namespace vt;

namespace {

constexpr int kRate = AudioSystem::kLoopbackRate;
constexpr double kFrame = 1.0 / 60;

// A sine with a peak of 12000, whose root mean square is about 8485 at full level. The clip has
// the mixer's own rate, so seconds times kRate gives its frames, and the channels are interleaved
// with the same value in each.
std::shared_ptr<AudioClip> Tone(double hz, double seconds, int channels = 1)
{
    std::vector<int16_t> pcm;
    int frames = static_cast<int>(seconds * kRate);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm.push_back(static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * i / kRate)));
    return AudioClip::FromSamples(std::move(pcm), channels, kRate, "tone");
}

struct Heard {
    double left = 0, right = 0; // root mean square of each channel
    // A sine crosses zero twice a cycle, so this is about 2 * hz * seconds and measures the pitch
    // whatever the volume.
    int crossings = 0;          // sign changes of the left channel
    double rms() const { return (left + right) / 2; }
};

// Mixes `frames`, skipping the first `settle` frames in which the mixer smooths gain changes.
Heard Listen(AudioSystem& audio, int frames = 4800, int settle = 1200)
{
    // The settling frames are thrown away but still move the playback on: a call with the defaults
    // takes 6000 frames, 0.125 s of sound.
    audio.RenderMix(settle);
    auto mix = audio.RenderMix(frames);
    Heard h;
    for (int i = 0; i < frames; ++i) {
        h.left += double(mix[2 * i]) * mix[2 * i];
        h.right += double(mix[2 * i + 1]) * mix[2 * i + 1];
        // The mix is interleaved stereo, so the previous left sample lies two places back. Zero
        // counts as positive.
        if (i > 0 && (mix[2 * i] >= 0) != (mix[2 * i - 2] >= 0))
            ++h.crossings;
    }
    h.left = std::sqrt(h.left / frames);
    h.right = std::sqrt(h.right / frames);
    return h;
}

// The world owns the audio system and both objects, and the pointers here only borrow them. They
// stay null until Open, so a test calls that first.
struct AudioTest : ::testing::Test {
    World world;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
    void Open(AudioSystem::Mode mode)
    {
        world.AddSystem(std::make_unique<AudioSystem>(mode));
        audio = world.GetSystem<AudioSystem>();
        world.CreateObject("Ears")->AddComponent<AudioListener>();
        source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    }
};

} // namespace

TEST_F(AudioTest, LoopbackHearsPlayPauseVolumeAndPitch)
{
    Open(AudioSystem::Mode::Loopback);
    ASSERT_TRUE(audio->audible());
    EXPECT_LT(Listen(*audio).rms(), 1); // nothing plays yet

    source->clip = Tone(440, 2);
    source->loop = true;
    source->Play();
    world.Frame(kFrame);
    EXPECT_TRUE(source->isPlaying());
    // The reference for the ratios below. Each setting is put back after its check so that the
    // next one is compared with this level again.
    Heard full = Listen(*audio);
    EXPECT_GT(full.rms(), 3000);
    EXPECT_NEAR(full.left, full.right, full.left * 0.05); // 2D: centred
    EXPECT_NEAR(full.crossings, 2 * 440 * 0.1, 6);        // a 440 Hz tone over 0.1 s
    // The position follows the mixed frames: Listen has just taken 0.125 s.
    EXPECT_GT(source->time(), 0.1);

    source->Pause();
    EXPECT_TRUE(source->isPaused());
    world.Frame(kFrame);
    EXPECT_LT(Listen(*audio).rms(), full.rms() * 0.01);
    source->UnPause();

    source->volume = 0.5f;
    world.Frame(kFrame);
    EXPECT_NEAR(Listen(*audio).rms() / full.rms(), 0.5, 0.05);
    source->volume = 1;

    source->pitch = 2;
    world.Frame(kFrame);
    EXPECT_NEAR(Listen(*audio).crossings, 2 * full.crossings, 8);
    source->pitch = 1;

    audio->SetMasterVolume(0);
    world.Frame(kFrame);
    EXPECT_LT(Listen(*audio).rms(), full.rms() * 0.01);
    audio->SetMasterVolume(1);

    source->mute = true;
    world.Frame(kFrame);
    EXPECT_LT(Listen(*audio).rms(), full.rms() * 0.01);
    source->mute = false;

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The voice is free as soon as Stop returns, with no frame run in between.
    EXPECT_EQ(audio->BusyVoices(), 0);
    EXPECT_LT(Listen(*audio).rms(), full.rms() * 0.01);
}

TEST_F(AudioTest, ClipsEndOneShotsLayerAndPlacedSoundsPan)
{
    Open(AudioSystem::Mode::Loopback);
    // At 0.05 s the clip is shorter than the 0.125 s that Listen takes. The frame after it lets
    // the source take note of the end.
    source->clip = Tone(300, 0.05);
    source->Play();
    world.Frame(kFrame);
    Listen(*audio, 4800); // past the clip's end
    world.Frame(kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->BusyVoices(), 0);

    source->PlayOneShot(Tone(500, 1), 0.5f);
    source->PlayOneShot(Tone(700, 1), 0.5f);
    // One-shots get voices of their own as soon as they are asked for, and neither cuts off the
    // other.
    EXPECT_EQ(audio->BusyVoices(), 2);
    world.Frame(kFrame);
    EXPECT_GT(Listen(*audio).rms(), 2000);
    source->Stop(); // ends the one-shots too
    EXPECT_EQ(audio->BusyVoices(), 0);

    // A placed sound to the listener's right is louder on the right; far away it is quieter.
    source->clip = Tone(440, 2);
    source->loop = true;
    source->spatialBlend = 1;
    source->minDistance = 1;
    source->transform().SetPosition({3, 0, 0});
    source->Play();
    world.Frame(kFrame);
    Heard near = Listen(*audio);
    EXPECT_GT(near.right, 1.5 * near.left);
    // Ten times as far as before, and ahead instead of to the side: the level must fall below a
    // fifth and the two channels must come within a tenth of each other.
    source->transform().SetPosition({0, 0, 30});
    world.Frame(kFrame);
    Heard far = Listen(*audio);
    EXPECT_LT(far.rms(), near.rms() * 0.2);
    EXPECT_NEAR(far.left, far.right, far.left * 0.1); // straight ahead
}

// On the frame clock a clip ends when its time is up, what plays is listed at the level it is
// heard at, and the recording holds the mix frame by frame.
TEST_F(AudioTest, FrameClockMixEndsClipsInTimeAndTellsWhatIsHeard)
{
    Open(AudioSystem::Mode::Loopback);
    // From here on the world's frames move the mix forward, so this test does not call Listen and
    // takes its samples from the recording.
    audio->MixOnFrameClock(true);
    audio->StartRecording();
    source->clip = Tone(440, 0.5);
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot(Tone(660, 0.2), 0.5f);
    source->Play(); // starts the clip again; the one-shot plays on
    world.Frame(kFrame);
    auto heard = audio->Heard();
    // Two entries and not three: the second Play replaced the first, and the louder sound comes
    // first.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].object, "Speaker");
    EXPECT_FLOAT_EQ(heard[0].level, 0.5f);
    EXPECT_FALSE(heard[0].oneShot);
    EXPECT_FLOAT_EQ(heard[1].level, 0.25f); // the one-shot's scale on the channel's volume
    EXPECT_TRUE(heard[1].oneShot);
    EXPECT_FLOAT_EQ(source->level(), 0.5f);
    audio->SetMasterVolume(0.5f);
    // Read without a frame in between: the level takes in the master volume at once, 0.5 * 0.5.
    EXPECT_FLOAT_EQ(source->level(), 0.25f);
    audio->SetMasterVolume(1);

    for (int i = 0; i < 20; ++i) // 0.35 s: the one-shot is over, the clip is not
        world.Frame(kFrame);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(audio->Heard().size(), 1u);
    source->Pause();
    // A paused source counts as silent and drops out of the list, though it keeps its place in the
    // clip.
    EXPECT_EQ(source->level(), 0);
    EXPECT_TRUE(audio->Heard().empty());
    source->UnPause();
    // No frame ran during the pause, so the clip has had 1 + 20 + 12 = 33 frames, past its end at
    // 0.5 s.
    for (int i = 0; i < 12; ++i) // 0.55 s
        world.Frame(kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->BusyVoices(), 0);
    EXPECT_TRUE(audio->Heard().empty());
    // Peaks are kept by clip name. Both tones are called "tone", so the entry holds the louder,
    // 0.5 against the one-shot's 0.25.
    EXPECT_FLOAT_EQ(audio->PeakLevels().at("tone"), 0.5f);
    audio->ResetPeaks();
    EXPECT_TRUE(audio->PeakLevels().empty());

    std::vector<int16_t> mix = audio->StopRecording();
    EXPECT_FALSE(audio->recording());
    EXPECT_NEAR(double(mix.size()) / 2, 33 * kFrame * kRate, 2); // every frame's time, no more
    auto rms = [&](double from, double to) {
        double sum = 0;
        // Doubling after the cast keeps both bounds even, so the window starts on a left sample
        // and holds whole stereo frames.
        size_t a = size_t(from * kRate) * 2, b = size_t(to * kRate) * 2;
        for (size_t i = a; i < b; ++i)
            sum += double(mix[i]) * mix[i];
        return std::sqrt(sum / double(b - a));
    };
    // After the one-shot's end at 0.2 s and before the clip's at 0.5 s, so this is the clip alone.
    EXPECT_GT(rms(0.25, 0.45), 1500);
    EXPECT_LT(rms(0.51, 0.54), 10); // silence after the end
}

TEST_F(AudioTest, SilentPlaybackKeepsTimeOnTheFrameClock)
{
    Open(AudioSystem::Mode::Silent);
    EXPECT_FALSE(audio->audible());
    source->clip = Tone(440, 0.5);
    source->Play();
    for (int i = 0; i < 15; ++i)
        world.Frame(kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 0.02);
    source->Pause();
    // Half a second of paused frames would end the clip if time ran on. It stands at 0.25 s, and
    // the 30 frames after UnPause carry it past 0.5 s.
    for (int i = 0; i < 30; ++i)
        world.Frame(kFrame);
    EXPECT_TRUE(source->isPaused());
    source->UnPause();
    for (int i = 0; i < 30; ++i)
        world.Frame(kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClip, ReadsWavAndRejectsWhatItCannotPlay)
{
    // Builds a whole WAV file, with numbers written low byte first. An unknown chunk of odd length
    // stands before the data, followed by its padding byte: a reader that skips three bytes
    // instead of four misses the data chunk.
    auto wav = [](int format, int channels, int rate, int bits, const std::string& data) {
        auto u32 = [](uint32_t v) {
            return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        };
        auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
        std::string fmt = u16(uint16_t(format)) + u16(uint16_t(channels)) + u32(uint32_t(rate)) +
                          u32(uint32_t(rate * channels * bits / 8)) + u16(uint16_t(channels * bits / 8)) +
                          u16(uint16_t(bits));
        std::string body = "WAVE" + std::string("fmt ") + u32(uint32_t(fmt.size())) + fmt + "LIST" + u32(3) +
                           "abc" + std::string(1, '\0') + "data" + u32(uint32_t(data.size())) + data;
        return "RIFF" + u32(uint32_t(body.size())) + body;
    };
    // The length is given because the data holds zero bytes, at which a plain literal would be cut
    // off.
    std::string stereo = std::string("\x01\x00\xFF\x7F\x00\x80\x02\x00", 8);
    std::string error;
    auto clip = AudioClip::FromWav(wav(1, 2, 22050, 16, stereo), "engine", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // Samples are counted per channel: four values in two channels make 2.
    EXPECT_EQ(clip->samples(), 2u);
    EXPECT_EQ(clip->pcm(), (std::vector<int16_t>{1, 32767, -32768, 2}));
    EXPECT_NEAR(clip->length(), 2.0 / 22050, 1e-12);

    auto eight = AudioClip::FromWav(wav(1, 1, 8000, 8, std::string("\x80\xFF", 2)), "click", &error);
    ASSERT_TRUE(eight) << error;
    // Eight-bit WAV is unsigned around 128, so 0x80 becomes 0 and 0xFF becomes (255 - 128) << 8.
    EXPECT_EQ(eight->pcm(), (std::vector<int16_t>{0, 127 << 8}));

    // Through Resources a clip is read once by its path and then shared.
    test::TempFolder dir;
    // The data folder is a shared setting, put back once the loads are done.
    std::string saved = Resources::DataDir();
    Resources::SetDataDir(dir.path);
    ASSERT_TRUE(Files::AtomicWrite(dir / "Sounds/Tap.wav", wav(1, 1, 44100, 16, stereo)));
    ASSERT_TRUE(Files::AtomicWrite(dir / "Sounds/Broken.wav", "RIFF...."));
    AudioClip::RegisterLoader();
    auto tap = Resources::Load<AudioClip>("Sounds/Tap");
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->name(), "Tap");
    EXPECT_EQ(tap->samples(), 4u);
    // Compares pointers: the second load must return the same clip, not an equal copy.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Tap"), tap);
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/Broken"));
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/Missing"));
    Resources::SetDataDir(saved);

    // No data, a bare tag, 32-bit float, three channels, 24 bits, and a rate of zero, which would
    // leave the clip without a length in seconds.
    const std::string bad[] = {"",
                               "RIFF",
                               wav(3, 1, 8000, 32, "abcd"),
                               wav(1, 3, 8000, 16, "ab"),
                               wav(1, 1, 8000, 24, "abc"),
                               wav(1, 1, 0, 16, "ab")};
    for (auto& b : bad)
        EXPECT_FALSE(AudioClip::FromWav(b, "bad", &error)) << error;
}
