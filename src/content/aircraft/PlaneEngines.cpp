#include "content/aircraft/PlaneEngines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/aircraft/AircraftDesigns.h"
#include "content/aircraft/AircraftShapes.h"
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

// ---- The body laid out from the model ----
/// The share of the weight on the steering wheels at rest: enough for the nose wheel to grip in a
/// taxiing turn. A bicycle gear carries about half on its front legs, a tail wheel a little.
constexpr double kNoseWheelLoad = 0.2;
constexpr double kBicycleFrontLoad = 0.5;
constexpr double kTailWheelLoad = 0.12;
/// Each outrigger carries a little, enough to hold the wing level.
constexpr double kOutriggerLoad = 0.02;
/// The centre of mass sits low, near the wheels' contact, so that the wheels' push neither lifts
/// the nose nor tips the aircraft in a taxiing turn.
constexpr double kCenterOfMassHeight = 0.05;
/// The fuselage's boxes, below and above its axis: the rounded belly and the tapering nose and
/// tail stay outside them, so that a nose-low touchdown meets the nose wheel first and a firm one
/// does not scrape the belly.
constexpr double kBodyBoxLength = 0.8; // of the fuselage's length
constexpr double kBodyBoxBottom = 0.2; // of its height, above the belly
constexpr double kBodyBoxWidth = 0.85; // of its width
/// The pitch that the boxes stay clear in: a stalled aircraft drops its nose this far before it
/// meets the ground; a tail strike begins this far above the stance.
constexpr double kNoseDownLimit = 35; // degrees
constexpr double kNoseUpLimit = 12;   // degrees
constexpr double kBoxMargin = 0.01;
constexpr double kMinBoxHalfLength = 0.05;
constexpr double kBoxAboveMount = 0.03;
constexpr double kMinBoxHeight = 0.02;
constexpr double kWingBoxThickness = 0.7; // of the root's thickness
/// The physics' gravity, units per second squared.
constexpr double kGravity = 9.81;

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
/// Turn rate at taxi speed with full steering, if the tyres held: degrees per second.
constexpr double kTaxiTurnRate = 40;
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

WheelCollider* AddWheel(Object& root, const EngineLayout& layout, const EngineWheelMount& w)
{
    Object* o = root.world().CreateObject(ToString(w.position), &root.transform);
    // Every spring is as stiff as the main wheels' need, so that a steering wheel that touches
    // first reads a hard touchdown as firmly as they do. The mount lies above the contact by the
    // wheel's radius and the travel left at rest.
    const double weight = kPlaneMass * kGravity;
    const double spring = layout.MainWheelLoad() * weight / EngineWheel::restSag;
    const double sag = w.load * weight / spring;
    const double suspension = layout.suspensionDistance;
    o->transform.SetLocalPosition(w.contact + Vec3(0, w.radius + suspension - sag, 0));
    auto* c = o->AddComponent<WheelCollider>();
    c->radius = w.radius;
    c->suspensionDistance = suspension;
    c->suspensionSpring = {spring, EngineWheel::damper, 0};
    c->forwardFriction.stiffness = EngineWheel::forwardGrip;
    c->sidewaysFriction.stiffness = EngineWheel::sidewaysGrip;
    return c;
}

void BuildEngine(Object& root, PlaneName name)
{
    const PlaneCharacteristic& row = PlanesCharacteristics::Get(name);
    const EngineLayout layout = DesignEngineLayout(AircraftDesigns::Get(name));

    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(kPlaneMass);
    body->SetAngularDrag(kPlaneAngularDrag);
    for (const EngineLayout::Box& box : layout.boxes)
        AddBox(root, box.name, box.centre, box.size);

    Object* com = root.world().CreateObject("CenterOfMass", &root.transform);
    com->transform.SetLocalPosition(layout.centerOfMass);

    auto* engine = root.AddComponent<PlaneEngine>();
    engine->planeProperties = DerivePlaneProperties(row, layout);
    engine->cameraProperties = PlaneCameraProperties(AircraftDesigns::Get(name));
    engine->centerOfMass = com;
    for (const EngineWheelMount& w : layout.wheels)
        engine->wheels.push_back({AddWheel(root, layout, w), w.position, w.motor, w.steering, false});
}

