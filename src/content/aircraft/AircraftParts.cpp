// The moving and lit parts: control surfaces and flaps, gear, propellers, lights, lettering,
// shadow and effects.
#include <algorithm>
#include <cmath>

#include "content/aircraft/AircraftBuild.h"
#include "content/aircraft/AircraftShapes.h"
#include "content/aircraft/IntroCamera.h"
#include "engine/animation/Animator.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneVisuals.h"

namespace vt::content::AircraftBuild {

namespace {

// ---- Moving surfaces ----

/// A control surface cut from the aft part of a planform, between two fractions of its span,
/// as its own object with the hinge along its local x axis (or along local z for a rudder).
Object* ControlSurface(Build& b, Object& parent, const std::string& name, const SurfacePlanform& s, int side,
                       bool fin, double t0, double t1, double chordFrom, int slot, double finCant = 0,
                       Vec3 offset = Vec3(0))
{
    // The planform is first cut into its own stations, then resampled, because the wanted
    // fractions rarely fall on a station. The lambda takes the first segment that ends at or after
    // t, or the last segment if none does, and clamps within it, so a t out of range gives an end
    // station. The 1e-9 keeps two stations at the same t from dividing by zero.
    auto all = Stations(s, 8, fin);
    std::vector<PlanformStation> st;
    auto lerp = [&](double t) {
        for (size_t i = 1; i < all.size(); ++i)
            if (t <= all[i].t || i + 1 == all.size()) {
                double k = Mathf::Clamp01((t - all[i - 1].t) / std::max(all[i].t - all[i - 1].t, 1e-9));
                return PlanformStation{t, V3::Lerp(all[i - 1].leading, all[i].leading, k),
                                       all[i - 1].chord + (all[i].chord - all[i - 1].chord) * k};
            }
        return all.back();
    };
    // Four stations, evenly spread and including both ends: an aileron from 0.68 to 0.94 gets
    // 0.68, 0.767, 0.853 and 0.94. The offset is added right after, before the hinge is worked
    // out, so that mesh and hinge move together.
    for (int i = 0; i <= 3; ++i)
        st.push_back(lerp(t0 + (t1 - t0) * i / 3));
    for (auto& p : st)
        p.leading += offset;
    // The hinge: the line through the surface's leading edge.
    auto hingeAt = [&](const PlanformStation& p) {
        // The hinge lies chordFrom of the chord behind the planform's leading edge; 0 puts it on
        // the leading edge itself, for surfaces that turn as a whole. Wing-like surfaces are
        // mirrored here, after the offset, so a caller must pass an offset already multiplied by
        // side to have it come out unmirrored.
        Vec3 h = p.leading + Vec3(0, 0, -p.chord * chordFrom);
        if (!fin)
            h.x *= side;
        return h;
    };
    Vec3 h0 = hingeAt(st.front()), h1 = hingeAt(st.back());
    // The object's origin is the middle of the hinge line, so turning the object swings the
    // surface about its hinge without moving it.
    Vec3 pivot = (h0 + h1) * 0.5;
    Vec3 axis = V3::Normalize(h1 - h0);
    Quat rot;
    if (fin) {
        // Local z along the hinge (up the fin): a fixed hinge object holds the frame, and the
        // rudder turns about its own z inside it.
        rot = Q::LookRotation(axis, Vec3(0, 0, 1));
    } else {
        // On the left the line from root to tip points towards -x. Turning it round makes local x
        // point right on both sides, so the same positive angle moves both surfaces the same way.
        if (side < 0)
            axis = -axis;
        // The yaw that brings local x onto the hinge as seen from above, in degrees. An axis of
        // (0.94, 0, -0.34), swept back, gives about 20. The hinge's rise from dihedral is left
        // out, so the rest pose has a y angle alone and the x angle is free for deflection.
        double yaw = std::atan2(-axis.z, axis.x) / Rad;
        rot = Q::Euler(0, yaw, 0);
    }
    Object* o;
    if (fin) {
        // The pivot is in the model frame, and taking off the parent's local position turns it
        // into the parent's frame. That holds only while the parent is unrotated and its own
        // parent sits at the model's origin.
        Object* hinge = Child(parent, name + "Hinge", pivot - Vec3(parent.transform.localPosition()));
        hinge->transform.SetLocalRotation(rot);
        o = Child(*hinge, name);
    } else {
        o = Child(parent, name, pivot - Vec3(parent.transform.localPosition()), Q::ToEuler(rot));
    }
    SlotMeshes m;
    // The surface is 1.15 times as thick as its planform, so its skin stands just outside the
    // fixed wing or fin it overlaps and is not hidden in it.
    AddSurface(m, st, s.thickness * 1.15, fin ? 1 : side, fin, finCant, 12, slot, chordFrom, 1.0);
    MeshBuilder one;
    // The part's own mesh keeps only its slot: one material that can take its paint.
    auto mesh = m.Build(name, ToLocal(pivot, rot));
    // Only vertices and indices are copied. Build has already moved them into the frame of pivot
    // and rot, so they match the object made above; MarkChanged follows because the arrays were
    // written directly.
    Mesh single(name);
    single.vertices = mesh->vertices;
    single.indices = mesh->indices;
    single.MarkChanged();
    // Its own copy of the slot's material: the part follows the paint through its component list.
    AddRenderer(*o, std::make_shared<Mesh>(single),
                {std::make_shared<Material>(*b.slotMaterials[size_t(slot)])});
    // For a rudder this is the inner object, not the fixed hinge around it, so callers can turn
    // what they get about its own z.
    return o;
}

// ---- Gear ----

/// One wheel set (a bogie of rows x abreast wheels) at an axle, in the model frame.
void AddWheels(SlotMeshes& m, Vec3 axle, double radius, int rows, int abreast, const Detail& det)
{
    double width = radius * 0.75;
    // Axles in a bogie are 2.15 radii apart, which leaves 0.15 radius between the tyres of
    // neighbouring rows.
    double pitch = radius * 2.15;
    for (int r = 0; r < rows; ++r)
        for (int a = 0; a < abreast; ++a) {
            // Rows and columns are centred on the axle: two rows lie at -0.5 and +0.5 pitch, three
            // at -1, 0 and +1, and a single wheel exactly on it.
            double z = axle.z + (r - (rows - 1) / 2.0) * pitch;
            double x = axle.x + (a - (abreast - 1) / 2.0) * width * 1.25;
            // The cylinder grows along its local y, which the turn of -90 degrees lays along +x;
            // starting half a width to the left therefore centres the tyre.
            AddCylinder(m, SlotDetail, kTyre, Vec3(x - width / 2, axle.y, z), Vec3(0, 0, -90), radius, width,
                        det.small ? 16 : 8);
            // The hub is 0.0005 wider than the tyre on both sides, so that its faces show.
            AddCylinder(m, SlotDetail, kHub, Vec3(x - width / 2 - 0.0005, axle.y, z), Vec3(0, 0, -90),
                        radius * 0.55, width + 0.001, 8);
        }
    // More than one wheel needs a beam to join them. Its width has a floor of 0.4 tyre widths,
    // because with a single column the span between wheels is zero.
    if (rows > 1 || abreast > 1)
        AddBox(m, SlotDetail, kStrut, axle + Vec3(0, radius * 0.15, 0),
               Vec3(std::max(width * 0.4, (abreast - 1) * width * 1.25), radius * 0.2,
                    (rows - 1) * pitch + radius * 0.4));
}

// One undercarriage leg as BuildGear plans it. The entries are filled by position in braces, so a
// change in the order of the fields must be followed there. The contact point is in the model
// frame with the ground at y = 0, and topY starts as 0 and is set just before the leg is built.
struct Leg {
    std::string name;
    Vec3 contact; // wheel contact point
    double radius;
    int rows, abreast;
    double topY; // where the leg meets the airframe
    bool nose;   // swings fore and aft instead of sideways
    int side;    // +1 right, -1 left, 0 centre
    Wheels wheel;
    // When false, the wheels become part of the leg's mesh, no entry is made in the list of
    // graphic wheels, and the wheel field is not read.
    bool graphicWheel; // linked to a wheel collider
};

// Finds the height at which a leg disappears into the airframe, by trying rules in order, later
// ones overriding earlier. A nose leg ends a little inside the belly. Another leg takes the wing's
// height if it stands beyond 90% of the body's half width, else the belly; then a turboprop or
// radial nacelle above it takes over; last, a high wing caps it near the belly. A nacelle of
// radius 0.1 at x 0.5 claims legs between 0.38 and 0.62 and ends them 0.05 below its centre.
double LegTop(const Build& b, Vec3 contact, bool nose)
{
    const AircraftDesign& d = b.d;
    const FuselageSurface& body = b.bodies.front();
    double bottom = body.BottomAt(contact.z) + d.fuselage.radius * 0.15;
    if (d.extras.boomOffset > 0)
        bottom = b.bodies.front().BottomAt(contact.z) + d.fuselage.radius * 0.2;
    if (nose)
        return bottom;
    double wingY = WingYAt(d, contact.x);
    double top = std::abs(contact.x) > body.HalfWidthAt(contact.z) * 0.9 ? wingY : bottom;
    // Under a nacelle, the leg ends at the nacelle.
    for (auto& e : d.engines)
        if (std::abs(std::abs(e.position.x) - std::abs(contact.x)) < e.radius * 1.2 &&
            (e.kind == EngineKind::Turboprop || e.kind == EngineKind::Radial))
            top = e.position.y - e.radius * 0.5;
    // Without this cap a leg outside the body would run all the way up to a high wing. It comes
    // after the nacelle rule and so also limits a leg under a nacelle.
    if (d.wingMount == WingMount::High && std::abs(contact.x) > body.HalfWidthAt(contact.z))
        top = std::min(top, bottom + d.fuselage.radius * 0.3);
    return std::max(top, contact.y + 0.0);
}

// Makes the object for one leg, with its origin at the hinge so that the gear's animation can fold
// it by one local angle. Parts are modelled in the model frame and then shifted into the leg's or
// the wheel's own frame. If the wheel follows a collider, it becomes a child object and is entered
// in the wheels list, which BuildEffects later reads for the tyre smoke.
Object* BuildLeg(Build& b, Object& gear, const Leg& leg, bool retractable, std::vector<GraphicWheels>& wheels)
{
    const AircraftDesign& d = b.d;
    Vec3 axle = leg.contact + Vec3(0, leg.radius, 0);
    // The hinge is kept at least 0.8 of a wheel radius above the axle. As the strut starts 0.3
    // radius above the axle, its length stays positive, at least half a radius plus 0.01, even
    // where the airframe is very low.
    double topY = std::max(leg.topY, axle.y + leg.radius * 0.8);
    Vec3 hinge(axle.x, topY, axle.z);
    Object* legObj = Child(gear, leg.name, hinge);
    // The strut, down from the hinge to the axle.
    SlotMeshes strut;
    double sr = std::max(leg.radius * 0.16, 0.004);
    AddCylinder(strut, SlotDetail, kStrut, axle + Vec3(0, leg.radius * 0.3, 0), Vec3(0), sr,
                topY - axle.y - leg.radius * 0.3 + 0.01, 8);
    // A door on the leg, painted like the body.
    if (retractable && !leg.nose && leg.side != 0)
        AddBox(strut, SlotDetail, b.d.livery.body,
               Vec3(axle.x + leg.side * (leg.radius * 0.9 + 0.004), (topY + axle.y) / 2 + leg.radius * 0.3,
                    axle.z),
               Vec3(0.003, topY - axle.y, leg.radius * 1.8));
    // Wheels that do not follow a wheel collider are part of their leg's mesh.
    if (!leg.graphicWheel)
        AddWheels(strut, axle, leg.radius, leg.rows, leg.abreast, Detail::Level(0));
    auto strutMesh = strut.Build(leg.name, ToLocal(hinge, Q::Identity()));
    Mesh single(leg.name);
    single.vertices = strutMesh->vertices;
    single.indices = strutMesh->indices;
    single.MarkChanged();
    AddRenderer(*legObj, std::make_shared<Mesh>(single), {b.detailMaterial});
    // The gear is entered in the first two levels of detail and not in the third, so it is not
    // drawn there.
    b.lod[0].push_back(legObj->GetComponent<MeshRenderer>());
    b.lod[1].push_back(legObj->GetComponent<MeshRenderer>());
    if (!leg.graphicWheel)
        return legObj;
    // The wheels, their own object so that they can follow the wheel collider.
    Object* wheelObj = Child(*legObj, leg.name + "Wheel", axle - hinge);
    // The wheel's mesh is centred on the axle, and so is its object, so the wheel can spin and
    // steer in place while still folding with its parent, the leg.
    SlotMeshes wm;
    AddWheels(wm, axle, leg.radius, leg.rows, leg.abreast, Detail::Level(0));
    auto wmesh = wm.Build(leg.name + "Wheel", ToLocal(axle, Q::Identity()));
    Mesh ws(leg.name + "Wheel");
    ws.vertices = wmesh->vertices;
    ws.indices = wmesh->indices;
    ws.MarkChanged();
    auto* wr = AddRenderer(*wheelObj, std::make_shared<Mesh>(ws), {b.detailMaterial});
    b.lod[0].push_back(wr);
    b.lod[1].push_back(wr);
    wheels.push_back({leg.wheel, wheelObj, legObj, nullptr, Vec3(0)});
    (void)d;
    return legObj;
}

// A clip that keeps each part at one value, by a curve with equal ends. The pairs are object name
// and property, and values must have an entry for each pair, since they are read by the same
// index.
std::shared_ptr<AnimationClip> HoldClip(const std::string& name,
                                        const std::vector<std::pair<std::string, std::string>>& parts,
                                        const std::vector<double>& values, double length = 0.05)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    for (size_t i = 0; i < parts.size(); ++i)
        clip->tracks.push_back(
            {parts[i].first, parts[i].second, AnimationCurve::Linear(0, values[i], length, values[i])});
    return clip;
}

// The moving counterpart of HoldClip: each part eases from its entry in `from` to the one in `to`
// over the clip's length. Both lists run parallel to parts.
std::shared_ptr<AnimationClip> MoveClip(const std::string& name,
                                        const std::vector<std::pair<std::string, std::string>>& parts,
                                        const std::vector<double>& from, const std::vector<double>& to,
                                        double length)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    for (size_t i = 0; i < parts.size(); ++i)
        clip->tracks.push_back(
            {parts[i].first, parts[i].second, AnimationCurve::EaseInOut(0, from[i], length, to[i])});
    return clip;
}

