/*
 * Turns an airport name into a parked checkpoint by building `set` lines and running them through
 * the same driver. The fixed start offset is rotated into the airport's heading and added to its
 * local position.
 */
#include "driver/HomeCommand.h"

#include <cmath>

#include <fmt/format.h>

#include "content/world/AirportList.h"
#include "driver/DriverCommands.h"
#include "engine/math/Math.h"

namespace vt::drive {

namespace {

// The start position in the airport's frame (x along the runway), and its yaw there: on the
// apron, facing the mission point.
constexpr double kStartX = -104, kStartZ = 28, kStartYaw = 270;
// The checkpoint's height for an aircraft parked at an airport.
constexpr double kParked = -1000;

} // namespace

void RegisterHomeCommand()
{
    Driver::Register(
        "home", [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
            if (w.size() != 2) {
                f = "usage: home AIRPORT";
                return false;
            }
            const AirportSettings* a = AirportList::Get().Find(w[1]);
            if (!a) {
                f = "no airport named " + w[1];
                return false;
            }
            // With a rotation of 90, x becomes the airport's x + 28 and z its z + 104; with 0 they
            // are x - 104 and z + 28.
            const double r = a->airportRotation * Mathf::Deg2Rad;
            const double x = a->airportLocalPosition.x + kStartX * std::cos(r) + kStartZ * std::sin(r);
            const double z = a->airportLocalPosition.z - kStartX * std::sin(r) + kStartZ * std::cos(r);
            // Brings the sum back under a full turn: 120 + 270 = 390 becomes 30.
            const double yaw = std::fmod(a->airportRotation + kStartYaw, 360.0);
            const std::string lines[] = {
                "set currentAirport " + a->airportName,
                fmt::format("set checkpointInformation.tileIIndex {}", a->tileIIndex),
                fmt::format("set checkpointInformation.tileJIndex {}", a->tileJIndex),
                "set checkpointInformation.currentAirport " + a->airportName,
                fmt::format(
                    R"(set checkpointInformation.planeTransform.position {{"x":{:.1f},"y":{},"z":{:.1f}}})",
                    x, kParked, z),
                fmt::format(R"(set checkpointInformation.planeTransform.rotation {{"x":0,"y":{:.1f},"z":0}})",
                            yaw),
            };
            // Order matters on failure: the first line refused stops the command with Run's
            // message in f, and the fields set before it keep their new values.
            for (const std::string& line : lines)
                if (!d.Run(line, f))
                    return false;
            return true;
        });
}

} // namespace vt::drive