/// Shortens a box along z so that its bottom stays off the ground, with the springs fully pressed,
/// while the body pitches nose down about its front wheels' contact or nose up about the main
/// wheels' contact, from its stance at rest, within the limits above.
void KeepClearInPitch(Vec3& centre, Vec3& size, double frontPivotZ, double mainZ, double stancePitch,
                      double margin)
{
    const double bottom = centre.y - size.y / 2;
    const double down = kNoseDownLimit * Mathf::Deg2Rad;
    const double up = (stancePitch + kNoseUpLimit) * Mathf::Deg2Rad;
    double front = centre.z + size.z / 2, rear = centre.z - size.z / 2;
    front = std::min(front, frontPivotZ + (bottom * std::cos(down) - margin) / std::sin(down));
    rear = std::max(rear, mainZ - (bottom * std::cos(up) - margin) / std::sin(up));
    // However low the box, it spans the main wheels.
    front = std::max(front, mainZ + kMinBoxHalfLength);
    rear = std::min(rear, mainZ - kMinBoxHalfLength);
    centre.z = (front + rear) / 2;
    size.z = front - rear;
}

} // namespace

double EngineLayout::MainWheelRadius() const
{
    for (const EngineWheelMount& w : wheels)
        if (w.position == Wheels::BackRight)
            return w.radius;
    return 0;
}

double EngineLayout::MainWheelLoad() const
{
    for (const EngineWheelMount& w : wheels)
        if (w.position == Wheels::BackRight)
            return w.load;
    return 0;
}

int EngineLayout::MotorWheels() const
{
    return int(std::count_if(wheels.begin(), wheels.end(), [](auto& w) { return w.motor; }));
}

EngineLayout DesignEngineLayout(const AircraftDesign& d)
{
    EngineLayout l;
    l.length = d.length;
    l.span = d.span;
    const FuselageShape& f = d.fuselage;
    const double height = 2 * f.radius * f.heightRatio;
    const double belly = f.centreY - height / 2;
    const double bottom = belly + kBodyBoxBottom * height;
    const double bodyZ = f.noseZ - f.length / 2, bodyLength = kBodyBoxLength * f.length;
    const double width = 2 * f.radius * kBodyBoxWidth;
    l.boxes.push_back(
        {"Body", {0, (bottom + f.centreY) / 2, bodyZ}, {width, f.centreY - bottom, bodyLength}});
    l.boxes.push_back({"BodyTop", {0, f.centreY + height / 4, bodyZ}, {width, height / 2, bodyLength}});
    const SurfacePlanform& w = d.wing;
    const double meanChord = (w.rootChord + w.tipChord) / 2;
    const double thickness = std::max(0.005, kWingBoxThickness * w.thickness * w.rootChord);
    l.boxes.push_back({"Wing", {0, w.root.y, w.root.z - meanChord / 2}, {w.span, thickness, meanChord}});
    // The fin, standing on the tail, from its leading edge at the root to its trailing edge at
    // the tip.
    const SurfacePlanform& fin = d.fin;
    if (fin.span > 0 && d.tail != TailType::NoTail) {
        const double rootY = fin.root.y != 0 ? fin.root.y : FuselageSurface(f, d.extras).TopAt(fin.root.z);
        const double tipLeading = fin.root.z - fin.span * std::tan(fin.sweep * Mathf::Deg2Rad);
        const double back = std::min(fin.root.z - fin.rootChord, tipLeading - fin.tipChord);
        const double finThickness = std::max(0.005, fin.thickness * fin.rootChord);
        l.boxes.push_back({"Fin",
                           {0, rootY + fin.span / 2, (fin.root.z + back) / 2},
                           {finThickness + 2 * d.extras.finOffset, fin.span, fin.root.z - back}});
    }
    l.groundPitch = d.gear.tailWheel ? d.extras.groundPitch : 0;

    // The wheels, in the flight body's order.
    const GearLayout& g = d.gear;
    const bool twinSteer = g.steerWheel.x != 0;
    const bool bicycle = g.outrigger.x > 0;
    const Vec3 main = g.mainWheel;
    const Vec3 mainLeft(-main.x, main.y, main.z);
    const Vec3 steerLeft(-g.steerWheel.x, g.steerWheel.y, g.steerWheel.z);
    const double outriggers = bicycle ? 2 * kOutriggerLoad : 0;
    const double steerShare = g.tailWheel ? kTailWheelLoad : bicycle ? kBicycleFrontLoad : kNoseWheelLoad;
    const double steerLoad = steerShare * (1 - outriggers) / (twinSteer ? 2 : 1);
    const double mainLoad = (1 - steerShare) * (1 - outriggers) / 2;
    l.wheels.push_back({Wheels::FrontWheel, g.steerWheel, g.steerWheelRadius, steerLoad, false, true});
    l.wheels.push_back({Wheels::BackLeft, mainLeft, g.mainWheelRadius, mainLoad, true, false});
    l.wheels.push_back({Wheels::BackRight, main, g.mainWheelRadius, mainLoad, true, false});
    if (twinSteer)
        l.wheels.push_back({Wheels::FrontWheel2, steerLeft, g.steerWheelRadius, steerLoad, false, true});
    if (bicycle) {
        const Vec3 o = g.outrigger;
        l.wheels.push_back(
            {Wheels::OutriggerLeft, Vec3(-o.x, o.y, o.z), g.outriggerRadius, kOutriggerLoad, false, false});
        l.wheels.push_back({Wheels::OutriggerRight, o, g.outriggerRadius, kOutriggerLoad, false, false});
    }

    // The centre of mass splits the weight between the steering and the main wheels as above. A
    // tail-wheel type stands nose up on its main wheels' contact, so there the split is taken
    // along the ground of that stance.
    const double pitch = l.groundPitch * Mathf::Deg2Rad;
    const double y = kCenterOfMassHeight;
    const double steerZ = g.steerWheel.z;
    double z;
    if (g.tailWheel) {
        const double behind = steerShare * (main.z - steerZ) / std::cos(pitch); // along the ground
        z = main.z - (behind - y * std::sin(pitch)) / std::cos(pitch);
    } else {
        z = main.z + steerShare * (steerZ - main.z);
    }
    l.centerOfMass = {0, y, z};

    // The same suspension for every aircraft; the boxes make room for it below, and keep off
    // the ground at any pitch that a hard touchdown meets.
    const double travel = EngineWheel::travel;
    l.suspensionDistance = EngineWheel::restSag + travel;
    // Each box's bottom stays above the main wheels' mounts, so that the springs fully pressed
    // keep it off the ground; and a box lower than that would meet the ground in the step of a
    // hard touchdown before the wheels felt it.
    const double mountHeight = g.mainWheelRadius + travel;
    for (EngineLayout::Box& box : l.boxes) {
        double bottom = box.centre.y - box.size.y / 2, top = box.centre.y + box.size.y / 2;
        bottom = std::max(bottom, mountHeight + kBoxAboveMount);
        top = std::max(top, bottom + kMinBoxHeight);
        box.centre.y = (bottom + top) / 2;
        box.size.y = top - bottom;
    }
    const double frontPivot = g.tailWheel ? main.z : steerZ;
    for (EngineLayout::Box& box : l.boxes)
        KeepClearInPitch(box.centre, box.size, frontPivot, main.z, l.groundPitch, travel + kBoxMargin);
    return l;
}

