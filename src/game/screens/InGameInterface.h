#pragma once
// The display over a career flight: the throttle layout of the control type (one lever, or one
// lever per engine in simulation, with the failing engine's lever left behind), the readouts the
// flight controller refreshes every 0.3 s, the on-screen controls of the input scheme, the radar,
// the instrument tapes, the message box and the blinking lamps and captions.
//
// Any part of the flight asks for a message through TriggerShowTextEvent (text, priority, sound,
// stars). A message of lower priority than the one on show is dropped; an accepted one stays 5 s
// after the last accepted message. Priorities in use, higher wins: 1 requests and hints, 2 the
// cruise-altitude reminder, 10 seat-belt and altitude bonuses and penalties, 100 altitude limits
// and restricted air space, 101 the stall warning, 1000 landing results and the engine failure.
//
// As a screen it runs the start-of-flight chain of tutorial steps after it appeared and after
// every popup closed (MakeActions), opens the flight's popups with itself as parent, and handles
// its buttons by name: "MenuButton", "Controlls", "CameraButton", "ResetButton", "SpeedX",
// "RadarButton", the screenshot buttons and the test controls "Fire" and "CompleteButton".
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Easing.h"
#include "engine/io/Enum.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/LoaderNames.h"
#include "game/core/SavedRecords.h"
#include "game/core/SoundLoaderManager.h"

namespace vt {

class AsyncLoadManager;
class AccelerationScript;
class DisplayManager;
class MyButton;
class RadarManager;

/// The four blinking indications; each name is also the name of the routine that performs it.
VT_ENUM(ClippingType, SeatBeltBlinking, LangingGearBlinking, AltitudeTextBlinking, GroundTextBlinking)

class InGameInterface : public GenericInterfaceController {
public:
    // ---- content ----
    Handle<ui::Text> hSpeed, vSpeed, altitude, ground;
    Handle<ui::Text> hSpeedText, vSpeedText, groundAltitudeText, seaAltitudeText;
    Handle<ui::Text> distanceToDestination;
    Handle<ui::Text> cameraNumberText;
    Handle<ui::Image> landingOnImage, seatBeltOnImage, lightsOnImage;
    std::shared_ptr<ui::Sprite> onButton, offButton;
    Handle<MyButton> landingGearButton;
    Handle<ui::Image> speedButton;
    Handle<Object> speedButtonPriceSymbol;
    Handle<ui::Text> speedButtonPriceText;
    std::shared_ptr<ui::Sprite> buySpeedSprite, ownedSpeedActiveSprite, ownedSpeedInactiveSprite;
    Handle<Object> messageBox;
    Handle<ui::Text> messageText;
    Handle<Object> starsHolder; // one child image per star
    std::shared_ptr<ui::Sprite> fullSprite, emptySprite;
    std::vector<Handle<ui::Image>> mainEngineLight, secondEngineLight, thirdEngineLight, forthEngineLight;
    /// Lamp faces by DrivingPhase: taxi, landing, flight.
    std::vector<std::shared_ptr<ui::Sprite>> accelerationSprites;
    /// The same for the simulation layouts; index 1 is also the failing engine's face.
    std::vector<std::shared_ptr<ui::Sprite>> accelerationSimulationSprites;
    Handle<Object> accBgNormal, accBgSimulation2Engines, accBgSimulation4Engines;
    Handle<Object> accButtonNormal, accButton2Engines, accButton4Engines;
    Handle<Object> firstAcceleration2, secondAcceleration2;
    Handle<Object> firstAcceleration4, secondAcceleration4;
    std::vector<Handle<Object>> otherbuttons; // engine 3's lever, then engine 4's
    std::vector<Handle<Object>> arrowsButtons, tiltButtons, joystickButtons;
    Handle<RadarManager> radarManager;
    Handle<DisplayManager> displayManager;

    // ---- state ----
    bool simulation = false;
    bool has2Engines = false;
    int engineNumber = 0; // the failing engine shown, 1 to 4; 0 none
    int currentAccSprite = -1;
    bool seatBeltOn = false, landingGearOn = false;
    bool haveSpeed = false;
    bool speedX = false;
    int speedPrice = 100; // coins
    bool boxMessageActive = false;
    bool messagesHeld = false;
    int currentPriority = 0;
    bool seatBeltBlinkingIsActive = false, landingGearBlinkingActive = false;
    float yPoz = 0;
    bool selectMission = false, services = false;
    int screenshotIndex = 0;
    std::string filename, path;

