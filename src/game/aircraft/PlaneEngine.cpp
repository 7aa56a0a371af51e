/*
 * Flies the player's aircraft by turning one control record per physics step into engine speed,
 * forces and torques on a rigid body. InitalizePlane copies the tuning values and must come before
 * Move. Move then runs a fixed chain: input becomes RPM, power and scaled stick values, the
 * attitude and forward speed are measured, and the aerodynamic steps push and turn the body from
 * those shared fields. The readings convert the same state to shown units, and the controller
 * calls at the end pause, stop or recentre the body.
 */
#include "game/aircraft/PlaneEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneModel.h"
#include "game/core/GameManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"

namespace vt {

namespace {

/// A wheel's idle torque, so the wheel collider counts it as driven and rolls it freely.
constexpr double kIdleWheelTorque = 0.001;
/// Ground speed above which the held brake roars, km/h.
constexpr int kAirBrakeSoundSpeed = 30;
/// Throttle after which the torque limit is the whole RPM range (one unit of throttle).
constexpr float kRPMPerThrottle = PlaneEngine::maxRPM;
/// Divides the RPM into the engine's power: 1 at the top of the range.
constexpr float kPowerRPM = PlaneEngine::minRPM + PlaneEngine::maxRPM;
/// Vertical drag while flying and while stalled.
constexpr float kFlyingVerticalDrag = PlaneEngine::verticalDownDragCoef * PlaneEngine::planeScaleToGround;
// This gives 3 against 51 in flight, so a stalled aircraft sinks with far less resistance.
constexpr float kStalledVerticalDrag = PlaneEngine::verticalDragCoef * PlaneEngine::planeScaleToGround;
/// Near the ground a climb may not push upward harder than this.
constexpr double kGroundClimbForceLimit = 1800;
// Equals 300 shown metres at 3 metres per unit.
constexpr int kGroundClimbHeight = 100; // scene units
/// Climbing steeper than this many degrees lowers the carried weight.
constexpr double kSteepClimbDegrees = -15;
constexpr double kSteepClimbDivisor = -50;
/// The vertical speed (km/h of the vertical scale) from which the aircraft counts as climbing.
constexpr int kClimbingVerticalSpeed = 10;
/// Below this height the stick's authority is not reduced with speed, scene units.
constexpr int kFullAuthorityHeight = 5;
constexpr float kMinSpeedReduction = 0.1f;

float MoveTowards(float current, float target, float maxDelta)
{
    return float(Mathf::MoveTowards(current, target, maxDelta));
}

float SignOf(float v)
{
    // Zero counts as positive.
    return v >= 0 ? 1.f : -1.f;
}

} // namespace

Rigidbody* PlaneEngine::Body()
{
    // Found on first use and then kept. The step methods use rb directly, which is valid because
    // Move calls Body() and leaves when there is none.
    if (!rb)
        rb = GetComponent<Rigidbody>();
    return rb.Get();
}

// ---- set-up ----

void PlaneEngine::InitalizePlane(PlaneModel* visuals, const UpgradeVisual& upgradeVisual, float rpm,
                                 bool landingGear, float catalogueTopSpeed, int engineDamageSide)
{
    planeVisuals = visuals;
    damageSide = engineDamageSide;
    if (visuals)
        visuals->Initialize(upgradeVisual, minRPM, maxRPM, landingGear);
    Rigidbody* body = Body();
    if (Object* marker = centerOfMass.Get())
        body->SetCenterOfMass(marker->transform.localPosition());
    // Every wheel starts out marked as touching the ground, one entry per element of wheels.
    wheelsOnGround.assign(wheels.size(), true);
    for (auto& w : wheels) {
        if (WheelCollider* c = w.collider.Get()) {
            c->motorTorque = kIdleWheelTorque;
            c->brakeTorque = 0;
        }
        if (visuals)
            visuals->SetColliders(w);
    }
    const PlaneProperties& p = planeProperties;
    bankedTurnEffect = p.bankedTurnEffect;
    maxWheelPower = p.maxWheelPower;
    brakePower = p.maxBrakePower;
    maxEnginePower = p.maxEnginePower;
    liftCoef = p.liftCoef;
    rotationXPower = p.rotationXPower;
    rotationYPower = p.rotationYPower;
    rotationZPower = p.rotationZPower;
    accelerationSpeed = p.accelerationSpeed;
    stallSpeed = p.stallSpeed;
    cruiseSpeed = p.cruiseSpeed;
    landingGearDrag = p.landingGearDrag;
    maxSteerAngle = p.maxSteerAngle;
    rotY = float(Q::ToEuler(body->rotation()).y);
    RPM = rpm;
    maxAltitudeScale = 30;
    // The aircraft's weight as a vector; StabilizationForce returns shares of its opposite. A
    // later change of mass would need this computed again.
    maxStabilizationForce = PhysicsWorld::Of(world()).gravity() * body->mass();
    // The reserve keeps some stick authority at catalogue speed: for 1000 km/h this is 1200, which
    // leaves a factor of 1 - 1000/1200, about 0.17.
    topSpeed = 1.2f * catalogueTopSpeed;
}

// ---- the physics step ----

void PlaneEngine::Move(const InputProperties& input)
{
    Rigidbody* body = Body();
    if (!body)
        return;
    // Falls back to the fixed step when the world reports no elapsed time, so the rates below
    // still advance.
    const double dt = world().time.deltaTime > 0 ? world().time.deltaTime : Time::fixedDeltaTime;
    // Copied before ApplyTorque, which replaces the stick values of a released stick so that the
    // model shows the levelling.
    inputForVisuals = input;
    // Works with the forwardSpeed left by the previous step, since the new one is measured only
    // after the attitude.
    ApplyInput(input, dt);
    CheckIfGrounded();
    UpdateAttitude();
    // The velocity along the aircraft's own z axis. Moving backwards reads as 0, so it gives
    // neither lift nor torque.
    forwardSpeed = float(std::max(0.0, (glm::inverse(body->rotation()) * body->velocity()).z));
    AerodynamicEffect(dt);
    LinearForces();
    // The body's built-in drag serves taxiing only; in flight LinearForces computes the drag
    // itself.
    body->SetDrag(landDrive ? landDrivingFriction : 0);
    ApplyTorque();
    LandDrive();
    CheckAltitude();
    if (PlaneModel* visuals = planeVisuals.Get())
        visuals->UpdateVisuals(inputForVisuals, RPM, landingGearOn, landDrive,
                               float(int(groundAltitude * heightScale)), int(forwardSpeed * kUnitsToKmh),
                               damageSide);
}

void PlaneEngine::ApplyInput(const InputProperties& input, double dt)
{
    engineOn = input.engineOn;
    lightsOn = input.lightsOn;
    seatBeltOn = input.seatBeltOn;
    brakeInput = input.brake;
    float t = input.accelerationPercent;
    if (t < kThrottleDeadZone)
        t = 0;
    accelerationInput = t;

    // Half throttle asks for 1000 + 6000 * 0.5 = 4000 RPM and full throttle for 7000; a closed
    // lever idles at 1000, and a switched-off engine runs down to 0.
    if (!engineOn)
        targetRPM = 0;
    else
        targetRPM = t > 0 ? minRPM + kRPMPerThrottle * t : minRPM;

    // rpmChangeSpeed is the time in seconds that a change of 6000 RPM takes, so a larger value is
    // slower. The brake's value triples between 0 and 6000 RPM, and off the ground it is a fifth,
    // which makes the change five times faster.
    auto brakeChangeSpeed = [this] {
        float s = brakePower * (1 + 2 * RPM / maxRPM);
        return oneWheelGrounded ? s : s / 5;
    };
    if (RPM > targetRPM) {
        rpmChangeSpeed = brakeInput ? brakeChangeSpeed() : engineDecreaseSpeed;
    } else if (brakeInput) {
        rpmChangeSpeed = brakeChangeSpeed();
        // The throttle asks for at least the present RPM here, so without this the engine would
        // spin up against the held brake. The target just below makes it lose up to 1 RPM a step.
        targetRPM = RPM - 1;
    } else {
        rpmChangeSpeed = accelerationSpeed;
    }
    // Overrides the choices above: at 20 seconds per 6000 RPM, the engine needs about 3.3 seconds
    // from 0 to idle, and as long from idle to 0 after switching off.
    if (RPM < minRPM)
        rpmChangeSpeed = engineStartSpeed;

    if (brakeInput && GetHorizontalSpeed() > kAirBrakeSoundSpeed) {
        // The flag makes the sound start once per braking; it stops when the brake is released or
        // the ground speed falls to 30 km/h.
        if (!brakeSoundPlay) {
            brakeSoundPlay = true;
            if (auto* effects = SoundsEffects::InstanceOrNull())
                effects->PlaySound(SoundEffectType::AirBrake, 1);
        }
    } else if (brakeSoundPlay) {
        brakeSoundPlay = false;
        if (auto* effects = SoundsEffects::InstanceOrNull())
            effects->StopSound(SoundEffectType::AirBrake);
    }

    RPM = MoveTowards(RPM, targetRPM, float(maxRPM / rpmChangeSpeed * dt));
    // Idle gives no power at all; 4000 RPM gives 4000 / 7000, about 0.57.
    power = RPM > minRPM ? RPM / kPowerRPM : 0;

    drivingPhase = t < kTaxiThrottle      ? DrivingPhase::AirportDriving
                   : t < kLandingThrottle ? DrivingPhase::Landing
                                          : DrivingPhase::Flying;

    wheelPower = power > 0 ? power * maxWheelPower : 0;
    // With a wheel down and the throttle under 0.45 the aircraft taxis: the thrust fades out
    // gradually instead of dropping, and landDrive switches the body drag and the full steering
    // angle on.
    if (t < kTaxiThrottle && oneWheelGrounded) {
        enginePower = MoveTowards(enginePower, 0, float(maxEnginePower / rpmChangeSpeed * dt));
        landDrive = true;
    } else {
        enginePower = power > 0 ? power * maxEnginePower : 0;
        landDrive = false;
    }

    // The stick loses authority with speed. With topSpeed 1200, a speed of 600 gives 0.5 and 900
    // gives 0.25.
    float s = 1 - float(int(forwardSpeed * kUnitsToKmh)) / topSpeed;
    if (groundAltitude < kFullAuthorityHeight || s > 1)
        s = 1;
    else
        s = std::max(s, kMinSpeedReduction);
    speedReductionFactor = s;
    // Forces weaken only beyond half of topSpeed: the factor is still 1 at 0.5 and is 0.5 at 0.25.
    forceReductionFactor = std::min(2 * s, 1.f);

    pitchInput = s * input.rotationX;
    // At the ceiling the nose can still be lowered, but not raised by the stick.
    if (maxAltitudeReached && pitchInput > 0)
        pitchInput = 0;
    rollInput = input.rotationZ;
    yawInput = input.rotationY;
    landingGearOn = input.landingGear;

    // Runs from 100 at rest to 0 at 100 km/h. For a maximum angle of 50, a speed of 40 gives 50 *
    // 60 / 100 + 10 = 40 degrees, and from 100 km/h on only the 10 remain.
    steerPercentage = std::max(maxSteerSpeed - float(GetHorizontalSpeed()), 0.f);
    // A wheel behind the centre of mass (a tail wheel) steers with a negative angle; the angle
    // added at speed keeps that sense.
    currentMaxSteerAngle =
        landDrive ? maxSteerAngle
                  : maxSteerAngle * steerPercentage / 100 + std::copysign(minSteerAngle, maxSteerAngle);
}

void PlaneEngine::UpdateAttitude()
{
    Quat rotation = rb->rotation();
    Quat toLocal = glm::inverse(rotation);
    Vec3 h = rotation * V3::Forward;
    h.y = 0;
    // Pointing straight up or down leaves no horizontal heading, so pitch and bank keep their last
    // values.
    if (glm::length(h) > 0) {
        h = glm::normalize(h);
        Vec3 localH = toLocal * h;
        // Measures where the level heading lies as seen from the aircraft. With the nose up 10
        // degrees it lies below the nose, so the angle is about -0.17; rotX and rotZ are radians,
        // whereas rotY is in degrees.
        rotX = float(std::atan2(localH.y, localH.z));
        Vec3 localR = toLocal * glm::cross(V3::Up, h);
        rotZ = float(std::atan2(localR.y, localR.x));
    }
    rotY = float(Q::ToEuler(rotation).y);
    // The sideways pull of the bank, 0.5 at 30 degrees; ApplyTorque turns it into yaw.
    bankedTurnAmount = std::sin(rotZ);
}

void PlaneEngine::AerodynamicEffect(double dt)
{
    // At rest or with a wheel on the ground nothing is changed, and canFly keeps its last value.
    Vec3 v = rb->velocity();
    if (glm::length(v) <= 0 || oneWheelGrounded)
        return;
    // The flight path turns toward the heading by the fraction dt of the angle each step.
    Vec3 horizontalVelocity(v.x, 0, v.z);
    Vec3 forward = rb->rotation() * V3::Forward;
    Vec3 horizontalForward(forward.x, 0, forward.z);
    double a = V3::SignedAngle(horizontalVelocity, horizontalForward, V3::Up);
    rb->SetVelocity(V3::Lerp(v, Q::AngleAxis(a, V3::Up) * v, dt));

    // Either speed above the stall speed is enough, so a steep climb or dive with little ground
    // speed does not count as a stall while the forward speed is high.
    if (stallSpeed < float(int(forwardSpeed * kUnitsToKmh)) || stallSpeed < float(GetHorizontalSpeed())) {
        canFly = true;
    } else {
        // Stalled: the nose falls toward the flight path.
        canFly = false;
        Quat rotation = rb->rotation();
        Quat along = Q::LookRotation(rb->velocity(), rotation * V3::Up);
        // The turn grows as ground speed is lost: at a stall speed of 200 and a ground speed of
        // 50, the step covers 0.75 * dt of the angle.
        rb->SetRotation(Q::Slerp(rotation, along, dt * (1 - GetHorizontalSpeed() / stallSpeed)));
    }
}

Vec3 PlaneEngine::StabilizationForce() const
{
    // The share of the weight that is carried grows with the faster of the two speeds: 300 at a
    // cruise speed of 600 carries half, and the full weight is the limit.
    const int m = std::max(GetHorizontalSpeed(), int(forwardSpeed * kUnitsToKmh));
    const Vec3& g = maxStabilizationForce;
    const Vec3 base = (-double(m) / cruiseSpeed) * g;
    if (GetVerticalSpeed() < kClimbingVerticalSpeed) {
        // Unless it climbs, an aircraft below stall speed or with a wheel down gets no support and
        // its weight acts in full.
        if (m < stallSpeed || oneWheelGrounded)
            return V3::Zero;
        return m > cruiseSpeed ? -g : base;
    }
    Vec3 s = base.y > -g.y ? -g : base;
    double p = rotX * Mathf::Rad2Deg;
    if (p <= kSteepClimbDegrees)
        s.y += p / kSteepClimbDivisor * g.y;
    return s;
}

void PlaneEngine::LinearForces()
{
    Vec3 v = rb->velocity();
    Quat rotation = rb->rotation();
    double thrustForce = 0, lift = 0;
    if (maxAltitudeReached) {
        // At the ceiling the aircraft has neither thrust nor stick lift, so only the stabilization
        // still holds it up.
        enginePower = 0;
    } else {
        thrustForce = enginePower;
        // Lift here answers the stick alone and may be negative; with the stick centred it is 0
        // and StabilizationForce carries the aircraft. The square of the speed makes the limit of
        // 4500 necessary.
        lift = std::clamp(double(forwardSpeed) * forwardSpeed * liftCoef * pitchInput, -double(maxLiftPower),
                          double(maxLiftPower));
    }
    Vec3 thrust = thrustForce * (rotation * V3::Forward);
    // Stands at right angles to the flight path and the wings, so in level flight a positive lift
    // points up.
    Vec3 liftForce = lift * V3::Normalize(glm::cross(v, rotation * V3::Right)) * double(forceReductionFactor);

    Vec3 against = -V3::Normalize(v);
    Vec3 drag = double(horizontalDragCoef) * GetHorizontalSpeed() * against;
    if (brakeInput)
        drag *= airBrakesEffect;
    if (landingGearOn)
        drag += double(landingGearDrag) * GetHorizontalSpeed() * against;

    // Opposes climbing and sinking alike: a negative vertical speed turns the downward vector into
    // an upward force.
    Vec3 verticalDrag = Vec3(0, -1, 0) * double(GetVerticalSpeed()) *
                        double(canFly ? kFlyingVerticalDrag : kStalledVerticalDrag);
    if (brakeInput)
        verticalDrag *= airBrakesEffect;

    Vec3 wind = double(windSpeed) * liniarWindForce * windDirection;
    // The wind's vertical part is dropped, because its direction was taken from a nose that may
    // have been pitched. A wheel on the ground shields the aircraft from wind.
    Vec3 windForce = oneWheelGrounded ? V3::Zero : Vec3(wind.x, 0, wind.z);

    // The horizontal drag counts twice.
    Vec3 f = thrust + liftForce + StabilizationForce() + drag + drag + verticalDrag;
    if (f.y > kGroundClimbForceLimit && groundAltitude < kGroundClimbHeight && GetVerticalSpeed() >= 1)
        f.y = kGroundClimbForceLimit;
    rb->AddForce(f);
    rb->AddForce(windForce);
}

void PlaneEngine::ApplyTorque()
{
    // Leaving here also keeps oldPitchInput and oldRollInput at their last airborne values.
    if (oneWheelGrounded)
        return;
    Quat rotation = rb->rotation();
    const Vec3 right = rotation * V3::Right, up = rotation * V3::Up, forward = rotation * V3::Forward;
    const float p = rotX * float(Mathf::Rad2Deg);
    const float b = rotZ * float(Mathf::Rad2Deg);
    Vec3 torque{0};

    // Pitch: the attitude follows the input up to 40 degrees a unit; a released stick levels back.
    if ((pitchInput > 0 && p > -xLimitationAngle * pitchInput) ||
        (pitchInput < 0 && p < -xLimitationAngle * pitchInput)) {
        // A negative turn about the right axis raises the nose. An input of 0.5 pushes until the
        // nose is 20 degrees up, after which this branch stops.
        torque += -double(pitchInput * rotationXPower) * right;
    } else if ((pitchInput > 0 && oldPitchInput - pitchInput > 0) ||
               (pitchInput < 0 && oldPitchInput - pitchInput < 0)) {
        // Reached when the stick is being eased back while the attitude is at or past its limit.
        // The torque works against the present pitch and fades within the last degree, which
        // avoids a jump at level.
        float q = std::abs(p) > 1 ? SignOf(p) : p;
        torque += -double(q * rotationXPower) * right;
    }
    torque += double(yawInput * rotationYPower) * up;
    // A damage side of 1 or -1 adds a constant yaw of a tenth of the pitch power; 0 adds nothing.
    torque += double(rotationXPower * (damageSide * engineDamage)) * up;
    // Roll: the bank follows the input up to 35 degrees a unit.
    if ((rollInput > 0 && b < zLimitationAngle * rollInput) ||
        (rollInput < 0 && b > zLimitationAngle * rollInput) ||
        (rollInput > 0 && oldRollInput - rollInput > 0) || (rollInput < 0 && oldRollInput - rollInput < 0))
        torque += -double(rollInput * rotationZPower) * forward;
    if (rollInput == 0) {
        // Levels the wings in proportion to the bank: 17.5 degrees uses half the roll power, and
        // 35 or more uses all of it.
        float o = b / zLimitationAngle;
        inputForVisuals.rotationZ = o;
        torque += double(std::abs(o) > 1 ? SignOf(o) * rotationZPower : o * rotationZPower) * forward;
    }
    // The nose levels itself only with the gear up and without a stall. Within 0.1 degree nothing
    // is applied, and beyond 1 degree the torque no longer grows.
    if (pitchInput == 0 && !landingGearOn && canFly) {
        float q = std::abs(p) < 0.1f ? 0 : p;
        inputForVisuals.rotationX = q / xLimitationAngle;
        float r = std::abs(q) > 1 ? SignOf(q) : q;
        torque += -double(r * rotationXPower * forceReductionFactor) * right;
    }
    torque += (double(bankedTurnAmount * bankedTurnEffect) * up) * double(speedReductionFactor);
    // Everything gathered above scales with forward speed, so the controls do nothing without
    // airflow from ahead.
    rb->AddTorque(torque * double(forwardSpeed));
    // Kept for the next step, where a smaller input of the same sign means that the stick is being
    // released.
    oldRollInput = rollInput;
    oldPitchInput = pitchInput;
}

// ---- readings ----

Vec3 PlaneEngine::GetVelocity() const
{
    // A const method cannot fill the cached handle, so the velocity reads as zero until Body() has
    // run once.
    Rigidbody* body = rb.Get();
    return body ? body->velocity() : V3::Zero;
}

float PlaneEngine::GetSeaLevelAltitude() const
{
    // World height in scene units, without the factor 3 that the shown altitude has.
    return float(transform().position().y);
}

int PlaneEngine::GetForwardSpeed() const
{
    return int(forwardSpeed * kUnitsToKmh);
}

int PlaneEngine::GetHorizontalSpeed() const
{
    Vec3 v = GetVelocity();
    // Moving 5 units a second over the ground shows as 180 km/h.
    return int(glm::length(Vec3(v.x * planeScaleToRealPlane, 0, v.z * planeScaleToRealPlane)) *
               kmhPerMetrePerSecond);
}

int PlaneEngine::GetAltitide() const
{
    return int(groundAltitude * heightScale);
}

int PlaneEngine::GetRealVerticalSpeed() const
{
    // Ten times the scale of GetVerticalSpeed: 1 unit a second upward gives 108 here and 10 there.
    // The force rules are tuned to the smaller one.
    return int(GetVelocity().y * heightScale * kmhPerMetrePerSecond * planeScaleToRealPlane);
}

int PlaneEngine::GetVerticalSpeed() const
{
    return int(GetVelocity().y * heightScale * kmhPerMetrePerSecond);
}

float PlaneEngine::GetVerticalScalefactor() const
{
    int a = int(groundAltitude * heightScale);
    if (a < minAltitudeForScale)
        return 1;
    // Grows with height inside the band: 600 metres gives 0.6 * 30 * 0.5 = 9.
    if (a <= maxAltitudeForScale)
        return std::max(1.f, a / maxAltitudeForScale * maxAltitudeScale * 0.5f);
    return maxAltitudeScale * 0.5f;
}

// ---- controller calls ----

void PlaneEngine::SetWindSpeed(int speed, float windAngle)
{
    windSpeed = speed;
    // Fixed in the world at the moment of the call; later turns of the aircraft do not carry the
    // wind along.
    windDirection = Q::AngleAxis(windAngle, V3::Up) * transform().forward();
}

void PlaneEngine::SetVelocity(const Vec3& v)
{
    // Also stored for ResumePlane, so a velocity set during a pause is the one the flight resumes
    // with.
    pauseVelocity = v;
    if (Rigidbody* body = Body())
        body->SetVelocity(v);
}

void PlaneEngine::PausePlane()
{
    Rigidbody* body = Body();
    // Saved before the body turns kinematic, because ResumePlane restores the flight from this
    // value.
    pauseVelocity = body->velocity();
    body->SetIsKinematic(true);
}

void PlaneEngine::ResumePlane()
{
    Rigidbody* body = Body();
    body->SetVelocity(pauseVelocity);
    body->SetIsKinematic(false);
}

void PlaneEngine::StopPlane()
{
    Body()->SetVelocity(V3::Zero);
    enginePower = 0;
    RPM = targetRPM = minRPM;
    // The level or race is paused and its engine turned off through whichever manager runs the
    // current mode.
    if (GameManager::multiplayer) {
        if (auto* race = MultiplayerLevelManager::Instance()) {
            race->GamePause();
            race->TurnOffTheEngine();
        }
    } else if (auto* level = LevelManager::Instance()) {
        level->GamePause();
        level->TurnOffTheEngine();
    }
}

void PlaneEngine::RemoveInertia()
{
    // Cleared as well, or a later ResumePlane would bring the old speed back.
    pauseVelocity = V3::Zero;
    Body()->SetVelocity(V3::Zero);
    RPM = targetRPM = minRPM;
    enginePower = 0;
}

void PlaneEngine::StopPlaneAutolanding()
{
    Rigidbody* body = Body();
    body->SetVelocity(V3::Zero);
    RPM = minRPM;
    if (auto* level = LevelManager::Instance())
        level->TurnOffTheEngine();
    // Hands the body back to the physics simulation, at rest.
    body->SetIsKinematic(false);
}

void PlaneEngine::ResetPosition()
{
    Vec3 p = transform().position();
    Vec3 centred(0, p.y, 0);
    transform().SetPosition(centred);
    // Body and transform get the same position, so that the two do not disagree about where the
    // aircraft is.
    if (Rigidbody* body = Body())
        body->SetPosition(centred);
}

} // namespace vt
