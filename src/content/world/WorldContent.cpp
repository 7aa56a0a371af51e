/*
 * Registers what the career world is built from and passes the night amount on to the airports'
 * look. RegisterWorldContent is the entry point: shaders first, then the night handler, the
 * airport list and buildings, and last a template per tile whose builder adds the terrain and its
 * airports' ground.
 */
#include "content/world/WorldContent.h"

#include <string>

#include "content/world/AirportList.h"
#include "content/world/AirportLook.h"
#include "content/world/AirportTemplates.h"
#include "content/world/CityLights.h"
#include "content/world/MercatorMap.h"
#include "content/world/TerrainLook.h"
#include "content/world/TerrainTile.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/world/NightLights.h"

namespace vt::content {

namespace {

// The builder captures the indexes by value and reads the airport list when it runs, so the list
// must be registered by then.
void RegisterTile(int i, int j)
{
    Resources::RegisterTemplate("Map/A_" + std::to_string(i) + "_" + std::to_string(j), [i, j](Object& root) {
        auto* tile = root.AddComponent<TerrainTile>();
        tile->tileI = i;
        tile->tileJ = j;
        // The ground of each airport on the tile; its buildings come from the airport file.
        for (const AirportSettings& a : AirportList::Get().airportList) {
            if (a.tileIIndex != i || a.tileJIndex != j)
                continue;
            Object* child = root.world().CreateObject("Airport_" + a.airportName, &root.transform);
            // Position and heading are local to the tile, so the airport moves along with it.
            child->transform.SetLocalPosition(a.airportLocalPosition.ToVec3());
            child->transform.SetLocalEulerAngles(Vec3(0, a.airportRotation, 0));
            AirportTemplates::BuildGround(*child, a.airportPrefab);
            CityLights::Build(*child, a);
        }
    });
}

} // namespace

void RegisterWorldContent(int leaveOutI, int leaveOutJ)
{
    AirportLook::RegisterShaders();
    TerrainLook::RegisterShader();
    // Registered whatever the quality in use.
    TerrainLook::RegisterLowShader();
    // The airports' windows, lamps and floodlights follow the sky's day and night.
    NightLights::onNightChanged.AddStatic("world-night",
                                          [](bool night) { SetWorldNightAmount(night ? 1.0f : 0.0f); });
    AirportList::Register();
    AirportTemplates::RegisterBuildings();
    // Leaving out (7, 7) registers 224 of the 225 tiles.
    for (int j = 0; j < MercatorMap::Tiles; ++j)
        for (int i = 0; i < MercatorMap::Tiles; ++i)
            if (i != leaveOutI || j != leaveOutJ)
                RegisterTile(i, j);
}

// The night event above jumps straight to 0 or 1; callers wanting a gradual change pass values
// between.
void SetWorldNightAmount(float amount)
{
    AirportLook::SetNightAmount(amount);
}

float WorldNightAmount()
{
    return AirportLook::NightAmount();
}

} // namespace vt::content
