/*
 * Turns the flight state handed over at each physics step into what the player sees of the
 * aircraft: flaps, wheels, propellers, cabin controls, lights, vapour, jet trail and engine fire.
 * Initialize paints the model and records the rest values that later steps build on; SetColliders
 * must have linked the wheels before they can follow their colliders. UpdateVisuals is the hub: it
 * triggers animations on changes of state, then moves either the cabin controls or the outside
 * parts, depending on interiorIsActive. The trail and the growing fire run as routines across
 * frames, and the trail reads the latest input that UpdateVisuals stored.
 */
#include "game/aircraft/PlaneVisuals.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneSounds.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"

namespace vt {

namespace {

constexpr float kTrailAlpha = 0.78431374f; // the jet trail's densest alpha
constexpr double kTrailRiseSeconds = 5;    // longest first phase of the trail
constexpr double kTrailFadeSeconds = 2;    // its fade
constexpr float kFireRate = 50;            // engine fire particles a second
constexpr float kFireRise = 5;             // particles a second more, each second
constexpr double kShadowAltitude = 50;     // metres above which the shadow hides
constexpr double kDoneAnimationDelay = 1;  // seconds for a forced gear-down to settle
constexpr int kWingsOpenSpeed = 1000;      // km/h above which swing wings sweep back
constexpr int kWingsCloseSpeed = 900;      // km/h below which they spread again
constexpr float kRpmJetTrail = 5000;
constexpr double kBladeHideDegrees = 70; // a step's turn above which the blades hide
constexpr double kBlurShowDegrees = 10;  // and above which the blur discs show

// Does nothing for an empty handle or an object already in the wanted state, so the per-step
// callers can repeat it freely.
void SetActive(const Handle<Object>& o, bool on)
{
    if (Object* p = o.Get())
        if (p->activeSelf() != on)
            p->SetActive(on);
}

Vec3 LocalEuler(Object& o)
{
    return o.transform.localEulerAngles();
}

// Closes the fraction t of the remaining angle, so movement slows near the target. It takes the
// short way round: from 350 to 10 degrees it passes 0 rather than swinging back through 180.
double Towards(double current, double target, double t)
{
    return Mathf::LerpAngle(current, target, t);
}

} // namespace

double PlaneVisuals::StepTime() const
{
    return world().time.deltaTime;
}

// Finds the paint group whose word occurs in a material's name. On false, type is left unset, so
// callers must test the result first.
bool PlaneVisuals::TypeOfMaterial(const std::string& name, ColorType& type)
{
    // Tested before the table, so a name such as "BodyNotShow" belongs to no group although it
    // contains "Body".
    if (name.find("NotShow") != std::string::npos)
        return false;
    // The order decides names that contain two words: "BodyPaint" is Body, since the first match
    // wins.
    static const std::pair<const char*, ColorType> order[] = {{"Body", ColorType::Body},
                                                              {"Model", ColorType::Model},
                                                              {"Paint", ColorType::Paint},
                                                              {"Diff1", ColorType::Diff1},
                                                              {"Diff2", ColorType::Diff2}};
    for (auto& [word, t] : order)
        if (name.find(word) != std::string::npos) {
            type = t;
            return true;
        }
    return false;
}

// ---- Set-up ----

void PlaneVisuals::Initialize(const UpgradeVisual& upgradeVisual, float minRotationSpeed,
                              float maxRotationSpeed, bool landingGearState)
{
    UpdateVisualUpgrades(upgradeVisual);
    // Centre and half-width of the yoke's travel: centre + difference * pitch gives minPoz at
    // pitch -1 and maxPoz at +1.
    midPoz = (minPoz + maxPoz) * 0.5;
    difference = maxPoz - midPoz;
    initialYSteerPoz.clear();
    steersStartRotation.clear();
    for (auto& s : steers) {
        // An empty handle still adds an entry, which keeps both lists in step with the indices of
        // steers.
        initialYSteerPoz.push_back(s ? s->transform.localPosition().y : 0);
        steersStartRotation.push_back(s ? LocalEuler(*s) : Vec3(0));
    }
    // Read before UpdateWingVapour starts to overwrite the multiplier. The left effect's value
    // serves as the full strength for both wings.
    if (leftWingEffect)
        maxWingVelocityParticle = leftWingEffect->velocityOverLifetime.zMultiplier;
    SetWingVapour(false);
    if (!planeSounds)
        planeSounds = object().GetComponentInChildren<PlaneSounds>(true);
    if (planeSounds)
        planeSounds->Initialize(minRotationSpeed, maxRotationSpeed * 0.5f);
    // With the engine passed as off, this darkens the landing and strobe lights whatever the gear
    // state is.
    SetSignalLights(landingGearState, false);
    // Matches the starting gear state, so that the first UpdateLandingTrain sees a change only if
    // the input differs from it. A gear that starts up gets its own trigger below instead of the
    // usual "Close".
    landingIsActive = landingGearState;
    if (!landingGearState)
        for (auto& a : planeAnimators)
            if (a)
                a->SetTrigger("CloseAtStart");
    for (auto& t : tireSmoke)
        if (t)
            t->object().SetActive(false);
    // The catalogue top speed of the player's selected aircraft (without a tracker: the first).
    PlaneName selected = PlaneName::Ev55;
    if (auto* gm = GameManager::InstanceOrNull())
        if (auto* tracker = gm->GameStatus())
            selected = tracker->SelectedPlane();
    planeMaxSpeed = float(PlanesCharacteristics::GetTopSpeed(selected));
    // Besides making the trail invisible, this fills in the material and force pointers that
    // JetTrailRoutine uses.
    HideJetTrail();
    HideJetFire();
}

// Call it while the collider is at its resting place: the local position read here is the one
// UpdateWheels restores after it has moved the collider away for a raised gear.
void PlaneVisuals::SetColliders(const AxleInfo& wheel)
{
    for (auto& g : graphicWheels)
        if (g.wheelPosition == wheel.wheelPosition) {
            g.collider = wheel.collider;
            if (WheelCollider* c = wheel.collider.Get())
                g.colliderlocalPosition = c->transform().localPosition();
        }
}

// Looks the component up on first use and keeps it, so it also works before Initialize has run.
PlaneSounds* PlaneVisuals::GetPlaneSounds()
{
    if (!planeSounds)
        planeSounds = object().GetComponentInChildren<PlaneSounds>(true);
    return planeSounds.Get();
}

// An index outside the list or an empty slot is ignored, so a model may have fewer smoke effects
// than the flight body has wheels. The effect has to be activated first because Initialize
// switches it off.
void PlaneVisuals::PlayTireSmoke(int wheelIndex)
{
    if (wheelIndex < 0 || wheelIndex >= int(tireSmoke.size()) || !tireSmoke[size_t(wheelIndex)])
        return;
    ParticleSystem* p = tireSmoke[size_t(wheelIndex)].Get();
    p->object().SetActive(true);
    p->Play();
}

// ---- Every physics step ----

void PlaneVisuals::UpdateVisuals(const InputProperties& inputIn, float rpm, bool landingGearOn,
                                 bool landDrive, float altitude, int forwardSpeed, int newDamageSide)
{
    InputProperties input = inputIn;
    double dt = StepTime();
    // One trigger toggles the wings both ways, so wingsOpen must stay in step with the animator.
    // The gap between the two speeds prevents flutter: at 950 km/h the wings stay as they are,
    // whether the aircraft is speeding up or slowing down.
    if (wingAnimator) {
        if (forwardSpeed > kWingsOpenSpeed && !wingsOpen) {
            wingsOpen = true;
            wingAnimator->SetTrigger("ChangeWings");
        } else if (forwardSpeed < kWingsCloseSpeed && wingsOpen) {
            wingsOpen = false;
            wingAnimator->SetTrigger("ChangeWings");
        }
    }
    // Acts only when the side changes; otherwise the fire would restart its slow growth at every
    // step. Here -1 is the left engine, 1 the right and 0 neither.
    if (newDamageSide != damageSide) {
        damageSide = newDamageSide;
        Log::Info("UPDATE FIRE {}", damageSide);
        if (damageSide == -1)
            ShowLeftJetFire(false);
        else if (damageSide == 1)
            ShowRightJetFire(false);
        else if (damageSide == 0)
            HideJetFire();
    }
    // Only roll is limited here; pitch and yaw go on as they came in. The change is made to the
    // local copy, which is also what the trail routine later sees.
    input.rotationZ = std::clamp(input.rotationZ, -1.0f, 1.0f);
    if (landDrive) {
        if (flapsOpened) {
            flapsOpened = false;
            for (auto& a : flapsAnimators)
                if (a)
                    a->SetTrigger("CloseFlaps");
        }
    } else if (!flapsOpened) {
        flapsOpened = true;
        for (auto& a : flapsAnimators)
            if (a)
                a->SetTrigger("OpenFlaps");
    }
    // The input moves the gear, while the separate landingGearOn argument only selects the signal
    // lights further down.
    landingGearStatus = input.landingGear;
    // Runs before UpdateWheels, so that the colliders are moved away in the same step in which the
    // gear starts to move.
    UpdateLandingTrain(landingGearStatus);
    UpdateWheels();
    // JetTrailRoutine reads this copy on each of its frames, which is how a running trail follows
    // the stick.
    inputPtCorutina = input;
    // In the cabin view only the controls are moved. Outside parts keep their last pose and catch
    // up once the exterior shows again.
    if (interiorIsActive) {
        UpdateInteriors(input.accelerationPercent, input.rotationZ, input.rotationX);
    } else {
        // Both calls turn the same wing flaps, so only one of them may run in a step.
        if (input.brake)
            UpdateAirBrake(dt);
        else
            UpdateWingFlaps(input, landDrive, dt);
        // The flag is raised together with the routine, so the following steps, which usually
        // still meet the other conditions, do not start it again.
        if (rpm > kRpmJetTrail && !enginesJetWasSeen && altitude > 0.1f && input.rotationX > 0) {
            enginesJetWasSeen = true;
            StartRoutine("JetTrail", JetTrailRoutine());
        }
        UpdateTailFlaps(input, dt);
        UpdatePropellars(rpm);
        if (planeShadow) {
            bool show = altitude <= kShadowAltitude;
            SetActive(planeShadow, show);
        }
        UpdateWingVapour(forwardSpeed);
    }
    currentRPM = rpm;
    if (planeSounds)
        planeSounds->EngineLoopSound(input.engineOn, rpm);
    SetSignalLights(landingGearOn, input.engineOn);
    TurnOnLights(input.lightsOn);
}

void PlaneVisuals::UpdateLandingTrain(bool landing)
{
    if (landing != landingIsActive) {
        if (!multiplayer && planeSounds)
            planeSounds->LandingGearSound();
        for (auto& a : planeAnimators)
            if (a)
                a->SetTrigger(landing ? "Open" : "Close");
        animationInProgress = true;
        checkAnimationLength = false;
        landingIsActive = landing;
    }
    // The first animator stands for them all when judging whether the gear has finished moving.
    if (animationInProgress && !planeAnimators.empty() && planeAnimators[0]) {
        double t = planeAnimators[0]->GetCurrentAnimatorStateInfo().normalizedTime;
        // Just after the trigger the animator may still report the previous, finished state with a
        // time above 1. So a time below 1 must be seen first, as proof that the new clip runs;
        // only then does a time above 1, one full pass, end the movement.
        if (!checkAnimationLength) {
            if (t < 1)
                checkAnimationLength = true;
        } else if (t > 1) {
            animationInProgress = false;
        }
    }
}

void PlaneVisuals::UpdateWheels()
{
    // Wheels follow their colliders only with the gear fully down. While it is up or moving, the
    // animation has the visible wheels to itself.
    if (!animationInProgress && landingIsActive) {
        for (auto& g : graphicWheels) {
            WheelCollider* c = g.collider.Get();
            Object* w = g.wheelGraphics.Get();
            if (!c || !w)
                continue;
            // Must come before GetWorldPose, which would otherwise report the pose at the raised
            // place.
            if (c->transform().localPosition() != g.colliderlocalPosition)
                c->transform().SetLocalPosition(g.colliderlocalPosition);
            Vec3 pos;
            Quat rot;
            c->GetWorldPose(pos, rot);
            Vec3 own = w->transform.position();
            // Takes only the height from the collider, for the suspension travel, and keeps the
            // model's own x and z so that the wheel stays at its strut. Spin and steering come
            // with the rotation.
            w->transform.SetPosition(Vec3(own.x, pos.y, own.z));
            w->transform.SetRotation(rot);
        }
    } else {
        // Lifts the colliders to one unit above their parent's origin while the gear is up or
        // moving. The height test avoids setting the position again at each step; the true place
        // is kept in colliderlocalPosition.
        for (auto& g : graphicWheels)
            if (WheelCollider* c = g.collider.Get())
                if (c->transform().localPosition().y != 1)
                    c->transform().SetLocalPosition(Vec3(0, 1, 0));
    }
}

void PlaneVisuals::UpdateWingFlaps(const InputProperties& input, bool taxi, double dt)
{
    // Pitch moves both wings alike, roll moves them apart. With a maximum of 20 degrees, pitch 0.5
    // and roll 0.25 give x = 10 and z = 5, so the left flaps aim for 5 and the right ones for 15.
    // While taxiing both aim for 0.
    double x = taxi ? 0 : input.rotationX * maxiWingAngle;
    double z = taxi ? 0 : input.rotationZ * maxiWingAngle;
    double t = updateSpeed * dt;
    for (auto& f : leftWingFlaps)
        if (f) {
            Vec3 e = LocalEuler(*f);
            f->transform.SetLocalEulerAngles(Vec3(Towards(e.x, x - z, t), e.y, e.z));
        }
    for (auto& f : rightWingFlaps)
        if (f) {
            Vec3 e = LocalEuler(*f);
            f->transform.SetLocalEulerAngles(Vec3(Towards(e.x, x + z, t), e.y, e.z));
        }
    // The vapour effects tilt with their wing's flaps but use plain dt as the fraction, without
    // updateSpeed, so they follow at their own pace.
    auto turn = [&](const Handle<ParticleSystem>& p, double target) {
        if (ParticleSystem* ps = p.Get()) {
            Vec3 e = LocalEuler(ps->object());
            ps->object().transform.SetLocalEulerAngles(Vec3(Towards(e.x, target, dt), e.y, e.z));
        }
    };
    turn(leftWingEffect, x - z);
    turn(rightWingEffect, x + z);
}

void PlaneVisuals::UpdateAirBrake(double dt)
{
    double t = updateSpeed * dt;
    for (auto* list : {&leftWingFlaps, &rightWingFlaps})
        for (size_t i = 0; i < list->size(); ++i)
            if (Object* f = (*list)[i].Get()) {
                // Neighbouring flaps in a list open in opposite directions, even indices to the
                // positive angle and odd ones to the negative. The order of the flaps in the list
                // therefore matters.
                double target = i % 2 == 0 ? maxiWingAngle : -maxiWingAngle;
                Vec3 e = LocalEuler(*f);
                f->transform.SetLocalEulerAngles(Vec3(Towards(e.x, target, t), 0, 0));
            }
}

// Swings the tail flaps about their local z axis, against the sign of the yaw input; x is kept and
// y is set to zero.
void PlaneVisuals::UpdateTailFlaps(const InputProperties& input, double dt)
{
    double t = updateSpeed * dt;
    for (auto& f : tailFlaps)
        if (f) {
            Vec3 e = LocalEuler(*f);
            f->transform.SetLocalEulerAngles(Vec3(e.x, 0, Towards(e.z, -maxTailAngle * input.rotationY, t)));
        }
}

void PlaneVisuals::UpdatePropellars(float rpm)
{
    // RPM times seconds is used directly as degrees per step, a display rate rather than the true
    // one. With a step of 0.02 s, 400 RPM gives 8 degrees and shows blades alone, 1000 gives 20
    // and shows blades and blur, 4000 gives 80 and shows the blur alone.
    double r = StepTime() * rpm;
    // A model without blur discs keeps its blades visible at any speed, as nothing could take
    // their place.
    if (!enginePropellarsEffect.empty()) {
        bool blur = r > kBlurShowDegrees;
        if (blur != proppellarEffectActive) {
            proppellarEffectActive = blur;
            for (auto& d : enginePropellarsEffect)
                SetActive(d, blur);
        }
        bool blades = r <= kBladeHideDegrees;
        if (blades != proppellarActive) {
            proppellarActive = blades;
            for (auto& p : enginePropellars)
                SetActive(p, blades);
        }
    }
    // Neighbouring propellers turn in opposite directions, and the discs below follow the same
    // pattern by index. Blades spin about their up axis, discs about their forward axis.
    for (size_t i = 0; i < enginePropellars.size(); ++i)
        if (Object* p = enginePropellars[i].Get())
            p->transform.Rotate(V3::Up, i % 2 == 0 ? r : -r);
    for (size_t i = 0; i < enginePropellarsEffect.size(); ++i)
        if (Object* p = enginePropellarsEffect[i].Get())
            p->transform.Rotate(V3::Forward, i % 2 == 0 ? r : -r);
}

void PlaneVisuals::UpdateWingVapour(int forwardSpeed)
{
    if (!leftWingEffect && !rightWingEffect)
        return;
    double half = 0.5 * planeMaxSpeed;
    // The test for half above zero also protects the division below when the top speed is 0.
    if (half > 0 && forwardSpeed > half) {
        double z = transform().eulerAngles().z;
        // Folds the 0 to 360 reading into a bank to either side: 350 becomes 10.
        double bank = z > 180 ? 360 - z : z;
        bool on = bank >= 5;
        SetWingVapour(on);
        // Grows with bank up to 15 degrees and with speed above half the top speed. For a top
        // speed of 800 at 600 km/h, a bank of 30 gives 1 * (600 - 400) / 400, half the full
        // strength; a bank of 7.5 gives a quarter.
        float speed =
            float(std::min(bank / 15, 1.0) * maxWingVelocityParticle * (forwardSpeed - half) / half);
        for (auto* p : {leftWingEffect.Get(), rightWingEffect.Get()})
            if (p)
                p->velocityOverLifetime.zMultiplier = speed;
    } else {
        SetWingVapour(false);
    }
}

void PlaneVisuals::SetWingVapour(bool on)
{
    for (auto* p : {leftWingEffect.Get(), rightWingEffect.Get()})
        if (p && p->object().activeSelf() != on)
            p->object().SetActive(on);
}

void PlaneVisuals::UpdateInteriors(float throttle, float roll, float pitch)
{
    // The limits 10, 5 and 10 in this method are per call, not per second, so the controls' speed
    // depends on the step rate. Negative throttle counts as idle.
    currentThrottle = float(
        Mathf::MoveTowards(currentThrottle, minthrottleAngle + std::max(throttle, 0.0f) * totalThrottle, 10));
    for (auto& t : throttleSticks)
        if (t) {
            // The same value is a local x position for a linear lever and an angle about y for a
            // turning one, so minthrottleAngle and totalThrottle must be set in the unit of the
            // chosen type.
            if (accelerationType == AccelerationType::Linear) {
                Vec3 p = t->transform.localPosition();
                t->transform.SetLocalPosition(Vec3(currentThrottle, p.y, p.z));
            } else {
                Vec3 e = LocalEuler(*t);
                t->transform.SetLocalEulerAngles(Vec3(e.x, currentThrottle, e.z));
            }
        }
    currentRoll = float(Mathf::MoveTowardsAngle(currentRoll, maxRoll * roll, 5));
    // These types tilt with pitch, so they need the smoothed angle. The two yoke types slide
    // instead and take pitch directly.
    bool lifts = controlType == ControlType::Joystick || controlType == ControlType::Combined ||
                 controlType == ControlType::Fighter;
    if (lifts)
        currentLift = float(Mathf::MoveTowardsAngle(currentLift, maxLift * pitch, 10));
    for (size_t i = 0; i < steers.size(); ++i) {
        Object* s = steers[i].Get();
        if (!s)
            continue;
        // Falls back to 0 where Initialize recorded no entry for this index.
        double startY = i < steersStartRotation.size() ? steersStartRotation[i].y : 0;
        double initialY = i < initialYSteerPoz.size() ? initialYSteerPoz[i] : 0;
        switch (controlType) {
        case ControlType::Yoke: {
            s->transform.SetLocalEulerAngles(Vec3(-currentRoll, startY, 0));
            // Slides between minPoz and maxPoz with pitch. Height comes from the recorded start,
            // so the travel affects x and z only.
            Vec3 p = midPoz + difference * double(pitch);
            s->transform.SetLocalPosition(Vec3(p.x, initialY, p.z));
            break;
        }
        case ControlType::NewYoke:
            s->transform.SetLocalEulerAngles(Vec3(-currentRoll, startY, 0));
            // Pitch 0 rests at 0.05, +1 slides to 0.15 and -1 to -0.05.
            s->transform.SetLocalPosition(Vec3(pitch / 10.0 + 0.05, 0, 0));
            break;
        case ControlType::Joystick:
            s->transform.SetLocalEulerAngles(Vec3(-currentRoll, -currentLift, 0));
            break;
        case ControlType::Combined: {
            s->transform.SetLocalEulerAngles(Vec3(0, -currentLift, 0));
            // The column tilts with pitch and the wheel on it turns with roll: the steersYoke
            // entry of the same index if there is one, otherwise the column's first child, which
            // turns about x instead of y.
            if (i < steersYoke.size() && steersYoke[i]) {
                Vec3 e = LocalEuler(*steersYoke[i]);
                steersYoke[i]->transform.SetLocalEulerAngles(Vec3(e.x, -currentRoll, e.z));
            } else if (s->transform.childCount() > 0) {
                Transform* c = s->transform.GetChild(0);
                Vec3 e = c->localEulerAngles();
                c->SetLocalEulerAngles(Vec3(-currentRoll, e.y, e.z));
            }
            break;
        }
        case ControlType::Fighter: s->transform.SetLocalEulerAngles(Vec3(currentLift, 0, currentRoll)); break;
        }
    }
}

// ---- Lights ----

void PlaneVisuals::SetSignalLights(bool landingGearOn, bool engineOn)
{
    if (!engineOn) {
        for (auto& l : landingLights)
            SetActive(l, false);
        for (auto& l : strobeLights)
            SetActive(l, false);
        return;
    }
    // The first landing light stands for the whole set, so both lists are walked only when it
    // disagrees with the gear. Strobes get the opposite state: landing lights with the gear down,
    // strobes with it up.
    if (!landingLights.empty() && landingLights[0] && landingLights[0]->activeSelf() != landingGearOn) {
        for (auto& l : landingLights)
            SetActive(l, landingGearOn);
        for (auto& l : strobeLights)
            SetActive(l, !landingGearOn);
    }
}

void PlaneVisuals::TurnOnLights(bool lightsOn)
{
    if (mainLights.empty() || !mainLights[0])
        return;
    if (mainLights[0]->activeSelf() != lightsOn)
        for (auto& l : mainLights)
            SetActive(l, lightsOn);
}

void PlaneVisuals::TurnOffAllLights()
{
    for (auto* list : {&landingLights, &strobeLights, &mainLights, &beaconLights})
        for (auto& l : *list)
            SetActive(l, false);
}

// ---- Show mode ----

void PlaneVisuals::PreparePlaneToShow()
{
    RotatePlane();
    ActivateInterior(false);
    for (auto& t : tireSmoke)
        if (t)
            t->object().SetActive(false);
    SetWingVapour(false);
    TurnOffAllLights();
    for (auto& d : enginePropellarsEffect)
        SetActive(d, false);
    // The discs were switched off directly, so the flag has to follow; otherwise UpdatePropellars
    // would take them for visible and not switch them on again.
    proppellarEffectActive = false;
    HideJetFire();
    HideJetTrail();
    HideMultiplayername();
}

void PlaneVisuals::RotatePlane()
{
    if (toRotate)
        toRotate->transform.SetLocalEulerAngles(Vec3(-10, 0, 0));
}

// The flag also decides which half of UpdateVisuals runs, so switch views through here rather than
// by activating the objects.
void PlaneVisuals::ActivateInterior(bool state)
{
    interiorIsActive = state;
    SetActive(interior, state);
    SetActive(exterior, !state);
}

// ---- Jet trail and fire ----

void PlaneVisuals::HideJetTrail()
{
    for (auto& j : jetTrail) {
        if (!j.effect)
            continue;
        j.effectMaterial = &j.effect->UniqueMaterial();
        // Points into the particle system itself, so it is valid only as long as the effect
        // exists; users check the effect first.
        j.forceOverLifetime = &j.effect->forceOverLifetime;
        Color c = j.effectMaterial->GetColor("_TintColor");
        j.effectMaterial->SetColor("_TintColor", c.WithAlpha(0));
    }
}

Routine PlaneVisuals::JetTrailRoutine()
{
    // Each frame compares the attitude with that of the frame before, so the start value must be
    // the current one or the first frame would push the trail sideways.
    oldVal = transform().eulerAngles();
    auto frame = [this](double target, double rate) {
        double dt = world().time.deltaTime;
        Vec3 e = transform().eulerAngles();
        for (auto& j : jetTrail) {
            if (!j.effect)
                continue;
            if (!j.effectMaterial)
                j.effectMaterial = &j.effect->UniqueMaterial();
            if (!j.forceOverLifetime)
                j.forceOverLifetime = &j.effect->forceOverLifetime;
            Color c = j.effectMaterial->GetColor("_TintColor");
            j.effectMaterial->SetColor("_TintColor",
                                       c.WithAlpha(float(Mathf::MoveTowards(c.a, target, rate * dt))));
            // The change of pitch and heading since the last frame bends the trail against the
            // turn; in steady flight both forces are 0.
            j.forceOverLifetime->yMultiplier = float(e.x - oldVal.x);
            j.forceOverLifetime->xMultiplier = float(oldVal.y - e.y);
        }
        oldVal = e;
    };
    double elapsed = 0;
    // Density aims for the size of the pitch input. At full pitch the alpha rises by 0.2 a second
    // and reaches 0.784 after about 3.9 s. Centring the stick or reaching 5 s ends the phase.
    while (inputPtCorutina.rotationX != 0 && elapsed < kTrailRiseSeconds) {
        frame(std::abs(inputPtCorutina.rotationX) * kTrailAlpha, 1.0 / kTrailRiseSeconds);
        co_await NextFrame();
        elapsed += world().time.deltaTime;
    }
    // Alpha now falls by 1 a second, so even the densest trail is gone within 0.8 s; the rest of
    // the 2 s only updates the forces.
    elapsed = 0;
    while (elapsed < kTrailFadeSeconds) {
        frame(0, 1.0);
        co_await NextFrame();
        elapsed += world().time.deltaTime;
    }
}

// Grows the fire from nothing to 50 particles a second, which takes 10 s at 5 more each second.
// The list is taken by value because the routine lives on after its caller returns. Effects that
// vanish meanwhile are skipped, and it ends when none is left below the full rate.
Routine PlaneVisuals::FireRiseRoutine(std::vector<Handle<ParticleSystem>> fire)
{
    for (auto& f : fire)
        if (f)
            f->emission.rateOverTime = 0;
    for (;;) {
        bool done = true;
        for (auto& f : fire)
            if (ParticleSystem* p = f.Get()) {
                p->emission.rateOverTime =
                    std::min(kFireRate, p->emission.rateOverTime + kFireRise * float(world().time.deltaTime));
                if (p->emission.rateOverTime < kFireRate)
                    done = false;
            }
        if (done)
            co_return;
        co_await NextFrame();
    }
}

void PlaneVisuals::SetFire(const std::vector<Handle<ParticleSystem>>& fire, bool show, bool instant)
{
    for (auto& f : fire)
        if (f) {
            f->object().SetActive(show);
            if (show) {
                f->emission.rateOverTime = kFireRate;
                f->Play();
            }
        }
    // Has to come after the loop, since the routine resets the rate set there. The name is chosen
    // by the list's address, so pass the member lists themselves: a copy of the left one would run
    // as "RightFire".
    if (show && !instant)
        StartRoutine(&fire == &leftEngineFire ? "LeftFire" : "RightFire", FireRiseRoutine(fire));
}

void PlaneVisuals::HideJetFire()
{
    SetFire(leftEngineFire, false, true);
    SetFire(rightEngineFire, false, true);
}

// Clears the other side as well, so at most one engine is shown burning.
void PlaneVisuals::ShowLeftJetFire(bool instant)
{
    SetFire(leftEngineFire, true, instant);
    SetFire(rightEngineFire, false, true);
}

void PlaneVisuals::ShowRightJetFire(bool instant)
{
    SetFire(rightEngineFire, true, instant);
    SetFire(leftEngineFire, false, true);
}

// ---- Race name tag and forced gear ----

void PlaneVisuals::SetMultiplayerName(const std::string& name)
{
    if (!multiplayerName)
        return;
    multiplayerName->object().SetActive(true);
    multiplayerName->SetText(name);
}

void PlaneVisuals::HideMultiplayername()
{
    if (multiplayerName)
        multiplayerName->object().SetActive(false);
}

// Puts the gear down without the sound or the "Open" trigger. As landingIsActive is already true,
// later steps see no change while the input also has the gear down; with the input up, the next
// step closes it again.
void PlaneVisuals::OpenLandingGear()
{
    animationInProgress = true;
    landingIsActive = true;
    for (auto& a : planeAnimators)
        if (a)
            a->SetTrigger("Opened");
    // Until the flag falls, UpdateWheels keeps the colliders raised.
    Invoke("DoneAnimation", kDoneAnimationDelay, [this] { animationInProgress = false; });
}

// ---- Paint and lettering ----

void PlaneVisuals::ColorSmallComponents(const Material& material)
{
    ColorType type;
    if (!TypeOfMaterial(material.name(), type))
        return;
    for (auto& pc : planeComponents)
        if (pc.type == type) {
            for (auto& r : pc.components)
                if (MeshRenderer* mr = r.Get())
                    for (auto& m : mr->materials)
                        if (m)
                            m->SetColor(material.color());
            return;
        }
}

void PlaneVisuals::UpdateVisualUpgrades(const UpgradeVisual& u)
{
    auto show = [](const Handle<TextMesh>& t, const std::string& text, const CustomColor& c) {
        if (TextMesh* m = t.Get()) {
            m->SetText(text);
            m->SetColor(Color(c.r, c.g, c.b, c.a));
        }
    };
    show(leftWingText, u.textLeftText, u.textLeftColor);
    show(rightWingText, u.textRightText, u.textRightColor);
    show(bodyLeftText, u.bodyText, u.bodyTextColor);
    show(bodyRightText, u.bodyText, u.bodyTextColor);
    show(tailLeftText, u.tailText, u.tailTextColor);
    show(tailRightText, u.tailText, u.tailTextColor);
    MeshRenderer* body = bodyColor.Get();
    if (!body)
        return;
    // Colours and materials are paired by index; a surplus on either side is ignored.
    for (size_t i = 0; i < u.bodyColor.size() && i < body->materials.size(); ++i) {
        Material* m = body->materials[i].get();
        if (!m)
            continue;
        const CustomColor& c = u.bodyColor[i];
        m->SetColor(Color(c.r, c.g, c.b, c.a));
        // Must follow SetColor, because it reads the new colour back from the material.
        ColorSmallComponents(*m);
    }
}

// Reads back what UpdateVisualUpgrades applied. Body and tail lettering are read from the left
// side, as both sides get the same text. Text colours are not read and keep their defaults, so set
// them before applying the result again.
UpgradeVisual PlaneVisuals::CurrentVisual() const
{
    UpgradeVisual u;
    if (MeshRenderer* body = bodyColor.Get())
        for (auto& m : body->materials) {
            // A missing material is recorded as white, which keeps the later colours at their own
            // index.
            Color c = m ? m->color() : Color::White();
            u.bodyColor.push_back(CustomColor(c.r, c.g, c.b, c.a));
        }
    auto text = [](const Handle<TextMesh>& t) { return t ? t->text() : std::string(); };
    u.textLeftText = text(leftWingText);
    u.textRightText = text(rightWingText);
    u.bodyText = text(bodyLeftText);
    u.tailText = text(tailLeftText);
    return u;
}

} // namespace vt
