// Checks the baked sounds in the build's data folder: every key the game asks for is there, no
// file clips, levels sit in a sane window, loops join without a step, and the baker repeats itself.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SoundCatalog.h"
#include "Wav.h"

namespace {

namespace fs = std::filesystem;

// The folder comes in as a compile-time macro, so the tests look at one fixed build output, which
// must be baked before they run. Four tests read from it and none writes to it; the broken-file
// test works in the temp directory instead.
const fs::path SoundDir = VANTOR_SOUND_DIR;

// Reads and parses the manifest afresh on each call, so no test depends on another having run
// first. A missing file or malformed JSON throws, which GoogleTest reports as a failure of the
// calling test.
nlohmann::json Manifest()
{
    std::ifstream file(SoundDir / "manifest.json");
    if (!file)
        throw std::runtime_error("no manifest in " + SoundDir.string());
    return nlohmann::json::parse(file);
}

/// One channel of a file as integers.
std::vector<int> Channel(const sounds::WavData& wav, int channel)
{
    // Samples are interleaved, so the walk starts at the channel's own offset and strides by the
    // channel count: channel 1 of a stereo file takes samples 1, 3, 5 and so on. The channel must
    // be below wav.channels.
    std::vector<int> out;
    out.reserve(wav.Frames());
    for (size_t i = size_t(channel); i < wav.samples.size(); i += size_t(wav.channels))
        out.push_back(wav.samples[i]);
    return out;
}

// Amplitude ratio to decibels: 0.1 gives -20. The floor of 1e-9 turns digital silence into -180
// instead of minus infinity, so comparisons and differences stay finite.
double Db(double linear)
{
    return 20.0 * std::log10(std::max(linear, 1e-9));
}

// Root mean square over the half-open range [from, to), scaled so that full scale is 1: a constant
// 16384 gives 0.5, about -6 dB. An empty range gives 0 rather than 0/0. The bounds are unsigned,
// so from must not exceed to.
double RmsOf(const std::vector<int>& s, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(std::max<size_t>(1, to - from))) / 32768.0;
}

TEST(SoundBake, ManifestHasEverySoundTheGameAsksFor)
{
    // The sound library's keys and the ambient effect types, in their enumeration order.
    const std::vector<std::string> soundNames = {"PopupOpen",
                                                 "PopupClose",
                                                 "ButtonGenericTap",
                                                 "LandingPopup",
                                                 "Alert",
                                                 "WarningNormal",
                                                 "WarningAltitude",
                                                 "WinSound",
                                                 "LooseSound",
                                                 "PurchaseSound",
                                                 "AmbienGarage",
                                                 "Music1",
                                                 "Music2",
                                                 "Music3",
                                                 "FastenSeatBeltVoice1",
                                                 "FastenSeatBeltVoice2",
                                                 "InFlightSoundVoice1",
                                                 "InFlightSoundVoice2",
                                                 "InFlightSoundVoice3",
                                                 "InFlightSoundVoice4",
                                                 "InFlightSoundVoice5",
                                                 "InFlightSoundVoice6",
                                                 "InFlightSoundVoice7",
                                                 "AirportApproach1",
                                                 "AirportApproach2",
                                                 "InFlightSoundVoice8",
                                                 "InFlightSoundVoice9",
                                                 "InFlightSoundVoice10",
                                                 "MissionCompleteVoice1",
                                                 "MissionCompleteVoice2",
                                                 "TurbulenceSoundVoice",
                                                 "ReadyForTakeOff1",
                                                 "ReadyForTakeOff2",
                                                 "TakeOffSoundVoice1",
                                                 "TakeOffSoundVoice2",
                                                 "TakeOffSoundVoice3",
                                                 "TakeOffSoundVoice4",
                                                 "TakeOffSoundVoice5",
                                                 "ReadyForLanding1",
                                                 "ReadyForLanding2",
                                                 "LandingSoundVoice1",
                                                 "LandingSoundVoice2",
                                                 "LandingSoundVoice3",
                                                 "FlyByJet",
                                                 "UFO",
                                                 "Altitude200",
                                                 "Altitude100",
                                                 "Altitude50"};
    // Position matters here as in the list above, because it is compared with the manifest's
    // index: RainHeavy must carry index 4. A new type has to go in at its enumeration position,
    // not simply at the end.
    const std::vector<std::string> effectTypes = {"AmbientAirport", "AmbientWind", "RainLight",
                                                  "RainMedium",     "RainHeavy",   "RainWind",
                                                  "Turbulence",     "AirBrake",    "LandingWind"};
    // The aircraft's engine clips (outside and inside loops, start and stop) of every engine kind.
    const std::vector<std::string> aircraft = {"PropellerEngineExterior",
                                               "PropellerEngineInterior",
                                               "PropellerEngineStart",
                                               "PropellerEngineStop",
                                               "TurbopropEngineExterior",
                                               "TurbopropEngineInterior",
                                               "TurbopropEngineStart",
                                               "TurbopropEngineStop",
                                               "JetEngineExterior",
                                               "JetEngineInterior",
                                               "FighterEngineExterior",
                                               "FighterEngineInterior",
                                               "TyreScreech1",
                                               "LandingGear"};
    const std::vector<std::string> weather = {"Thunder1", "Thunder2", "Thunder3", "Thunder4"};
    std::map<std::string, nlohmann::json> byKey;
    const nlohmann::json manifest = Manifest();
    for (const auto& row : manifest["sounds"]) {
        // Checked before the row is stored, since the assignment below would silently replace an
        // earlier row with the same key.
        EXPECT_FALSE(byKey.count(row["key"])) << "key listed twice: " << row["key"];
        byKey[row["key"]] = row;
        EXPECT_TRUE(fs::exists(SoundDir / row["file"].get<std::string>())) << row["file"];
    }
    // ASSERT_TRUE returns from this lambda, not from the test: the first missing key ends the
    // check of its own group, and the remaining groups are still checked.
    auto expectGroup = [&](const std::vector<std::string>& keys, const std::string& group, bool numbered) {
        for (size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(byKey.count(keys[i])) << "no sound for " << keys[i];
            const auto& row = byKey[keys[i]];
            EXPECT_EQ(row["group"], group) << keys[i];
            // For numbered groups the place in the list is the expected index, so Music1, twelfth
            // in its list, must have index 11. Aircraft and weather clips are matched by key and
            // group alone, and their order here is free.
            if (numbered) {
                EXPECT_EQ(row["index"], int(i)) << keys[i];
            }
        }
    };
    expectGroup(soundNames, "SoundNames", true);
    expectGroup(effectTypes, "SoundEffectType", true);
    expectGroup(aircraft, "Aircraft", false);
    expectGroup(weather, "Weather", false);
    // What loops: the music, the garage and every ambient effect; voices and signals play once.
    for (const char* key : {"Music1", "Music2", "Music3", "AmbienGarage", "RainHeavy", "JetEngineInterior"})
        EXPECT_TRUE(byKey[key]["loop"].get<bool>()) << key;
    for (const char* key : {"WinSound", "Altitude50", "ReadyForTakeOff1", "FlyByJet", "Thunder1"})
        EXPECT_FALSE(byKey[key]["loop"].get<bool>()) << key;
    // Music is stereo and at least a minute long; everything else is mono.
    for (const auto& [key, row] : byKey) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The loop covers every manifest row, including any that the lists above do
        // not name.
        bool music = key.rfind("Music", 0) == 0;
        EXPECT_EQ(row["channels"], music ? 2 : 1) << key;
        if (music) {
            EXPECT_GE(row["seconds"].get<double>(), 60.0) << key;
        }
    }
}

