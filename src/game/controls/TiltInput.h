#pragma once
// The device's accelerometer: tilting sideways rolls, tilting toward or away from the player
// pitches, each beyond a small neutral band, scaled by the tilt sensitivity setting. `origin` is
// the calibrated forward tilt (z reading) that counts as level.
#include "game/controls/GenericInput.h"

namespace vt {

class TiltInput : public GenericInput {
public:
    float maxXTilt = 0.25f;
    float maxZTilt = 0.1f;
    float origin = -0.5f;
    float neutralX = 0.1f;
    float neutralZ = 0.05f;
    float accelerationX = 0;
    float accelerationZ = 0;
    float tiltSensitivity = 1;

    void InitializeInput(float acc, bool engineOn, bool gearDown, bool lightsOn, bool seatBelt) override;
    void UpdateTilt(float calibratedOrigin) override { origin = calibratedOrigin; }
    void Released(Object* button, int id) override;
    void Pressed(Object* button, int id) override;
    InputProperties& GetUserInput() override;
};

} // namespace vt
