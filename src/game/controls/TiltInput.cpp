/*
 * Flies by the accelerometer: its x reading gives roll and its z reading, less origin, gives
 * pitch. Each loses its neutral band, is multiplied by the player's sensitivity, then divided by
 * its largest tilt and clamped to -1..1.
 */
#include "game/controls/TiltInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"

namespace vt {

namespace {
/// The part of a reading beyond the neutral band on either side.
float BeyondNeutral(double reading, double neutral)
{
    // The band is subtracted as well as ignored, so control grows from zero at its edge: with a
    // neutral of 0.1, a reading of 0.25 gives 0.15 and -0.25 gives -0.15.
    if (reading > neutral || reading < -neutral)
        return float(reading - (reading > 0 ? neutral : -neutral));
    return 0;
}
} // namespace

void TiltInput::InitializeInput(float acc, bool engineOn, bool gearDown, bool lightsOn, bool seatBelt)
{
    GenericInput::InitializeInput(acc, engineOn, gearDown, lightsOn, seatBelt);
    if (auto* gm = GameManager::InstanceOrNull())
        tiltSensitivity = gm->Settings()->TiltSensitivity();
    Log::Info("INIT TILT CONTROL    {}", gearDown ? "True" : "False");
}

void TiltInput::Pressed(Object* button, int id)
{
    GenericInput::Pressed(button, id);
    if (button->name() == "Brake")
        brake = true;
}

void TiltInput::Released(Object* button, int id)
{
    GenericInput::Released(button, id);
    if (button->name() == "Brake")
        brake = false;
}

InputProperties& TiltInput::GetUserInput()
{
    if (initialized) {
        DesktopKeys(FrameTime());
        Vec3 a = Input::acceleration();
        float x = BeyondNeutral(a.x, neutralX);
        float z = BeyondNeutral(a.z - origin, neutralZ);
        accelerationX = x * tiltSensitivity;
        accelerationZ = z * tiltSensitivity;
        // Assigned after DesktopKeys has run, so the tilt replaces any pitch or roll written
        // there.
        inputProperties.rotationZ = std::clamp(accelerationX / maxXTilt, -1.f, 1.f);
        inputProperties.rotationX = std::clamp(accelerationZ / maxZTilt, -1.f, 1.f);
    }
    return GenericInput::GetUserInput();
}

} // namespace vt
