/*
 * Turns the flight keys straight into the control record, without going through DesktopKeys. Each
 * frame the key flags are cleared, toggles and held keys are applied, axes that nothing holds move
 * back towards centre, and the throttle is copied to the on-screen lever before the shared
 * GetUserInput runs. While the scheme is not initialized the record is returned as it stands.
 */
#include "game/controls/KeyboardInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "game/controls/AccelerationScript.h"
#include "game/screens/InGameInterface.h"

namespace vt {

void KeyboardInput::InitializeInput(float acc, bool engineOn, bool gearDown, bool lightsOn, bool seatBelt)
{
    // A second call without DisableInput in between changes nothing, so the live switches are not
    // overwritten and Subscribe does not run twice.
    if (initialized)
        return;
    inputProperties.engineOn = engineOn;
    inputProperties.landingGear = gearDown;
    inputProperties.lightsOn = lightsOn;
    inputProperties.seatBeltOn = seatBelt;
    inputProperties.accelerationPercent = acc;
    accelerationScript = AccelerationScript::Instance();
    if (auto* lever = accelerationScript.Get())
        lever->Initialize(acc);
    Subscribe(false);
    initialized = true;
}

void KeyboardInput::DisableInput()
{
    initialized = false;
    Unsubscribe();
}

InputProperties& KeyboardInput::GetUserInput()
{
    if (!initialized)
        return inputProperties;
    const double dt = FrameTime();
    InputProperties& in = inputProperties;
    // Cleared so that each flag tells only whether its key is down this frame; the centring
    // further down relies on that.
    rotateLeft = rotateRight = turnLeft = turnRight = brake = turnUp = turnDown = false;
    auto up = [&](float v, double step) { return std::min(1.f, float(v + step)); };
    auto down = [&](float v, double step) { return std::max(-1.f, float(v - step)); };

    if (Input::GetKeyDown(KeyCode::Space)) {
        in.landingGear = !in.landingGear;
        StopBlinking(ClippingType::LangingGearBlinking);
    }
    if (Input::GetKeyDown(KeyCode::X)) {
        in.seatBeltOn = !in.seatBeltOn;
        StopBlinking(ClippingType::SeatBeltBlinking);
    }
    if (Input::GetKeyDown(KeyCode::R)) {
        in.engineOn = !in.engineOn;
        if (!in.engineOn)
            in.accelerationPercent = 0;
    }
    if (Input::GetKeyDown(KeyCode::L))
        in.lightsOn = !in.lightsOn;
    if (Input::GetKey(KeyCode::A)) {
        turnLeft = true;
        in.rotationY = down(in.rotationY, turnSpeed * dt);
    }
    if (Input::GetKey(KeyCode::D)) {
        turnRight = true;
        in.rotationY = up(in.rotationY, turnSpeed * dt);
    }
    const double pitchStep = pitchKeys.Step(PitchKeys::KeyDown(), turnSpeed, dt);
    if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) {
        turnUp = true;
        in.rotationX = up(in.rotationX, pitchStep);
    }
    if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) {
        turnDown = true;
        in.rotationX = down(in.rotationX, pitchStep);
    }
    // Handled after the R toggle, so Left Shift wins when both fall in one frame: R closes the
    // throttle to 0, then the engine is switched on again and the throttle climbs from there.
    if (Input::GetKey(KeyCode::LeftShift)) {
        in.engineOn = true;
        in.accelerationPercent = std::min(1.f, float(in.accelerationPercent + accelerationSpeed * dt));
    }
    if (Input::GetKey(KeyCode::LeftControl))
        in.accelerationPercent = std::max(0.f, float(in.accelerationPercent - accelerationSpeed * dt));
    if (Input::GetKey(KeyCode::Z))
        brake = true;
    // Roll builds at accelerationSpeed, 1 per second, but returns at turnSpeed, 1.6: full roll
    // takes 1 s to reach and about 0.63 s to lose. Left and right held together cancel out, and
    // their flags also hold off the centring.
    if (Input::GetKey(KeyCode::Q) || Input::GetKey(KeyCode::LeftArrow)) {
        rotateLeft = true;
        in.rotationZ = down(in.rotationZ, accelerationSpeed * dt);
    }
    if (Input::GetKey(KeyCode::E) || Input::GetKey(KeyCode::RightArrow)) {
        rotateRight = true;
        in.rotationZ = up(in.rotationZ, accelerationSpeed * dt);
    }

    const double centre = turnSpeed * dt;
    // A pitch of 0.3 let go in the air lies between kStayFrom and kStayTo and stays; one of 0.8
    // goes back towards centre by 0.032 in a frame of 0.02 s.
    const bool pitchStays =
        pitchKeys.Stays(turnUp || turnDown, turnUp || turnDown, in.rotationX, WheelsOnGround(), dt);
    if (!turnUp && !turnDown && !pitchStays)
        in.rotationX = float(Mathf::MoveTowards(in.rotationX, 0, centre));
    if (!turnLeft && !turnRight)
        in.rotationY = float(Mathf::MoveTowards(in.rotationY, 0, centre));
    if (!rotateLeft && !rotateRight)
        in.rotationZ = float(Mathf::MoveTowards(in.rotationZ, 0, centre));

    // Set before the shared part runs, since that reads the lever every frame and would otherwise
    // find the old throttle there.
    if (auto* lever = Lever())
        lever->SetInput(in.accelerationPercent);
    return GenericInput::GetUserInput();
}

} // namespace vt
