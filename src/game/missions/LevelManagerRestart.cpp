// The flight controller's part in starting again at an airport: what the checkpoint keeps of a
// fresh start until the next save.
#include "game/core/GameStatusTracker.h"
#include "game/missions/LevelManager.h"
#include "game/world/AsyncLoadManager.h"
#include "game/world/MapGrid.h"

namespace vt {

namespace {
constexpr float kParkedHeight = -1000; // the checkpoint's mark of an aircraft parked at an airport
} // namespace

void LevelManager::KeepStartAsParked(const Transform& start)
{
    // A fresh checkpoint holds the airport's own place, at ground height. A game closed before
    // the next save would bring the aircraft back there, counted as flying; kept as parked at
    // the start position, it comes back on its wheels where the restart put it.
    GameStatusTracker* status = GameStatus();
    AsyncLoadManager* streamer = asyncLoadManager.Get();
    if (!status || !streamer)
        return;
    CheckpointInformation& c = status->Checkpoint();
    const Vec3 holder = streamer->GetTileHolderPosition();
    const Vec3 p = start.position();
    c.tileIIndex = MapGrid::Wrap(streamer->GetCurrentIIndex(), MapGrid::iMapLength);
    c.tileJIndex = MapGrid::Wrap(streamer->GetCurrentJIndex(), MapGrid::jMapLength);
    c.planeTransform.position = Vector3(
        float(p.x - holder.x +
              AsyncLoadManager::iMapStep * (streamer->GetStartIIndex() - streamer->GetCurrentIIndex())),
        kParkedHeight,
        float(p.z - holder.z +
              AsyncLoadManager::jMapStep * (streamer->GetStartJIndex() - streamer->GetCurrentJIndex())));
    c.planeTransform.rotation = Vector3(start.eulerAngles());
    c.planeTransform.scale = Vector3(1, 1, 1);
    c.currentAirport = currentAirport.airportName;
}

} // namespace vt
