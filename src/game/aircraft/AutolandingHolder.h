#pragma once
// Autoland: the last part of a flight played as an animation authored with each destination
// airport. The holder sits on the airport's "PlaneHolder" object beside its animator, whose
// controller has one trigger per aircraft name; each landing animation moves `planeParent` and
// raises the events "WheelOnGround" at touchdown and "AnimationDone" at its end.
//
// While it runs, the holder shows the player's aircraft model under `planeParent`, makes the
// flight body follow it, and shows a speed and an RPM that fall after touchdown; at the end it
// hands the aircraft back to the flight controller where the animation left it.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/core/GameStatusTracker.h"

namespace vt {

class AutolandingHolder : public Component {
public:
    /// The shown RPM and speed (km/h) in the air, and how fast they fall after touchdown.
    static constexpr float kApproachRpm = 3500;
    static constexpr float kApproachSpeed = 170;
    static constexpr float kIdleRpm = 1000;
    static constexpr float kRpmFall = 250;  // per second
    static constexpr float kSpeedFall = 17; // km/h per second
    /// Hours of the game clock between which the model's lights stay off.
    static constexpr float kLightsOffFrom = 7, kLightsOffUntil = 19;

    // ---- Set with the content ----
    Handle<Camera> myCamera;
    Handle<Object> planeParent;

    /// Starts (true) or ends (false) the animation of the player's aircraft.
    void EnableAutolandingObject(bool val);
    /// The speed shown while autoland runs, km/h.
    float GetForwardSpeed() const { return forwardSpeed; }
    float GetRpm() const { return currentRpm; }
    bool Landing() const { return landing; }
    bool WheelsOnGround() const { return wheelsOnGround; }
    PlaneVisuals* PlaneVisual() const { return planeVisual.Get(); }
    /// Touchdown: tyre smoke and tyre sound.
    void WheelOnGround();
    /// The end: the aircraft goes back to the flight controller where the model stands.
    void AnimationDone();
    void SetDefaultValues() {}
    /// Lights on at night: before 07:00 and after 19:00 of the game clock.
    static bool LightsOnAt(float hourOfDay);

    void Start() override;
    /// After the animators have moved the model this frame.
    void LateUpdate() override;
    void OnAnimationEvent(const std::string& name) override;

private:
    GameStatusTracker* GameStatus();
    Animator* Controller();
    void InstantiatePlane();

    Handle<Animator> controller;
    Handle<GameStatusTracker> gameStatus;
    Handle<PlaneVisuals> planeVisual;
    bool landing = false;
    float currentRpm = kApproachRpm;
    bool wheelsOnGround = false;
    float forwardSpeed = kApproachSpeed;
    Vec3 originalPosition{0};
    Vec3 originalRotation{0};
    Handle<Object> originalParent;
};

} // namespace vt
