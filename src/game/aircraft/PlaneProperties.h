#pragma once
// The flight values of one aircraft, set with its engine template. Speeds are km/h of the
// full-size aircraft; forces and torques are in the units of a body of mass about 100.
namespace vt {

struct PlaneProperties {
    float cruiseSpeed = 150;      // km/h at which the stabilising force carries the whole weight
    float stallSpeed = 50;        // km/h below which the aircraft stalls
    float maxEnginePower = 0;     // thrust at power 1
    float accelerationSpeed = 15; // divides the RPM range into seconds while spooling up
    float liftCoef = 0;
    float rotationXPower = 0;     // pitch torque per unit of forward speed; also scales the failed-engine yaw
    float rotationYPower = 0;     // yaw torque
    float rotationZPower = 0;     // roll torque
    float bankedTurnEffect = 10;  // yaw torque per unit of bank (the sine of the bank angle)
    float maxWheelPower = 100;    // wheel motor torque at power 1
    float maxBrakePower = 100;    // base of the RPM change speed while braking; smaller brakes harder
    float landingGearDrag = 1.7f; // extra horizontal drag per km/h with the gear down
    float maxSteerAngle = 50;     // nose-wheel steering, degrees

    template <class V> void Fields(V& v)
    {
        v("cruiseSpeed", cruiseSpeed);
        v("stallSpeed", stallSpeed);
        v("maxEnginePower", maxEnginePower);
        v("accelerationSpeed", accelerationSpeed);
        v("liftCoef", liftCoef);
        v("rotationXPower", rotationXPower);
        v("rotationYPower", rotationYPower);
        v("rotationZPower", rotationZPower);
        v("bankedTurnEffect", bankedTurnEffect);
        v("maxWheelPower", maxWheelPower);
        v("maxBrakePower", maxBrakePower);
        v("landingGearDrag", landingGearDrag);
        v("maxSteerAngle", maxSteerAngle);
    }
};

} // namespace vt
