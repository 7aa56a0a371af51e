#include "content/SoundTable.h"

#include "engine/io/Enum.h"

namespace vt::content {

void FillSoundTable(AllSounds& table)
{
    // The baker names every clip after its key, under "Sounds".
    table.soundStructure.clear();
    for (SoundNames key : EnumValues<SoundNames>())
        table.soundStructure.push_back({ToString(key), ToString(key)});
}

} // namespace vt::content