TEST(SoundBake, FilesMatchTheManifestAndNeitherClipNorWhisper)
{
    // The product is truncated to 31128, and the comparison below is strict, so the highest peak
    // that passes is 31127.
    const int fullScale = 32767, ceiling = int(fullScale * 0.95); // -0.45 dBFS
    const nlohmann::json manifest = Manifest();
    for (const auto& row : manifest["sounds"]) {
        std::string key = row["key"];
        sounds::WavData wav = sounds::ReadWav((SoundDir / row["file"].get<std::string>()).string());
        // The header of the file itself is compared with the manifest, so a manifest left over
        // from a different bake shows up here even when every file exists.
        EXPECT_EQ(wav.channels, row["channels"]) << key;
        EXPECT_EQ(wav.rate, row["rate"]) << key;
        EXPECT_EQ(wav.Frames(), row["frames"].get<size_t>()) << key;
        EXPECT_TRUE(wav.rate == 44100 || wav.rate == 22050) << key;
        int peak = 0;
        // One peak is taken over all channels together. Widening to int first matters for -32768,
        // whose absolute value does not fit in 16 bits.
        for (int16_t s : wav.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, ceiling) << key << " clips";
        // Levels are judged per channel, so a silent side of a stereo file cannot hide behind the
        // other one. Silence, or a file without samples, comes out at -180 dB and fails the lower
        // bound.
        for (int c = 0; c < wav.channels; ++c) {
            auto samples = Channel(wav, c);
            double rms = Db(RmsOf(samples, 0, samples.size()));
            // Balanced: nothing is louder than -10 dBFS RMS or lost below -35 dBFS RMS.
            EXPECT_LT(rms, -10.0) << key;
            EXPECT_GT(rms, -35.0) << key;
        }
    }
}

