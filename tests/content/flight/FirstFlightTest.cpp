// The first career flight's lessons on the real flight: the world, the aircraft and its physics,
// the in-flight display and the lesson popups, played through the display's buttons, the keys
// and the control record as a player plays them.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "../missions/CareerWorld.h"
#include "content/hud/HudContent.h"
#include "content/popups/MissionPopups.h"
#include "content/popups/PopupContent.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/controls/AccelerationScript.h"
#include "game/controls/JoystickInput.h"
#include "game/controls/TiltInput.h"
#include "game/controls/UserInputManager.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/popups/TutorialPopups.h"
#include "game/screens/InGameInterface.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

// Length of one simulated frame in seconds, 0.02. The loops that add it to a time budget count
// flight time, not real time: a limit of 2 seconds is about 100 frames, however long they take to
// compute.
constexpr double kStep = 1.0 / 50;

// Fixture for the lesson tests. The world, the player's record and the plain flying come from
// CareerWorld; this class adds the popups, the keys and the marks that decide which lessons may
// still appear.
class FirstFlight : public test::CareerWorld {
protected:
    // The popup builders, the input scheme and the button hub are set before CareerWorld::SetUp,
    // which prepares the world with them. The player's record is touched only after it. One test
    // calls this again in mid-test, so it has to give a fresh start each time.
    void SetUp() override
    {
        Input::Reset();
        content::RegisterInGameInterface();
        content::RegisterControlPopups();
        content::RegisterMenuPopups();
        content::RegisterTutorialPopups();
        content::RegisterMissionPopups();
        input = InputOptions::Arrows;
        buttonHub = true;
        CareerWorld::SetUp();
        status->SetCurrentAirport(AirportsEnum::London);
        status->currentLoadingOption = LoadGameOptions::NewGame;
    }
    void TearDown() override
    {
        // The world goes first, while the input layer still holds its state. The reset then drops
        // keys a test left down, as the input state is static and would reach the next test.
        CareerWorld::TearDown();
        Input::Reset();
    }
    /// Flies until the popup is up and takes input, for at most `seconds`.
    bool FlyUntil(const std::string& popup, double seconds)
    {
        // The look comes before the step, so a popup that is already up costs no frame. One that
        // exists but has its buttons still disabled, as while it opens, does not count and the
        // flight goes on.
        for (double t = 0; t < seconds; t += kStep) {
            if (Object* o = world->Find(popup))
                if (auto* p = o->GetComponent<GenericPopup>(); p && p->ButtonsAreEnabled())
                    return true;
            Input::BeginFrame(kStep);
            world->Frame(kStep);
        }
        return false;
    }
    // Raises the click event on the named object directly, without a pointer, then flies a second
    // so that the popup can close and the next step begin. The ASSERT leaves only this helper:
    // with a missing button the failure is recorded and the calling test carries on.
    void Press(const std::string& name)
    {
        Object* button = world->Find(name);
        ASSERT_NE(button, nullptr) << name;
        UserInputManager::TriggerButtonClickEvent(button, -1, 1);
        Fly(1);
    }
    // Changes one key and runs exactly one frame. The key goes in after BeginFrame and before the
    // world's frame, so that this frame sees the change. A key put down stays down through later
    // flying until a second call releases it.
    void Key(KeyCode key, bool down)
    {
        Input::BeginFrame(kStep);
        Input::InjectKey(key, down);
        world->Frame(kStep);
    }
    // Hides the base method, so that each test of this fixture starts its flight with the same
    // argument.
    LevelManager* StartFlight() { return CareerWorld::StartFlight(0.5); }
    /// Marks the first flight's steps before the lessons under test as seen.
    void Seen(std::initializer_list<ShowOneTime> items)
    {
        for (ShowOneTime item : items)
            status->MarkAsSeen(item);
    }
    // Marks the intro camera and the four lessons of the start as seen, so that a test can reach a
    // later lesson without playing through them. Tests call it before StartFlight, or again after
    // wiping the record.
    void SeenStartOfFlight()
    {
        Seen({ShowOneTime::IntroCamera, ShowOneTime::TutorialControlType, ShowOneTime::TutorialControlSelect,
              ShowOneTime::TutorialGetLicence, ShowOneTime::TutorialAcceleration});
    }
    // Returns the name of the first lesson found, or an empty string when there is none, which is
    // how the tests check that nothing opened. Unlike FlyUntil it does not ask whether the popup
    // takes input yet.
    std::string OpenLesson()
    {
        for (TutorialPopup* p : world->FindObjectsOfType<TutorialPopup>())
            return p->object().name();
        return {};
    }
};

} // namespace

