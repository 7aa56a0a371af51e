#pragma once
// The cloud save: a choice of saving, loading or logging in, then a popup that runs the chosen
// operation and shows how it went. The two share the tracker's saveLoadCloudOperation.
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"
#include "game/services/CloudSaveManager.h"

namespace vt {

class CloudPopup : public GenericPopup {
public:
    Handle<ui::Text> titleText;
    Handle<ui::Text> saveGameText;
    Handle<ui::Text> loadGameText;
    Handle<ui::Text> loginText;
    /// Cleared by a choice of operation, so that the destruction opens the operation's popup.
    bool closePopup = true;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    void OnDestroy() override;
};

class SaveLoadCloudPopup : public GenericPopup {
public:
    Handle<ui::Text> titlePopup;
    Handle<ui::Text> stateText;
    Handle<ui::Button> closeButton;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    void OnDestroy() override;
    /// A report of the cloud save.
    void CloudOperation(Operation operation, ResultOperation result);
};

} // namespace vt