TEST(SoundBake, LoopsJoinWithoutAStepOrADip)
{
    const nlohmann::json manifest = Manifest();
    for (const auto& row : manifest["sounds"]) {
        if (!row["loop"].get<bool>())
            continue;
        std::string key = row["key"];
        sounds::WavData wav = sounds::ReadWav((SoundDir / row["file"].get<std::string>()).string());
        for (int c = 0; c < wav.channels; ++c) {
            auto s = Channel(wav, c);
            // Guards the iterator arithmetic below, which steps 4096 samples in from either end.
            // Being an ASSERT, it ends the whole test, so later loops go unchecked after a failure
            // here.
            ASSERT_GT(s.size(), 4096u) << key;
            // Played round, the samples across the seam follow on as they do anywhere else: the
            // error of predicting each sample from the two before it is, at the seam, within the
            // 99.9th percentile of that error over the 4096 samples either side. A loop cut even
            // one sample short fails this for everything but the most broadband noise.
            const size_t around = 4096;
            // The tail of the loop followed by its head, as playback hears it: ring[4095] is the
            // last sample of the file and ring[4096] the first.
            std::vector<int> ring(s.end() - long(around), s.end());
            ring.insert(ring.end(), s.begin(), s.begin() + long(around));
            // Extends the straight line through the two previous samples: after 100 and 110 it
            // expects 120, so a sample of 125 has an error of 5. It needs i to be at least 2.
            auto predictionError = [&](size_t i) {
                return std::abs(ring[i] - (2 * ring[i - 1] - ring[i - 2]));
            };
            // Two predictions mix samples from both sides of the seam, those at around and around
            // + 1; from around + 2 on, all three samples come from the head. Those two are left
            // out so that a bad seam cannot raise the limit it is measured against.
            std::vector<int> errors;
            for (size_t i = 2; i < ring.size(); ++i)
                if (i != around && i != around + 1)
                    errors.push_back(predictionError(i));
            std::sort(errors.begin(), errors.end());
            // The ring yields 8188 errors, so this picks index 8179 of the sorted list. The eight
            // largest are passed over, which keeps a few isolated clicks in the material from
            // loosening the limit.
            int usual = errors[errors.size() * 999 / 1000];
            int seam = std::max(predictionError(around), predictionError(around + 1));
            EXPECT_LE(seam, usual) << key << " channel " << c;
            // And the loop is not faded at its ends: 20 ms either side of the seam carry sound.
            size_t edge = size_t(0.02 * wav.rate);
            double whole = RmsOf(s, 0, s.size());
            EXPECT_GT(Db(RmsOf(s, 0, edge)), Db(whole) - 20.0) << key;
            EXPECT_GT(Db(RmsOf(s, s.size() - edge, s.size())), Db(whole) - 20.0) << key;
        }
    }
}

TEST(SoundBake, BakingAgainGivesTheSameBytes)
{
    // A noise loop, a synth loop, a voice through the radio, a stinger: baked here, compared with
    // what the build wrote in another process.
    for (const char* key : {"RainHeavy", "FighterEngineExterior", "ReadyForTakeOff1", "WinSound"}) {
        const auto& catalog = sounds::SoundCatalog();
        auto entry =
            std::find_if(catalog.begin(), catalog.end(), [&](const auto& e) { return e.key == key; });
        // Must stop the test here, because the iterator is dereferenced next.
        ASSERT_NE(entry, catalog.end()) << key;
        // The sound is rebuilt from its catalog entry and encoded in memory, then compared as
        // whole files, header included. Any unseeded randomness or dependence on earlier bakes in
        // the process would show up as a difference.
        auto baked = sounds::EncodeWav(sounds::ToWav(entry->build()));
        // Binary mode keeps the bytes free of newline translation on Windows. A file that cannot
        // be opened leaves an empty vector, which then fails the comparison.
        std::ifstream file(SoundDir / entry->File(), std::ios::binary);
        std::vector<uint8_t> onDisk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(baked == onDisk) << key << " differs from the baked file";
    }
}

TEST(SoundBake, ReadingABrokenFileNamesTheFault)
{
    fs::path dir = fs::temp_directory_path() / "vantor-sound-test";
    fs::create_directories(dir);
    sounds::WavData good{22050, 1, {0, 1000, -1000, 32767}};
    auto bytes = sounds::EncodeWav(good);
    // The fault is a fragment the exception text must contain, not the full message, so the reader
    // may add details such as a path around it.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* fault;
    };
    // The text case is 12 bytes long, the size of a RIFF WAVE header, so it has to be rejected by
    // content rather than length. The cut case loses its last two 16-bit samples while its header
    // still declares all four.
    const std::vector<Case> cases = {
        {"empty.wav", {}, "not a RIFF WAVE file"},
        {"text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF WAVE file"},
        {"cut.wav", std::vector<uint8_t>(bytes.begin(), bytes.end() - 4), "chunk runs past the end"},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, destroyed at the end of this statement; that flushes and
        // closes the file before ReadWav opens it.
        std::ofstream(dir / c.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        try {
            sounds::ReadWav((dir / c.name).string());
            // Reached only when ReadWav did not throw. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << c.name << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
    // The counterpart to the broken cases: an intact file must survive writing and reading with
    // its samples unchanged, the 16-bit maximum 32767 among them.
    sounds::WriteWav((dir / "good.wav").string(), good);
    EXPECT_EQ(sounds::ReadWav((dir / "good.wav").string()).samples, good.samples);
    fs::remove_all(dir);
}

} // namespace
