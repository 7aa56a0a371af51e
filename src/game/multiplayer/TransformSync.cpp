/*
 * Carries one aircraft's state between the network stream and the scene. WriteState samples the
 * transform and the visuals; ReadState merely stores accepted values, and Update later eases the
 * transform towards them. Awake and Start fill those targets from the current transform, so a
 * remote copy has somewhere sensible to be before its first state arrives.
 */
#include "game/multiplayer/TransformSync.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/multiplayer/MultiplayerSerialization.h"
#include "game/multiplayer/RaceProperties.h"

namespace vt {

namespace {
/// A rotation whose length strays this far from 1 is not a rotation.
constexpr double kUnitTolerance = 0.01;
/// Farther than this from the scene origin is nowhere a race goes, scene units.
constexpr double kFarthest = 1e6;
/// Engine speeds beyond this are not an aircraft's, revolutions a minute.
constexpr double kMaxRpm = 100000;
} // namespace

double TransformSync::SmoothingFraction(double frameSeconds)
{
    // A 0.02 s frame closes 0.1 of the gap; frames of 0.2 s or more reach 1 and land on the target
    // without passing it.
    return std::clamp(frameSeconds * kSmoothing, 0.0, 1.0);
}

bool TransformSync::IsRemote() const
{
    NetworkView* v = view.Get();
    // Without a network view the answer is false, so such an object is neither moved nor dressed
    // as an opponent's here.
    return v && !v->isMine;
}

void TransformSync::Awake()
{
    planeVisuals = object().GetComponent<PlaneVisuals>();
    pos = transform().position();
    rot = transform().rotation();
}

void TransformSync::Start()
{
    if (!view)
        view = object().GetComponent<NetworkView>();
    if (!IsRemote())
        return;
    // Taken again because the object may have moved since Awake; old targets would make Update
    // pull it back.
    pos = transform().position();
    rot = transform().rotation();
    const online::NetPlayer* owner = RaceNetwork::Client().FindPlayer(view->owner);
    std::string nickname = owner ? owner->nickName : std::string("Player");
    int slot = owner ? RaceProperties::ColorSlot(owner->customProperties) : 0;
    if (PlaneVisuals* visuals = planeVisuals.Get()) {
        visuals->PreparePlaneToShow();
        visuals->multiplayer = true;
        // A payload that does not read shows the default aircraft's look, unpainted.
        MyPlane plane = MultiplayerSerialization::PlaneOf(
            owner ? RaceProperties::Text(owner->customProperties, RaceProperties::kPlane) : std::string());
        visuals->UpdateVisualUpgrades(plane.upgradeVisual);
        visuals->SetMultiplayerName(nickname);
    }
    object().SetName(RaceProperties::OpponentName(nickname, slot));
    if (auto* race = MultiplayerLevelManager::InstanceOrNull())
        transform().SetParent(&race->transform(), true);
}

void TransformSync::Update()
{
    if (!IsRemote())
        return;
    double k = SmoothingFraction(world().time.deltaTime);
    Transform& t = transform();
    t.SetPosition(glm::mix(t.position(), pos, k));
    t.SetRotation(glm::slerp(t.rotation(), rot, k));
    if (PlaneVisuals* visuals = planeVisuals.Get()) {
        visuals->UpdatePropellars(rpm);
        visuals->UpdateLandingTrain(landingGearStatus);
    }
}

void TransformSync::WriteState(protocol::Writer& out)
{
    AircraftState s;
    Vec3 p = transform().position();
    Quat q = transform().rotation();
    s.position = {p.x, p.y, p.z};
    s.rotation = {q.x, q.y, q.z, q.w};
    if (PlaneVisuals* visuals = planeVisuals.Get()) {
        s.rpm = visuals->GetRPM();
        s.landingGear = visuals->GetLandingGearStatus();
    }
    out.Record(s);
}

void TransformSync::ReadState(protocol::Reader& in)
{
    AircraftState s;
    in.Record(s);
    // The record must decode fully and use up the input; otherwise the last accepted targets stay
    // in force.
    if (!in.ok() || !in.AtEnd())
        return;
    // The constructor takes w first, while the record lists x, y, z, w.
    Quat q(s.rotation.w, s.rotation.x, s.rotation.y, s.rotation.z);
    Vec3 p(s.position.x, s.position.y, s.position.z);
    // These tests come before any value is stored, so a refused state changes nothing. A rotation
    // of length 1.005 passes and is normalised below; one of 1.02 is refused.
    if (std::abs(glm::length(q) - 1) > kUnitTolerance || glm::length(p) > kFarthest || s.rpm < 0 ||
        s.rpm > kMaxRpm)
        return;
    pos = p;
    rot = glm::normalize(q);
    rpm = float(s.rpm);
    landingGearStatus = s.landingGear;
}

} // namespace vt
