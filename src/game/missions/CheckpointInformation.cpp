#include "game/missions/CheckpointInformation.h"

#include "game/world/MapGrid.h"

namespace vt {

int AirportSettings::CalculateTileDifference(int origin, int destination, int mapLength)
{
    // On a map 15 tiles long, going from 14 to 1 is 2 forward and 13 backward, giving 2; from 1 to
    // 14 gives -2.
    int forward = MapGrid::Wrap(destination - origin, mapLength);
    int backward = MapGrid::Wrap(origin - destination, mapLength);
    return backward < forward ? -backward : forward;
}

Vec3 AirportSettings::GetDistance(int i, int j) const
{
    int d = CalculateTileDifference(i, tileIIndex, MapGrid::iMapLength);
    return {MapGrid::iMapStep * d + airportLocalPosition.x, 0,
            MapGrid::jMapStep * (tileJIndex - j) + airportLocalPosition.z};
}

const AirportSettings* AirportProperties::Find(const std::string& airportName) const
{
    for (auto& a : airportList)
        if (a.airportName == airportName)
            return &a;
    return nullptr;
}

} // namespace vt
