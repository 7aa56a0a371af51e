#pragma once
// The control record: what the pilot asks of the aircraft. The active input scheme owns it and
// refreshes it once a frame; the flight controller reads it and the flight model copies it each
// physics step. Pitch, roll and yaw run -1..1 (positive pitch raises the nose, positive roll
// lowers the right wing, positive yaw turns the nose right); the throttle runs 0..1.
namespace vt {

struct InputProperties {
    float accelerationPercent = 0;
    bool landingGear = false; // true: the gear is down
    bool engineOn = false;
    bool lightsOn = false;
    bool seatBeltOn = false;
    float rotationX = 0; // pitch
    float rotationY = 0; // yaw
    float rotationZ = 0; // roll
    bool brake = false;
};

} // namespace vt
