// The in-flight display as the flight controller and the player use it: readouts in the three
// unit systems, the message box and its priorities, blinking lamps and captions, the levers of
// the simulation layouts, the buttons and the start-of-flight chain.
#include <gtest/gtest.h>

#include "content/hud/DisplayRig.h"
#include "engine/scene/Resources.h"
#include "game/controls/AccelerationScript.h"
#include "game/core/Application.h"
#include "game/core/GenericPopup.h"

using namespace vt;
using namespace vt::test;

namespace {

// How far the message box may be from kBoxShownY or kBoxHiddenY and still count as arrived there.
constexpr double kBoxTolerance = 0.05; // world units

double BoxY(DisplayRig& rig)
{
    return rig.display->messageBox->transform.position().y;
}

std::string Text(const Handle<ui::Text>& t)
{
    return t ? t->text() : "<none>";
}

/// A refresh in the air with the given values; the rest as a climb would give.
void Refresh(InGameInterface& d, int kmh, int vkmh, int sea, int ground, bool gear = false, bool belt = true,
             bool grounded = false)
{
    // Mind the order: UpdateInterface takes grounded before gear, while this helper puts gear and
    // belt first and grounded last. The lights and the two time-speed flags are fixed to false, so
    // a test that needs them on has to call UpdateInterface itself.
    d.UpdateInterface(0.7f, kmh, vkmh, sea, ground, grounded, gear, false, belt, DrivingPhase::Flying, false,
                      false);
}

TEST(InGameInterface, ReadoutsInEachUnitSystem)
{
    struct Case {
        Metrics units;
        const char *hSpeed, *vSpeed, *sea, *ground;
    };
    // One set of inputs, 250 km/h, 12 km/h, 3000 m and 1200 m, in three systems. The expected
    // texts drop the fraction and do not round: 250 km/h is 134.99 kn and reads 134, 3000 m is
    // 9842.5 ft and reads 9842. A switch to rounding would break these rows.
    const Case cases[] = {
        {Metrics::Metric, "250 KMH", "12 KMH", "3000 m", "1200 m"},
        {Metrics::Imperial, "155 MPH", "7 MPH", "9842 ft", "3937 ft"},
        {Metrics::Knots, "134 KN", "6 KN", "9842 ft", "3937 ft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.units));
        DisplayOptions o;
        o.units = c.units;
        // The units go in with the options when the rig is built, so each case gets a display of
        // its own.
        DisplayRig rig(o);
        ASSERT_NE(rig.display, nullptr);
        InGameInterface& d = *rig.display;
        Refresh(d, 250, 12, 3000, 1200);
        EXPECT_EQ(Text(d.hSpeed), c.hSpeed);
        EXPECT_EQ(Text(d.vSpeed), c.vSpeed);
        EXPECT_EQ(Text(d.altitude), c.sea);
        EXPECT_EQ(Text(d.ground), c.ground);
        // The captions are the same in the three systems; just the values and their unit suffixes
        // change.
        EXPECT_EQ(Text(d.hSpeedText), "H-SPEED");
        EXPECT_EQ(Text(d.seaAltitudeText), "SEA LEVEL");
    }
}

TEST(InGameInterface, LampsGearSwitchAndTimeSpeedFace)
{
    DisplayRig rig;
    InGameInterface& d = *rig.display;
    // On the ground with the gear down and the belt open. Refresh passes false for both time-speed
    // flags, which gives the face with the price on it.
    Refresh(d, 40, 0, 10, 0, /*gear*/ true, /*belt*/ false, /*grounded*/ true);
    EXPECT_FALSE(d.landingGearButton->interactable()) << "no gear lever while a wheel is down";
    EXPECT_EQ(d.landingOnImage->sprite, d.onButton);
    EXPECT_EQ(d.seatBeltOnImage->sprite, d.offButton);
    EXPECT_EQ(d.speedButton->sprite, d.buySpeedSprite);
    EXPECT_TRUE(d.speedButtonPriceSymbol->activeSelf());
    EXPECT_EQ(Text(d.speedButtonPriceText), "100");

    // Called directly because the lights and the two time-speed flags must be true here.
    // Everything checked above should now flip: lever free, gear lamp off, belt lamp on, price
    // gone.
    d.UpdateInterface(0.7f, 300, 0, 900, 800, false, false, true, true, DrivingPhase::Flying, true, true);
    EXPECT_TRUE(d.landingGearButton->interactable());
    EXPECT_EQ(d.landingOnImage->sprite, d.offButton);
    EXPECT_EQ(d.seatBeltOnImage->sprite, d.onButton);
    EXPECT_EQ(d.lightsOnImage->sprite, d.onButton);
    EXPECT_EQ(d.speedButton->sprite, d.ownedSpeedActiveSprite);
    EXPECT_FALSE(d.speedButtonPriceSymbol->activeSelf());
    // The symbol's own flag says nothing about the tag around the price text, so the text's parent
    // is checked too, and with activeInHierarchy, which also counts a switched-off ancestor.
    EXPECT_FALSE(d.speedButtonPriceText->object().transform.parent()->object().activeInHierarchy())
        << "no empty price tag under an owned time speed";
    EXPECT_EQ(d.mainEngineLight[0]->sprite, d.accelerationSprites[2]) << "the flight face";
}

// The clock of this test: the first message comes at 0 s, a weaker one is dropped at 0.5 s, an
// equal one replaces it at 3.5 s. At 7.5 s the box is still down, though the first message's five
// seconds ended at 5 s; at 9 s, 5.5 s after the replacement, it has gone.
TEST(InGameInterface, MessagesKeepTheHigherPriorityForFiveSeconds)
{
    DisplayRig rig;
    InGameInterface& d = *rig.display;
    EXPECT_NEAR(BoxY(rig), InGameInterface::kBoxHiddenY, kBoxTolerance) << "the box starts above the screen";

    // The call is static and names no display; the text has to reach the one in the rig. The last
    // argument is the number of stars, and 0 keeps the star row hidden.
    InGameInterface::TriggerShowTextEvent("Restricted air space", 100, SoundNames::WarningNormal, 0);
    rig.Run(0.5);
    EXPECT_NEAR(BoxY(rig), InGameInterface::kBoxShownY, kBoxTolerance);
    EXPECT_EQ(Text(d.messageText), "Restricted air space");
    EXPECT_FALSE(d.starsHolder->activeSelf());

    InGameInterface::TriggerShowTextEvent("Seat belt bonus", 10, SoundNames::WarningNormal, 0);
    // No frame runs between the trigger and this check: whether a message is taken or dropped is
    // settled inside the call.
    EXPECT_EQ(Text(d.messageText), "Restricted air space") << "a lower priority is dropped";

    rig.Run(3);
    InGameInterface::TriggerShowTextEvent("Too high", 100, SoundNames::WarningNormal, 0);
    EXPECT_EQ(Text(d.messageText), "Too high") << "an equal priority replaces";
    rig.Run(4);
    EXPECT_NEAR(BoxY(rig), InGameInterface::kBoxShownY, kBoxTolerance) << "the 5 s start again";
    rig.Run(1.5);
    EXPECT_NEAR(BoxY(rig), InGameInterface::kBoxHiddenY, kBoxTolerance);
    // The priority must fall back to 0 when the box leaves. If it stayed at 100, the message of
    // priority 1 that follows would be dropped.
    EXPECT_EQ(d.currentPriority, 0);

    InGameInterface::TriggerShowTextEvent("+ 300 XP", 1, SoundNames::WarningNormal, 3);
    EXPECT_EQ(Text(d.messageText), "+ 300 XP") << "any priority once the box has left";
    ASSERT_TRUE(d.starsHolder->activeSelf());
    auto& stars = d.starsHolder->transform.Children();
    // The loop below compares by index, so the row must hold exactly five stars: with 3 earned, 0
    // to 2 are full and 3 and 4 are empty.
    ASSERT_EQ(stars.size(), 5u);
    for (size_t i = 0; i < stars.size(); ++i)
        EXPECT_EQ(stars[i]->object().GetComponent<ui::Image>()->sprite, i < 3 ? d.fullSprite : d.emptySprite)
            << i;
}

TEST(InGameInterface, AMessageWaitsAboveALessonsCardAndShowsOnceItHasGone)
{
    DisplayRig rig;
    InGameInterface& d = *rig.display;
    InGameInterface::TriggerShowTextEvent("Altitude too low", 100, SoundNames::WarningNormal, 0);
    rig.Run(0.5);
    ASSERT_NEAR(BoxY(rig), InGameInterface::kBoxShownY, kBoxTolerance);
    // Holding sends a box that is already down back up; it does not merely keep new ones from
    // coming.
    d.HoldMessages(true); // a lesson's card comes up
    rig.Run(1);
    EXPECT_NEAR(BoxY(rig), InGameInterface::kBoxHiddenY, kBoxTolerance) << "not half of it over the card";
    // The text is accepted while the box is held, since an equal priority replaces, but the box
    // itself must stay up until the hold ends.
    InGameInterface::TriggerShowTextEvent("+ 500 XP", 100, SoundNames::WarningNormal, 0);
    rig.Run(1);
    EXPECT_NEAR(BoxY(rig), InGameInterface::kBoxHiddenY, kBoxTolerance) << "nor a new one";
    d.HoldMessages(false);
    rig.Run(1);
    EXPECT_NEAR(BoxY(rig), InGameInterface::kBoxShownY, kBoxTolerance) << "the card gone, the message shows";
    EXPECT_EQ(Text(d.messageText), "+ 500 XP");
    // Five seconds after the hold ended the box must be out of sight again, so a message that had
    // to wait does not stay for good.
    rig.Run(4);
    EXPECT_NEAR(BoxY(rig), InGameInterface::kBoxHiddenY, kBoxTolerance) << "and leaves in its time";
}

TEST(InGameInterface, BlinkingLampsAndCaptions)
{
    DisplayRig rig;
    InGameInterface& d = *rig.display;
    Refresh(d, 300, 0, 900, 800, /*gear*/ true, /*belt*/ true);

    // StartBlinking decides from the state the last refresh left behind. With the belt on there is
    // nothing to warn of and the request is refused, which is why a refresh with the belt open has
    // to come before the next try.
    d.StartBlinking(ClippingType::SeatBeltBlinking, true);
    EXPECT_FALSE(d.seatBeltBlinkingIsActive) << "the belt is already on";

    Refresh(d, 300, 0, 900, 800, true, false);
    d.StartBlinking(ClippingType::SeatBeltBlinking, true);
    ASSERT_TRUE(d.seatBeltBlinkingIsActive);
    // Counts sprite changes over 60 frames of 1/60 s. A change every 0.2 s makes about five in
    // that second; asking for four leaves room for where the first one falls.
    int changes = 0;
    auto last = d.seatBeltOnImage->sprite;
    for (int i = 0; i < 60; ++i) { // one second
        rig.Run(1.0 / 60);
        // Refreshing every frame is the point of the loop: a plain refresh with the belt open sets
        // the off sprite, so the lamp can keep changing only if the refresh leaves a blinking lamp
        // alone.
        Refresh(d, 300, 0, 900, 800, true, false);
        if (d.seatBeltOnImage->sprite != last) {
            ++changes;
            last = d.seatBeltOnImage->sprite;
        }
    }
    EXPECT_GE(changes, 4) << "on and off every 0.2 s, whatever the refresh says";
    // Once stopped, the lamp belongs to the refresh again and shows the real state of the belt,
    // whichever half of the blink it was caught in.
    d.StopBlinking(ClippingType::SeatBeltBlinking);
    Refresh(d, 300, 0, 900, 800, true, false);
    EXPECT_EQ(d.seatBeltOnImage->sprite, d.offButton);

    // The ground caption watches the gear: it blinks only while the last refresh had it down.
    Refresh(d, 300, 0, 900, 800, /*gear*/ false, true);
    // The gear was up in the last refresh, so this start must leave the caption white. The same
    // call after a refresh with the gear down turns it red.
    d.StartBlinking(ClippingType::GroundTextBlinking, false);
    rig.Run(0.1);
    EXPECT_EQ(d.groundAltitudeText->color, Color::White());
    Refresh(d, 300, 0, 900, 800, /*gear*/ true, true);
    d.StartBlinking(ClippingType::GroundTextBlinking, false);
    rig.Run(0.1);
    EXPECT_EQ(d.groundAltitudeText->color, Color(1, 0, 0, 1));
    d.StopBlinking(ClippingType::GroundTextBlinking);
    rig.Run(1);
    EXPECT_EQ(d.groundAltitudeText->color, Color::White());
}

TEST(InGameInterface, FailingEngineByAircraft)
{
    struct Case {
        PlaneName plane;
        int damage, engine;
    };
    // The sign of the damage picks the engine, but which one depends on the aircraft: 1 means
    // engine 4 on the Boeing747 and engine 2 on the AirbusA380 and Ev55.
    const Case cases[] = {
        {PlaneName::Boeing747, 1, 4},     {PlaneName::Boeing747, -1, 3}, {PlaneName::AirbusA380, 1, 2},
        {PlaneName::Globemaster3, -1, 1}, {PlaneName::Ev55, 1, 2},       {PlaneName::Concorde, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InGameInterface::FailingEngine(c.plane, c.damage, 0), c.engine) << ToString(c.plane);
    EXPECT_EQ(InGameInterface::FailingEngine(PlaneName::WhiteKnight, 1, 0), 0);
    // The third argument is the engine number held so far. Passing 3 tells "keeps what it was
    // given" apart from "answers 0", which the line above could not do alone.
    EXPECT_EQ(InGameInterface::FailingEngine(PlaneName::WhiteKnight, 0, 3), 3) << "never changes";
    EXPECT_TRUE(InGameInterface::HasTwoEngineLayout(PlaneName::Ev55));
    EXPECT_FALSE(InGameInterface::HasTwoEngineLayout(PlaneName::Boeing747));
}

TEST(InGameInterface, SimulationLeversLeaveTheFailingEngineBehind)
{
    DisplayOptions o;
    o.control = GeneralControlType::Simulation;
    o.plane = PlaneName::Boeing747;
    DisplayRig rig(o);
    InGameInterface& d = *rig.display;
    // The damage must be set before SetEngineToBreak, which turns it into an engine number: 1 on a
    // Boeing747 gives engine 4, as in the table of the test before.
    rig.status->SetPlaneDamage(1);
    d.SetEngineToBreak();
    ASSERT_EQ(d.engineNumber, 4);
    EXPECT_FALSE(d.accBgNormal->activeSelf());
    EXPECT_TRUE(d.accBgSimulation4Engines->activeSelf());
    AccelerationScript* lever = d.Throttle();
    ASSERT_NE(lever, nullptr);
    // The throttle the player moves must be the one on the four-engine panel, not a lever of a
    // layout that is switched off.
    EXPECT_EQ(&lever->object(), d.accButton4Engines.Get());

    // The lever starts at half and is then pushed to full, so its own position and the half
    // position end up apart and the checks below can tell a lever that followed from one that
    // stayed.
    lever->Initialize(0.5f);
    lever->SetInput(1);
    // The trailing lever closes the gap by the frame's share each frame: give it time to arrive.
    for (int i = 0; i < 420; ++i) {
        rig.Run(1.0 / 60);
        Refresh(d, 400, 0, 3000, 2000);
    }
    const double top = lever->GetPosition(), rest = lever->GetHalfPosition();
    // Levers 1 and 2 move with the throttle itself and must match it almost exactly. The lever of
    // engine 3 closes in step by step, hence its wider tolerance of 0.05.
    EXPECT_NEAR(d.firstAcceleration4->transform.position().y, top, 1e-6);
    EXPECT_NEAR(d.secondAcceleration4->transform.position().y, top, 1e-6);
    EXPECT_NEAR(d.otherbuttons[0]->transform.position().y, top, 0.05) << "engine 3 trails the throttle";
    EXPECT_NEAR(d.otherbuttons[1]->transform.position().y, rest, 0.05) << "engine 4 stays at rest";
    for (auto& lamp : d.forthEngineLight)
        EXPECT_EQ(lamp->sprite, d.accelerationSimulationSprites[1]);
    for (auto& lamp : d.thirdEngineLight)
        EXPECT_EQ(lamp->sprite, d.accelerationSimulationSprites[2]);
}

TEST(InGameInterface, TwoEngineLayoutForTheEv55)
{
    DisplayOptions o;
    o.control = GeneralControlType::Simulation;
    // The options name no aircraft, so this test leans on the default of DisplayOptions being one
    // with the two-engine layout; another default would break it.
    DisplayRig rig(o);
    EXPECT_TRUE(rig.display->has2Engines);
    EXPECT_TRUE(rig.display->accBgSimulation2Engines->activeSelf());
    EXPECT_FALSE(rig.display->accBgSimulation4Engines->activeSelf());
    EXPECT_EQ(&rig.display->Throttle()->object(), rig.display->accButton2Engines.Get());
}

TEST(InGameInterface, SchemesShowTheirOwnControls)
{
    DisplayRig rig;
    InGameInterface& d = *rig.display;
    // A control counts as shown when Find returns it, so the checks rely on Find passing over the
    // controls of a scheme that is not in use.
    auto shown = [&](const char* name) {
        Object* o = rig.world.Find(name);
        return o != nullptr;
    };
    // The schemes are switched on one and the same display, so each step also checks that the
    // controls of the earlier scheme are put away.
    d.UpdateInput(InputOptions::Arrows);
    EXPECT_TRUE(shown("Up"));
    EXPECT_TRUE(shown("Brake"));
    EXPECT_FALSE(shown("StickKnob"));
    d.UpdateInput(InputOptions::Joystick);
    EXPECT_FALSE(shown("Up"));
    EXPECT_TRUE(shown("StickKnob"));
    d.UpdateInput(InputOptions::Keyboard);
    EXPECT_FALSE(shown("Brake"));
    EXPECT_TRUE(shown("LandingGear")) << "the switches belong to the display";
}

TEST(InGameInterface, MenuButtonsPauseAndTheGarageStaysInTheFlight)
{
    DisplayRig rig;
    InGameInterface& d = *rig.display;
    ASSERT_TRUE(d.ButtonsAreEnabled());

    ASSERT_TRUE(rig.Press("Controlls"));
    EXPECT_NE(rig.world.Find("InGameMenuPopup"), nullptr);
    EXPECT_TRUE(rig.level->IsPaused());
    // With the buttons off, a second press behind the open menu cannot open another popup.
    EXPECT_FALSE(d.ButtonsAreEnabled());
    // The menu's garage button leaves through the flight controller, inside the flight scene.
    ASSERT_TRUE(rig.Press("GarageButton"));
    EXPECT_EQ(rig.world.ActiveSceneName(), "Flight");
}

TEST(InGameInterface, TutorialPauseAndTimeSpeedPurchase)
{
    DisplayRig again;
    InGameInterface& e = *again.display;
    // The flag must be set before the press: it is what makes the menu button open
    // TutorialPausePopup in place of the usual menu.
    again.level->tutorialIsActive = true;
    ASSERT_TRUE(again.Press("MenuButton"));
    EXPECT_NE(again.world.Find("TutorialPausePopup"), nullptr) << "no garage during a tutorial step";
    again.world.Find("TutorialPausePopup")->GetComponent<GenericPopup>()->ClosePopup();
    // Gives the popup time to close; the buttons and the flight are checked after that.
    again.Run(1);
    EXPECT_TRUE(e.ButtonsAreEnabled());
    EXPECT_FALSE(again.level->IsPaused()) << "closing a popup resumes the flight";

    // Exactly the price: 100 coins less 100 leaves 0, so the next press finds the purse empty.
    again.status->SetTotalCoins(100);
    ASSERT_TRUE(again.Press("SpeedX"));
    EXPECT_EQ(again.status->TotalCoins(), 0);
    EXPECT_TRUE(again.level->haveSpeedFactor);
    // Taken away again so that the second press is another purchase and not a use of the time
    // speed already owned.
    again.level->haveSpeedFactor = false;
    ASSERT_TRUE(again.Press("SpeedX"));
    EXPECT_EQ(again.status->TotalCoins(), 0) << "nothing charged without the coins";
    // What happens without the coins depends on whether the shop's template is among the
    // resources. Both outcomes are checked, so the test holds with or without it; a flight left
    // paused with no popup to close would be stuck.
    if (Resources::HasTemplate("Popups/DollarsShopPopup"))
        EXPECT_TRUE(again.level->IsPaused()) << "the shop opens over a paused flight";
    else
        EXPECT_FALSE(again.level->IsPaused()) << "with no shop to open, the flight carries on";
}

TEST(InGameInterface, FirstFlightWithTiltRunsTheTutorialChain)
{
    DisplayOptions o;
    // The chain asks CanShow for its steps, so they must not be marked as seen, or the popups
    // looked for below would not come.
    o.tutorialsSeen = false;
    DisplayRig rig(o);
    rig.gm->Settings()->SetSelectedInput(InputOptions::Tilt);
    rig.status->MarkAsSeen(ShowOneTime::IntroCamera); // the intro camera has ended
    rig.display->MakeActions(true);
    rig.Run(1);
    // Closing one popup is what brings up the next. Each must exist before it can be closed, so a
    // missing step ends the test there and names itself.
    for (const char* step : {"TutorialSimulation", "TutorialControlSelect", "CalibrateTiltPopup"}) {
        Object* popup = rig.world.Find(step);
        ASSERT_NE(popup, nullptr) << step;
        popup->GetComponent<GenericPopup>()->ClosePopup();
        rig.Run(1);
    }
    EXPECT_FALSE(rig.status->CanShow(ShowOneTime::TutorialControlType));
    EXPECT_FALSE(rig.status->CanShow(ShowOneTime::TutorialControlSelect));
    EXPECT_TRUE(rig.level->tiltCalibrated);
    EXPECT_FALSE(rig.status->CanShow(ShowOneTime::TutorialGetLicence)) << "the next step was asked for";
}

TEST(InGameInterface, ScreenshotNumbersSkipKeptFiles)
{
    TempFolder folder;
    // The index goes in as the number to start from and comes back as the number used. It is set
    // to 0 again below so that the search has to step over files 0 and 1 and stop at 2.
    int index = 0;
    EXPECT_EQ(InGameInterface::NextScreenshotName(folder.path, index), "Screenshot-0.png");
    Files::AtomicWrite(folder.path + "/Screenshot-0.png", "x");
    Files::AtomicWrite(folder.path + "/Screenshot-1.png", "x");
    index = 0;
    EXPECT_EQ(InGameInterface::NextScreenshotName(folder.path, index), "Screenshot-2.png");
    EXPECT_EQ(index, 2);
}

TEST(InGameInterface, APhotoIsOfTheFlightWithoutTheInterfaceOverIt)
{
    DisplayRig rig;
    const size_t canvases = ui::Canvas::Registered(rig.world).size();
    // Without this the test could pass on nothing: with no canvases to begin with, "none drawn"
    // would be true anyway.
    ASSERT_GE(canvases, 2u) << "the display's and the popups'";
    // Starts at the full count, so a handler that is never called fails the check for 0 below.
    size_t drawnWith = canvases;
    std::string into;
    // The handler stands in for the real capture and counts the canvases at the very moment the
    // picture would be taken. It holds references to locals of this test, so it has to be taken
    // off again before they go out of scope.
    Application::SetCaptureHandler([&](const std::string& path) {
        drawnWith = ui::Canvas::Registered(rig.world).size();
        into = path;
        return true;
    });
    EXPECT_TRUE(rig.display->CaptureFlight("photo.png"));
    Application::SetCaptureHandler(nullptr);
    EXPECT_EQ(into, "photo.png");
    EXPECT_EQ(drawnWith, 0u) << "no buttons, tapes or radar in the picture";
    EXPECT_EQ(ui::Canvas::Registered(rig.world).size(), canvases) << "and all of it back for the next frame";
}

TEST(InGameInterface, TheCloseGearLessonIsFollowedOnceByTheHeightToReach)
{
    DisplayOptions o;
    o.units = Metrics::Imperial;
    o.language = SuportedLanguages::DE;
    DisplayRig rig(o);
    InGameInterface& d = *rig.display;
    // The step must count as unseen for the message to appear, so its mark is erased from a copy
    // of the record and the copy is handed back; the ASSERT confirms that it took.
    SavedPlayerProperties record = rig.status->GetUserSavedProperties();
    std::erase(record.showOneTime, ShowOneTime::Reach500Altitude);
    rig.status->SetUserSavedProperties(record);
    ASSERT_TRUE(rig.status->CanShow(ShowOneTime::Reach500Altitude));
    d.PopupWasClosed(ToString(PopupNames::TutorialCloseLandingGear));
    rig.Run(0.5);
    // The height is 500 m turned into the display's units: 1640.4 ft, shown as 1640. Language and
    // units are chosen separately, here German with feet.
    EXPECT_EQ(Text(d.messageText), "STEIG AUF 1640 ft");
    EXPECT_FALSE(rig.status->CanShow(ShowOneTime::Reach500Altitude));
    // Longer than the five seconds of a message, so the box is free again and an active one at the
    // end could come only from the second close.
    rig.Run(6);
    d.PopupWasClosed(ToString(PopupNames::TutorialCloseLandingGear));
    rig.Run(0.5);
    EXPECT_FALSE(d.boxMessageActive) << "the second close shows nothing";
}

} // namespace
