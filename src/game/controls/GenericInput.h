#pragma once
// The input schemes' shared part. A scheme owns the control record and refreshes it once a frame
// (GetUserInput); on-screen buttons reach it only through the button event hub, by the names of
// their objects: "TurnLeft", "TurnRight", "Brake" (held) and "LandingGear", "Lights", "SeatBelt"
// (clicked). The throttle lever is read every frame; the engine switches on above a throttle of
// 0.1 and off below it.
//
// On a desktop the usual flight keys work the on-screen controls of the touch schemes, as a
// player's fingers would: they hold and click the same buttons, move the lever and the stick.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/controls/InputProperties.h"

namespace vt {

class Object;
class AccelerationScript;
enum class ClippingType : int;

class IUserInput {
public:
    virtual ~IUserInput() = default;
    virtual InputProperties& GetUserInput() = 0;
    virtual void InitializeInput(float acc, bool engineOn, bool landingGear, bool lightsOn,
                                 bool seatBelt) = 0;
    virtual void DisableInput() = 0;
    virtual void ActivateLandingGear() = 0;
    virtual void ActivateLights() = 0;
    virtual void DeactivateLights() = 0;
    virtual void ActivateSeatBelt() = 0;
    virtual void UpdateTilt(float origin) = 0;
};

/// Schemes are plain objects; this is what their hub subscriptions belong to.
class GenericInput : public IUserInput, public Lifetime {
public:
    /// Throttle at which the engine switch flips: above it the engine runs, below it stops.
    static constexpr float kEngineSwitchThrottle = 0.1f;

    InputProperties inputProperties;
    float turnSpeed = 1.6f;      // per second: yaw, the arrows' pitch and roll, every return to centre
    float accelerationSpeed = 1; // per second: the keyboard's throttle and roll
    bool initialized = false;
    bool rotateLeft = false, rotateRight = false;
    bool turnLeft = false, turnRight = false;
    bool turnUp = false, turnDown = false;
    bool brake = false;
    bool landingGear = false;
    std::vector<int> usedFingers;
    Handle<AccelerationScript> accelerationScript;
    /// The on-screen throttle; found again when the display has given the lever to another layout.
    AccelerationScript* Lever();

    ~GenericInput() override;

    void InitializeInput(float acc, bool engineOn, bool gearDown, bool lightsOn, bool seatBelt) override;
    void UpdateTilt(float /*origin*/) override {}
    void ActivateLandingGear() override { inputProperties.landingGear = true; }
    void ActivateLights() override { inputProperties.lightsOn = true; }
    void DeactivateLights() override { inputProperties.lightsOn = false; }
    void ActivateSeatBelt() override { inputProperties.seatBeltOn = true; }
    virtual void Clicked(Object* button, int id, int count);
    virtual void Released(Object* button, int id);
    virtual void Pressed(Object* button, int id);
    InputProperties& GetUserInput() override;
    void DisableInput() override;

protected:
    /// The frame time of the current world.
    static double FrameTime();
    /// Stops a blinking indication on the display in use.
    static void StopBlinking(ClippingType type);
    void Subscribe(bool clicks);
    void Unsubscribe();
    /// The desktop's flight keys on the on-screen controls (see the class comment).
    virtual void DesktopKeys(double dt);
    /// Holds or lets go of an on-screen button by name, as a finger would.
    void HoldButton(const char* name, bool down);
    void ClickButton(const char* name);
    bool keysHold[16] = {};
};

} // namespace vt
