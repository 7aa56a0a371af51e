/*
 * Holds the list of sounds as data paired with deferred builders, and renders that list to WAV
 * files plus a JSON manifest. The spoken lines sit in one table; the catalog looks them up by key
 * and adds the synthesised effects, music and engine loops. Building the catalog synthesises no
 * audio: each entry carries a callable that runs only when the entry is baked. Baking shares the
 * entries between threads, writes one WAV per entry, and then records the results in catalog
 * order. The manifest comes last, and only if no entry failed.
 */
#include "SoundCatalog.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

namespace sounds {

namespace {

// One row of the speech table. The pointers refer to string literals, so rows can be read at any
// time without owning their text.
struct Line {
    const char* key;
    Speaker speaker;
    const char* text;
};

// What the crew and the tower say. The aircraft's call sign on the radio is "Vantor one two".
const Line Lines[] = {
    {"FastenSeatBeltVoice1", Speaker::Cabin,
     "Ladies and gentlemen, the captain has switched on the fasten seat belt sign. Please return to your "
     "seats, "
     "and fasten your seat belts."},
    {"FastenSeatBeltVoice2", Speaker::Cabin,
     "Ladies and gentlemen, please make sure that your seat belt is fastened, your seat back is upright, and "
     "your "
     "tray table is stowed."},
    {"InFlightSoundVoice1", Speaker::Cabin,
     "Ladies and gentlemen, we will shortly be coming through the cabin with drinks and light refreshments."},
    {"InFlightSoundVoice2", Speaker::Captain,
     "Good day from the flight deck. We have reached our cruising altitude, and the weather ahead looks "
     "smooth. "
     "Sit back, and enjoy the flight."},
    {"InFlightSoundVoice3", Speaker::Cabin,
     "For your comfort, we recommend that you keep your seat belt loosely fastened, whenever you are "
     "seated."},
    {"InFlightSoundVoice4", Speaker::Cabin,
     "Ladies and gentlemen, our duty free service is now open. Please ask a member of the cabin crew if you "
     "would "
     "like to make a purchase."},
    {"InFlightSoundVoice5", Speaker::Captain,
     "This is your captain speaking. Those of you on the left side of the aircraft, have a fine view of the "
     "country below."},
    {"InFlightSoundVoice6", Speaker::Cabin,
     "A reminder that smoking is not permitted anywhere on board, and that includes the toilets."},
    {"InFlightSoundVoice7", Speaker::Cabin,
     "Ladies and gentlemen, a hot meal will be served in a few minutes. Please lower your tray tables."},
    {"AirportApproach1", Speaker::Tower,
     "Vantor one two, approach. Descend and maintain three thousand feet, turn left heading two seven zero, "
     "cleared for the approach."},
    {"AirportApproach2", Speaker::Captain,
     "Ladies and gentlemen, we have started our descent towards the airport. We will be on the ground in "
     "about "
     "fifteen minutes."},
    {"InFlightSoundVoice8", Speaker::Captain,
     "From the flight deck: we are making good time, and we expect to arrive a little ahead of schedule."},
    {"InFlightSoundVoice9", Speaker::Cabin,
     "If there is anything we can do to make your flight more comfortable, please press the call button "
     "above "
     "your seat."},
    {"InFlightSoundVoice10", Speaker::Cabin,
     "Ladies and gentlemen, we will now dim the cabin lights. You will find a reading light above your "
     "seat."},
    {"MissionCompleteVoice1", Speaker::Cabin,
     "Ladies and gentlemen, welcome to your destination. Thank you for flying with us, and we hope to see "
     "you "
     "again soon."},
    {"MissionCompleteVoice2", Speaker::Captain,
     "On behalf of the whole crew, thank you for flying with us today. Have a wonderful stay."},
    {"TurbulenceSoundVoice", Speaker::Captain,
     "Ladies and gentlemen, we are expecting some turbulence ahead. Please return to your seats and fasten "
     "your "
     "seat belts."},
    {"ReadyForTakeOff1", Speaker::Tower, "Vantor one two, wind calm, runway clear. Cleared for take off."},
    {"ReadyForTakeOff2", Speaker::Tower,
     "Vantor one two, line up runway two seven, wind two six zero at eight knots, cleared for take off. Good "
     "day."},
    {"TakeOffSoundVoice1", Speaker::Cabin,
     "Good day, ladies and gentlemen, and welcome aboard. Please take your seats, we will be departing "
     "shortly."},
    {"TakeOffSoundVoice2", Speaker::Tower,
     "Vantor one two, taxi to holding point runway two seven via taxiway alpha, and report ready."},
    {"TakeOffSoundVoice3", Speaker::Captain, "Cabin crew, please arm the doors and cross check."},
    {"TakeOffSoundVoice4", Speaker::Captain,
     "Good day, ladies and gentlemen, this is your captain. We are next for departure. Cabin crew, please be "
     "seated for take off."},
    {"TakeOffSoundVoice5", Speaker::Cabin,
     "Ladies and gentlemen, please pay attention to the safety demonstration. The emergency exits are at the "
     "front, in the middle, and at the rear of the cabin."},
    {"ReadyForLanding1", Speaker::Captain, "Cabin crew, please prepare the cabin for landing."},
    {"ReadyForLanding2", Speaker::Cabin,
     "Ladies and gentlemen, we are now preparing for landing. Please return to your seats, fasten your seat "
     "belts, "
     "and switch off large electronic devices."},
    {"LandingSoundVoice1", Speaker::Cabin,
     "Welcome, ladies and gentlemen. Please remain seated, with your seat belt fastened, until the aircraft "
     "has "
     "come to a complete stop."},
    {"LandingSoundVoice2", Speaker::Tower,
     "Vantor one two, welcome. Vacate the runway at the next exit, and contact ground."},
    {"LandingSoundVoice3", Speaker::Cabin,
     "Ladies and gentlemen, we have landed. Please take care when opening the overhead bins, as items may "
     "have "
     "moved during the flight."},
    {"Altitude200", Speaker::Callout, "Two hundred."},
    {"Altitude100", Speaker::Callout, "One hundred."},
    {"Altitude50", Speaker::Callout, "Fifty."},
};

// Finds the line for a key and returns a callable that will synthesise it later. The first
// matching row wins, so a second row with the same key would never be used. An unknown key throws
// here, while the catalog is being built, rather than in the middle of a bake.
std::function<BakedSound()> VoiceLine(const std::string& key)
{
    for (const Line& line : Lines)
        if (key == line.key) {
            // The seed comes from the key and not from the row's position, so reordering the table
            // leaves each line's seed unchanged. The mask keeps the low 16 bits, giving 0 to
            // 65535.
            unsigned seed = unsigned(std::hash<std::string>{}(key)&0xffff);
            Speaker speaker = line.speaker;
            std::string text = line.text;
            // Captures copies, because the callable outlives this function and its local
            // variables.
            return [speaker, text, seed] { return Voice(speaker, text, seed); };
        }
    throw std::logic_error("no line for " + key);
}

// Builds the manifest description of a spoken line: who speaks, then the quoted text. The switch
// has no default, so a Speaker value without a case here would fall out of it and end in the empty
// string below.
std::string SpeakerName(const std::string& key)
{
    for (const Line& line : Lines)
        if (key == line.key)
            switch (line.speaker) {
            case Speaker::Cabin: return "cabin crew: \"" + std::string(line.text) + "\"";
            case Speaker::Captain: return "captain: \"" + std::string(line.text) + "\"";
            case Speaker::Tower: return "tower over the radio: \"" + std::string(line.text) + "\"";
            case Speaker::Callout: return "height call-out: \"" + std::string(line.text) + "\"";
            }
    // Reached when no row matches. It does not throw, but the catalog also calls VoiceLine for the
    // same key, and that does.
    return {};
}

// Assembles the catalog in a fixed order through small helpers, one for each way of numbering. For
// the two indexed groups the order of the calls is the numbering, so inserting or moving an entry
// shifts the index of those after it in its group. With the present calls SoundNames runs from 0
// to 47 and SoundEffectType from 0 to 8.
std::vector<SoundEntry> MakeCatalog()
{
    std::vector<SoundEntry> all;
    // Shared by reference with the two numbering helpers, which is why it must outlive them and
    // why resetting it below starts a new count.
    int index = 0;
    auto name = [&](const std::string& key, bool loop, std::string description,
                    std::function<BakedSound()> build) {
        all.push_back({key, "SoundNames", index++, loop, std::move(description), std::move(build)});
    };
    // Takes description and builder from the same table row, so a spoken entry needs nothing but
    // its key. Speech never loops.
    auto voice = [&](const std::string& key) { name(key, false, SpeakerName(key), VoiceLine(key)); };

    name("PopupOpen", false, "rising two-note glint over a swish", PopupOpen);
    name("PopupClose", false, "falling two-note glint", PopupClose);
    name("ButtonGenericTap", false, "soft wooden tock", ButtonTap);
    name("LandingPopup", false, "bright rising arpeggio", LandingPopup);
    name("Alert", false, "cabin two-tone call, high then low", Alert);
    name("WarningNormal", false, "gentle double tone for notices", WarningNormal);
    name("WarningAltitude", false, "three quick bright beeps: terrain, height and stall alarm",
         WarningAltitude);
    name("WinSound", false, "brass fanfare with bells: mission complete", WinStinger);
    name("LooseSound", false, "falling brass phrase: flight failed", LoseStinger);
    name("PurchaseSound", false, "coins: two bells and a sparkle", Purchase);
    name("AmbienGarage", true, "hangar: hum, air handling, far-off tools in a long echo", GarageAmbience);
    name("Music1", true, "title music: D major, 96 BPM, electric piano and bell melody",
         [] { return Music(1); });
    name("Music2", true, "garage music: C major sevenths, 84 BPM swung, mallet melody",
         [] { return Music(2); });
    name("Music3", true, "flight music: A minor, 120 BPM, saw lead over plucked arpeggio",
         [] { return Music(3); });
    voice("FastenSeatBeltVoice1");
    voice("FastenSeatBeltVoice2");
    // These take indices 16 to 22, following the two seat-belt lines at 14 and 15. The run stops
    // at 7 because the approach calls come next in the numbering.
    for (int i = 1; i <= 7; ++i)
        voice("InFlightSoundVoice" + std::to_string(i));
    voice("AirportApproach1");
    voice("AirportApproach2");
    // The in-flight lines resume at index 25, after the approach calls at 23 and 24. Merging this
    // loop with the one above would renumber five entries.
    for (int i = 8; i <= 10; ++i)
        voice("InFlightSoundVoice" + std::to_string(i));
    voice("MissionCompleteVoice1");
    voice("MissionCompleteVoice2");
    voice("TurbulenceSoundVoice");
    voice("ReadyForTakeOff1");
    voice("ReadyForTakeOff2");
    for (int i = 1; i <= 5; ++i)
        voice("TakeOffSoundVoice" + std::to_string(i));
    voice("ReadyForLanding1");
    voice("ReadyForLanding2");
    for (int i = 1; i <= 3; ++i)
        voice("LandingSoundVoice" + std::to_string(i));
    name("FlyByJet", false, "a jet passing low, with Doppler drop", FlyByJet);
    name("UFO", false, "unearthly warble over a pulsing hum", Ufo);
    voice("Altitude200");
    voice("Altitude100");
    voice("Altitude50");

    // The second group counts from 0 again. Any call to the first helper after this point would
    // continue the wrong count, so its entries must all be added above.
    index = 0;
    auto effect = [&](const std::string& key, std::string description, std::function<BakedSound()> build) {
        // Entries of this group are marked as loops without exception, so a one-shot sound does
        // not belong here.
        all.push_back({key, "SoundEffectType", index++, true, std::move(description), std::move(build)});
    };
    effect("AmbientAirport", "apron: far engines spooling, a tug reversing, the terminal chime",
           AirportAmbience);
    effect("AmbientWind", "airflow in gusts", Wind);
    effect("RainLight", "light rain", [] { return Rain(0); });
    effect("RainMedium", "steady rain", [] { return Rain(1); });
    effect("RainHeavy", "downpour with a low roar", [] { return Rain(2); });
    effect("RainWind", "storm wind, higher and gustier", RainWind);
    effect("Turbulence", "airframe buffeting, rattles and creaks", Turbulence);
    effect("AirBrake", "rushing air over raised panels, buffeting", AirBrake);
    effect("LandingWind", "low crosswind howl", LandingWind);

    // For sounds that have no number: the index of -1 makes the bake leave the index out of the
    // manifest row.
    auto other = [&](const std::string& key, const std::string& group, bool loop, std::string description,
                     std::function<BakedSound()> build) {
        all.push_back({key, group, -1, loop, std::move(description), std::move(build)});
    };
    const std::pair<const char*, EngineKind> kinds[] = {{"Propeller", EngineKind::Propeller},
                                                        {"Turboprop", EngineKind::Turboprop},
                                                        {"Jet", EngineKind::Jet},
                                                        {"Fighter", EngineKind::Fighter}};
    // Each kind yields four entries: exterior loop, interior loop, start and stop. The builders
    // capture the kind by value, since the loop variable is gone by the time they run.
    for (auto [kindName, kind] : kinds) {
        std::string k = kindName;
        other(k + "EngineExterior", "Aircraft", true, k + " engine heard from outside, pitched by RPM",
              [kind] { return EngineLoop(kind, false); });
        other(k + "EngineInterior", "Aircraft", true,
              k + " engine heard from the cabin, muffled, pitched by RPM",
              [kind] { return EngineLoop(kind, true); });
        other(k + "EngineStart", "Aircraft", false, k + " engine starting up to the loop's RPM",
              [kind] { return EngineStart(kind); });
        other(k + "EngineStop", "Aircraft", false, k + " engine running down",
              [kind] { return EngineStop(kind); });
    }
    // Keys count from 1 but variants from 0, so TyreScreech1 is built from variant 0 and
    // TyreScreech3 from variant 2.
    for (int v = 0; v < 3; ++v)
        other("TyreScreech" + std::to_string(v + 1), "Aircraft", false,
              v == 0   ? "tyre chirp at touchdown"
              : v == 1 ? "tyre squeal"
                       : "tyre skid",
              [v] { return TyreScreech(v); });
    other("LandingGear", "Aircraft", false, "gear pump and legs travelling, then the lock", GearMotor);
    other("SeatBeltChime", "Aircraft", false, "the seat-belt sign's single soft chime", SeatBeltChime);
    // The same shift by one applies: Thunder1 is variant 0, the close one, and Thunder4 is variant
    // 3, the far one. Variants 1 and 2 share a description.
    for (int v = 0; v < 4; ++v)
        other("Thunder" + std::to_string(v + 1), "Weather", false,
              v == 0   ? "close thunder: crack and roll"
              : v == 3 ? "far thunder rumble"
                       : "thunder roll",
              [v] { return Thunder(v); });
    return all;
}

} // namespace

const std::vector<SoundEntry>& SoundCatalog()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The language makes this initialisation thread-safe, and if building throws, the next
    // call tries again.
    static const std::vector<SoundEntry> catalog = MakeCatalog();
    return catalog;
}