TEST_F(FirstFlight, TheStartOfTheFirstFlightTeachesInOrderAndThenFlies)
{
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->tutorialIsActive) << "the intro camera runs first";
    EXPECT_EQ(world->Find("TutorialSimulation"), nullptr) << "nothing covers the intro";
    ASSERT_TRUE(FlyUntil("TutorialSimulation", 15)) << "the intro camera ends and the lessons begin";
    EXPECT_FALSE(status->CanShow(ShowOneTime::IntroCamera));
    Press("NormalMode");
    // Press has already flown one second, so the next lesson has about four seconds in all to open
    // and take input.
    ASSERT_TRUE(FlyUntil("TutorialControlSelect", 3));
    Press("ArrowsButton");
    ASSERT_TRUE(FlyUntil("TutorialGetLicence", 3));
    Press("CloseButton");
    ASSERT_TRUE(FlyUntil("TutorialAcceleration", 3));
    auto* lesson = world->Find("TutorialAcceleration")->GetComponent<TutorialAcceleration>();
    ASSERT_NE(lesson->hand.Get(), nullptr);
    EXPECT_TRUE(lesson->hand->activeSelf()) << "the hand shows once the popup has opened";
    EXPECT_TRUE(lesson->keyRow->activeSelf()) << "no touch screen: the key is named";
    std::vector<std::string> shown;
    // The handler keeps a reference to the local list and the event is static, so it has to be
    // removed before this test returns. No ASSERT stands between adding and removing it, since a
    // failing one would return at once and leave the handler behind.
    InGameInterface::onShowText.AddStatic(
        "test", [&](const std::string& t, int, SoundNames, int) { shown.push_back(t); });
    // The back key does what the button does.
    Key(KeyCode::Escape, true);
    Key(KeyCode::Escape, false);
    Fly(1.5);
    InGameInterface::onShowText.RemoveStatic("test");
    EXPECT_EQ(world->Find("TutorialAcceleration"), nullptr);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), TextLoaderManager::GetText(TextIds::DriveToDestination));
    EXPECT_FALSE(level->isPaused) << "the flight runs after the last lesson of the start";
    EXPECT_TRUE(level->GetInGameInterface()->ButtonsAreEnabled());
}

TEST_F(FirstFlight, ChoosingSimulationShowsTheEngineLeversAtOnce)
{
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    InGameInterface* display = level->GetInGameInterface();
    ASSERT_TRUE(FlyUntil("TutorialSimulation", 15));
    EXPECT_TRUE(display->accBgNormal->activeSelf()) << "the single lever until the choice";
    Press("SimulationMode");
    ASSERT_TRUE(FlyUntil("TutorialControlSelect", 3));
    // The levers to expect depend on the selected aircraft, so the test asks the display for the
    // layout and holds for a two-engine or a four-engine default alike.
    const bool two = InGameInterface::HasTwoEngineLayout(status->SelectedPlane());
    Object* levers = two ? display->accBgSimulation2Engines.Get() : display->accBgSimulation4Engines.Get();
    Object* grip = two ? display->accButton2Engines.Get() : display->accButton4Engines.Get();
    EXPECT_FALSE(display->accBgNormal->activeSelf());
    EXPECT_TRUE(levers->activeSelf()) << "the engine levers, before the next flight";
    AccelerationScript* lever = AccelerationScript::InstanceOrNull();
    ASSERT_NE(lever, nullptr);
    // Compares addresses: the throttle script must sit on the very object of the engine grip.
    // Together with the next check this shows that the script has left the single lever's grip,
    // not that a second one was added.
    EXPECT_EQ(&lever->object(), grip) << "the engine levers' grip is the throttle";
    EXPECT_EQ(display->accButtonNormal->GetComponent<AccelerationScript>(), nullptr);
    Press("ArrowsButton");
    ASSERT_TRUE(FlyUntil("TutorialGetLicence", 3));
    Press("CloseButton");
    ASSERT_TRUE(FlyUntil("TutorialAcceleration", 3));
    Press("CloseButton");
    // The throttle key moves the engine levers, and the flight reads them.
    const double before = grip->transform.position().y;
    Key(KeyCode::LeftShift, true);
    Fly(1);
    Key(KeyCode::LeftShift, false);
    Fly(0.1);
    EXPECT_GT(grip->transform.position().y, before + 0.3);
    // The flight's own record must agree with the lever. The lower bound after it rules out the
    // case in which both agree only because neither moved.
    EXPECT_NEAR(level->inputProperties.accelerationPercent, lever->GetInput(), 0.01);
    EXPECT_GT(level->inputProperties.accelerationPercent, 0.2);
}