/// States for a part that moves between two poses on triggers: "<up>" and "<down>" hold, the
/// moves between them run `seconds`; `instantUp` and `instantDown` jump.
std::shared_ptr<AnimatorController>
TwoPoseController(const std::vector<std::pair<std::string, std::string>>& parts,
                  const std::vector<double>& down, const std::vector<double>& up, double seconds,
                  const std::string& downState, const std::string& upState, const std::string& toUp,
                  const std::string& toDown, const std::string& instantUp, const std::string& instantDown)
{
    // "Down" and "up" just mean the first and second pose. For the gear, down is extended; for the
    // flaps, the down state is the retracted one, and kFlapDown is given as up. The down pose is
    // also where the controller starts.
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back({downState, HoldClip(downState, parts, down)});
    c->states.push_back({upState, HoldClip(upState, parts, up)});
    AnimatorState raising{upState + "Moving", MoveClip(upState + "Moving", parts, down, up, seconds)};
    // When a moving clip has run, `next` leads on to the state that holds the pose it ended in,
    // without needing a trigger.
    raising.next = upState;
    AnimatorState lowering{downState + "Moving", MoveClip(downState + "Moving", parts, up, down, seconds)};
    lowering.next = downState;
    c->states.push_back(raising);
    c->states.push_back(lowering);
    c->transitions.push_back({downState, toUp, upState + "Moving"});
    c->transitions.push_back({downState + "Moving", toUp, upState + "Moving"});
    c->transitions.push_back({upState, toDown, downState + "Moving"});
    c->transitions.push_back({upState + "Moving", toDown, downState + "Moving"});
    // These transitions lead straight to a holding state and skip the move. A caller that passes
    // an empty trigger name gets no such transition.
    if (!instantUp.empty())
        c->transitions.push_back({"", instantUp, upState});
    if (!instantDown.empty())
        c->transitions.push_back({"", instantDown, downState});
    c->defaultState = downState;
    return c;
}

