/*
 * Registers the commands that check sound by how loud clips are in the AudioSystem, not by whether
 * a source says it plays. A clip is named by any part of its name, in matching case. Three views
 * are offered: the level now (hear, silent, level), the highest level since the last sound-mark
 * (heard, unheard), and the whole mix recorded to a WAV file (listen). Only hear and silent run
 * the game while they wait; the others look once, so the scenario has to let time pass before
 * them.
 */
#include "driver/SoundCommands.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "driver/DriverCommands.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/host/App.h"
#include "engine/io/Files.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt::drive {

namespace {

// The two levels leave a gap on purpose of the defaults: a clip fading at 0.03 is too quiet for
// hear and still too loud for silent.
constexpr float kHeardLevel = 0.05f;
constexpr float kSilentLevel = 0.01f;
constexpr double kHearWait = 10;
constexpr double kSilentWait = 5;

// Holds the name between "listen FILE" and "listen stop", which are separate calls of the command.
std::string& RecordingFile()
{
    static std::string file;
    return file;
}

/// The loudest sound playing now whose clip name holds `part`, 0 when none.
float LevelNow(AudioSystem& audio, const std::string& part)
{
    float level = 0;
    // The loudest match counts, not the sum: two sounds at 0.04 give 0.04 and do not reach the
    // default of hear.
    for (const HeardSound& h : audio.Heard())
        if (h.clip.find(part) != std::string::npos)
            level = std::max(level, h.level);
    return level;
}

// Like LevelNow, but over the peaks kept since the last reset, so a clip that has already ended
// still counts. 0 when no clip matches.
float PeakSinceMark(AudioSystem& audio, const std::string& part)
{
    float level = 0;
    for (const auto& [clip, peak] : audio.PeakLevels())
        if (clip.find(part) != std::string::npos)
            level = std::max(level, peak);
    return level;
}

// The list for failure messages, each clip with its level, so that a failed check shows what was
// playing instead.
std::string Playing(AudioSystem& audio)
{
    std::string out;
    for (const HeardSound& h : audio.Heard())
        out += fmt::format("{}{} {:.3f}", out.empty() ? "" : ", ", h.clip, h.level);
    return out.empty() ? "nothing" : out;
}

std::string PeakList(AudioSystem& audio)
{
    std::string out;
    // Peaks at or below the silent level are left out, in line with the default of unheard, so the
    // list names only what that command would object to.
    for (const auto& [clip, peak] : audio.PeakLevels())
        if (peak > kSilentLevel)
            out += fmt::format("{}{} {:.3f}", out.empty() ? "" : ", ", clip, peak);
    return out.empty() ? "nothing" : out;
}

// Builds the whole file in memory: a 44-byte header and then the samples, which must alternate
// left and right, as the header declares stereo.
std::string Wav(const std::vector<int16_t>& samples)
{
    // Writes the lowest byte first, as WAV requires: 0x1234 in 2 bytes becomes 34 12.
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            s.push_back(char((v >> (8 * i)) & 0xff));
    };
    // Each sample takes 2 bytes, so data is the size of the sound in bytes.
    const uint32_t rate = AudioSystem::kLoopbackRate, data = uint32_t(samples.size() * 2);
    std::string s = "RIFF";
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's head, and the data. Four samples are 8 bytes, so 44 is written and the file
    // is 52 bytes long.
    le(s, 36 + data, 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    le(s, 1, 2); // PCM
    le(s, 2, 2); // stereo
    le(s, rate, 4);
    // Bytes per second: one moment of sound is 2 channels of 2 bytes, so 4 bytes times the rate.
    // The next field is that same 4.
    le(s, rate * 4, 4);
    le(s, 4, 2);
    le(s, 16, 2);
    s += "data";
    le(s, data, 4);
    // The samples are copied as they lie in memory, which matches the header's byte order on a
    // little-endian machine.
    s.append(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
    return s;
}

using Words = std::vector<std::string>;

} // namespace

void RegisterSoundCommands()
{
    Driver::Register("sounds", [](Driver& d, const Words& w, const std::string&, std::string& f) {
        AudioSystem* audio = d.app().audio();
        if (!audio || w.size() > 2 || (w.size() == 2 && w[1] != "all" && w[1] != "heard")) {
            f = audio ? "usage: sounds [all|heard]" : "the game has no sound system";
            return false;
        }
        if (w.size() == 2 && w[1] == "heard") {
            std::printf("heard since the mark: %s\n", PeakList(*audio).c_str());
            return true;
        }
        for (const HeardSound& h : audio->Heard())
            std::printf("sound %s on %s level %.3f%s\n", h.clip.c_str(), h.object.c_str(), h.level,
                        h.oneShot ? " once"
                        : h.loop  ? " looping"
                                  : "");
        // Two words can only mean "all" here, as "heard" has returned above. It adds the sources
        // themselves, stopped and paused ones too, which helps to find why a clip is not heard.
        if (w.size() == 2)
            for (AudioSource* s : d.world().FindObjectsOfType<AudioSource>(true))
                std::printf("channel on %s: %s, %s, volume %.3f, pitch %.2f\n", s->object().name().c_str(),
                            s->clip ? s->clip->name().c_str() : "no clip",
                            s->isPlaying()  ? "playing"
                            : s->isPaused() ? "paused"
                                            : "stopped",
                            s->volume, s->pitch);
        return true;
    });
    Driver::Register("hear", [](Driver& d, const Words& w, const std::string&, std::string& f) {
        double level = kHeardLevel, seconds = kHearWait;
        if (w.size() < 2 || w.size() > 4 || (w.size() > 2 && !ParseAmount(w[2], level)) ||
            (w.size() > 3 && !ParseAmount(w[3], seconds))) {
            f = "usage: hear CLIP [LEVEL [SECONDS]]";
            return false;
        }
        AudioSystem* audio = d.app().audio();
        // Without a sound system nothing can be heard, so this fails at once, whereas silent then
        // holds.
        if (audio && d.StepUntil([&] { return LevelNow(*audio, w[1]) >= level; }, seconds))
            return true;
        f = fmt::format("no {} heard at {} or more within {} s; playing: {}", w[1], level, seconds,
                        audio ? Playing(*audio) : "no sound system");
        return false;
    });
    Driver::Register("silent", [](Driver& d, const Words& w, const std::string&, std::string& f) {
        double seconds = kSilentWait;
        if (w.size() < 2 || w.size() > 3 || (w.size() > 2 && !ParseAmount(w[2], seconds))) {
            f = "usage: silent CLIP [SECONDS]";
            return false;
        }
        AudioSystem* audio = d.app().audio();
        if (!audio || d.StepUntil([&] { return LevelNow(*audio, w[1]) <= kSilentLevel; }, seconds))
            return true;
        // The sound system is surely there at this point, since without one the command has
        // already succeeded.
        f = fmt::format("{} still heard after {} s; playing: {}", w[1], seconds, Playing(*audio));
        return false;
    });
    Driver::Register("level", [](Driver& d, const Words& w, const std::string&, std::string& f) {
        double low = 0, high = 0;
        if (w.size() != 4 || !ParseAmount(w[2], low) || !ParseAmount(w[3], high) || low > high) {
            f = "usage: level CLIP MIN MAX";
            return false;
        }
        AudioSystem* audio = d.app().audio();
        // A missing sound system or clip counts as level 0, so a range that starts at 0 accepts
        // it.
        float now = audio ? LevelNow(*audio, w[1]) : 0;
        if (now >= low && now <= high)
            return true;
        f = fmt::format("{} is heard at {:.3f}, not {} to {}; playing: {}", w[1], now, low, high,
                        audio ? Playing(*audio) : "no sound system");
        return false;
    });
    Driver::Register("sound-mark", [](Driver& d, const Words&, const std::string&, std::string&) {
        // Forgets the peaks so far; heard and unheard judge only what comes after.
        if (AudioSystem* audio = d.app().audio())
            audio->ResetPeaks();
        return true;
    });
    Driver::Register("heard", [](Driver& d, const Words& w, const std::string&, std::string& f) {
        double level = kHeardLevel;
        if (w.size() < 2 || w.size() > 3 || (w.size() > 2 && !ParseAmount(w[2], level))) {
            f = "usage: heard CLIP [LEVEL]";
            return false;
        }
        AudioSystem* audio = d.app().audio();
        // The peak catches a short sound that began and ended between two commands, which hear
        // could miss.
        float peak = audio ? PeakSinceMark(*audio, w[1]) : 0;
        if (peak >= level)
            return true;
        f = fmt::format("{} rose only to {:.3f} since the mark, not {}; heard: {}", w[1], peak, level,
                        audio ? PeakList(*audio) : "no sound system");
        return false;
    });
    Driver::Register("unheard", [](Driver& d, const Words& w, const std::string&, std::string& f) {
        double level = kSilentLevel;
        if (w.size() < 2 || w.size() > 3 || (w.size() > 2 && !ParseAmount(w[2], level))) {
            f = "usage: unheard CLIP [LEVEL]";
            return false;
        }
        AudioSystem* audio = d.app().audio();
        // A clip that never played has a peak of 0 and passes.
        float peak = audio ? PeakSinceMark(*audio, w[1]) : 0;
        if (peak <= level)
            return true;
        f = fmt::format("{} was heard at {:.3f} since the mark, above {}", w[1], peak, level);
        return false;
    });
    Driver::Register("listen", [](Driver& d, const Words& w, const std::string&, std::string& f) {
        AudioSystem* audio = d.app().audio();
        if (w.size() != 2) {
            f = "usage: listen FILE, then listen stop";
            return false;
        }
        if (!audio || !audio->audible()) {
            f = "the game mixes no sound to listen to";
            return false;
        }
        // "stop" is taken as the order to end, so it cannot be a file's name. Nothing is written
        // yet; the file is made when the recording stops.
        if (w[1] != "stop") {
            RecordingFile() = w[1];
            audio->StartRecording();
            return true;
        }
        if (!audio->recording()) {
            f = "listen stop with no listen FILE before it";
            return false;
        }
        // StopRecording runs before the write, so the recording has ended even when the file
        // cannot be written.
        if (!Files::AtomicWrite(RecordingFile(), Wav(audio->StopRecording()))) {
            f = "cannot write " + RecordingFile();
            return false;
        }
        return true;
    });
}

} // namespace vt::drive
