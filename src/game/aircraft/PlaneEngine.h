#pragma once
// The flight body of the player's aircraft: a component on the engine object
// ("Airplanes/Engines/<name>-Engine"), beside its rigid body and wheel colliders. The controller
// calls InitalizePlane once, then Move once per physics step with the control record. It turns
// throttle, stick, rudder, brake and switches into RPM, forces and torques, runs the wheels, the
// ground ray and the landing rating, and offers the speeds and states that the instruments read.
//
// Frames: world y up; the aircraft's local x right, y up, z forward. Speeds inside the model are
// scene units per second; shown speeds are km/h of the full-size aircraft, one scene unit being
// 10 m across and 3 m in height. Signs: positive pitch raises the nose, positive roll lowers the
// right wing, positive yaw (and a failed right engine) turns the nose right.
#include <string>
#include <vector>

#include "engine/io/Enum.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Component.h"
#include "game/aircraft/AxleInfo.h"
#include "game/aircraft/PlaneProperties.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/cameras/CameraProperties.h"
#include "game/controls/InputProperties.h"
#include "game/core/SavedRecords.h"

namespace vt {

class PlaneModel;

class PlaneEngine : public Component {
public:
    // ---- Model constants ----
    static constexpr float engineDamage = 0.1f;        // failed-engine yaw per unit of pitch torque
    static constexpr float heightScale = 3;            // metres per scene unit, vertical
    static constexpr float planeScaleToRealPlane = 10; // metres per scene unit, horizontal
    static constexpr float kmhPerMetrePerSecond = 3.6f;
    static constexpr float minRPM = 1000; // idle
    static constexpr float maxRPM = 6000; // range above idle
    static constexpr float engineDecreaseSpeed = 100;
    static constexpr float minSteerAngle = 10;
    static constexpr float horizontalDragCoef = 1.7f;
    static constexpr float planeScaleToGround = 30;     // scale of the vertical drag
    static constexpr float verticalDragCoef = 0.1f;     // x planeScaleToGround while stalled
    static constexpr float verticalDownDragCoef = 1.7f; // x planeScaleToGround while flying
    static constexpr float airBrakesEffect = 1;
    static constexpr float xLimitationAngle = 40; // pitch attitude per unit of input, degrees
    static constexpr float zLimitationAngle = 35; // bank per unit of input, degrees
    static constexpr float landDrivingFriction = 0.1f;
    static constexpr float maxSteerSpeed = 100; // km/h
    static constexpr float maxLiftPower = 4500;
    static constexpr float powerIncreaseWhileSteering = 5;
    static constexpr float engineStartSpeed = 20;
    static constexpr float minAltitudeForScale = 200;  // shown metres
    static constexpr float maxAltitudeForScale = 1000; // shown metres
    static constexpr float liniarWindForce = 2.5f;
    /// Throttle below which the lever counts as closed.
    static constexpr float kThrottleDeadZone = 0.11f;
    /// Throttle bands of the driving phases.
    static constexpr float kTaxiThrottle = 0.45f;
    /// The steering boost is whole up to the first ground speed and gone at the second.
    static constexpr double kSteerBoostFullKmh = 20, kSteerBoostGoneKmh = 38;
    static constexpr float kLandingThrottle = 0.6f;
    /// Scene units per second to km/h: 10 m a unit, 3.6 km/h per m/s.
    static constexpr float kUnitsToKmh = planeScaleToRealPlane * kmhPerMetrePerSecond;
    /// Contact forces of a touchdown below which it earns 5 stars, and then 4.
    static constexpr double kGentleTouchdown = 2000;
    static constexpr double kFirmTouchdown = 5000;
    static constexpr double kLandingBonusDelay = 2;       // seconds of engine time
    static constexpr double kRestrictedWarningPeriod = 1; // seconds inside restricted air space

    // ---- Set with the content ----
    PlaneProperties planeProperties;
    /// The aircraft's camera settings, handed to the camera rigs.
    CameraProperties cameraProperties;
    std::vector<AxleInfo> wheels;
    /// Its local position becomes the body's centre of mass.
    Handle<Object> centerOfMass;

    // ---- Set-up and the physics step ----
    void InitalizePlane(PlaneModel* planeVisuals, const UpgradeVisual& upgradeVisual, float rpm,
                        bool landingGear, float topSpeed, int engineDamage);
    void Move(const InputProperties& input);

