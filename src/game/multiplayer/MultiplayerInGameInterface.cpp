/*
 * Runs the race's in-flight display and its radar. Each frame the display's Update hands the
 * plane's transform to the radar, which turns positions into angles and distances on a dial;
 * opponents are drawn only after a waiting routine has matched the scene's opponents to the room's
 * player count. The end of loading, the countdown and a closed popup all pass through MakeActions,
 * which resumes the race and enables the buttons only once the countdown has set canGO. Flight
 * readings are pushed in through UpdateInterface and UpdateDisplay.
 */
#include "game/multiplayer/MultiplayerInGameInterface.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/controls/AccelerationScript.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/Labels.h"
#include "game/core/LoaderNames.h"
#include "game/core/SettingsManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/multiplayer/ChatManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/multiplayer/NetworkView.h"
#include "game/multiplayer/RaceProperties.h"

namespace vt {

namespace {
// An empty handle is skipped, so the panels and buttons switched through here may be left
// unassigned.
void SetActive(Handle<Object>& o, bool on)
{
    if (Object* obj = o.Get())
        obj->SetActive(on);
}
const Color kLampOff = Color::Hex(0x3A4A63);
const Color kLampOn = Color::Hex(0x2FBF71);
const Color kLampTaxi = Color::Hex(0x93A4BF);
const Color kLampLanding = Color::Hex(0xFFCE45);
const Color kLampFlying = Color::Hex(0x2FBF71);
} // namespace

// =============================================================================================
// Radar

float MultiplayerRadarManager::RadarRadius(double distance, double fullRadius, float maxDist)
{
    // Linear up to fullRadius, then held at the rim: with fullRadius 1000 and maxDist 80, a
    // distance of 250 gives 20 and 1500 gives 80. fullRadius must be above zero.
    if (distance > fullRadius)
        return maxDist;
    return float(double(maxDist) / fullRadius * distance);
}

double MultiplayerRadarManager::FlatAngle(const Vec3& from, const Vec3& to)
{
    // Headings are measured from +z towards +x and ignore height, so going from (0,0,1) to (1,0,0)
    // gives 90.
    double a = std::atan2(to.x, to.z) - std::atan2(from.x, from.z);
    double deg = a * Mathf::Rad2Deg;
    // Brings the difference into the range above -180 up to 180, so the shorter turn is used: 170
    // minus -170 is 340 and becomes -20.
    while (deg > 180)
        deg -= 360;
    while (deg <= -180)
        deg += 360;
    return deg;
}

void MultiplayerRadarManager::Awake()
{
    auto& client = RaceNetwork::Client();
    client.onPlayerLeft.Add(this, "radar", [this](const online::NetPlayer&) { PlayerLeft(); });
    client.onLeftRoom.Add(this, "radar", [this] { LeftRoom(); });
}

void MultiplayerRadarManager::OnDestroy()
{
    // The network client is not owned by the radar, so handlers left on it could be called after
    // the radar is gone.
    auto& client = RaceNetwork::Client();
    client.onPlayerLeft.RemoveAll(this);
    client.onLeftRoom.RemoveAll(this);
}

void MultiplayerRadarManager::InitializeRadar(Object* finish)
{
    destination = finish;
}

int MultiplayerRadarManager::OpponentCount() const
{
    auto* race = MultiplayerLevelManager::InstanceOrNull();
    // Each child of the level manager's transform counts as an opponent, so parenting anything
    // else there would upset the radar's player count.
    return race ? race->transform().childCount() : 0;
}

void MultiplayerRadarManager::UpdateRadar(Transform& plane)
{
    double dt = world().time.deltaTime;
    // Scaled by the frame time, so one turn takes kSweepSeconds at any frame rate. It also runs
    // while there is no destination.
    if (Object* sweep = radarDetector.Get())
        sweep->transform.Rotate(Vec3(0, 0, 1), dt * 360 / kSweepSeconds);
    Object* finishObject = destination.Get();
    // Without a destination nothing below is updated, the opponents included.
    if (!finishObject)
        return;
    Transform* finish = &finishObject->transform;
    Vec3 here = plane.position();
    Vec3 forward = plane.forward();
    double bearing = FlatAngle(forward, finish->position() - here);
    // The holder carries the direction and the icon moves only along its y axis, so angle and
    // distance can be set separately.
    if (Object* holder = airportHolder.Get())
        holder->transform.SetLocalEulerAngles({0, 0, -bearing});
    distanceToDestination = float(glm::distance(here, finish->position()));
    float r = RadarRadius(distanceToDestination, distanceToBeOnRadar, maxDistOnRadar);
    if (ui::RectTransform* icon = airportIcon.Get())
        icon->SetAnchoredPosition({0, r});
    // Stretched to the icon's radius with its width unchanged, so the line follows the icon in and
    // out.
    if (ui::RectTransform* l = line.Get())
        l->SetSizeDelta({l->sizeDelta().x, r});
    // Turns with the difference between the two headings: a plane at 120 and a finish at 30 give
    // 0.
    if (Object* runway = runwayDirectionObj.Get())
        runway->transform.SetLocalEulerAngles({0, 0, plane.eulerAngles().y - finish->eulerAngles().y - 90});
    if (!allPlayersLoaded)
        return;
    // Bounded by both lists: opponents beyond the number of radar entries are not drawn.
    for (size_t i = 0; i < otherPlayers.size() && i < radarPlayers.size(); ++i) {
        Object* otherObject = otherPlayers[i].player.Get();
        Object* holderObject = radarPlayers[i].playerHolder.Get();
        ui::RectTransform* icon = radarPlayers[i].playerIcon.Get();
        // The handles are checked each frame, because an opponent's object can vanish before the
        // list is rebuilt.
        if (!otherObject || !holderObject || !icon)
            continue;
        Transform* other = &otherObject->transform;
        Transform* holder = &holderObject->transform;
        Vec3 gap = other->position() - here;
        double angle = FlatAngle(forward, gap);
        holder->SetLocalEulerAngles({0, 0, -angle});
        // Height is left out, so an opponent directly overhead sits at the centre. The
        // destination's distance above does include height.
        double d = glm::length(Vec3(gap.x, 0, gap.z));
        icon->SetAnchoredPosition({0, RadarRadius(d, distanceToBeOnRadarForBot, maxDistOnRadar)});
        // Adding the angle back cancels the holder's turn and leaves the difference in heading.
        // With angle 40, plane yaw 90 and opponent yaw 60, the holder gets -40 and the icon 70, a
        // net 30.
        icon->transform().SetLocalEulerAngles(
            {0, 0, angle + (plane.eulerAngles().y - other->eulerAngles().y)});
    }
}

std::string MultiplayerRadarManager::GetDistanceToDestination() const
{
    // Cut to whole kilometres before the unit conversion, so 12.9 km is converted as 12. The
    // distance is the one stored by the last UpdateRadar.
    double km = std::trunc(double(distanceToDestination) * kMetresPerUnit / 1000);
    // The unit text begins with its own blank: "12 KM".
    return std::to_string(GeneralFunctions::GetDistance(km)) + GeneralFunctions::GetDistanceUnit();
}

void MultiplayerRadarManager::UpdatePlayers()
{
    // A second call while the first still waits restarts the routine instead of running two over
    // the same lists.
    StopRoutine("UpdatePlayers");
    StartRoutine("UpdatePlayers", UpdatePlayersRoutine());
}

Routine MultiplayerRadarManager::UpdatePlayersRoutine()
{
    // All entries are hidden first, so those left without an opponent stay hidden after the
    // rebuild.
    for (auto& entry : radarPlayers)
        if (Object* h = entry.playerHolder.Get())
            h->SetActive(false);
    currentPlayers = OpponentCount();
    // The room's player list and the scene's opponent objects need not change in the same frame.
    // The wait has no time limit, and the last count stays in currentPlayers for
    // WaitForPlayerUpdate to compare with.
    while (currentPlayers != int(RaceNetwork::Client().OtherPlayers().size())) {
        co_await NextFrame();
        currentPlayers = OpponentCount();
    }
    otherPlayers.clear();
    if (auto* race = MultiplayerLevelManager::InstanceOrNull())
        for (Transform* child : race->transform().Children()) {
            // The child's name carries both the player's name and the slot, and the slot picks the
            // icon's colour further down.
            RaceProperties::NameAndSlot n = RaceProperties::SplitOpponentName(child->object().name());
            otherPlayers.push_back({n.name, n.slot, &child->object()});
        }
    for (size_t i = 0; i < otherPlayers.size() && i < radarPlayers.size(); ++i)
        if (Object* h = radarPlayers[i].playerHolder.Get()) {
            h->SetActive(true);
            if (ui::RectTransform* icon = radarPlayers[i].playerIcon.Get())
                if (auto* image = icon->object().GetComponent<ui::Image>())
                    image->color = RaceProperties::SlotColor(otherPlayers[i].color);
        }
    allPlayersLoaded = true;
    Transform* discTransform = airportHolder ? airportHolder->transform.parent() : nullptr;
    ui::RectTransform* disc =
        discTransform ? discTransform->object().GetComponent<ui::RectTransform>() : nullptr;
    // Half the disc less half the icon keeps the icon inside the edge: widths of 200 and 20 give
    // 90. If either is missing, the earlier limit stays.
    if (disc && airportIcon)
        maxDistOnRadar = disc->rect().width / 2 - airportIcon->rect().width / 2;
}

void MultiplayerRadarManager::PlayerLeft()
{
    // Stops the drawing of opponents until the list has been rebuilt without the one who left.
    allPlayersLoaded = false;
    StopRoutine("WaitForPlayerUpdate");
    StartRoutine("WaitForPlayerUpdate", WaitForPlayerUpdate());
}

Routine MultiplayerRadarManager::WaitForPlayerUpdate()
{
    // Waits until the number of opponent objects differs from the last count. Calling
    // UpdatePlayers earlier could rebuild the list with the departed player's object still in it.
    while (OpponentCount() == currentPlayers)
        co_await NextFrame();
    UpdatePlayers();
}

void MultiplayerRadarManager::LeftRoom()
{
    allPlayersLoaded = false;
}

// =============================================================================================
// Display

Color MultiplayerInGameInterface::EngineLampColor(DrivingPhase phase)
{
    switch (phase) {
    case DrivingPhase::Landing: return kLampLanding;
    case DrivingPhase::Flying: return kLampFlying;
    case DrivingPhase::AirportDriving: break;
    }
    return kLampTaxi;
}

void MultiplayerInGameInterface::Awake()
{
    GenericInterfaceController::Awake();
    // Left, asked or not (a lost connection leaves the room too): back to the lobby.
    RaceNetwork::Client().onLeftRoom.Add(this, "left", [this] {
        // The flag lets only the first call disable the buttons and load the title screen.
        if (leftRoom)
            return;
        leftRoom = true;
        DisableButtons();
        if (AssetsLoaderManager* loader = assetsLoader())
            loader->Load(ToString(SceneNames::TitleScreen),
                         ToString(GUIInterfaceNames::MultiplayerInterface));
    });
}

void MultiplayerInGameInterface::Initialize()
{
    InGameInterface::onShowText.Add(this, &MultiplayerInGameInterface::ShowMessage);
    auto* race = MultiplayerLevelManager::InstanceOrNull();
    if (MultiplayerRadarManager* radar = radarManager.Get())
        radar->InitializeRadar(race ? race->destination.Get() : nullptr);
    Show(hSpeedText, "H-" + TextLoaderManager::GetText(TextIds::Speed));
    Show(vSpeedText, "V-" + TextLoaderManager::GetText(TextIds::Speed));
    Show(groundAltitudeText, TextLoaderManager::GetText(TextIds::Ground));
    Show(seaAltitudeText, TextLoaderManager::GetText(TextIds::SeaLevel));
    SetActive(messageBox, false);
    SetActive(cockpitPanel, false);
    SetActive(chatHolder, false);
    if (!chatManager)
        chatManager = object().AddComponent<ChatManager>();
    chatManager->InitializeChatManager(inputField.Get(), chatText.Get(), inGameText.Get());
    // HideText switches this object off after the start signal, so it has to be on again before a
    // new countdown writes to it.
    if (Object* text = goText ? &goText->object() : nullptr)
        text->SetActive(true);
    Show(goText, "");
}

void MultiplayerInGameInterface::AllWasLoaded()
{
    // Unsubscribed at once, so a later interface load does not run this start step again.
    AssetsLoaderManager::onInterfaceWasLoaded.RemoveAll(this);
    interfaceLoaded = true;
    MakeActions(true);
}

void MultiplayerInGameInterface::MakeActions(bool resumeGame)
{
    auto* race = MultiplayerLevelManager::InstanceOrNull();
    InputOptions scheme = InputOptions::Keyboard;
    if (GameManager* gm = GameManager::InstanceOrNull())
        scheme = gm->Settings()->SelectedInput();
    // Runs once per race, because the flag lives on the level manager. It is set before the popup
    // opens, so when PopupWasClosed calls back here the calibration is passed over.
    if (race && !race->tiltCalibrated && scheme == InputOptions::Tilt) {
        race->tiltCalibrated = true;
        race->GamePause();
        OpenPopup(ToString(PopupNames::CalibrateTiltPopup));
        return;
    }
    // Before the countdown ends, neither the race nor the buttons are released, whichever caller
    // arrives first.
    if (!canGO)
        return;
    if (resumeGame && race)
        race->GameResume();
    EnableButtons();
}

void MultiplayerInGameInterface::EnableButtons()
{
    // The lever is a separate component, so it is switched here together with the buttons.
    if (AccelerationScript* lever = AccelerationScript::InstanceOrNull())
        lever->SetEnabled(true);
    GenericInterfaceController::EnableButtons();
}

void MultiplayerInGameInterface::DisableButtons()
{
    if (AccelerationScript* lever = AccelerationScript::InstanceOrNull())
        lever->SetEnabled(false);
    GenericInterfaceController::DisableButtons();
}

void MultiplayerInGameInterface::UpdateGoText(float time)
{
    // Only an exact 0 gives the start signal. Other values are cut to whole numbers, so 2.7 shows
    // "2" and 0.4 shows "0".
    if (time != 0) {
        Show(goText, std::to_string(int(time)));
        return;
    }
    Show(goText, "GO!");
    // Must be set before MakeActions, which would otherwise return without resuming the race.
    canGO = true;
    MakeActions(true);
    Invoke("HideText", kHideGoText, [this] { HideText(); });
}

void MultiplayerInGameInterface::HideText()
{
    if (ui::Text* t = goText.Get())
        t->object().SetActive(false);
}

void MultiplayerInGameInterface::UpdateInterface(int hSpeedValue, int vSpeedValue, int altitudeValue,
                                                 int groundValue, bool grounded, bool landingGear,
                                                 bool lightsOn, bool seatBelt, DrivingPhase drivingPhase)
{
    if (ui::Image* lamp = mainEngineLight.Get())
        lamp->color = EngineLampColor(drivingPhase);
    Show(hSpeed, std::to_string(GeneralFunctions::GetSpeed(hSpeedValue)) + GeneralFunctions::GetSpeedUnit());
    Show(vSpeed, std::to_string(GeneralFunctions::GetSpeed(vSpeedValue)) + GeneralFunctions::GetSpeedUnit());
    Show(altitude,
         std::to_string(GeneralFunctions::GetAltitude(altitudeValue)) + GeneralFunctions::GetAltitudeUnit());
    Show(ground,
         std::to_string(GeneralFunctions::GetAltitude(groundValue)) + GeneralFunctions::GetAltitudeUnit());
    // The gear button works only in the air, so the gear cannot be operated from it on the ground.
    if (Object* gear = landingGearButton.Get())
        if (auto* s = gear->GetComponent<ui::Selectable>())
            s->SetInteractable(!grounded);
    landingGearOn = landingGear;
    seatBeltOn = seatBelt;
    // While a lamp is marked as blinking its colour is left alone here; the state itself is still
    // stored above.
    if (!landingGearBlinkingActive)
        if (ui::Image* lamp = landingOnImage.Get())
            lamp->color = landingGear ? kLampOn : kLampOff;
    if (!seatBeltBlinkingIsActive)
        if (ui::Image* lamp = seatBeltOnImage.Get())
            lamp->color = seatBelt ? kLampOn : kLampOff;
    if (ui::Image* lamp = lightsOnImage.Get())
        lamp->color = lightsOn ? kLampOn : kLampOff;
    if (MultiplayerRadarManager* radar = radarManager.Get())
        Show(distanceToDestination, radar->GetDistanceToDestination());
}

void MultiplayerInGameInterface::UpdateDisplay(float speed, float altitudeValue, float pitch, float yaw,
                                               float roll)
{
    Show(cockpitSpeed, std::to_string(GeneralFunctions::GetSpeed(speed)) + GeneralFunctions::GetSpeedUnit());
    Show(cockpitAltitude,
         std::to_string(GeneralFunctions::GetAltitude(altitudeValue)) + GeneralFunctions::GetAltitudeUnit());
    Show(cockpitAttitude, fmt::format("{:.0f}° {:.0f}° {:.0f}°", pitch, yaw, roll));
}

void MultiplayerInGameInterface::UpdateInput(InputOptions input)
{
    // At most one group is active; for an input such as the keyboard all three are hidden.
    SetActive(arrowsButtons, input == InputOptions::Arrows);
    SetActive(tiltButtons, input == InputOptions::Tilt);
    SetActive(joystickButtons, input == InputOptions::Joystick);
}

void MultiplayerInGameInterface::ShowCockpitPanel(bool show)
{
    SetActive(cockpitPanel, show);
}

void MultiplayerInGameInterface::StopBlinking(ClippingType type)
{
    // Clearing the flag hands the lamp back to UpdateInterface, which repaints it on its next
    // call.
    if (type == ClippingType::SeatBeltBlinking)
        seatBeltBlinkingIsActive = false;
    if (type == ClippingType::LangingGearBlinking)
        landingGearBlinkingActive = false;
}

void MultiplayerInGameInterface::ShowMessage(const std::string& text, int priority, SoundNames sound,
                                             int stars)
{
    // With a message of priority 2 on show, one of 1 is dropped, while one of 2 or 3 replaces it.
    // Once the box has closed, any priority is accepted.
    if (boxMessageActive && priority < currentPriority)
        return;
    currentPriority = priority;
    boxMessageActive = true;
    Show(messageText, text);
    if (Object* starRow = starsHolder.Get()) {
        starRow->SetActive(stars > 0);
        int i = 0;
        // Lights the first children up to the count: 3 stars turn on children 0, 1 and 2 and turn
        // off the rest.
        for (Transform* star : starRow->transform.Children())
            star->object().SetActive(i++ < stars);
    }
    SetActive(messageBox, true);
    if (SoundLoaderManager* sounds = soundLoader())
        sounds->AddFxSound(sound, false);
    // Drops the previous message's timer, which would otherwise close the box early on the new
    // text.
    CancelInvoke("HideBoxMessage");
    Invoke("HideBoxMessage", kMessageSeconds, [this] {
        SetActive(messageBox, false);
        boxMessageActive = false;
        currentPriority = 0;
    });
}

void MultiplayerInGameInterface::Update()
{
    auto* race = MultiplayerLevelManager::InstanceOrNull();
    if (MultiplayerRadarManager* radar = radarManager.Get())
        if (Transform* plane = race ? race->GetPlaneTransform() : nullptr)
            radar->UpdateRadar(*plane);
}

void MultiplayerInGameInterface::Tap()
{
    if (SoundLoaderManager* sounds = soundLoader())
        sounds->AddFxSound(SoundNames::ButtonGenericTap, false);
}

void MultiplayerInGameInterface::OpenPopup(const std::string& name)
{
    if (AssetsLoaderManager* loader = assetsLoader())
        loader->Load(name, this);
}

bool MultiplayerInGameInterface::ChatShown() const
{
    Object* o = chatHolder.Get();
    return o && o->activeSelf();
}

void MultiplayerInGameInterface::PerformClickActions(Object* button, int id)
{
    // The base class handles the click first, even when there is no button.
    GenericInterfaceController::PerformClickActions(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    auto* race = MultiplayerLevelManager::InstanceOrNull();
    // Buttons are recognised by their object's name, so renaming one in the interface content
    // disconnects its action here.
    if (name == "ChatButton") {
        bool show = !ChatShown();
        SetActive(chatHolder, show);
        // The small in-race text and the chat panel take turns, so the same lines are not shown
        // twice.
        if (ui::Text* t = inGameText.Get())
            t->object().SetActive(!show);
    } else if (name == "MenuButton") {
        OpenPopup(ToString(PopupNames::MultiplayerPausePopup));
        if (race)
            race->GamePause();
    } else if (name == "CameraButton") {
        Tap();
        if (race) {
            race->ChangeCamera();
            Show(cameraNumberText, std::to_string(race->GetIntCameraNumber()));
        }
    } else if (name == "RadarButton") {
        Tap();
        OpenPopup(ToString(PopupNames::MultiplayerMapPopup));
    }
}

void MultiplayerInGameInterface::PerformDoubleClickActions(Object*, int)
{
    if (auto* race = MultiplayerLevelManager::InstanceOrNull())
        race->ResetCameraPosition();
}

void MultiplayerInGameInterface::PopupWasClosed(const std::string& name)
{
    AssetsLoaderManager::onPopupWasClosed.RemoveAll(this);
    popUpIsActive = false;
    // The map button opens its popup without pausing the race, so closing the map only enables the
    // buttons; closing any other popup also resumes the race.
    MakeActions(name != ToString(PopupNames::MultiplayerMapPopup));
}

void MultiplayerInGameInterface::LevelComplete()
{
    // Both blink flags are cleared before the result popup opens, so no lamp stays reserved for
    // blinking.
    StopBlinking(ClippingType::LangingGearBlinking);
    StopBlinking(ClippingType::SeatBeltBlinking);
    OpenPopup(ToString(PopupNames::MultiplayerLevelCompletePopup));
}

void MultiplayerInGameInterface::LevelFail()
{
    StopBlinking(ClippingType::LangingGearBlinking);
    StopBlinking(ClippingType::SeatBeltBlinking);
    OpenPopup(ToString(PopupNames::MultiplayerLevelFailPopup));
}

void MultiplayerInGameInterface::RefreshRadarPlayers()
{
    if (MultiplayerRadarManager* radar = radarManager.Get())
        radar->UpdatePlayers();
}

void MultiplayerInGameInterface::OnDestroy()
{
    // Covers the handlers added in Initialize and Awake; the message event is static and the room
    // client is shared, so both can outlast this display.
    InGameInterface::onShowText.RemoveAll(this);
    RaceNetwork::Client().onLeftRoom.RemoveAll(this);
    GenericInterfaceController::OnDestroy();
}

} // namespace vt
