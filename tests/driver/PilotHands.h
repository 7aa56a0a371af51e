#pragma once
// The test pilots' hands and eyes in common: the desktop keys of the flight controls, held and let
// go at the start of a frame as a player's fingers would, and the flat bearings both pilots steer
// by.
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace vt::drive {

class Driver;

/// A control worked by a pair of keys: one moves it up, the other down.
struct Axis {
    KeyCode more, less;
};
// Under the touch schemes the keys hold and click the on-screen controls; under the keyboard
// scheme they are the controls.
constexpr Axis kThrottleKeys{KeyCode::LeftShift, KeyCode::LeftControl};
constexpr Axis kPitchKeys{KeyCode::W, KeyCode::S};  // W raises the nose
constexpr Axis kRollKeys{KeyCode::E, KeyCode::Q};   // E lowers the right wing
constexpr Axis kRudderKeys{KeyCode::D, KeyCode::A}; // D turns the nose right
constexpr KeyCode kBrakeKey = KeyCode::Z, kGearKey = KeyCode::Space, kSeatBeltKey = KeyCode::X;
// Under the tilt scheme only the arrows lean the (virtual) device.
constexpr Axis kTiltPitchKeys{KeyCode::UpArrow, KeyCode::DownArrow};
constexpr Axis kTiltRollKeys{KeyCode::RightArrow, KeyCode::LeftArrow};

/// The vector on the ground plane.
Vec3 Flat(Vec3 v);
double FlatDistance(const Vec3& a, const Vec3& b);
/// Degrees to turn from `forward` to face `to`, positive clockwise seen from above (to the right).
double BearingTo(const Vec3& forward, const Vec3& to);
/// The name of the popup open now, or "".
std::string OpenPopupName();

/// The keys a pilot holds. Each frame it says which it wants down (Clear, then Hold, Chase, Click); Step
/// changes the held keys to match at the start of the next frame and runs it.
class PilotHands {
public:
    explicit PilotHands(Driver& driver) : d(driver) {}
    ~PilotHands() { ReleaseAll(); }
    PilotHands(const PilotHands&) = delete;
    PilotHands& operator=(const PilotHands&) = delete;

    /// Wants no key down: at the next step every held key goes up.
    void Clear() { wanted.clear(); }
    void Hold(KeyCode key, bool down) { wanted[key] = down; }
    /// Holds the key that moves the control towards the target while it is off by more than the
    /// tolerance.
    void Chase(const Axis& keys, double current, double target, double tolerance);
    /// A switch is clicked at most once a second, so the game can show what the last click did;
    /// a click holds its key for one frame.
    void Click(KeyCode key);
    /// A player's hands: no key goes down or up again within this long of its last change, so
    /// the shortest tap and the shortest gap between taps are a tenth of a second.
    static constexpr double kHumanBeat = 0.1;
    void SetHuman(bool on) { human = on; }
    /// Lets go of every held key; true when that took a frame.
    bool ReleaseAll();
    /// Runs a frame with the keys changed as wanted (and one more that lets go of the clicks).
    void Step();

private:
    Driver& d;
    std::map<KeyCode, bool> wanted, held;
    std::vector<KeyCode> clicks;
    std::map<KeyCode, double> lastClick;
    std::map<KeyCode, double> lastChange;
    bool human = false;
};

} // namespace vt::drive