Vec3 EngineInertia(const EngineLayout& l)
{
    // The physics takes a compound body's inertia from its bounding box.
    Vec3 lo(1e9), hi(-1e9);
    for (const EngineLayout::Box& box : l.boxes) {
        lo = glm::min(lo, box.centre - box.size / 2.0);
        hi = glm::max(hi, box.centre + box.size / 2.0);
    }
    const Vec3 e = hi - lo;
    const double k = kPlaneMass / 12;
    return {k * (e.y * e.y + e.z * e.z), k * (e.x * e.x + e.z * e.z), k * (e.x * e.x + e.y * e.y)};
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
    p.maxWheelPower = float(kTaxiSpeed * groundDragPerKmh * layout.MainWheelRadius() /
                            (std::max(1, layout.MotorWheels()) * taxiPower));
    p.maxBrakePower = float(kBrakePower);
    // Steering: a short wheelbase needs less angle for the same turn at taxi speed. A steering
    // wheel behind the centre of mass (a tail wheel) turns against the turn.
    const EngineWheelMount& steer = layout.wheels.front();
    const double wheelbase = std::abs(steer.contact.z - layout.wheels[size_t(Wheels::BackRight)].contact.z);
    const double taxiUnitsPerSecond = kTaxiSpeed / kKmhPerUnit;
    const double steerDegrees =
        std::atan(kTaxiTurnRate * Mathf::Deg2Rad * wheelbase / taxiUnitsPerSecond) / Mathf::Deg2Rad;
    p.maxSteerAngle = float(std::min(double(p.maxSteerAngle), steerDegrees));
    if (steer.contact.z < layout.centerOfMass.z)
        p.maxSteerAngle = -p.maxSteerAngle;
    return p;
}

void RegisterPlaneEngines()
{
    for (PlaneName name : EnumValues<PlaneName>())
        Resources::RegisterTemplate("Airplanes/Engines/" + ToString(name) + "-Engine",
                                    [name](Object& root) { BuildEngine(root, name); });
}

} // namespace vt::content