// ---- Control surfaces, flaps and swing wings ----

// ---- Propellers ----

// ---- Lights ----

struct Lamp {
    Vec3 position;
    Color color;
};

/// The lamps that switch together, as one object drawn at once: each lamp a glowing ball in
/// its own colour.
Object* LightsAt(Build& b, Object& parent, const std::string& name, const std::vector<Lamp>& lamps,
                 double radius)
{
    // The object sits at the parent's origin, so the lamps' positions are taken in the parent's
    // frame. One mesh and one material serve the group, and the material belongs to that group
    // alone.
    Object* o = Child(parent, name);
    MeshBuilder mb;
    for (const Lamp& lamp : lamps) {
        mb.SetColor(lamp.color);
        mb.Sphere(float(radius), 8, 6, F(lamp.position));
    }
    auto m = Material::Create("Glow", name);
    AddRenderer(*o, mb.Build(MeshNormals::AsBuilt, name), {m});
    b.lod[0].push_back(o->GetComponent<MeshRenderer>());
    b.lod[1].push_back(o->GetComponent<MeshRenderer>());
    // Lights are in the third level too, unlike the gear and the control surfaces, and so remain
    // visible at a distance.
    b.lod[2].push_back(o->GetComponent<MeshRenderer>());
    return o;
}

// ---- Lettering ----

// Lettering is sized by its capitals; the text draws a line, which is about this much taller.
constexpr double kLineOverCapital = 1.45;

// Places a line of text at p, reading along `right` with its capitals pointing along `up`. The
// height is that of a capital: 0.1 gives a character size of 0.145.
Object* Lettering(Build& b, Object& parent, const std::string& name, Vec3 p, Vec3 right, Vec3 up,
                  double height, double maxWidth, const char* text)
{
    Object* o = Child(parent, name, p);
    // The forward axis is right x up and points away from the reader, into the surface. On the
    // body's left side, right is -z and up is +y, which gives +x, towards the body.
    o->transform.SetLocalRotation(Q::LookRotation(glm::cross(right, up), up));
    auto* t = o->AddComponent<TextMesh>();
    t->characterSize = float(height) * kLineOverCapital;
    t->maxWidth = float(maxWidth);
    t->SetText(text);
    t->SetColor(Color(0, 0, 0, 1));
    // Only a TextMesh was added by hand; the renderer fetched here has to have come with it, so
    // these lines must stay after AddComponent.
    b.lod[0].push_back(o->GetComponent<MeshRenderer>());
    b.lod[1].push_back(o->GetComponent<MeshRenderer>());
    return o;
}

// ---- Shadow ----

// ---- Effects ----

