#pragma once
// The input schemes' shared part. A scheme owns the control record and refreshes it once a frame
// (GetUserInput); on-screen buttons reach it only through the button event hub, by the names of
// their objects: "TurnLeft", "TurnRight", "Brake" (held) and "LandingGear", "Lights", "SeatBelt"
// (clicked). The throttle lever is read every frame; the engine switches on above a throttle of
// 0.1 and off below it.
//
// On a desktop the usual flight keys work the on-screen controls of the touch schemes, as a
// player's fingers would: they hold and click the same buttons, move the lever and the stick.
// The throttle keys move the lever in notches: a tap is one notch (the first from idle is enough
// to roll), a key held past a moment sweeps the lever; the brake key closes it to idle on the
// ground, with the engine still running, as a pilot closes the throttle before braking; in the
// air the brake key leaves the throttle where it is.
//
// The pitch keys move the pitch at the scheme's rate while held. Let go, a gentle deflection
// stays, so the nose holds a steady descent or climb as a finger holds a stick a little off
// centre; a large one springs back to centre, and so does one too small to matter, or any with a
// wheel on the ground. With the gear up a centred stick levels the nose, so without this a key
// could only dive or level. For the first moment of a press the pitch moves at half the rate, so
// that a tap is a small change and a held key still reaches full deflection within a second.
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
    /// The switches as the scheme holds them now, without reading the controls again.
    virtual const InputProperties& Switches() const = 0;
};

/// The lever as the desktop's throttle keys move it (see the file comment).
struct ThrottleKeys {
    /// One tap's notch, and the first notch from idle: the lowest throttle that rolls steadily.
    static constexpr float kNotch = 0.05f;
    static constexpr float kRolling = 0.15f;
    /// A held key sweeps the lever after this long, at this much a second.
    static constexpr double kSweepDelay = 0.35;
    static constexpr float kSweepPerSecond = 0.5f;
    /// Closed to idle: above the engine switch, below the throttle that drives the wheels.
    static constexpr float kIdle = 0.105f;

    double upHeldFor = 0, downHeldFor = 0;

    /// The lever's next value from its value and this frame's keys (held, and gone down).
    float Apply(float value, bool up, bool upPressed, bool down, bool downPressed, bool brake, double dt);
};

/// The pitch that the desktop's pitch keys leave behind (see the file comment).
struct PitchKeys {
    /// A pitch let go between these sizes stays.
    static constexpr float kStayFrom = 0.04f;
    static constexpr float kStayTo = 0.5f;
    /// The same word is not said again for this long: it teaches the keys once, and the message
    /// box would otherwise hang over the runway on every correction of a final approach.
    static constexpr double kSayAgainSeconds = 60;

    /// For this long a press moves the pitch at this share of the scheme's rate.
    static constexpr double kFineSeconds = 0.25;
    static constexpr double kFineShare = 0.5;

    bool keyWasDown = false;
    double keyHeldFor = 0;
    bool staying = false;
    int saidSign = 0;
    double sinceSaid = 1e9;

    /// Whether a pitch key is down now.
    static bool KeyDown();
    /// This frame's pitch step while a pitch key is down (`key`), from the scheme's rate.
    double Step(bool key, double rate, double dt);
    /// Called once a frame, after the pitch moved: `key` a pitch key is down, `held` any pitch
    /// control (a key or a finger on an on-screen arrow). True when the pitch must stay where it
    /// is although nothing holds it.
    bool Stays(bool key, bool held, float pitch, bool onGround, double dt);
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
    const InputProperties& Switches() const override { return inputProperties; }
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
    /// Whether the flown aircraft has a wheel on the ground.
    static bool WheelsOnGround();
    bool keysHold[16] = {};
    ThrottleKeys throttleKeys;
    PitchKeys pitchKeys;
};

} // namespace vt
