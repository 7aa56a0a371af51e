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

/// The loops are recorded at the RPM that plays at pitch 1: a piston engine's and a propeller's
/// pitch climbs a long way with the throttle, a turbine's less, and a fighter's roar the least.
struct PitchRange {
    const char* stem; // the clips' names start with it
    float minPitch, maxPitch;
};

PitchRange RangeOf(EngineSound kind)
{
    switch (kind) {
    case EngineSound::Piston: return {"Propeller", 0.62f, 1.18f};
    case EngineSound::Turboprop: return {"Turboprop", 0.72f, 1.12f};
    case EngineSound::Jet: return {"Jet", 0.70f, 1.10f};
    case EngineSound::Fighter: return {"Fighter", 0.74f, 1.08f};
    }
    return {"Jet", 0.7f, 1.1f};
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