ParticleSystem* Effect(Object& parent, const std::string& name, Vec3 p, Vec3 euler, const Color& color,
                       float size, float lifetime, float speed, float rate, bool additive = false)
{
    Object* o = Child(parent, name, p, euler);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.startColor = color;
    // Size, lifetime and speed vary per particle between a fraction of the given value and the
    // value itself, so the arguments are upper limits.
    ps->main.startSizeMin = size * 0.7f;
    ps->main.startSizeMax = size;
    ps->main.startLifetimeMin = lifetime * 0.7f;
    ps->main.startLifetimeMax = lifetime;
    ps->main.startSpeedMin = speed * 0.8f;
    ps->main.startSpeedMax = speed;
    ps->main.maxParticles = 200;
    // Particles live in world space: once emitted they stay where they are and trail behind a
    // moving aircraft instead of being carried along.
    ps->main.simulationSpace = ParticleSpace::World;
    ps->emission.rateOverTime = rate;
    ps->shape.shape = ParticleShape::Cone;
    ps->shape.radius = size * 0.3f;
    ps->shape.angle = 8;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 0.6f;
    ps->sizeOverLifetime.end = 2.2f;
    ps->colorOverLifetime.enabled = true;
    // Particles keep their colour but fade to nothing while they grow from 0.6 to 2.2 times their
    // starting size, so none vanishes abruptly at the end of its life.
    ps->colorOverLifetime.color = Gradient::Between(color, color.WithAlpha(0));
    ps->material = Material::Create(additive ? "Particles/Additive" : "Particles/Alpha", name);
    // Effects start switched off. A caller that wants one running from the start must activate its
    // object, as BuildEffects does for the jet trails.
    o->SetActive(false);
    return ps;
}

} // namespace

// Plans the legs from the layout, builds each with BuildLeg and gives the gear one animator that
// folds them all. The lists parts, down and up are filled together, one entry per folding leg,
// because the clips pair them by index. The animation finds a leg by its name, so the names must
// be unique under the gear object.
void BuildGear(Build& b, Object& exterior)
{
    const AircraftDesign& d = b.d;
    const GearLayout& g = d.gear;
    Object* gear = Child(exterior, "LandingGear");
    std::vector<Leg> legs;
    // A steer wheel off the centre line means that there are two. With x = 0 there is one leg in
    // the middle, which still bears the name "SteerLegRight" but has side 0.
    bool twinSteer = g.steerWheel.x != 0;
    legs.push_back({"SteerLegRight", g.steerWheel, g.steerWheelRadius, 1, g.steerWheelsAbreast, 0, true,
                    twinSteer ? 1 : 0, Wheels::FrontWheel, true});
    legs.push_back({"MainLegLeft", Vec3(-g.mainWheel.x, 0, g.mainWheel.z), g.mainWheelRadius, g.mainWheelRows,
                    g.mainWheelsAbreast, 0, false, -1, Wheels::BackLeft, true});
    legs.push_back({"MainLegRight", g.mainWheel, g.mainWheelRadius, g.mainWheelRows, g.mainWheelsAbreast, 0,
                    false, 1, Wheels::BackRight, true});
    if (twinSteer)
        legs.push_back({"SteerLegLeft", Vec3(-g.steerWheel.x, 0, g.steerWheel.z), g.steerWheelRadius, 1,
                        g.steerWheelsAbreast, 0, true, -1, Wheels::FrontWheel2, true});
    if (g.innerMain.x > 0)
        for (int side = -1; side <= 1; side += 2)
            legs.push_back({side < 0 ? "BodyLegLeft" : "BodyLegRight",
                            Vec3(side * g.innerMain.x, 0, g.innerMain.z), g.mainWheelRadius, 3, 2, 0, false,
                            side, Wheels::BackLeft, false});
    if (g.outrigger.x > 0)
        for (int side = -1; side <= 1; side += 2)
            legs.push_back({side < 0 ? "OutriggerLeft" : "OutriggerRight",
                            Vec3(side * g.outrigger.x, 0.0, g.outrigger.z), g.outriggerRadius, 1, 1, 0, true,
                            side, side < 0 ? Wheels::OutriggerLeft : Wheels::OutriggerRight, true});
    std::vector<std::pair<std::string, std::string>> parts;
    std::vector<double> down, up;
    for (Leg& leg : legs) {
        // Outriggers hang from the wing's underside far from the body, so they bypass LegTop,
        // which would treat them as nose legs and look for the belly. They carry the nose flag
        // because they too swing fore and aft.
        if (leg.name.rfind("Outrigger", 0) == 0)
            leg.topY = WingYAt(d, leg.contact.x) - 0.005;
        else
            leg.topY = LegTop(b, leg.contact, leg.nose);
        Object* o = BuildLeg(b, *gear, leg, g.retractable, b.visuals.graphicWheels);
        (void)o;
        // Fixed gear still gets its animator below, with clips that have no tracks, so the gear's
        // triggers change state but move nothing.
        if (!g.retractable)
            continue;
        if (leg.nose) {
            parts.push_back({leg.name, "localEulerAngles.x"});
            down.push_back(0);
            // A negative turn about x swings the foot of a hanging leg forward, a positive one
            // aft; an aircraft with a tail wheel folds this leg aft.
            up.push_back(g.tailWheel ? kGearSwing : -kGearSwing);
        } else {
            parts.push_back({leg.name, "localEulerAngles.z"});
            down.push_back(0);
            // Main legs fold inwards, towards the centre line.
            up.push_back(leg.side > 0 ? -kGearSwing : kGearSwing);
        }
    }
    // Graphic wheels in the order of the flight body's wheels.
    std::sort(b.visuals.graphicWheels.begin(), b.visuals.graphicWheels.end(),
              [](auto& x, auto& y) { return int(x.wheelPosition) < int(y.wheelPosition); });
    // The animator sits on the gear object, the direct parent of the legs named in the tracks. For
    // this controller "down" is the state "Opened", so the aircraft starts with its gear extended.
    auto* animator = gear->AddComponent<Animator>();
    animator->controller = TwoPoseController(parts, down, up, kGearSeconds, "Opened", "Closed", "Close",
                                             "Open", "CloseAtStart", "Opened");
    b.visuals.planeAnimators.push_back(animator);
}

