#include "content/aircraft/PlaneEngines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/aircraft/AircraftDesigns.h"
#include "content/aircraft/CameraRigs.h"
#include "engine/io/Enum.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"

namespace vt::content {

namespace {

// ---- The body laid out from the weight ----
constexpr double kLengthPerCubeRootTonne = 1.3; // scene units
constexpr double kMinLength = 1.8;
constexpr double kSpanPerLength = 0.95;
constexpr double kBodyHeightPerLength = 0.1;
constexpr double kMinBodyHeight = 0.18;
constexpr double kBellyPerLength = 0.035;
constexpr double kMinBelly = 0.18; // clear of the ground with the springs fully pressed
constexpr double kMaxBelly = 0.3;  // below the retracted wheels, so a belly landing touches
constexpr double kNoseWheelPerLength = 0.38;
constexpr double kMainWheelPerLength = -0.04;
constexpr double kMainTrackPerLength = 0.1; // each side of the centre line
/// The centre of mass sits forward of the main wheels and low, near the wheels' contact, so the
/// wheels' push neither lifts the nose nor tips the aircraft in a taxiing turn.
constexpr double kCenterOfMassPerLength = 0.05;
constexpr double kCenterOfMassHeight = 0.05;
/// The springs' sag under the weight at rest, so the origin sits at wheel-contact level.
constexpr double kRestSag = 0.03;
constexpr double kWingChordPerLength = 0.15;
/// The fuselage's collider stops short of the nose and the tail, where the real fuselage tapers
/// up: a nose-low touchdown meets the nose wheel first.
constexpr double kBodyColliderPerLength = 0.8;
constexpr double kWingThicknessPerLength = 0.02;

// ---- Feel at the approach: rates of turn at full stick, radians per second ----
constexpr double kRollRate = 0.45;
constexpr double kPitchRate = 0.2;
constexpr double kYawRate = 0.1;
/// Turn rate at full bank; slow aircraft turn a little faster at the approach and fast ones a
/// little slower, since the turn grows with speed and the stick's authority falls near the top.
constexpr double kTurnRate = 0.14;
constexpr double kTurnSpeedRatio = 3; // top speed over landing speed of a typical airliner
constexpr double kMinTurnScale = 0.5, kMaxTurnScale = 1.5;
constexpr double kFullBankDegrees = PlaneEngine::zLimitationAngle;

// ---- The derivation's anchors ----
constexpr double kKmhPerUnit = PlaneEngine::kUnitsToKmh;
constexpr double kFullPowerRPM = PlaneEngine::minRPM + PlaneEngine::maxRPM;
/// Power at half throttle: RPM 1000 + 6000 x 0.5 over 7000.
constexpr double kHalfThrottlePower = (PlaneEngine::minRPM + PlaneEngine::maxRPM * 0.5) / kFullPowerRPM;
/// The horizontal drag per km/h, counted twice by the model: full thrust is 3.4 x top speed.
constexpr double kDragPerKmh = 2 * PlaneEngine::horizontalDragCoef;
/// Lift at full stick and landing speed.
constexpr double kLiftAtLandingSpeed = 1800;
constexpr double kStallPerLanding = 0.6;
/// Taxiing: at this throttle the aircraft rolls at this speed.
constexpr double kTaxiThrottle = 0.3;
constexpr double kTaxiSpeed = 45; // km/h
constexpr int kMotorWheels = 2;
/// Smaller brakes harder: the RPM falls from taxi power to idle within about a second.
constexpr double kBrakePower = 2;

double Square(double v)
{
    return v * v;
}

/// Adds a box collider on a child.
void AddBox(Object& root, const std::string& name, const Vec3& centre, const Vec3& size)
{
    Object* o = root.world().CreateObject(name, &root.transform);
    o->transform.SetLocalPosition(centre);
    o->AddComponent<BoxCollider>()->SetSize(size);
}

WheelCollider* AddWheel(Object& root, const std::string& name, const Vec3& mount)
{
    Object* o = root.world().CreateObject(name, &root.transform);
    o->transform.SetLocalPosition(mount);
    auto* w = o->AddComponent<WheelCollider>();
    w->radius = EngineWheel::radius;
    w->suspensionDistance = EngineWheel::suspensionDistance;
    w->suspensionSpring = {EngineWheel::spring, EngineWheel::damper, 0};
    w->forwardFriction.stiffness = EngineWheel::forwardGrip;
    w->sidewaysFriction.stiffness = EngineWheel::sidewaysGrip;
    return w;
}

void BuildEngine(Object& root, PlaneName name)
{
    const PlaneCharacteristic& row = PlanesCharacteristics::Get(name);
    const EngineLayout layout = SimpleEngineLayout(row);

    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(kPlaneMass);
    body->SetAngularDrag(kPlaneAngularDrag);
    const double h = layout.bodyHeight;
    AddBox(root, "Body", {0, layout.bellyHeight + h / 2, 0}, {h, h, kBodyColliderPerLength * layout.length});
    AddBox(root, "Wing", {0, layout.bellyHeight + h * 0.3, 0},
           {layout.span, kWingThicknessPerLength * layout.length, kWingChordPerLength * layout.length});

    Object* com = root.world().CreateObject("CenterOfMass", &root.transform);
    com->transform.SetLocalPosition(layout.centerOfMass);

    auto* engine = root.AddComponent<PlaneEngine>();
    engine->planeProperties = DerivePlaneProperties(row, layout);
    engine->cameraProperties = PlaneCameraProperties(AircraftDesigns::Get(name));
    engine->centerOfMass = com;
    // The nose wheel steers; the main wheels drive.
    engine->wheels.push_back(
        {AddWheel(root, "FrontWheel", layout.noseWheel), Wheels::FrontWheel, false, true, false});
    engine->wheels.push_back(
        {AddWheel(root, "BackLeft", layout.mainLeft), Wheels::BackLeft, true, false, false});
    engine->wheels.push_back(
        {AddWheel(root, "BackRight", layout.mainRight), Wheels::BackRight, true, false, false});
}

} // namespace

EngineLayout SimpleEngineLayout(const PlaneCharacteristic& row)
{
    EngineLayout l;
    l.length = std::max(kMinLength, kLengthPerCubeRootTonne * std::cbrt(double(row.weight)));
    l.span = kSpanPerLength * l.length;
    l.bodyHeight = std::max(kMinBodyHeight, kBodyHeightPerLength * l.length);
    l.bellyHeight = std::clamp(kBellyPerLength * l.length, kMinBelly, kMaxBelly);
    const double mountY = EngineWheel::radius + EngineWheel::suspensionDistance - kRestSag;
    l.noseWheel = {0, mountY, kNoseWheelPerLength * l.length};
    l.mainLeft = {-kMainTrackPerLength * l.length, mountY, kMainWheelPerLength * l.length};
    l.mainRight = {kMainTrackPerLength * l.length, mountY, kMainWheelPerLength * l.length};
    l.centerOfMass = {0, kCenterOfMassHeight, kCenterOfMassPerLength * l.length};
    return l;
}

Vec3 EngineInertia(const EngineLayout& l)
{
    // The physics takes a compound body's inertia from its bounding box.
    const double x = std::max(l.span, l.bodyHeight), y = l.bodyHeight, z = kBodyColliderPerLength * l.length;
    const double k = kPlaneMass / 12;
    return {k * (y * y + z * z), k * (x * x + z * z), k * (x * x + y * y)};
}

PlaneProperties DerivePlaneProperties(const PlaneCharacteristic& row, const EngineLayout& layout)
{
    const double top = row.topSpeed, landing = row.landingSpeed;
    PlaneProperties p;
    // Full thrust balances the drag at exactly the top speed in level flight.
    p.maxEnginePower = float(kDragPerKmh * top);
    // Half throttle with the gear down balances the drag at the landing speed.
    p.landingGearDrag = float(PlaneEngine::horizontalDragCoef * (kHalfThrottlePower * top / landing - 1));
    p.cruiseSpeed = float(landing);
    p.stallSpeed = float(kStallPerLanding * landing);
    p.liftCoef = float(kLiftAtLandingSpeed / Square(landing / kKmhPerUnit));

    // Torques grow with forward speed and the angular drag holds the rate they give: a torque of
    // P x speed turns the body at P x speed / (inertia x drag) per second. The powers give the
    // wanted rates at the landing speed; faster, the rates grow, and the drag stops the bank
    // within a few degrees of where the stick lets go of it.
    const Vec3 inertia = EngineInertia(layout);
    const double drag = kPlaneAngularDrag / (1 - kPlaneAngularDrag * Time::fixedDeltaTime);
    const double perRate = drag / (landing / kKmhPerUnit);
    p.rotationXPower = float(kPitchRate * inertia.x * perRate);
    p.rotationYPower = float(kYawRate * inertia.y * perRate);
    p.rotationZPower = float(kRollRate * inertia.z * perRate);
    const double turnScale = std::clamp(kTurnSpeedRatio / (top / landing), kMinTurnScale, kMaxTurnScale);
    p.bankedTurnEffect =
        float(kTurnRate * turnScale * inertia.y * perRate / std::sin(kFullBankDegrees * Mathf::Deg2Rad));

    // Taxiing: the main wheels' push meets the drag with the gear down and the rolling friction.
    const double groundDragPerKmh =
        kDragPerKmh + 2 * p.landingGearDrag + kPlaneMass * PlaneEngine::landDrivingFriction / kKmhPerUnit;
    const double taxiPower = (PlaneEngine::minRPM + PlaneEngine::maxRPM * kTaxiThrottle) / kFullPowerRPM;
    p.maxWheelPower = float(kTaxiSpeed * groundDragPerKmh * EngineWheel::radius / (kMotorWheels * taxiPower));
    p.maxBrakePower = float(kBrakePower);
    return p;
}

void RegisterPlaneEngines()
{
    for (PlaneName name : EnumValues<PlaneName>())
        Resources::RegisterTemplate("Airplanes/Engines/" + ToString(name) + "-Engine",
                                    [name](Object& root) { BuildEngine(root, name); });
}

} // namespace vt::content