TEST_F(FirstFlight, AChosenSteeringSchemeShowsItsControlsBeforeTheNextLesson)
{
    // One steering choice: the button to press, the lesson that must follow, the display's list of
    // controls to look at, given as a pointer to member, and a test for the type of the input
    // object.
    struct Case {
        const char* button;
        const char* nextLesson; // tilt is calibrated before the licence
        std::vector<Handle<Object>> InGameInterface::*shown;
        bool (*isScheme)(IUserInput*);
    };
    const Case cases[] = {
        {"JoystickButton", "TutorialGetLicence", &InGameInterface::joystickButtons,
         [](IUserInput* in) { return dynamic_cast<JoystickInput*>(in) != nullptr; }},
        {"TiltButton", "CalibrateTiltPopup", &InGameInterface::tiltButtons,
         [](IUserInput* in) { return dynamic_cast<TiltInput*>(in) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The framework has already run SetUp once, so each case first takes that world down and
        // builds its own. The calls stay paired: the last world is taken down by the framework.
        // Without this the second case would find its lessons already seen.
        TearDown();
        SetUp();
        LevelManager* level = StartFlight();
        ASSERT_NE(level, nullptr);
        InGameInterface* display = level->GetInGameInterface();
        ASSERT_TRUE(FlyUntil("TutorialSimulation", 15));
        Press("NormalMode");
        ASSERT_TRUE(FlyUntil("TutorialControlSelect", 3));
        Press(c.button);
        ASSERT_TRUE(FlyUntil(c.nextLesson, 3));
        EXPECT_TRUE(c.isScheme(level->GetUserInput())) << "the flight reads the chosen scheme";
        // The dot binds tighter than the pointer-to-member operator, so this reads the list that
        // the case names from the current display.
        for (const Handle<Object>& o : display->*c.shown)
            EXPECT_TRUE(o && o->activeSelf()) << o->name() << " shows under the next lesson";
        const std::vector<Handle<Object>>& shown = display->*c.shown;
        // The lists can share objects. One that the chosen scheme also uses must stay visible, so
        // only those found in the arrows' list alone are expected to be hidden.
        for (const Handle<Object>& o : display->arrowsButtons)
            if (std::find(shown.begin(), shown.end(), o) == shown.end()) { // the brake and rudder stay
                EXPECT_TRUE(o && !o->activeSelf()) << o->name() << " of the arrows is gone";
            }
    }
}

TEST_F(FirstFlight, TheClimbTeachesTheGearTheRadarAndThenSkipsAhead)
{
    SeenStartOfFlight();
    Seen({ShowOneTime::TutorialGotoTakeOff, ShowOneTime::TutorialTakeOff,
          ShowOneTime::TutorialPressArrowToLift});
    status->SaveMission(true, "Paris", 12000, 340, 34, 1034);
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    PlaneEngine* engine = level->GetPlaneEngine();
    const Vec3 ground = engine->transform().position();
    // Lifted off, climbing out at 300 km/h with the gear down.
    auto putAt = [&](double metres) {
        // Keeps the current x and z and replaces only the height, because the world re-centres
        // under the aircraft and an old x or z would be wrong. Heights are divided by three to get
        // world units: 150 metres puts the aircraft 50 units above its starting height.
        engine->transform().SetPosition(engine->transform().position() * Vec3(1, 0, 1) +
                                        Vec3(0, ground.y + metres / 3, 0));
        engine->SetVelocity(PlaneEngine::ConvertToRigidbodyVelocity(level->GetPlaneForward() * 300.0));
    };
    putAt(150);
    ASSERT_TRUE(FlyUntil("TutorialCloseLandingGear", 2)) << "height " << engine->GetAltitide();
    EXPECT_TRUE(level->isPaused);
    EXPECT_TRUE(engine->GetLandingGearStatus()) << "asked only while the gear is down";
    // The key the lesson names closes it and raises the gear: no need for its button first.
    Key(KeyCode::Space, true);
    Key(KeyCode::Space, false);
    Fly(1);
    EXPECT_EQ(world->Find("TutorialCloseLandingGear"), nullptr);
    EXPECT_FALSE(level->isPaused);
    EXPECT_FALSE(engine->GetLandingGearStatus()) << "the key the lesson named raised it";

    putAt(700);
    ASSERT_TRUE(FlyUntil("TutorialRadar", 2)) << "height " << engine->GetAltitide();
    Press("CloseButton");

    // The skip-time lesson comes 360 game-clock seconds later, and a pause holds the count.
    level->GamePause();
    Fly(40);
    EXPECT_EQ(OpenLesson(), "") << "paused, the count stands";
    level->GameResume();
    bool shown = false;
    // Each round puts the aircraft back at 700 metres and 300 km/h, so that it can neither sink
    // nor drift out of the climb while the count runs. FlyUntil then gives it up to one second, so
    // the lesson has about 120 seconds of flight to appear.
    for (int second = 0; second < 120 && !shown; ++second) {
        putAt(700);
        shown = FlyUntil("TutorialSkipTime", 1);
    }
    ASSERT_TRUE(shown);
    EXPECT_FALSE(status->CanShow(ShowOneTime::TutorialSkipTime));
}

TEST_F(FirstFlight, TheLiftLessonFollowsTheSteeringSchemeAndTheSpeed)
{
    SeenStartOfFlight();
    Seen({ShowOneTime::TutorialGotoTakeOff, ShowOneTime::TutorialTakeOff});
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    PlaneEngine* engine = level->GetPlaneEngine();
    // The cases pin both ends of the speed window, which are excluded: 170 and 190 give no lesson,
    // 171 and 189 do. The speeds inside it also show that each scheme gets its own popup.
    struct Case {
        InputOptions scheme;
        int kmh;
        const char* lesson; // "" for none
    };
    const Case cases[] = {{InputOptions::Arrows, 170, ""},
                          {InputOptions::Arrows, 190, ""},
                          {InputOptions::Arrows, 171, "TutorialPressArrowToLift"},
                          {InputOptions::Joystick, 189, "TutorialPressJoystickToLift"},
                          {InputOptions::Tilt, 180, "TutorialPressTiltToLift"}};
    for (const Case& c : cases) {
        // This is a copy, so the erased mark counts only once the record is set back. The three
        // schemes' lessons share the one mark TutorialPressArrowToLift; without clearing it, the
        // first lesson shown would silence the cases after it.
        SavedPlayerProperties record = status->GetUserSavedProperties();
        auto& seen = record.showOneTime;
        seen.erase(std::remove(seen.begin(), seen.end(), ShowOneTime::TutorialPressArrowToLift), seen.end());
        status->SetUserSavedProperties(record);
        gm->Settings()->SetSelectedInput(c.scheme);
        // Just above the step's speed, so the forward speed reads the case's value.
        engine->SetVelocity(
            PlaneEngine::ConvertToRigidbodyVelocity(level->GetPlaneForward() * (c.kmh + 0.9)));
        Fly(kStep);         // one physics step reads the speed, then the frame's check looks at it
        level->GamePause(); // the flight stands still while the case is looked at
        Fly(0.1);
        EXPECT_EQ(OpenLesson(), c.lesson) << c.kmh << " km/h";
        // The mark has to follow the popup: still open to show when no lesson came, used up when
        // one did, whichever scheme's popup it was.
        EXPECT_EQ(status->CanShow(ShowOneTime::TutorialPressArrowToLift), std::string(c.lesson).empty());
        // Removed at once, so that OpenLesson in the next case cannot report this popup. The
        // flight resumes only after that.
        for (TutorialPopup* p : world->FindObjectsOfType<TutorialPopup>())
            world->DestroyImmediate(&p->object());
        level->GameResume();
    }
}

TEST_F(FirstFlight, AfterTheFirstLandingEachLessonLeadsToTheNextAndACrashEndsThem)
{
    SeenStartOfFlight();
    Seen({ShowOneTime::TutorialVSpeed});
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    // Starts the chain by hand in place of a landing. From here each closed lesson has to bring up
    // the next by itself.
    level->FollowArrowsTutorial();
    Fly(1);
    EXPECT_EQ(OpenLesson(), "") << "two seconds after the wheels came to rest";
    ASSERT_TRUE(FlyUntil("TutorialFollowArrows", 2));
    EXPECT_TRUE(level->isPaused);
    Press("CloseButton");
    ASSERT_TRUE(FlyUntil("TutorialReduceSpeedGreen", 3));
    // The back key goes on as the button does.
    Key(KeyCode::Escape, true);
    Key(KeyCode::Escape, false);
    ASSERT_TRUE(FlyUntil("TutorialBrake", 4));
    auto* brake = world->Find("TutorialBrake")->GetComponent<TutorialBreak>();
    EXPECT_TRUE(brake->hand->activeSelf());
    Press("CloseButton");
    EXPECT_EQ(OpenLesson(), "");
    EXPECT_FALSE(level->isPaused);

    // In a second career a crash in the two seconds before a lesson cancels it.
    status->SetUserSavedProperties(SavedPlayerProperties{});
    SeenStartOfFlight();
    Seen({ShowOneTime::TutorialVSpeed});
    level->FollowArrowsTutorial();
    // The failure is set after the lesson was asked for, so the wait already under way must notice
    // it. Flying three seconds outlasts the two-second delay.
    level->levelFail = true;
    Fly(3);
    EXPECT_EQ(OpenLesson(), "");
    level->levelFail = false;
    // Covers both orders for the two later lessons: this one is requested before the failure is
    // set, the brake lesson after it. Neither may open.
    level->ReduceToGreen();
    level->levelFail = true;
    level->BrakeTutorial();
    Fly(3);
    EXPECT_EQ(OpenLesson(), "");
}

/// A lesson due after the landing while the player has the menu open waits for the menu to go:
/// it neither opens over it nor, on closing, lets the flight run on under it.
TEST_F(FirstFlight, ALessonAfterTheLandingWaitsForAnOpenMenu)
{
    // Past every lesson up to the landing; the intro camera hands the display its buttons.
    for (ShowOneTime lesson : EnumValues<ShowOneTime>())
        if (lesson != ShowOneTime::CloseButtonSelectmission && lesson != ShowOneTime::IntroCamera &&
            lesson != ShowOneTime::TutorialFollowArrows && lesson != ShowOneTime::TutorialReduceSpeedGreen &&
            lesson != ShowOneTime::TutorialBrake && lesson != ShowOneTime::TutorialComplete)
            status->MarkAsSeen(lesson);
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    InGameInterface* display = level->GetInGameInterface();
    // Waits for the intro camera to end, since the menu button can be used only once the display
    // takes input. The loop gives up after 15 seconds and the ASSERT then reports it.
    for (double t = 0; t < 15 && !display->ButtonsAreEnabled(); t += 0.1)
        Fly(0.1);
    ASSERT_TRUE(display->ButtonsAreEnabled());
    Press("Controlls");
    ASSERT_TRUE(FlyUntil("InGameMenuPopup", 1));
    level->FollowArrowsTutorial();
    // Twice the lesson's usual two-second delay, so its absence is due to the open menu and not to
    // the wait.
    Fly(4);
    EXPECT_EQ(OpenLesson(), "") << "the lesson waits while the menu is open";
    EXPECT_TRUE(level->isPaused);
    Press("ResumeButton");
    ASSERT_TRUE(FlyUntil("TutorialFollowArrows", 2)) << "and comes once the menu has gone";
    EXPECT_EQ(world->Find("InGameMenuPopup"), nullptr);
    EXPECT_TRUE(level->isPaused);
    Press("CloseButton");
    EXPECT_EQ(OpenLesson(), "");
    EXPECT_FALSE(level->isPaused) << "the flight goes on with nothing left open";
}

TEST_F(FirstFlight, TheLicenceLeadsToThePrizeByTheButtonOrTheBackKey)
{
    SeenStartOfFlight();
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    InGameInterface* display = level->GetInGameInterface();
    for (bool backKey : {false, true}) {
        gm->AssetsLoader()->Load(PopupNames::TutorialComplete, display);
        ASSERT_TRUE(FlyUntil("TutorialComplete", 2));
        EXPECT_FALSE(display->ButtonsAreEnabled());
        if (backKey) {
            Key(KeyCode::Escape, true);
            Key(KeyCode::Escape, false);
        } else {
            // Raises the click without Press, whose extra second of flight would pass over the
            // very frames in which the display must stay disabled. The loop below looks at the
            // display after each single step instead.
            UserInputManager::TriggerButtonClickEvent(world->Find("CloseButton"), -1, 1);
        }
        bool enabledBetween = false;
        for (double t = 0; t < 2 && !world->Find("LevelCompletePopup"); t += kStep) {
            Fly(kStep);
            enabledBetween |= display->ButtonsAreEnabled();
        }
        EXPECT_NE(world->Find("LevelCompletePopup"), nullptr) << (backKey ? "back key" : "button");
        EXPECT_FALSE(enabledBetween) << "the display stays without input until the prize has been taken";
        // Cleared away so that the second pass, by the back key, waits for a new prize popup and
        // does not find this one.
        world->DestroyImmediate(world->Find("LevelCompletePopup"));
        Fly(0.1);
    }
}

TEST_F(FirstFlight, HandsAndCardsLeaveTheirControlsClearOnEveryScreenShape)
{
    ui::EventSystem::Of(*world); // lays the canvases out every frame, as the game's window does
    SeenStartOfFlight();
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    struct Lesson {
        PopupNames popup;
        const char* control;
    };
    const Lesson lessons[] = {{PopupNames::TutorialAcceleration, "ThrottleNormal"},
                              {PopupNames::TutorialTakeOff, "ThrottleNormal"},
                              {PopupNames::TutorialReduceSpeed, "ThrottleNormal"},
                              {PopupNames::TutorialReduceSpeedGreen, "ThrottleNormal"},
                              {PopupNames::TutorialCloseLandingGear, "LandingGear"},
                              {PopupNames::TutorialOpenLandingGear, "LandingGear"},
                              {PopupNames::TutorialBrake, "Brake"}};
    // Two rectangles overlap only if they share more than one pixel in both directions, so
    // touching edges and rounding do not count: a shared strip 40 wide and 0.5 high is no overlap.
    auto overlaps = [](const ui::ScreenRect& a, const ui::ScreenRect& b) {
        ui::ScreenRect i = a.Intersect(b);
        return i.width > 1 && i.height > 1;
    };
    // The shapes are 16:9, 4:3 and about 2.37:1. The input layer and the interface each keep a
    // screen size, so both are set, and a short flight then lays the canvases out anew.
    for (Vec2 size : {Vec2(1280, 720), Vec2(1024, 768), Vec2(2560, 1080)}) {
        Input::SetScreenSize(int(size.x), int(size.y));
        ui::Screen::SetSize(int(size.x), int(size.y));
        Fly(0.1);
        for (const Lesson& l : lessons) {
            gm->AssetsLoader()->Load(l.popup, level->GetInGameInterface());
            ASSERT_TRUE(FlyUntil(ToString(l.popup), 2));
            auto* lesson = world->Find(ToString(l.popup))->GetComponent<TutorialPopup>();
            ASSERT_TRUE(lesson->hand && lesson->hand->activeSelf()) << ToString(l.popup);
            ui::ScreenRect control;
            Object* controlObject = nullptr;
            // Several objects may bear the name. Those without a rectangle are passed over, and
            // the last one that has it is used.
            for (Object* o : world->FindAll(l.control))
                if (auto* rect = o->GetComponent<ui::RectTransform>()) {
                    control = rect->ScreenRectangle();
                    controlObject = o;
                }
            ui::ScreenRect card =
                lesson->object().FindChild("Panel")->GetComponent<ui::RectTransform>()->ScreenRectangle();
            // Over the whole of its animation the finger stays off the control.
            for (int frame = 0; frame < 120; ++frame) {
                Fly(kStep);
                // The finger hangs either directly under the hand or under the hand's first child,
                // depending on how the lesson is built.
                Object* finger = lesson->hand->FindChild("Finger");
                if (!finger)
                    finger = lesson->hand->transform.GetChild(0)->object().FindChild("Finger");
                ui::ScreenRect hand = finger->GetComponent<ui::RectTransform>()->ScreenRectangle();
                ASSERT_FALSE(overlaps(hand, control))
                    << ToString(l.popup) << " at " << size.x << "x" << size.y;
                ASSERT_FALSE(overlaps(hand, card)) << ToString(l.popup);
            }
            EXPECT_FALSE(overlaps(card, control)) << ToString(l.popup) << " at " << size.x << "x" << size.y;
            // The control stands out of the dimming, which darkens the rest of the screen; a button
            // looks as it does when it can be pressed, not greyed with the paused display.
            Transform& popupCanvas = *lesson->object().transform.parent();
            // The dimming is the sibling just before the lesson in the popup canvas, so it is
            // drawn beneath the card.
            Object& backdrop =
                popupCanvas.GetChild(lesson->object().transform.GetSiblingIndex() - 1)->object();
            bool dimsTheMiddle = false;
            for (ui::Image* dim : backdrop.GetComponentsInChildren<ui::Image>()) {
                // A fully transparent image darkens nothing, so it may lie over the control.
                if (dim->color.a <= 0)
                    continue;
                const ui::ScreenRect r = dim->rectTransform()->ScreenRectangle();
                EXPECT_FALSE(overlaps(r, control))
                    << ToString(l.popup) << " dims its control at " << size.x << "x" << size.y;
                dimsTheMiddle = dimsTheMiddle || r.Contains({float(size.x) / 2, float(size.y) / 2});
            }
            EXPECT_TRUE(dimsTheMiddle) << ToString(l.popup);
            const bool button = std::string(l.control) != "ThrottleNormal";
            if (button) {
                EXPECT_TRUE(ui::GroupStateOf(*controlObject).interactable) << ToString(l.popup);
            }
            // The top row stays in sight too: the switches and the time button that later lessons
            // name. Only the brake's card, standing on its hand, rises over it on a very wide screen;
            // on 4:3 the display's row stands lower than the popups' canvas reaches.
            const double aspect = size.x / size.y;
            // At 1024x768 the ratio is 1.33 and the whole check is left out. At 1280x720, 1.78, it
            // holds for every lesson, the brake's included; at 2560x1080, 2.37, for all but the
            // brake's.
            if (aspect > 1.5 && (l.popup != PopupNames::TutorialBrake || aspect < 2))
                for (const char* name : {"LandingGear", "Lights", "SeatBelt", "SpeedX"})
                    for (Object* o : world->FindAll(name))
                        if (auto* rect = o->GetComponent<ui::RectTransform>()) {
                            EXPECT_FALSE(overlaps(card, rect->ScreenRectangle()))
                                << ToString(l.popup) << " covers " << name << " at " << size.x << "x"
                                << size.y;
                        }
            world->DestroyImmediate(&lesson->object());
            Fly(kStep);
            if (button) {
                // Compared with the parent's state and not with true: the button must follow its
                // group again, whether the display is taking input at that moment or not.
                EXPECT_EQ(ui::GroupStateOf(*controlObject).interactable,
                          ui::GroupStateOf(controlObject->transform.parent()->object()).interactable)
                    << "the display has its button back once the lesson has gone";
            }
        }
    }
}

TEST_F(FirstFlight, TheKeyIsNamedOnlyWithoutATouchScreen)
{
    SeenStartOfFlight();
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    for (bool touch : {false, true}) {
        Input::SetTouchScreen(touch);
        gm->AssetsLoader()->Load(PopupNames::TutorialOpenLandingGear, level->GetInGameInterface());
        ASSERT_TRUE(FlyUntil("TutorialOpenLandingGear", 2));
        auto* lesson = world->Find("TutorialOpenLandingGear")->GetComponent<TutorialPopup>();
        EXPECT_EQ(lesson->keyRow->activeSelf(), !touch);
        if (!touch) {
            EXPECT_EQ(lesson->keyText->text(), TextLoaderManager::GetText(TextIds::SpaceKey));
        }
        // Both passes load a popup of the same name, so the first has to be gone before the touch
        // case looks its own up.
        world->DestroyImmediate(&lesson->object());
    }
}