// Builds the moving surfaces and hands them to the visuals: the lists of flaps are what turns in
// flight, the components are what takes paint. The slot materials, the fin and the tailplane in b
// must be set beforehand, as each part copies its material as it is now. Swing wing panels come
// first, because their ailerons are attached to them.
void BuildSurfaces(Build& b, Object& exterior)
{
    const AircraftDesign& d = b.d;
    Object* surfaces = Child(exterior, "ControlSurfaces");
    PlaneVisuals& v = b.visuals;
    // Both lists are copied into the visuals at the end of the function, so a part has to go
    // through keep before that or it will not follow the paint.
    PlaneComponent bodyParts{ColorType::Body, {}}, tailParts{ColorType::Paint, {}};
    auto keep = [&](Object* o, PlaneComponent& pc) {
        auto* r = o->GetComponent<MeshRenderer>();
        pc.components.push_back(r);
        b.lod[0].push_back(r);
        b.lod[1].push_back(r);
    };
    // Without a tailplane there is nothing to carry elevators, so the wing gets elevons and no
    // landing flaps.
    bool delta = d.tail == TailType::FinOnly || d.tail == TailType::NoTail;
    SurfacePlanform wing = d.wing;
    Object* wingHolder = surfaces;
    std::vector<Object*> pivots;
    if (d.extras.swingWing) {
        // The outer panels turn about their pivots; their surfaces ride on them.
        for (int side = -1; side <= 1; side += 2) {
            // A planform that reaches exactly to the pivot, so that its last station gives the
            // leading edge of the fixed glove there. The pivot is then set 35% of the kink chord
            // behind that edge.
            auto gloveSt = Stations(SurfacePlanform{.span = d.extras.pivotX * 2,
                                                    .rootChord = d.wing.rootChord,
                                                    .tipChord = d.wing.kinkChord,
                                                    .sweep = d.wing.innerSweep,
                                                    .root = d.wing.root},
                                    1, false);
            Vec3 pivot = gloveSt.back().leading + Vec3(0, 0, -d.wing.kinkChord * 0.35);
            pivot.x *= side;
            Object* p = Child(exterior, side < 0 ? "WingPivotLeft" : "WingPivotRight", pivot);
            pivots.push_back(p);
            // The panel is a plain wing without a kink that begins at the pivot. Adding back the
            // 35% taken off for the pivot returns its root to the glove's leading edge. The
            // aileron below is cut from the same figures, so a change here must be made there too.
            SurfacePlanform outer = d.wing;
            outer.kink = 0;
            outer.rootChord = d.wing.kinkChord * 0.95;
            outer.root = Vec3(d.extras.pivotX, d.wing.root.y, pivot.z + d.wing.kinkChord * 0.35);
            SlotMeshes m;
            AddSurface(m, Stations(outer, 3, false), d.wing.thickness, side, false, 0, 14, SlotBody);
            auto mesh = m.Build(p->name(), ToLocal(pivot, Q::Identity()));
            Mesh single(p->name());
            single.vertices = mesh->vertices;
            single.indices = mesh->indices;
            single.MarkChanged();
            auto* r = AddRenderer(*p, std::make_shared<Mesh>(single),
                                  {std::make_shared<Material>(*b.slotMaterials[SlotBody])});
            bodyParts.components.push_back(r);
            // These panels are the outer wing itself, so they are in all three levels; left out of
            // the last, the aircraft would lose its wings at a distance.
            for (int l = 0; l < 3; ++l)
                b.lod[l].push_back(r);
        }
        auto* anim = exterior.AddComponent<Animator>();
        // How far the panels turn from spread to swept. With a sweep of 20 spread and 68 swept it
        // is 48: +48 about y takes the right tip aft, and the left needs -48 for the same.
        double sweepDelta = d.extras.sweptSweep - d.wing.sweep;
        anim->controller = TwoPoseController(
            {{"WingPivotLeft", "localEulerAngles.y"}, {"WingPivotRight", "localEulerAngles.y"}}, {0, 0},
            {-sweepDelta, sweepDelta}, kWingSweepSeconds, "WingsSpread", "WingsSwept", "ChangeWings",
            "ChangeWings", "", "");
        v.wingAnimator = anim;
    }
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Handle<Object>>& flaps = side < 0 ? v.leftWingFlaps : v.rightWingFlaps;
        std::string s = side < 0 ? "Left" : "Right";
        if (d.extras.swingWing) {
            // The pivots were pushed left first, then right, which fixes the index. As a child of
            // the pivot, the aileron sweeps along with the panel.
            Object* pivot = pivots[side < 0 ? 0 : 1];
            SurfacePlanform outer = d.wing;
            outer.kink = 0;
            outer.rootChord = d.wing.kinkChord * 0.95;
            Vec3 pv = pivot->transform.localPosition();
            outer.root = Vec3(d.extras.pivotX, d.wing.root.y, pv.z + d.wing.kinkChord * 0.35);
            Object* a =
                ControlSurface(b, *pivot, "Aileron" + s, outer, side, false, 0.55, 0.95, 0.72, SlotBody);
            keep(a, bodyParts);
            flaps.push_back(a);
        } else if (delta) {
            // Elevons along the trailing edge, inner and outer.
            auto* a = ControlSurface(b, *wingHolder, "ElevonOuter" + s, wing, side, false, 0.5, 0.9, 0.82,
                                     SlotBody);
            auto* i = ControlSurface(b, *wingHolder, "ElevonInner" + s, wing, side, false, 0.12, 0.48, 0.86,
                                     SlotBody);
            keep(a, bodyParts);
            keep(i, bodyParts);
            flaps.push_back(a);
            flaps.push_back(i);
        } else {
            auto* a =
                ControlSurface(b, *wingHolder, "Aileron" + s, wing, side, false, 0.68, 0.94, 0.76, SlotBody);
            keep(a, bodyParts);
            flaps.push_back(a);
        }
        if (b.tailplane.span > 0 && !delta) {
            // With chordFrom 0 the surface is the entire chord, hinged at the leading edge;
            // otherwise it is the rear 34%, from 0.66 back.
            bool allMoving = d.fuselage.radius < 0.09; // fighters: the whole tailplane turns
            // One elevator per side and body offset, with a "2" added to the name for a negative
            // offset. The offset is passed times side because ControlSurface mirrors x after
            // adding it; the two signs cancel and the surface ends up at off on both sides.
            for (double off : BodyOffsets(d)) {
                std::string name = "Elevator" + s + (off < 0 ? "2" : "");
                auto* e =
                    ControlSurface(b, *surfaces, name, b.tailplane, side, false, allMoving ? 0.02 : 0.05,
                                   0.96, allMoving ? 0.0 : 0.66, SlotBody, 0, Vec3(off * side, 0, 0));
                keep(e, bodyParts);
                flaps.push_back(e);
            }
        }
        if (d.canard.span > 0) {
            auto* c =
                ControlSurface(b, *surfaces, "Canard" + s, d.canard, side, false, 0.05, 0.95, 0.0, SlotBody);
            keep(c, bodyParts);
            flaps.push_back(c);
        }
    }
    // Rudders.
    auto rudder = [&](const SurfacePlanform& fin, int side, double cant, const std::string& name,
                      Vec3 offset) {
        // The second fin is had by mirroring the root's x and the cant, while the surface itself
        // is built with side 1, as a fin is not mirrored by ControlSurface.
        SurfacePlanform f = fin;
        f.root.x = fin.root.x * side;
        Object* r =
            ControlSurface(b, *surfaces, name, f, 1, true, 0.06, 0.94, 0.68, SlotTail, cant * side, offset);
        keep(r, tailParts);
        v.tailFlaps.push_back(r);
    };
    for (double off : BodyOffsets(d)) {
        Vec3 o(off, 0, 0);
        switch (d.tail) {
        case TailType::Conventional:
        case TailType::TTail:
        case TailType::Cruciform:
        case TailType::FinOnly: rudder(b.fin, 1, 0, off < 0 ? "Rudder2" : "Rudder", o); break;
        case TailType::TwinFins:
        case TailType::EndplateFins:
        case TailType::QuadFins:
            rudder(b.fin, -1, d.tail == TailType::TwinFins ? b.fin.dihedral : 0, "RudderLeft", o);
            rudder(b.fin, 1, d.tail == TailType::TwinFins ? b.fin.dihedral : 0, "RudderRight", o);
            break;
        case TailType::NoTail: break;
        }
    }
    // Landing flaps on the inner trailing edge, lowered by their animator.
    if (!delta && !d.extras.swingWing) {
        Object* flapHolder = Child(exterior, "Flaps");
        std::vector<std::pair<std::string, std::string>> parts;
        for (int side = -1; side <= 1; side += 2) {
            std::string name = side < 0 ? "FlapLeft" : "FlapRight";
            // The flap ends at 0.66 of the span and the aileron starts at 0.68, which keeps the
            // two apart when the flap droops.
            double t0 = d.wingMount == WingMount::Low ? 0.08 : 0.1;
            Object* f = ControlSurface(b, *flapHolder, name, wing, side, false, t0, 0.66, 0.74, SlotBody);
            keep(f, bodyParts);
            parts.push_back({name, "localEulerAngles.x"});
        }
        auto* anim = flapHolder->AddComponent<Animator>();
        // The flaps' hinge yaw stays; only the droop moves.
        anim->controller = TwoPoseController(parts, {0, 0}, {kFlapDown, kFlapDown}, kFlapSeconds,
                                             "FlapsClosed", "FlapsOpen", "OpenFlaps", "CloseFlaps", "", "");
        v.flapsAnimators.push_back(anim);
    }
    // From here on the lists are copies. The last two entries have no renderers but make sure that
    // these colour types have an entry as well.
    v.planeComponents.push_back(bodyParts);
    v.planeComponents.push_back(tailParts);
    v.planeComponents.push_back({ColorType::Model, {}});
    v.planeComponents.push_back({ColorType::Diff1, {}});
}

