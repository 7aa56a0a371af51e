/*
 * Plays a landing as an animation and keeps the flight body on the animated model.
 * EnableAutolandingObject starts it by resetting the shown values, creating the model and setting
 * the trigger named after the aircraft. LateUpdate then copies the model's pose to the body each
 * frame, while animation events report touchdown and the end. AnimationDone hands the aircraft
 * over, puts the holder back where Start found it and destroys the model.
 */
#include "game/aircraft/AutolandingHolder.h"

#include "engine/io/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneSounds.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralFunctions.h"
#include "game/missions/LevelManager.h"

namespace vt {

namespace {
constexpr int kFirstSmokedWheel = 1; // the nose wheel's smoke is left out
constexpr int kLeftEngine = -1, kRightEngine = 1;
constexpr int kDefaultLayerNumber = 0; // the layer "Default"
} // namespace

// Both comparisons are strict, so 7 and 19 themselves count as day: 6.5 and 19.5 give lights, 19
// does not.
bool AutolandingHolder::LightsOnAt(float hourOfDay)
{
    return hourOfDay < kLightsOffFrom || hourOfDay > kLightsOffUntil;
}

// Looked up on first use and again whenever the handle is empty. The result can be null, so
// callers check it.
GameStatusTracker* AutolandingHolder::GameStatus()
{
    if (!gameStatus) {
        GameManager* gm = GameManager::InstanceOrNull();
        gameStatus = gm ? gm->GameStatus() : world().FindObjectOfType<GameStatusTracker>(true);
    }
    return gameStatus.Get();
}

Animator* AutolandingHolder::Controller()
{
    if (!controller)
        controller = object().GetComponent<Animator>();
    return controller.Get();
}

// Records the parent and local pose that AnimationDone restores, then switches the animator and
// camera off. A landing must be started after this has run, since it ends by disabling everything.
void AutolandingHolder::Start()
{
    originalPosition = transform().localPosition();
    originalRotation = transform().localEulerAngles();
    Transform* parent = transform().parent();
    originalParent = parent ? &parent->object() : nullptr;
    EnableAutolandingObject(false);
}

// Ending here leaves the model alone; AnimationDone destroys it, because it still needs the pose
// for the handover.
void AutolandingHolder::EnableAutolandingObject(bool val)
{
    if (Animator* a = Controller())
        a->SetEnabled(val);
    if (Camera* c = myCamera.Get())
        c->SetEnabled(val);
    if (val) {
        // Every landing starts in the air at approach speed, the second at a holder as the first.
        currentRpm = kApproachRpm;
        forwardSpeed = kApproachSpeed;
        wheelsOnGround = false;
        // The animation starts from the holder itself, wherever the last one left its node.
        if (Object* parent = planeParent.Get()) {
            parent->transform.SetLocalPosition(V3::Zero);
            parent->transform.SetLocalRotation(Q::Identity());
        }
        InstantiatePlane();
        GameStatusTracker* status = GameStatus();
        if (Animator* a = Controller(); a && status)
            a->SetTrigger(ToString(status->SelectedPlane()));
    } else {
        wheelsOnGround = false;
    }
    landing = val;
}

void AutolandingHolder::InstantiatePlane()
{
    GameStatusTracker* status = GameStatus();
    Object* parent = planeParent.Get();
    if (!status || !parent) {
        Log::Error("autoland needs the player's progress and its animated node");
        return;
    }
    const PlaneName plane = status->SelectedPlane();
    const std::string path = "Airplanes/Graphics/" + ToString(plane) + "-Graphics";
    Object* model = Resources::Instantiate(path, &parent->transform);
    if (!model) {
        Log::Error("autoland has no model \"{}\"", path);
        return;
    }
    // The race's network components do not exist outside a race; the models carry none here.
    model->SetLayerRecursively(kDefaultLayerNumber);
    model->transform.SetLocalPosition(V3::Zero);
    model->transform.SetLocalRotation(Q::Identity());
    planeVisual = model->GetComponent<PlaneVisuals>();
    PlaneVisuals* visuals = planeVisual.Get();
    if (!visuals)
        return;
    visuals->ActivateInterior(false);
    const UpgradeVisual* upgrade = status->GetMyPlaneVisualUpgrade(plane);
    visuals->Initialize(upgrade ? *upgrade : UpgradeVisual(), PlaneEngine::minRPM, PlaneEngine::maxRPM, true);
    visuals->HideJetTrail();
    visuals->RotatePlane();
    // Damage is -1 for the left engine and 1 for the right; other values show no fire.
    switch (status->PlaneDamage()) {
    case kLeftEngine: visuals->ShowLeftJetFire(true); break;
    case kRightEngine: visuals->ShowRightJetFire(true); break;
    default: visuals->HideJetFire(); break;
    }
    LevelManager* level = LevelManager::InstanceOrNull();
    GameTimeManager* clock = level ? level->GetGameTimeManager() : nullptr;
    // Without a level or a clock the lights stay off.
    visuals->TurnOnLights(clock && LightsOnAt(clock->GetHourOfDay()));
    visuals->HideMultiplayername();
}

void AutolandingHolder::LateUpdate()
{
    if (!landing)
        return;
    PlaneVisuals* visuals = planeVisual.Get();
    if (!visuals)
        return;
    LevelManager* level = LevelManager::InstanceOrNull();
    if (Transform* body = level ? level->GetPlaneTransform() : nullptr) {
        const Vec3 p = visuals->transform().position();
        const Quat r = visuals->transform().rotation();
        // The transform and the Rigidbody, when there is one, get the same pose so that the two
        // agree.
        body->SetPosition(p);
        body->SetRotation(r);
        if (auto* rb = body->object().GetComponent<Rigidbody>()) {
            rb->SetPosition(p);
            rb->SetRotation(r);
        }
    }
    const double dt = world().time.deltaTime;
    // In the air both values hold. After touchdown RPM falls from 3500 to 1000 at 250 per second
    // and speed from 170 to 0 at 17 per second, so each takes 10 seconds; MoveTowards stops at the
    // target.
    if (wheelsOnGround) {
        currentRpm = float(Mathf::MoveTowards(currentRpm, kIdleRpm, kRpmFall * dt));
        forwardSpeed = float(Mathf::MoveTowards(forwardSpeed, 0, kSpeedFall * dt));
    }
    visuals->UpdatePropellars(currentRpm);
    if (PlaneSounds* sounds = visuals->GetPlaneSounds())
        sounds->EngineLoopSound(true, currentRpm);
}

void AutolandingHolder::OnAnimationEvent(const std::string& name)
{
    if (name == "WheelOnGround")
        WheelOnGround();
    else if (name == "AnimationDone")
        AnimationDone();
}

void AutolandingHolder::WheelOnGround()
{
    if (PlaneVisuals* visuals = planeVisual.Get()) {
        // With three smoke entries, 1 and 2 play and the tyre sound is asked for twice. The sound
        // does not depend on the smoke handle being filled.
        for (size_t i = kFirstSmokedWheel; i < visuals->tireSmoke.size(); ++i) {
            if (ParticleSystem* smoke = visuals->tireSmoke[i].Get()) {
                smoke->object().SetActive(true);
                smoke->Play();
            }
            if (PlaneSounds* sounds = visuals->GetPlaneSounds())
                sounds->TireSound();
        }
    }
    wheelsOnGround = true;
}

void AutolandingHolder::AnimationDone()
{
    PlaneVisuals* visuals = planeVisual.Get();
    // The handover reads the model's transform, so it must come before the holder is moved back
    // and the model destroyed.
    if (LevelManager* level = LevelManager::InstanceOrNull(); level && visuals)
        level->PutPlaneOnStart(&visuals->transform());
    EnableAutolandingObject(false);
    Object* parent = originalParent.Get();
    // The parent is set before the pose, as the recorded values are local to it. Without a parent
    // the holder is attached to none.
    transform().SetParent(parent ? &parent->transform : nullptr, false);
    transform().SetLocalPosition(originalPosition);
    transform().SetLocalEulerAngles(originalRotation);
    if (visuals)
        world().Destroy(&visuals->object());
    planeVisual = nullptr;
}

} // namespace vt