// Converts a finished sound to 16-bit samples. Channel order is kept, so for music the left
// channel stays first.
WavData ToWav(const BakedSound& sound)
{
    WavData wav;
    wav.rate = sound.rate;
    wav.channels = int(sound.channels.size());
    // Pointers avoid copying the sample buffers. They are valid only as long as the sound passed
    // in, which outlives the conversion.
    std::vector<const std::vector<float>*> channels;
    for (const Buffer& c : sound.channels)
        channels.push_back(&c);
    wav.samples = ToPcm16(channels);
    return wav;
}

// Renders the whole catalog into the directory, creating it if needed. A failing entry does not
// stop the others; the failure is thrown once all threads are done, so WAV files may have been
// written while the manifest is left as it was.
void BakeAll(const std::string& directory, int threads)
{
    namespace fs = std::filesystem;
    fs::create_directories(directory);
    // Fetched before any thread starts, so the workers only read a catalog that is already
    // complete.
    const auto& catalog = SoundCatalog();
    // Sized in advance with one slot per entry. Each thread writes only the slots whose index it
    // has claimed, so no lock is needed and the vector never reallocates under the others.
    std::vector<nlohmann::ordered_json> rows(catalog.size());
    std::atomic<size_t> next{0};
    std::vector<std::string> errors(catalog.size());
    auto work = [&] {
        // The atomic increment hands each index to exactly one thread, and a thread that finishes
        // a short sound simply claims the next. With two threads, one may take 0, 2 and 3 while
        // the other is still on 1.
        for (size_t i = next++; i < catalog.size(); i = next++) {
            const SoundEntry& entry = catalog[i];
            try {
                WavData wav = ToWav(entry.build());
                WriteWav((fs::path(directory) / entry.File()).string(), wav);
                nlohmann::ordered_json row;
                row["key"] = entry.key;
                row["group"] = entry.group;
                // Entries without a number carry -1 and get no index field at all.
                if (entry.index >= 0)
                    row["index"] = entry.index;
                row["file"] = entry.File();
                row["loop"] = entry.loop;
                row["channels"] = wav.channels;
                row["rate"] = wav.rate;
                row["frames"] = wav.Frames();
                // Rounded to milliseconds: 2.34567 becomes 2345.67, then 2346, then 2.346. The
                // frame count above stays exact.
                row["seconds"] = std::round(wav.Seconds() * 1000.0) / 1000.0;
                row["description"] = entry.description;
                rows[i] = std::move(row);
            } catch (const std::exception& e) {
                // An exception leaving a thread's function would terminate the program, so it is
                // stored as text instead. The key in front also keeps the string non-empty when
                // the exception has no message, which the check after joining relies on.
                errors[i] = entry.key + ": " + e.what();
            }
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too: a request for 4 creates 3 workers, while
    // 1, 0 or a negative number creates none.
    for (int t = 1; t < std::max(1, threads); ++t)
        workers.emplace_back(work);
    work();
    for (auto& w : workers)
        w.join();
    // Safe to read only after the joins. Entries are checked in catalog order, so with several
    // failures the one reported does not depend on thread timing.
    for (const std::string& e : errors)
        if (!e.empty())
            throw std::runtime_error(e);
    nlohmann::ordered_json manifest;
    manifest["format"] = "16-bit PCM WAV; mono effects and voices, stereo music";
    manifest["sounds"] = rows;
    std::string path = (fs::path(directory) / "manifest.json").string();
    // Written under a temporary name, so a failed write leaves an existing manifest untouched.
    std::ofstream file(path + ".part", std::ios::trunc);
    file << manifest.dump(2) << "\n";
    // Closing flushes the buffered text, so the check has to follow it to catch a full disk as
    // well as a file that could not be opened.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path);
    // Replaces an earlier manifest in one step, now that the new one is complete.
    fs::rename(path + ".part", path);
}

} // namespace sounds
