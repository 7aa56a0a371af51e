/*
 * Swaps the flight's input scheme for a new one of the kind held in the settings. The old scheme
 * is disabled before it is replaced, and the caller's throttle and switch values start the new
 * one, so the controls carry on from them.
 */
#include "game/controls/InputSchemes.h"

#include "game/controls/ArrowsInput.h"
#include "game/controls/JoystickInput.h"
#include "game/controls/KeyboardInput.h"
#include "game/controls/TiltInput.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"

namespace vt {

namespace {
std::unique_ptr<IUserInput> MakeScheme(InputOptions input)
{
    switch (input) {
    case InputOptions::Keyboard: return std::make_unique<KeyboardInput>();
    case InputOptions::Joystick: return std::make_unique<JoystickInput>();
    case InputOptions::Arrows: return std::make_unique<ArrowsInput>();
    case InputOptions::Tilt: return std::make_unique<TiltInput>();
    }
    // Reached when the value matches none of the four enumerators, so the result is never null and
    // StartChosenScheme can use it unchecked.
    return std::make_unique<KeyboardInput>();
}
} // namespace

InputOptions StartChosenScheme(std::unique_ptr<IUserInput>& input, float throttle, bool engine, bool gear,
                               bool lights, bool seatBelt)
{
    if (input)
        input->DisableInput();
    InputOptions scheme = InputOptions::Keyboard;
    if (GameManager* gm = GameManager::InstanceOrNull())
        scheme = gm->Settings()->SelectedInput();
    input = MakeScheme(scheme);
    input->InitializeInput(throttle, engine, gear, lights, seatBelt);
    return scheme;
}

} // namespace vt
