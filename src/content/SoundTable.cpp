#include "content/SoundTable.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/io/Enum.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"

namespace vt::content {

namespace {

std::shared_ptr<AudioClip> Clip(const std::string& name)
{
    return Resources::Load<AudioClip>("Sounds/" + name);
}

/// The loops are recorded at the RPM that plays at pitch 1, and the pitch rises in a straight line
/// with the RPM from `minPitch` at none to `maxPitch` at four thousand (in the flight model's
/// range: idle is at 1000 RPM, full throttle at 7000). A piston engine and its propeller climb a
/// long way with the throttle (0.7 at idle to 1.3 at full power), a jet's fans less (0.72 to 1.22),
/// a turboprop's constant-speed propeller and a fighter's roar the least (0.8 to 1.15 or so), so
/// no loop is played far from the pitch it was made at.
struct PitchRange {
    const char* stem; // the clips' names start with it
    float minPitch, maxPitch;
};

PitchRange RangeOf(EngineSound kind)
{
    switch (kind) {
    case EngineSound::Piston: return {"Propeller", 0.60f, 1.00f};
    case EngineSound::Turboprop: return {"Turboprop", 0.74f, 0.99f};
    case EngineSound::Jet: return {"Jet", 0.64f, 0.97f};
    case EngineSound::Fighter: return {"Fighter", 0.74f, 0.97f};
    }
    return {"Jet", 0.64f, 0.97f};
}

} // namespace

void FillSoundTable(AllSounds& table)
{
    // The baker names every clip after its key, under "Sounds".
    table.soundStructure.clear();
    for (SoundNames key : EnumValues<SoundNames>())
        table.soundStructure.push_back({ToString(key), ToString(key)});
}

SoundsEffects* AddAmbientSounds(World& world)
{
    auto* effects = world.CreateObject("SoundsEffects")->AddComponent<SoundsEffects>();
    for (SoundEffectType type : EnumValues<SoundEffectType>())
        effects->soundsEffect.push_back({type, Clip(ToString(type))});
    return effects;
}

PlaneSoundsProperties AircraftSoundProperties(EngineSound kind)
{
    PitchRange range = RangeOf(kind);
    std::string stem = range.stem;
    PlaneSoundsProperties p;
    p.soundCategory = {
        {SoundType::StartEngine, Clip(stem + "EngineStart"), 1, 1},
        {SoundType::StopEngine, Clip(stem + "EngineStop"), 1, 1},
        {SoundType::LoopEngine, Clip(stem + "EngineExterior"), range.minPitch, range.maxPitch},
        {SoundType::InteriorEngine, Clip(stem + "EngineInterior"), range.minPitch, range.maxPitch},
    };
    p.landingGearSound = Clip("LandingGear");
    p.tireSound = {Clip("TyreScreech1"), Clip("TyreScreech2"), Clip("TyreScreech3")};
    return p;
}

} // namespace vt::content
