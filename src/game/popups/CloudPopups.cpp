/*
 * Two popups run one after the other. The first turns a click into an operation stored on the
 * status tracker and closes; its OnDestroy opens the second, which reads that operation in Start
 * and hands it to the cloud save. Progress comes back through the static onCloudOperation event,
 * which the second popup listens to from Start until its destruction.
 */
#include "game/popups/CloudPopups.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/Labels.h"
#include "game/services/FbFunctions.h"

namespace vt {

// ---- the choice ----

void CloudPopup::Start()
{
    GenericPopup::Start();
    Show(titleText, T(TextIds::Cloud) + " " + T(TextIds::Save) + " " + T(TextIds::Game));
    Show(saveGameText, T(TextIds::Save) + " " + T(TextIds::Game));
    Show(loadGameText, T(TextIds::Load) + " " + T(TextIds::Game));
    Show(loginText, T(TextIds::Login) + "/" + T(TextIds::Register));
}

void CloudPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    // Set again on each button click, so an earlier choice does not linger when another button is
    // pressed.
    closePopup = true;
    const std::string& name = button->name();
    GameStatusTracker* status = gameStatus();
    if (name == "CloseButton") {
        if (auto* loader = assetsLoader())
            loader->Load(PopupNames::ParentPopup, nullptr);
    } else if (name == "SaveGameButton" || name == "LoadGameButton") {
        closePopup = false;
        // Stored before ClosePopup, because the popup that opens on destruction reads it.
        if (status)
            status->saveLoadCloudOperation = name == "SaveGameButton" ? Operation::Save : Operation::Load;
        ClosePopup();
    } else if (name == "LoginButton") {
        FbFunctions::Instance(world())->CallFBLogin([] {}, [] {});
    }
}

void CloudPopup::OnDestroy()
{
    GenericPopup::OnDestroy();
    // Still true when no operation was picked, in which case nothing follows this popup.
    if (closePopup)
        return;
    auto* manager = GameManager::InstanceOrNull();
    AssetsLoaderManager* loader = manager ? manager->AssetsLoader() : nullptr;
    if (!loader)
        return;
    // The screen now showing becomes the next popup's parent; without a controller on it, null is
    // passed.
    Object* screen = loader->GetCurrentInterface();
    auto* parent = screen ? screen->GetComponent<GenericInterfaceController>() : nullptr;
    loader->Load(PopupNames::SaveLoadCloudPopup, parent);
}

// ---- the operation ----

void SaveLoadCloudPopup::Start()
{
    GenericPopup::Start();
    // Subscribed before the operation starts, so a report sent during the call itself is not
    // missed.
    CloudSaveManager::onCloudOperation.Add(this, &SaveLoadCloudPopup::CloudOperation);
    GameStatusTracker* status = gameStatus();
    GameManager* gm = GameManager::InstanceOrNull();
    CloudSaveManager* cloud = gm ? gm->CloudSave() : nullptr;
    if (!cloud)
        return;
    // Anything but a stored Save loads, a missing tracker included.
    if (status && status->saveLoadCloudOperation == Operation::Save)
        cloud->SaveDataOnCloud();
    else
        cloud->LoadDataFromCloud();
}

void SaveLoadCloudPopup::CloudOperation(Operation operation, ResultOperation result)
{
    ui::Button* close = closeButton.Get();
    // Each report first unlocks the close button, and Waiting locks it again below. A later
    // Success or Fail therefore frees it without any code of its own.
    if (close)
        close->SetInteractable(true);
    switch (operation) {
    case Operation::Save: Show(titlePopup, T(TextIds::Save) + " " + T(TextIds::Game)); break;
    case Operation::Load: Show(titlePopup, T(TextIds::Load) + " " + T(TextIds::Game)); break;
    default: Show(titlePopup, T(TextIds::Login)); break;
    }
    switch (result) {
    case ResultOperation::Success: Show(stateText, T(TextIds::Successful)); break;
    case ResultOperation::Fail: Show(stateText, T(TextIds::Failed)); break;
    case ResultOperation::Waiting:
        if (close)
            close->SetInteractable(false);
        Show(stateText, T(TextIds::Waiting) + "...");
        break;
    }
}

void SaveLoadCloudPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (button && button->name() == "CloseButton")
        if (auto* loader = assetsLoader())
            loader->Load(PopupNames::ParentPopup, nullptr);
}

void SaveLoadCloudPopup::OnDestroy()
{
    // The event is static and outlives this popup, so the subscription must end with it.
    CloudSaveManager::onCloudOperation.Remove(this, &SaveLoadCloudPopup::CloudOperation);
    GenericPopup::OnDestroy();
}

} // namespace vt