void BuildPropellers(Build& b, Object& exterior)
{
    const AircraftDesign& d = b.d;
    // A single blur material is shared by the discs of all propellers, so a change to it shows on
    // all of them.
    auto blur = Material::Create("Particles/Alpha", "PropellerBlur");
    blur->SetTexture("_MainTex", BuiltinTextures::White());
    blur->SetColor("_TintColor", Color(1, 1, 1, 1));
    int index = 0;
    for (const EngineMount& e : d.engines) {
        if (e.propRadius <= 0)
            continue;
        // The right side is built first, then the left if the engine is mirrored. The index counts
        // propellers, not engines: two mirrored engines give 0 and 1 for the first pair, 2 and 3
        // for the second.
        for (int side = 1; side >= (e.mirrored ? -1 : 1); side -= 2) {
            bool pusher = e.kind == EngineKind::Pusher;
            // The hub is 0.01 clear of the engine's end, in front for a tractor and behind the
            // rear end for a pusher, where AddEngine puts the spinner.
            Vec3 hub(e.position.x * side, e.position.y,
                     pusher ? e.position.z - e.length - 0.01 : e.position.z + 0.01);
            // Blades turn about the propeller's local up, which points along the flight path.
            Object* prop = Child(exterior, "Propeller" + std::to_string(index), hub, Vec3(90, 0, 0));
            auto* r = AddRenderer(*prop, PropellerBlades(e.propRadius, e.blades, pusher), {b.detailMaterial});
            b.lod[0].push_back(r);
            b.lod[1].push_back(r);
            // The blur disc is a sibling of the blades, not a child, so it does not turn with
            // them. Both lists below grow in step, so the same index means the same propeller.
            Object* disc = Child(exterior, "PropellerBlur" + std::to_string(index), hub + Vec3(0, 0, 0.003));
            auto* dr = AddRenderer(*disc, PropellerDisc(e.propRadius), {blur});
            b.lod[0].push_back(dr);
            b.lod[1].push_back(dr);
            b.visuals.enginePropellars.push_back(prop);
            b.visuals.enginePropellarsEffect.push_back(disc);
            ++index;
        }
    }
}

void BuildLights(Build& b, Object& exterior)
{
    const AircraftDesign& d = b.d;
    Object* lights = Child(exterior, "Lights");
    PlaneVisuals& v = b.visuals;
    // The lamps grow with the aircraft within limits: a size of 3 gives 0.012, below 1.5 the
    // radius stays at 0.006 and above 6.25 at 0.025.
    double r = std::clamp(b.size * 0.004, 0.006, 0.025);
    auto tipSt = Stations(d.wing, 4, false);
    Vec3 tip = tipSt.back().leading + Vec3(0, 0.004, -tipSt.back().chord * 0.3);
    if (d.extras.swingWing) {
        // On the fixed glove's edge, where its leading edge passes the pivot.
        const double x = d.extras.pivotX * 0.95;
        // The lights belong to a fixed object, so on the moving panels they would be left hanging
        // in the air when the wings sweep.
        tip = Vec3(x, WingYAt(d, x) + 0.01, WingLeadingZAt(d, x) - WingChordAt(d, x) * 0.3);
    }
    const Color red(1, 0.12f, 0.1f), green(0.15f, 1, 0.3f), white(1, 1, 0.95f);
    double tailZ = d.fuselage.noseZ - d.fuselage.length;
    v.mainLights.push_back(
        LightsAt(b, *lights, "NavLights",
                 {{Vec3(-tip.x, tip.y, tip.z), red},
                  {tip, green},
                  {Vec3(0, d.fuselage.centreY + d.fuselage.tailRise, tailZ - 0.005), white}},
                 r));
    // The strobes sit 0.03 behind the navigation lights and are a group of their own, because a
    // group is one object and can only be switched as a whole.
    v.strobeLights.push_back(LightsAt(
        b, *lights, "Strobes",
        {{Vec3(-tip.x, tip.y, tip.z - 0.03), white}, {Vec3(tip.x, tip.y, tip.z - 0.03), white}}, r * 0.8));
    const FuselageSurface& body = b.bodies.front();
    // The beacons are on the top and the belly: angles around the body count from the top, 0 being
    // up and 180 down. The 0.004 lifts them off the skin.
    double beaconZ = d.wing.root.z - d.wing.rootChord * 0.3;
    v.beaconLights.push_back(LightsAt(b, *lights, "Beacons",
                                      {{Vec3(body.Point(body.AtZ(beaconZ), 0, 0.004)), red},
                                       {Vec3(body.Point(body.AtZ(beaconZ), 180, 0.004)), red}},
                                      r));
    // Landing lights in the wing roots.
    Vec3 land(std::max(body.HalfWidthAt(d.wing.root.z) * 1.3, 0.03), d.wing.root.y - 0.005,
              WingLeadingZAt(d, 0.05) - 0.01);
    const Color lamp(1, 0.97f, 0.85f);
    v.landingLights.push_back(LightsAt(b, *lights, "LandingLights",
                                       {{Vec3(-land.x, land.y, land.z), lamp}, {land, lamp}}, r * 1.3));
}

