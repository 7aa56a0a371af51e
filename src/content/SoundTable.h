#pragma once
// The sound table: each key's clip under "Sounds".
#include "game/core/SoundLoaderManager.h"

namespace vt::content {

void FillSoundTable(AllSounds& table);

} // namespace vt::content