    // ---- Switches and states ----
    void OpenLandingGear() { landingGearOn = true; }
    void ActivateSeatBelt() { seatBeltOn = true; }
    void ActivateLights() { lightsOn = true; }
    void DeactivateLights() { lightsOn = false; }
    const CameraProperties& GetCameraProperties() const { return cameraProperties; }
    bool GetEngineStatus() const { return engineOn; }
    bool GetLandingGearStatus() const { return landingGearOn; }
    bool GetLightStatus() const { return lightsOn; }
    bool GetSeatBeltStatus() const { return seatBeltOn; }
    float GetAccPercent() const { return accelerationInput; }
    void SetAccPercent(float acc) { accelerationInput = acc; }
    float GetRPM() const { return RPM; }
    DrivingPhase GetDrivingPhase() const { return drivingPhase; }
    bool CanFly() const { return canFly; }
    bool CurrentlyLanding() const { return currentlyLanding; }
    float GetStallSpeed() const { return stallSpeed; }
    bool OneWheelGrounded() const { return oneWheelGrounded; }
    bool AllWheelsGrounded() const { return allWheelsGrounded; }
    /// Pitch and bank in degrees (nose up negative, right wing down positive); heading in degrees.
    float GetRotationX() const { return rotX * float(Mathf::Rad2Deg); }
    float GetRotationZ() const { return rotZ * float(Mathf::Rad2Deg); }
    float GetRotationY() const { return rotY; }
    Vec3 GetVelocity() const;
    float GetSeaLevelAltitude() const;
    float GetEnginePower() const { return enginePower; }

    // ---- Values shown to the player, truncated ----
    int GetForwardSpeed() const;    // km/h
    int GetHorizontalSpeed() const; // km/h over the ground
    int GetAltitide() const;        // metres above what lies below
    int GetRealVerticalSpeed() const;
    /// Factor of the world's scroll with height: 1 low down, up to 15 high up.
    float GetVerticalScalefactor() const;

    // ---- Controller calls ----
    void MaxAltitudeReached(bool reached) { maxAltitudeReached = reached; }
    void DamagePlane(int side) { damageSide = side; }
    /// Wind strength and its angle in degrees from the aircraft's current heading, clockwise.
    void SetWindSpeed(int windSpeed, float windAngle);
    /// km/h to scene units per second.
    static Vec3 ConvertToRigidbodyVelocity(const Vec3& v) { return v / double(kUnitsToKmh); }
    void SetVelocity(const Vec3& v);
    void PausePlane();
    void ResumePlane();
    void StopPlane();
    void RemoveInertia();
    void StopPlaneAutolanding();
    /// To x = 0, z = 0 at the current height (the floating origin).
    void ResetPosition();

    // ---- The ground below ----
    float GetRaycastAltitudeDistance() const { return raycastAltitudeDistance; }
    float GetRaycastAltitudeDistanceInPause();
    const std::string& GetAirport() const { return airport; }
    /// The aircraft came over an airport from other ground: its next touchdown is rated.
    bool currentlyLanding = false;

    // ---- Hooks ----
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerStay(Collider& other) override;

    /// The airport named by an airport collider's holder: its name's part after the first "_" and
    /// up to the next one ("" without "_").
    static std::string AirportFromHolderName(const std::string& holderName);

private:
    int GetVerticalSpeed() const;
    Rigidbody* Body();
    void ApplyInput(const InputProperties& input, double dt);
    void UpdateAttitude();
    void AerodynamicEffect(double dt);
    void LinearForces();
    Vec3 StabilizationForce() const;
    void ApplyTorque();
    // On the ground.
    void CheckIfGrounded();
    void LandDrive();
    void CheckAltitude();
    Routine AddLandingBonus();

    InputProperties inputForVisuals;
    Handle<PlaneModel> planeVisuals;
    DrivingPhase drivingPhase = DrivingPhase::AirportDriving;
    Handle<Rigidbody> rb;
    Vec3 pauseVelocity{0};
    Vec3 maxStabilizationForce{0};
    float enginePower = 0, wheelPower = 0;
    float accelerationInput = 0;
    float pitchInput = 0, rollInput = 0, yawInput = 0;
    float oldPitchInput = 0, oldRollInput = 0;
    float speedReductionFactor = 1, forceReductionFactor = 1;
    float rotX = 0, rotZ = 0, rotY = 0;
    float forwardSpeed = 0;
    float bankedTurnAmount = 0;
    // Copies of planeProperties.
    float bankedTurnEffect = 0, maxWheelPower = 0, brakePower = 0, maxEnginePower = 0, liftCoef = 0;
    float rotationXPower = 0, rotationYPower = 0, rotationZPower = 0, accelerationSpeed = 15;
    float stallSpeed = 0, cruiseSpeed = 1, landingGearDrag = 0, maxSteerAngle = 0;
    float RPM = 0, targetRPM = 0, rpmChangeSpeed = 100, power = 0;
    float currentMaxSteerAngle = 0, steerPercentage = 0;
    float maxAltitudeScale = 30;
    int groundAltitude = 0;
    bool landDrive = false;
    bool engineOn = false, lightsOn = false, seatBeltOn = false, brakeInput = false, landingGearOn = false;
    bool oneWheelGrounded = false, allWheelsGrounded = false;
    bool canFly = true;
    bool maxAltitudeReached = false;
    float topSpeed = 0;
    bool brakeSoundPlay = false;
    int windSpeed = 0;
    Vec3 windDirection{0};
    int damageSide = 0;
    // On the ground.
    std::string currentTag;
    bool qualitySet = false;
    int stars = 0;
    bool oldLandingStatus = false;
    std::vector<bool> wheelsOnGround;
    float raycastAltitudeDistance = 1000;
    std::string airport;
    float warningTime = 0;
};

} // namespace vt
