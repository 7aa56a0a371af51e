#pragma once
// The sound table: each key's clip under "Sounds"; the flight scenes' ambient loops; and the
// engine, gear and tyre clips of an aircraft by the kind of engine it has.
#include "engine/scene/World.h"
#include "game/aircraft/PlaneSounds.h"
#include "game/core/SoundLoaderManager.h"

namespace vt::content {

void FillSoundTable(AllSounds& table);

/// The ambient effects of a flight scene, one loop a type, each clip named after its type.
SoundsEffects* AddAmbientSounds(World& world);

/// How an aircraft's engines sound.
VT_ENUM(EngineSound, Piston, Turboprop, Jet, Fighter)

/// The clips and pitch range of an aircraft whose engines sound like `kind`.
PlaneSoundsProperties AircraftSoundProperties(EngineSound kind);

} // namespace vt::content
