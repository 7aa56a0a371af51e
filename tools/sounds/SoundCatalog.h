#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SoundBuilders.h"
#include "Wav.h"

/// Every sound the game ships: its key, the group it belongs to, the file it is baked to and the
/// recipe that makes it. The sound library's keys (`SoundNames`) and ambient effect types
/// (`SoundEffectType`) are listed in their enumeration order, so `index` is the enum value.
namespace sounds {

struct SoundEntry {
    std::string key;   ///< the name the game looks the sound up by
    std::string group; ///< "SoundNames", "SoundEffectType", "Aircraft" or "Weather"
    int index;         ///< value within the group's enumeration (-1 for the unnumbered groups)
    bool loop;         ///< plays looping; built so its last sample runs on into its first
    std::string description;
    std::function<BakedSound()> build;
    std::string File() const { return key + ".wav"; }
};

const std::vector<SoundEntry>& SoundCatalog();

/// The finished channels as a 16-bit file.
WavData ToWav(const BakedSound& sound);

/// Bakes every sound of the catalogue into `directory` and writes "manifest.json" there last,
/// with up to `threads` sounds in the making at once. The manifest is
///   {"format": "...", "sounds": [{"key", "group", "index" (numbered groups only), "file",
///    "loop", "channels", "rate", "frames", "seconds", "description"}, ...]}
/// in catalogue order; "file" is relative to the manifest's folder.
void BakeAll(const std::string& directory, int threads);

} // namespace sounds
