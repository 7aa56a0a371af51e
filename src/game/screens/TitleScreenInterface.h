#pragma once
// The title screen, over the hangar of the title scene. It plays one of the three music tracks,
// offers the rate prompt or the cross-promotion picture when they are due, and leads to the
// career, the race lobby, the augmented-reality view, the settings, the cloud save, sharing and
// the information popups. Input comes on through MakeActions, after the screen appeared and
// after every popup closed.
#include <string>

#include "engine/ui/Text.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/LoaderNames.h"

namespace vt {

class TitleScreenInterface : public GenericInterfaceController {
public:
    Handle<ui::Text> careerText;
    /// Its parent object is the new-game button.
    Handle<ui::Text> newGameText;
    /// "QX_Airport_Garage_Ground", with its planar reflection.
    Handle<Object> floorGarage;
    /// No career save exists: the career button starts a new career.
    bool newGame = false;

    void Start() override;
    void AllWasLoaded() override;
    void EnableButtons() override;
    void PopupWasClosed(const std::string& name) override;
    void PerformClickActions(Object* button, int id) override;

    void RefreshTexts();
    /// The rate prompt when due, else the cross-promotion picture when it arrived, else input on.
    void MakeActions();

    static constexpr const char* kFloorName = "QX_Airport_Garage_Ground";

private:
    void ApplyFloorReflection();
    void OpenPopup(PopupNames popup);
    void Tap();
    void Event(const std::string& designEvent);
    float floorReflection = -1; // the floor's mirror strength as content made it
};

} // namespace vt
