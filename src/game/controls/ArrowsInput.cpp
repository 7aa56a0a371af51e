/*
 * Turns held arrow buttons into roll and pitch values between -1 and 1. Pressed and Released keep
 * one flag per button, and GetUserInput integrates those flags over the frame time before the base
 * class adds rudder, brake and throttle.
 */
#include "game/controls/ArrowsInput.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace vt {

void ArrowsInput::Pressed(Object* button, int id)
{
    // The base handles the rudder and brake buttons, so leaving out this call would make them dead
    // in this scheme.
    GenericInput::Pressed(button, id);
    const std::string& name = button->name();
    if (name == "RotateLeft")
        rotateLeft = true;
    if (name == "RotateRight")
        rotateRight = true;
    if (name == "Up")
        turnUp = true;
    if (name == "Down")
        turnDown = true;
}

void ArrowsInput::Released(Object* button, int id)
{
    GenericInput::Released(button, id);
    const std::string& name = button->name();
    if (name == "RotateLeft")
        rotateLeft = false;
    if (name == "RotateRight")
        rotateRight = false;
    if (name == "Up")
        turnUp = false;
    if (name == "Down")
        turnDown = false;
}

InputProperties& ArrowsInput::GetUserInput()
{
    if (initialized) {
        const double dt = FrameTime();
        // Runs before the flags are read, so a key pressed in this frame already counts in this
        // frame.
        DesktopKeys(dt);
        InputProperties& in = inputProperties;
        // The change for one frame: at a turn speed of 2 and a frame of 0.02 s it is 0.04, so full
        // deflection takes 25 frames.
        const double step = turnSpeed * dt;
        if (rotateLeft)
            in.rotationZ = std::max(-1.f, float(in.rotationZ - step));
        if (rotateRight)
            in.rotationZ = std::min(1.f, float(in.rotationZ + step));
        // A pitch key starts gently (a finger on the arrow moves it at the full rate at once).
        const bool pitchKey = PitchKeys::KeyDown();
        // Called even with no key down, because that is what resets the hold timer.
        const double keyStep = pitchKeys.Step(pitchKey, turnSpeed, dt);
        const double pitchStep = pitchKey ? keyStep : step;
        if (turnUp)
            in.rotationX = std::max(-1.f, float(in.rotationX - pitchStep));
        if (turnDown)
            in.rotationX = std::min(1.f, float(in.rotationX + pitchStep));
        // Also called in each initialized frame, since it detects the release by comparing with
        // the previous call. When true, the pitch is not eased back to centre below.
        const bool pitchStays =
            pitchKeys.Stays(pitchKey, turnUp || turnDown, in.rotationX, WheelsOnGround(), dt);
        if (!turnUp && !turnDown && !pitchStays)
            in.rotationX = float(Mathf::MoveTowards(in.rotationX, 0, step));
        // Roll has no such hold and eases to centre as soon as both buttons are up.
        if (!rotateLeft && !rotateRight)
            in.rotationZ = float(Mathf::MoveTowards(in.rotationZ, 0, step));
    }
    return GenericInput::GetUserInput();
}

} // namespace vt