// Puts lettering on wings, body and tail and keeps the text components in the visuals, so that the
// words can be changed later. Body and tail texts depend on the type of aircraft, so those
// pointers are not set for every design.
void BuildTexts(Build& b, Object& exterior)
{
    const AircraftDesign& d = b.d;
    PlaneVisuals& v = b.visuals;
    Object* texts = Child(exterior, "Texts");
    const Livery& l = d.livery;
    // Wing: upper surface of each wing, half way out, reading from left to right seen from above.
    auto st = Stations(d.wing, 8, false);
    PlanformStation mid = st[st.size() / 2];
    double along = std::min(d.span * 0.18, 1.2);
    for (int side = -1; side <= 1; side += 2) {
        Vec3 p = mid.leading + Vec3(0, 0, -mid.chord * 0.45);
        if (d.extras.swingWing) {
            // On the fixed glove, half way back at three quarters of the way out to the pivot.
            const double x = d.extras.pivotX * 0.75;
            p = Vec3(x, d.wing.root.y, WingLeadingZAt(d, x) - WingChordAt(d, x) * 0.5);
        }
        p.x *= side;
        // The height is taken after p.x has been mirrored and moved, from the wing's height plus
        // its upper thickness at that place, so the text lies on the skin and not in it.
        p.y = WingYAt(d, p.x) + FoilThicknessTop(d, p.x);
        double h = std::min(mid.chord * 0.42, d.span * 0.05);
        if (d.extras.swingWing)
            h = d.wing.kinkChord * 0.25, along = d.extras.pivotX * 0.5;
        double dih = d.wing.dihedral * Rad * side;
        // The line of text follows the slope of the wing. Reading left to right, the left wing
        // descends towards the body and the right one rises from it, hence the sign from side.
        Vec3 right(std::cos(dih), std::sin(dih), 0);
        Object* o = Lettering(b, *texts, side < 0 ? "LeftWingText" : "RightWingText", p, right, Vec3(0, 0, 1),
                              h, along, l.wingText);
        (side < 0 ? v.leftWingText : v.rightWingText) = o->GetComponent<TextMesh>();
    }
    const FuselageSurface& body = b.bodies.front();
    const FuselageShape& f = d.fuselage;
    bool small = d.fuselage.radius < 0.09;
    // Body: along both sides over the windows (fighters: under the cockpit).
    if (!small || d.plane == PlaneName::EurofighterTyphoon || d.plane == PlaneName::MIG29) {
        double z = small ? d.cockpitEye.z - 0.25 : f.noseZ - f.length * 0.38;
        double s = body.AtZ(z);
        // This is the cosine of the angle from the top of the body. 0.62 gives about 52 degrees,
        // high on the side above the windows; -0.1 gives about 96, just below the widest point.
        double up = small ? -0.1 : 0.62;
        double angle = std::acos(up) / Rad;
        double h = small ? f.radius * 0.55 : std::clamp(f.radius * 0.22, 0.02, 0.09);
        double width = f.length * (small ? 0.12 : 0.42);
        for (int side = -1; side <= 1; side += 2) {
            Vec3 p = body.Point(s, angle * side, 0.004);
            // The left side reads from nose to tail and the right side from tail to nose, since a
            // viewer on the left has the nose on the left hand.
            Vec3 right = side < 0 ? Vec3(0, 0, -1) : Vec3(0, 0, 1);
            Object* o = Lettering(b, *texts, side < 0 ? "BodyLeftText" : "BodyRightText", p, right,
                                  Vec3(0, 1, 0), h, width, l.bodyText);
            (side < 0 ? v.bodyLeftText : v.bodyRightText) = o->GetComponent<TextMesh>();
        }
    }
    // Tail: both sides of the fin (the centre one, or the outer fins).
    if (d.tail != TailType::NoTail &&
        !(small && d.tail == TailType::TwinFins && d.plane != PlaneName::MIG29)) {
        auto fs = Stations(b.fin, 4, true);
        const PlanformStation& m = fs[fs.size() / 2];
        double h = std::min(m.chord * 0.22, b.fin.span * 0.2);
        for (int side = -1; side <= 1; side += 2) {
            // A single fin stands on the centre line; otherwise each text goes to the fin on its
            // own side. Booms override both, as the fins are then at the boom offset.
            double finX = d.tail == TailType::Conventional || d.tail == TailType::TTail ||
                                  d.tail == TailType::Cruciform || d.tail == TailType::FinOnly
                              ? 0
                              : b.fin.root.x * side;
            if (d.extras.boomOffset > 0)
                finX = d.extras.boomOffset * side;
            // Half the fin's thickness at this station plus 0.003, to keep the letters just off
            // the skin: a chord of 0.3 and a thickness of 0.1 give 0.0165.
            double half = 0.5 * m.chord * b.fin.thickness * 0.9 + 0.003;
            Vec3 p(finX + half * side, m.leading.y, m.leading.z - m.chord * 0.45);
            Vec3 right = side < 0 ? Vec3(0, 0, -1) : Vec3(0, 0, 1);
            Object* o = Lettering(b, *texts, side < 0 ? "TailLeftText" : "TailRightText", p, right,
                                  Vec3(0, 1, 0), h, m.chord * 0.8, l.tailText);
            (side < 0 ? v.tailLeftText : v.tailRightText) = o->GetComponent<TextMesh>();
        }
    }
    // The race name tag, over the aircraft, hidden until a race names it.
    Object* tag = Lettering(b, b.root, "MultiplayerName", Vec3(0, d.height + 0.3, 0), Vec3(1, 0, 0),
                            Vec3(0, 1, 0), std::clamp(b.size * 0.06, 0.08, 0.3), 0, "");
    tag->SetActive(false);
    v.multiplayerName = tag->GetComponent<TextMesh>();
}

