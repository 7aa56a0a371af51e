#pragma once
// Everything that moves or lights up on an aircraft's model ("Airplanes/Graphics/<name>-Graphics"):
// control surfaces, flaps, gear and wheels, propellers, swing wings, cockpit controls, lights,
// engine fire, jet trail, wing vapour, shadow, paint and lettering, and the race name tag. The
// flying aircraft drives it once a physics step; the garage, the shop and the race show it still.
//
// Angles are degrees in the parts' local frames. The body renderer's materials are the paint
// slots in order; a material whose name holds "NotShow" is not a slot.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/io/Enum.h"
#include "engine/math/Math.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/aircraft/AxleInfo.h"
#include "game/aircraft/PaintableModel.h"
#include "game/aircraft/PlaneModel.h"
#include "game/controls/InputProperties.h"
#include "game/core/SavedRecords.h"

namespace vt {

class PlaneSounds;

VT_ENUM(ColorType, Body, Model, Paint, Diff1, Diff2)
VT_ENUM(ControlType, Yoke, Joystick, Combined, Fighter, NewYoke)
VT_ENUM(AccelerationType, Rotaton, Linear)

/// Renderers that take the colour of the body material of one type.
struct PlaneComponent {
    ColorType type = ColorType::Body;
    std::vector<Handle<MeshRenderer>> components;
};

/// One visible wheel (or bogie) and the wheel collider it follows.
struct GraphicWheels {
    Wheels wheelPosition = Wheels::FrontWheel;
    Handle<Object> wheelGraphics;
    Handle<Object> suspension;
    Handle<WheelCollider> collider;
    Vec3 colliderlocalPosition{0};
};

/// One jet trail.
struct JetEffect {
    Handle<ParticleSystem> effect;
    Material* effectMaterial = nullptr;
    ParticleSystem::ForceOverLifetime* forceOverLifetime = nullptr;
};

/// A camera of the aircraft: the camera manager creates the template under the parent.
struct PlaneCamera {
    Handle<Object> parentObject;
    std::string camera; // object template of the camera rig
};

class PlaneVisuals : public PlaneModel, public PaintableModel {
public:
    // ---- Set with the content ----
    std::vector<PlaneCamera> planeCameras;
    Handle<Object> interior, exterior;
    std::vector<GraphicWheels> graphicWheels;
    std::vector<Handle<Animator>> planeAnimators;
    std::vector<Handle<Object>> leftWingFlaps, rightWingFlaps, tailFlaps;
    std::vector<Handle<Animator>> flapsAnimators;
    std::vector<Handle<Object>> enginePropellars, enginePropellarsEffect;
    std::vector<Handle<Object>> strobeLights, landingLights, mainLights, beaconLights;
    Handle<TextMesh> leftWingText, rightWingText, bodyLeftText, bodyRightText, tailLeftText, tailRightText;
    Handle<MeshRenderer> bodyColor;
    Handle<Object> planeShadow;
    std::vector<PlaneComponent> planeComponents;
    std::vector<JetEffect> jetTrail;
    std::vector<Handle<ParticleSystem>> leftEngineFire, rightEngineFire;
    Handle<TextMesh> multiplayerName;
    Handle<Object> toRotate;
    std::vector<Handle<Object>> steers, steersYoke, throttleSticks;
    std::vector<Handle<ParticleSystem>> tireSmoke;
    Handle<ParticleSystem> leftWingEffect, rightWingEffect;
    Handle<Object> tutorialIntroCamera;
    Handle<Animator> wingAnimator;
    Handle<PlaneSounds> planeSounds;

    // ---- Tunables ----
    ControlType controlType = ControlType::Yoke;
    float maxRoll = 90;
    float maxLift = 20;
    AccelerationType accelerationType = AccelerationType::Rotaton;
    float minthrottleAngle = -30;
    float totalThrottle = 48;
    float maxTailAngle = 10;
    float maxiWingAngle = 20;
    float updateSpeed = 10;
    Vec3 minPoz{0.24, -0.7218569, 0.918};
    Vec3 maxPoz{0.141, -0.7218569, 0.942};
    float maxWingVelocityParticle = 0.4f;

    // ---- The flight body's calls ----
    void Initialize(const UpgradeVisual& upgradeVisual, float minRotationSpeed, float maxRotationSpeed,
                    bool landingGearState) override;
    void SetColliders(const AxleInfo& wheel) override;
    void UpdateVisuals(const InputProperties& input, float rpm, bool landingGearOn, bool landDrive,
                       float altitude, int forwardSpeed, int damageSide) override;
    void PlayTireSmoke(int wheelIndex) override;
    PlaneSounds* GetPlaneSounds() override;

    // ---- Everyone else's ----
    void UpdateVisualUpgrades(const UpgradeVisual& upgradeVisual);
    void PreparePlaneToShow();
    void RotatePlane();
    void ActivateInterior(bool state);
    void TurnOnLights(bool lightsOn);
    void TurnOffAllLights();
    void HideJetTrail();
    void HideJetFire();
    void ShowLeftJetFire(bool instant);
    void ShowRightJetFire(bool instant);
    void SetMultiplayerName(const std::string& name);
    void HideMultiplayername();
    void OpenLandingGear();
    void UpdateLandingTrain(bool landing);
    void UpdatePropellars(float rpm);
    bool GetLandingGearStatus() const { return landingGearStatus; }
    float GetRPM() const { return currentRPM; }
    UpgradeVisual CurrentVisual() const override;

    // ---- State ----
    bool landingIsActive = true;
    bool landingGearStatus = false;
    bool animationInProgress = false;
    bool checkAnimationLength = false;
    bool proppellarActive = true;
    bool proppellarEffectActive = true;
    float planeMaxSpeed = 0;
    int damageSide = 0;
    float currentThrottle = 0;
    float currentRoll = 0;
    float currentLift = 0;
    Vec3 midPoz{0}, difference{0};
    std::vector<double> initialYSteerPoz;
    std::vector<Vec3> steersStartRotation;
    bool interiorIsActive = false;
    bool enginesJetWasSeen = false;
    float currentRPM = 0;
    bool wingsOpen = false;
    bool flapsOpened = false;
    Vec3 oldVal{0};
    InputProperties inputPtCorutina;
    bool multiplayer = false; // in a race the gear makes no sound

    /// The colour type a body material's name gives, or none ("NotShow", or no word matched).
    static bool TypeOfMaterial(const std::string& materialName, ColorType& type);

private:
    void SetSignalLights(bool landingGearOn, bool engineOn);
    void UpdateWheels();
    void UpdateWingFlaps(const InputProperties& input, bool taxi, double dt);
    void UpdateAirBrake(double dt);
    void UpdateTailFlaps(const InputProperties& input, double dt);
    void UpdateInteriors(float throttle, float roll, float pitch);
    void UpdateWingVapour(int forwardSpeed);
    void ColorSmallComponents(const Material& material);
    void SetFire(const std::vector<Handle<ParticleSystem>>& fire, bool show, bool instant);
    void SetWingVapour(bool on);
    Routine JetTrailRoutine();
    Routine FireRiseRoutine(std::vector<Handle<ParticleSystem>> fire);
    double StepTime() const;
};

} // namespace vt
