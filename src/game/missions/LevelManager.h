#pragma once
// The flight controller of a career flight. So far only the part that the clock, the weather and
// the world's content read: the pause flag, the landing aid, the aircraft, the clock, the weather
// and the destination's place.
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/core/Singleton.h"
#include "game/missions/CheckpointInformation.h"
#include "game/missions/GameTimeManager.h"

namespace vt {

class WeatherManager;

class LevelManager : public Singleton<LevelManager> {
public:
    bool isPaused = false;
    LandingType landingType = LandingType::None;
    Handle<Object> planeObject; // the player's aircraft
    std::unique_ptr<GameTimeManager> gameTimeManager;
    Handle<WeatherManager> weatherManager;

    GameTimeManager* GetGameTimeManager() const { return gameTimeManager.get(); }
    WeatherManager* GetWeatherManager() const { return weatherManager.Get(); }
    /// The destination's position relative to the current tile, under the tile holder.
    Vec3 GetDestinationAirportPosition() const { return destinationAirportPosition; }
    /// The destination's local height.
    float GetDestinationAirportYPosition() const { return destinationAirportYPosition; }
    /// The corner of the current tile in the tile holder's frame, which counts from the origin
    /// tile: (tile step x (current i - origin i), 0, tile step x (current j - origin j)).
    Vec3 GetCurrentTileLocalOrigin() const { return currentTileLocalOrigin; }

    Vec3 destinationAirportPosition{0};
    float destinationAirportYPosition = 0;
    Vec3 currentTileLocalOrigin{0};
};

} // namespace vt