    static constexpr float kBoxShownY = 106, kBoxHiddenY = 115; // world heights of the message box
    /// The way's pointer runs on an oval of this share of the canvas' half width and height.
    static constexpr Vec2f kGuideOval{0.42f, 0.36f};
    static constexpr double kBoxMoveSeconds = 0.2, kBoxShowSeconds = 5;
    static constexpr double kLampBlinkSeconds = 0.2, kCaptionBlinkSeconds = 0.5;
    /// Farther than this from its rest height, a sinking lever jumps there.
    static constexpr float kLeverJump = 3;

    // ---- the message event ----
    static inline Event<const std::string&, int, SoundNames, int> onShowText;
    static void TriggerShowTextEvent(const std::string& txt, int priority, SoundNames name, int stars)
    {
        if (onShowText.HasHandlers())
            onShowText.Invoke(txt, priority, name, stars);
    }
    /// The hint after the take-off point: what to do on the runway and after.
    static void ShowClearedForTakeOff();

    // ---- values, messages and blinking ----
    /// Once for each display, after the aircraft and cameras exist.
    void Initialize(AsyncLoadManager* manager);
    /// Shows the throttle of the chosen control type and gives it the lever. Read again whenever a
    /// popup closes, so that a control type chosen in flight shows its levers at once.
    void ApplyThrottleLayout();
    void UpdateInterface(float acc, int hSpeedKmh, int vSpeedKmh, int altitudeMetres, int groundMetres,
                         bool grounded, bool landingGear, bool lightsOn, bool seatBelt,
                         DrivingPhase drivingPhase, bool manualTimeScale, bool owned);
    void UpdateDisplay(float speed, float altitudeMetres, float pitch, float yaw, float roll);
    void UpdateInput(InputOptions input);
    void SetKeyboardinput() { DisableAllButtons(); }
    void SetJoystickInput();
    void SetArowsinput();
    void SetTiltInput();
    void DisableAllButtons();
    void EnableDisableSpeedButton(bool val);
    void SetSpeedButtonSprite(bool manual, bool owned);
    void StartBlinking(ClippingType type, bool state);
    void StopBlinking(ClippingType type);
    void SetEngineToBreak();
    /// The failing engine shown for a saved damage side (-1, 0, +1); `current` for aircraft that
    /// never show one.
    static int FailingEngine(PlaneName plane, int damage, int current);
    /// Aircraft flown with the 2-engine layout in simulation.
    static bool HasTwoEngineLayout(PlaneName plane);

    // ---- the screen ----
    void AllWasLoaded() override;
    void EnableButtons() override;
    void DisableButtons() override;
    void PopupIsActive(GenericPopup* popupScript) override;
    void PopupWasClosed(const std::string& name) override;
    void PerformClickActions(Object* button, int id) override;
    void PerformDoubleClickActions(Object* button, int id) override;
    void BackButtonPresssed() override;
    void OnDestroy() override;
    void Update() override;

    void MakeActions(bool val);
    void SelectMission();
    void Services();
    void LevelComplete();
    void LevelFail();
    /// Leaves the flight for the garage: what "MenuButton" does outside a tutorial, and what the
    /// in-flight menu's garage button does.
    void OpenGarage();
    /// The name of the next capture: the first "Screenshot-N.png" not yet in the folder.
    static std::string NextScreenshotName(const std::string& folder, int& index);
    /// Draws the flight into a picture file without the interface over it; false when the
    /// screen could not be captured.
    bool CaptureFlight(const std::string& file);

    AccelerationScript* Throttle() const;
    /// Keeps a message that is still on show up for another while, without its sound again; a
    /// message of higher priority that has taken the box is left alone.
    void RenewText(const std::string& txt, int priority);
    /// The pointer towards the way on the ground when the way is off the view: `direction` is
    /// on the screen (x right, y up); a zero direction hides it.
    void PointTheWay(Vec2f direction);
    Handle<ui::RectTransform> guideArrow;
    /// While a lesson's card is up, the message box waits above the screen instead of showing
    /// half of itself over the card; what it holds shows again once the card has gone.
    void HoldMessages(bool hold);

private:
    void ShowText(const std::string& txt, int priority, SoundNames name, int stars);
    Routine HideBoxMessage();
    Routine MoveThrottle(Handle<Object> grip, float value);
    Routine BlinkLamp(Handle<ui::Image> lamp);
    Routine BlinkCaption(Handle<ui::Text> caption);
    void MoveBox(float y, Ease ease);
    void SetLamp(ui::Image* lamp, bool on);
    void MoveLevers();
    void CheckDoubleTap();
    void OpenPopup(PopupNames popup, bool pause);
    void Tap();
    void WriteCameraNumber();
    Routine LoadPicture(std::string file);

    Handle<AccelerationScript> throttle;
    double lastTapTime = -1;
    Vec2 lastTapPosition{0, 0};
};

} // namespace vt