// Builds a flat silhouette of the aircraft from above: strips across each body, the wing and,
// where there is one, the tailplane. It is made once from the design, so it does not follow moving
// parts.
std::shared_ptr<Mesh> ShadowMesh(Build& b)
{
    const AircraftDesign& d = b.d;
    MeshBuilder mb;
    mb.SetColor(Color(0, 0, 0, 1));
    auto quad = [&](Vec3 a, Vec3 c, Vec3 e, Vec3 g) {
        Mesh m;
        for (Vec3 p : {a, c, e, g}) {
            MeshVertex v;
            // Height is dropped and replaced by 0.004, which keeps the shadow just above the
            // ground plane so that the two do not flicker.
            v.position = Vec3f(float(p.x), 0.004f, float(p.z));
            v.normal = Vec3f(0, 1, 0);
            v.SetColor(Color(0, 0, 0, 1));
            m.vertices.push_back(v);
        }
        // Both triangles are listed in both windings. Mirroring a surface to the left reverses its
        // corners, and with one winding that half could face down and go undrawn.
        m.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        mb.Merge(m);
    };
    for (const FuselageSurface& body : b.bodies)
        for (int i = 0; i < 16; ++i) {
            double s0 = i / 16.0, s1 = (i + 1) / 16.0;
            Vec3 l0 = body.Point(s0, -90), r0 = body.Point(s0, 90), l1 = body.Point(s1, -90),
                 r1 = body.Point(s1, 90);
            quad(l0, r0, r1, l1);
        }
    auto surface = [&](const SurfacePlanform& s, double xOff) {
        auto st = Stations(s, 4, false);
        for (int side = -1; side <= 1; side += 2)
            for (size_t i = 0; i + 1 < st.size(); ++i) {
                Vec3 a = st[i].leading, c = st[i + 1].leading;
                Vec3 ta = a + Vec3(0, 0, -st[i].chord), tc = c + Vec3(0, 0, -st[i + 1].chord);
                // Mirroring comes before the offset, so a tailplane is mirrored about its own body
                // and not about the aircraft's centre line.
                a.x = a.x * side + xOff, c.x = c.x * side + xOff, ta.x = ta.x * side + xOff,
                tc.x = tc.x * side + xOff;
                quad(a, c, tc, ta);
            }
    };
    surface(d.wing, 0);
    if (b.tailplane.span > 0 && d.tail != TailType::FinOnly && d.tail != TailType::NoTail)
        for (double off : BodyOffsets(d))
            surface(b.tailplane, off);
    return mb.Build(MeshNormals::AsBuilt, "Shadow");
}

// Creates the particle effects and files them in the visuals. It must run after BuildGear, since
// it places the tyre smoke by the wheels found there and keeps their sorted order, so that smoke
// and wheels share an index.
void BuildEffects(Build& b)
{
    const AircraftDesign& d = b.d;
    PlaneVisuals& v = b.visuals;
    Object* fx = Child(b.root, "Effects");
    float s = float(std::clamp(b.size * 0.03, 0.05, 0.25));
    // Tyre smoke at each linked wheel, in the order of the flight body's wheels.
    for (auto& w : v.graphicWheels) {
        // The wheel's world position is used as a local one under the effects object, which is
        // right only while the aircraft's root stands unrotated at the origin during the build.
        Vec3 p = w.wheelGraphics->transform.position();
        auto* ps = Effect(*fx, "TireSmoke" + ToString(w.wheelPosition), Vec3(p.x, 0.02, p.z), Vec3(0, 180, 0),
                          Color(0.85f, 0.85f, 0.85f, 0.8f), s, 1.4f, 0.4f, 60);
        // One touch gives a single puff: 0.5 seconds at 60 a second, about 30 particles.
        ps->main.loop = false;
        ps->main.duration = 0.5f;
        v.tireSmoke.push_back(ps);
    }
    // Engine fire and contrails behind each engine; the fire sides by the engine's side.
    for (const EngineMount& e : d.engines)
        for (int side = 1; side >= (e.mirrored ? -1 : 1); side -= 2) {
            double x = e.position.x * side;
            Vec3 back(x, e.position.y, e.position.z - e.length - 0.02);
            // These engines have their fire about midway along, not behind the rear end, and at
            // least 0.1 behind the front: a length of 0.16 would give 0.08, so 0.1 is used. An
            // engine on the centre line counts as a right one.
            if (e.kind == EngineKind::Inline || e.kind == EngineKind::Radial ||
                e.kind == EngineKind::Turboprop)
                back = Vec3(x, e.position.y, e.position.z - std::max(e.length * 0.5, 0.1));
            auto* fire = Effect(*fx, "EngineFire", back, Vec3(0, 180, 0), Color(1, 0.55f, 0.15f, 0.9f),
                                s * 1.2f, 0.6f, 1.2f, 50, true);
            (x < 0 ? v.leftEngineFire : v.rightEngineFire).push_back(fire);
            if (e.propRadius == 0) {
                auto* trail = Effect(*fx, "JetTrail", back, Vec3(0, 180, 0), Color(1, 1, 1, 0.8f), s * 0.8f,
                                     6, 0.5f, 40);
                trail->forceOverLifetime.enabled = true;
                // The trail runs from the start but with a tint of zero alpha, so it is invisible
                // until the alpha is raised. Effect makes a material per call, so each trail can
                // be faded by itself.
                trail->material->SetColor("_TintColor", Color(1, 1, 1, 0));
                trail->object().SetActive(true);
                v.jetTrail.push_back({trail, nullptr, nullptr});
            }
        }
    // Wing vapour along the wing tips.
    auto st = Stations(d.wing, 4, false);
    // Halfway along the chord of the outermost station; the loop mirrors it for the left wing. The
    // effects stay switched off until they are activated.
    Vec3 tip = st.back().leading + Vec3(0, 0, -st.back().chord * 0.5);
    for (int side = -1; side <= 1; side += 2) {
        auto* ps =
            Effect(*fx, side < 0 ? "WingVapourLeft" : "WingVapourRight", Vec3(tip.x * side, tip.y, tip.z),
                   Vec3(0, 180, 0), Color(1, 1, 1, 0.5f), s * 0.7f, 0.5f, 0.1f, 40);
        ps->velocityOverLifetime.enabled = true;
        ps->velocityOverLifetime.zMultiplier = 0.4f;
        (side < 0 ? v.leftWingEffect : v.rightWingEffect) = ps;
    }
}

} // namespace vt::content::AircraftBuild
