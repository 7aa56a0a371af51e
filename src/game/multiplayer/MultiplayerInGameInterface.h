#pragma once
// The race's in-flight display: speeds and heights, the engine, gear, lights and seat-belt lamps,
// the message box, the on-screen controls of the chosen scheme, the cockpit panel, the countdown,
// the chat panel, and the camera, menu and radar buttons. Its buttons wait for "GO!".
//
// MultiplayerRadarManager is the race radar: a sweep, the finish with its distance and runway
// direction, and the opponents within 300 units; the race controller's children are the
// opponents, named nickname + "_" + colour slot.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/SavedRecords.h"
#include "game/core/SoundLoaderManager.h"
#include "game/screens/InGameInterface.h"

namespace vt {

class ChatManager;

class MultiplayerRadarManager : public Component {
public:
    static constexpr double distanceToBeOnRadar = 3500;      // units: the finish's full radius
    static constexpr double distanceToBeOnRadarForBot = 300; // units: the opponents' full radius
    static constexpr double kSweepSeconds = 3;               // one turn of the sweep
    static constexpr double kMetresPerUnit = 29;

    struct RadarPlayer {
        Handle<Object> playerHolder;
        Handle<ui::RectTransform> playerIcon;
    };
    struct OtherPlayer {
        std::string name;
        int color = 0;
        Handle<Object> player;
    };

    std::vector<RadarPlayer> radarPlayers;
    Handle<Object> airportHolder;
    Handle<ui::RectTransform> airportIcon;
    Handle<ui::RectTransform> line;
    Handle<Object> radarDetector;
    Handle<Object> runwayDirectionObj;
    std::vector<OtherPlayer> otherPlayers;
    Handle<Object> destination;
    float maxDistOnRadar = 0;
    float distanceToDestination = 0;
    int currentPlayers = 0;
    bool allPlayersLoaded = false;

    void Awake() override;
    void OnDestroy() override;
    void InitializeRadar(Object* destination);
    void UpdateRadar(Transform& plane);
    std::string GetDistanceToDestination() const;
    void UpdatePlayers();

    /// Where an object `distance` units away sits from the centre, in radar units.
    static float RadarRadius(double distance, double fullRadius, float maxDistOnRadar);
    /// The signed angle about the vertical from `from` to `to`, both taken flat, degrees.
    static double FlatAngle(const Vec3& from, const Vec3& to);

private:
    Routine UpdatePlayersRoutine();
    Routine WaitForPlayerUpdate();
    void PlayerLeft();
    void LeftRoom();
    int OpponentCount() const;
};

class MultiplayerInGameInterface : public GenericInterfaceController {
public:
    static constexpr double kMessageSeconds = 5;
    static constexpr double kHideGoText = 1;

    // ---- Set with the content ----
    Handle<ui::Text> hSpeedText, vSpeedText, groundAltitudeText, seaAltitudeText, messageText;
    Handle<ui::Text> hSpeed, vSpeed, altitude, ground, distanceToDestination, cameraNumberText;
    Handle<ui::Text> goText, chatText, inGameText;
    Handle<ui::InputField> inputField;
    Handle<Object> messageBox, starsHolder, chatHolder, cockpitPanel;
    Handle<ui::Text> cockpitSpeed, cockpitAltitude, cockpitAttitude;
    Handle<ui::Image> mainEngineLight, lightsOnImage, landingOnImage, seatBeltOnImage;
    Handle<Object> landingGearButton;
    Handle<Object> arrowsButtons, tiltButtons, joystickButtons;
    Handle<MultiplayerRadarManager> radarManager;
    Handle<ChatManager> chatManager;

    // ---- State ----
    int currentPriority = 0;
    int currentAccSprite = -1;
    bool boxMessageActive = false;
    bool seatBeltOn = false, landingGearOn = false;
    bool seatBeltBlinkingIsActive = false, landingGearBlinkingActive = false;
    bool canGO = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void AllWasLoaded() override;
    void EnableButtons() override;
    void DisableButtons() override;
    void PopupWasClosed(const std::string& name) override;
    void PerformClickActions(Object* button, int id) override;
    void PerformDoubleClickActions(Object* button, int id) override;

    void Initialize();
    void MakeActions(bool resumeGame);
    void UpdateGoText(float time);
    void HideText();
    void UpdateInterface(int hSpeed, int vSpeed, int altitude, int ground, bool grounded, bool landingGear,
                         bool lightsOn, bool seatBeltOn, DrivingPhase drivingPhase);
    void UpdateDisplay(float speed, float altitude, float pitch, float yaw, float roll);
    void UpdateInput(InputOptions input);
    void ShowCockpitPanel(bool show);
    void StopBlinking(ClippingType type);
    void LevelComplete();
    void LevelFail();
    void RefreshRadarPlayers();
    void ShowMessage(const std::string& text, int priority, SoundNames sound, int stars);
    bool ChatShown() const;

    /// The lamp colours of the driving phases: taxiing, landing, flying.
    static Color EngineLampColor(DrivingPhase phase);

private:
    void Tap();
    void OpenPopup(const std::string& name);
    bool interfaceLoaded = false;
    bool leftRoom = false;
};

} // namespace vt
