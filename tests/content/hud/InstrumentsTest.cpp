// The instrument tapes read true in every unit system, the radar places its sign by distance and
// writes its text, and every label of the display fits in every language at 4:3, 16:9 and 21:9.
#include <algorithm>

#include <gtest/gtest.h>

#include "content/hud/DisplayRig.h"
#include "game/missions/EarthDistance.h"

using namespace vt;
using namespace vt::test;

namespace {

// The label sits on the row's first child. A child without a Text gives an empty string, but the
// row must have at least one child.
std::string LabelOf(Transform* row)
{
    auto* t = row->Children()[0]->object().GetComponent<ui::Text>();
    return t ? t->text() : "";
}

/// The row whose label reads `label`, or null.
Transform* Row(Object* column, const std::string& label)
{
    for (Transform* row : column->transform.Children())
        if (LabelOf(row) == label)
            return row;
    return nullptr;
}

/// How far the row labelled `label` lies from the indicator, in the panel's units.
double OffIndicator(DisplayRig& rig, Gradations& g, const std::string& label)
{
    // A missing row gives a distance no tolerance accepts, so the caller's EXPECT_NEAR fails
    // instead of reading through null.
    Transform* row = Row(g.holder.Get(), label);
    if (!row)
        return 1e9;
    rig.Run(1.0 / 30); // the layout places the column
    // The text hangs in the indicator, and the indicator in the panel. Both positions are turned
    // into the panel's own space before they are subtracted, so the result does not depend on the
    // scale of the canvas.
    auto* indicator = g.indicatorText->transform().parent();
    const Transform& panel = *indicator->parent();
    return panel.InverseTransformPoint(row->position()).y -
           panel.InverseTransformPoint(indicator->position()).y;
}

TEST(Instruments, TapesReadTrueInEveryUnitSystem)
{
    // The inputs are km/h and metres in each case, whatever the units; the tapes do the
    // converting. The values are picked to land on a labelled row, so that the row's offset from
    // the indicator should be 0.
    struct Case {
        Metrics units;
        float kmh, metres;
        const char *speedRow, *altitudeRow, *altitudeTop, *altitudeText;
        float speedColumnHeight;
    };
    // 100 mph = 160.934 km/h, 100 kn = 185.2 km/h; 9000 ft = 2743.2 m.
    const Case cases[] = {
        {Metrics::Metric, 300, 1500, "300", "1500", "25000", "1500 m", 2857},
        {Metrics::Imperial, 160.934f, 2743.2f, "100", "9000", "75000", "9000 ft", 4407},
        {Metrics::Knots, 185.2f, 2743.2f, "100", "9000", "75000", "9000 ft", 4157},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.units));
        DisplayOptions o;
        o.units = c.units;
        DisplayRig rig(o);
        DisplayManager& tapes = *rig.display->displayManager;
        auto* speedColumn = tapes.gradationSpeed.holder->GetComponent<ui::RectTransform>();
        EXPECT_NEAR(speedColumn->sizeDelta().y, c.speedColumnHeight, 0.5);
        auto& speedRows = tapes.gradationSpeed.holder->transform.Children();
        // 51 rows from 2500 down to 0 make steps of 50, so 300 and 100 each have a row of their
        // own. The speed column carries the same labels in the three systems, while the altitude
        // column changes its top.
        ASSERT_EQ(speedRows.size(), 51u);
        EXPECT_EQ(LabelOf(speedRows.front()), "2500");
        EXPECT_EQ(LabelOf(speedRows.back()), "0");
        auto& altitudeRows = tapes.gradationAltitude.holder->transform.Children();
        ASSERT_EQ(altitudeRows.size(), 251u);
        EXPECT_EQ(LabelOf(altitudeRows.front()), c.altitudeTop);

        tapes.UpdateDisplay(c.kmh, c.metres, 0, 0, 0);
        // The indicator's text and the row beside it are checked apart: the number could be right
        // while the column stands in the wrong place, or the other way round.
        EXPECT_EQ(tapes.gradationAltitude.indicatorText->text(), c.altitudeText);
        EXPECT_NEAR(OffIndicator(rig, tapes.gradationSpeed, c.speedRow), 0, 1.0) << "speed";
        EXPECT_NEAR(OffIndicator(rig, tapes.gradationAltitude, c.altitudeRow), 0, 1.0) << "altitude";
    }
}

TEST(Instruments, PitchLadderAndDials)
{
    DisplayRig rig;
    DisplayManager& tapes = *rig.display->displayManager;
    auto& rows = tapes.gradationPitch.holder->transform.Children();
    // 90 down to 5 above the horizon, the horizon, 5 to 90 below it.
    ASSERT_EQ(rows.size(), 37u);
    std::vector<std::string> labels;
    // A pitch row has two halves, each with its own label, so LabelOf is given the half and not
    // the row.
    for (Transform* row : rows)
        labels.push_back(LabelOf(row->Children()[0]));
    EXPECT_EQ(labels.front(), "90");
    EXPECT_EQ(labels[17], "5");
    EXPECT_EQ(labels[18], "0");
    EXPECT_EQ(labels[19], "5");
    EXPECT_EQ(labels.back(), "90");
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "0"), 1);
    EXPECT_EQ(LabelOf(rows[0]->Children()[1]), "90") << "both halves carry the label";

    // The row of the aircraft's pitch lies on its mark in the middle of the panel: the horizon
    // when level, the tenth degree below it with the ladder up 10 degrees, and so on.
    const Transform& panel = tapes.transform();
    // The index follows from the pitch as 18 + pitch / 5, with row 18 the horizon: 10 gives 20,
    // -25 gives 13, 45 gives 27. At ten units a degree, neighbouring rows are 50 units apart, so a
    // tolerance of 1 cannot mistake one for the next.
    for (auto [pitch, index] : {std::pair{0, 18}, {10, 20}, {-25, 13}, {45, 27}}) {
        tapes.UpdateDisplay(300, 1000, float(pitch), 0, 0);
        rig.Run(1.0 / 30);
        EXPECT_NEAR(panel.InverseTransformPoint(rows[size_t(index)]->position()).y, 0, 1.0)
            << "pitch " << pitch << ", row " << labels[size_t(index)];
    }

    Object* roll = tapes.rollHolder.Get();
    // The angles are kept from before the update because roll may turn the holder about z alone; a
    // tilt it already has about x or y must survive.
    Vec3 before = roll->transform.localEulerAngles();
    tapes.UpdateDisplay(300, 1000, 5, 40, 30);
    Vec3 after = roll->transform.localEulerAngles();
    EXPECT_NEAR(after.z, 30, 1e-6);
    EXPECT_NEAR(after.x, before.x, 1e-6);
    EXPECT_NEAR(after.y, before.y, 1e-6);
    // The ladder's parent takes the roll and the ladder slides inside it, so pitch moves along the
    // tilted axis. With pitch 5, yaw 40 and roll 30 the slide is 5 x 10 = 50.
    EXPECT_NEAR(tapes.gradationPitch.holder->transform.parent()->localEulerAngles().z, 30, 1e-6);
    EXPECT_NEAR(tapes.yawHolder->transform.localEulerAngles().z, 40, 1e-6);
    EXPECT_NEAR(tapes.gradationPitch.holder->transform.localPosition().y, 50, 1e-6) << "ten units a degree";
}

TEST(Instruments, RadarSignByDistanceAndItsText)
{
    DisplayRig rig;
    RadarManager& radar = *rig.display->radarManager;
    EXPECT_EQ(radar.GetDistanceToDestination(), "-") << "no mission";
    EXPECT_FLOAT_EQ(radar.distanceToDestination, RadarManager::kNoMissionDistance);

    // Saving the mission is what tells the radar its destination; nothing is set on the radar by
    // hand before the airport's name is checked.
    rig.status->SaveMission(true, "London", 4200, 344, 12, 80);
    const AirportSettings* paris = rig.airports.Find("Paris");
    const AirportSettings* london = rig.airports.Find("London");
    ASSERT_TRUE(paris && london);
    EXPECT_EQ(radar.destinationAirport.airportName, "London") << "the destination-changed event";
    // With the aircraft placed on Paris, the distance the radar works out to London should agree
    // with the one between the two airports, here to within 2 percent.
    rig.PlaceAircraft(MapDistance::AirportMapPosition(*paris));
    radar.SetDestinationPosition(MapDistance::AirportMapPosition(*london));
    radar.SetPointPosition(MapDistance::AirportMapPosition(*london));
    rig.Run(0.2);
    bool direct = false;
    const float expected = RadarManager::CalculateDistanceBetweenTwoAirports(*paris, *london, direct);
    EXPECT_NEAR(radar.distanceToDestination, expected, expected * 0.02) << "as far as between the airports";
    EXPECT_EQ(radar.GetDistanceToDestination(),
              "Lon: " + GeneralFunctions::FormatThousands(int(radar.distanceToDestination)) + " KM");

    // Rim beyond the radar's range, halfway at 50 km, the centre at 0.
    ui::RectTransform* face =
        radar.destinationAirportOnRadar->transform.parent()->object().GetComponent<ui::RectTransform>();
    // The sign is placed by its centre, so the farthest it may go is half the face less half its
    // own size; that keeps the whole sign inside the face.
    const float rim = face->size().x * 0.5f - radar.destinationAirportSignOnRadar->size().x * 0.5f;
    const float distances[] = {150, 100.5f, 50, 0};
    const float along[] = {rim, rim, rim * 0.5f, 0};
    for (int i = 0; i < 4; ++i) {
        // The distance is written straight into the field and the sign placed at once, with no
        // frame in between that could work out the real distance again. Up to 100 km the sign
        // moves in proportion, 50 giving half the rim; 100.5 and 150 both stop at the rim.
        radar.distanceToDestination = distances[i];
        radar.SetDestinationSignOnRadar(radar.destinationRadarInfo, true);
        EXPECT_NEAR(radar.destinationAirportSignOnRadar->transform().localPosition().y, along[i], 1e-3)
            << distances[i];
        // The line runs from the centre to the sign, so its length must equal the sign's offset,
        // down to 0.
        EXPECT_NEAR(radar.destinationAirportLineOnRadar->sizeDelta().y, along[i], 1e-3);
    }
    EXPECT_FALSE(radar.runwayDirectionObj->activeSelf()) << "no landing aid chosen";
    rig.level->SetLandingTypeProperty(LandingType::Guided);
    radar.SetDestinationSignOnRadar(radar.destinationRadarInfo, true);
    EXPECT_TRUE(radar.runwayDirectionObj->activeSelf());
    // The mission over, the sign and the runway arrow go, though the aid is still the last one
    // chosen; the next mission's approach shows them again.
    radar.SetDestinationSignOnRadar(radar.destinationRadarInfo, false);
    EXPECT_FALSE(radar.destinationAirportOnRadar->activeSelf());
    EXPECT_FALSE(radar.runwayDirectionObj->activeSelf()) << "no mission, no runway to point at";
    radar.SetDestinationSignOnRadar(radar.destinationRadarInfo, true);
    EXPECT_TRUE(radar.runwayDirectionObj->activeSelf());
    // A mission and a landing aid are both still there at this point, so this shows that hiding
    // the air targets is enough by itself to hide the runway arrow.
    radar.ShowAirTargets(false); // as on the ground
    EXPECT_FALSE(radar.runwayDirectionObj->activeSelf());
}

TEST(Instruments, RadarBearingIsClockwiseFromTheNose)
{
    DisplayRig rig;
    RadarManager& radar = *rig.display->radarManager;
    rig.status->SaveMission(true, "London", 4200, 344, 12, 80);
    const Vec3 here = MapDistance::AirportMapPosition(*rig.airports.Find("Paris"));
    // With the nose along +z the bearing can be read off the axes: +z is 0 and +x is 90. A target
    // on the left comes out as -90 and not 270, so the angle is signed.
    rig.PlaceAircraft(here, 0); // facing +z
    EXPECT_NEAR(radar.CalculateDestinationInfo(here + Vec3(0, 0, 5000)).angleToTarget, 0, 0.01);
    EXPECT_NEAR(radar.CalculateDestinationInfo(here + Vec3(5000, 0, 0)).angleToTarget, 90, 0.01);
    EXPECT_NEAR(radar.CalculateDestinationInfo(here + Vec3(-5000, 0, 0)).angleToTarget, -90, 0.01);
}

struct Shape {
    int width, height;
};

TEST(Instruments, LabelsFitInEveryLanguageAndShape)
{
    const Shape shapes[] = {{1024, 768}, {1280, 720}, {1680, 720}};
    for (Metrics units : {Metrics::Metric, Metrics::Imperial})
        for (int language = 0; language < EnumCount<SuportedLanguages>(); ++language) {
            DisplayOptions o;
            o.units = units;
            o.language = SuportedLanguages(language);
            // Language and units go in with the options, so each pair needs a new rig; the screen
            // shapes are then changed on the same one.
            DisplayRig rig(o);
            InGameInterface& d = *rig.display;
            // The widest values the fleet reaches, and a long message.
            d.UpdateInterface(1, 3540, -2200, 24990, 24990, false, true, true, true, DrivingPhase::Flying,
                              false, false);
            d.UpdateDisplay(3540, 24990, 0, 0, 0);
            // Asked for after the rig is built, so the text comes in the language that rig was
            // given.
            InGameInterface::TriggerShowTextEvent(TextLoaderManager::GetText(TextIds::PleasePutYourSeatBelt),
                                                  1, SoundNames::WarningNormal, 0);
            for (const Shape& s : shapes) {
                DisplayRig::SetScreen(s.width, s.height);
                // The new screen size needs a frame to reach the layout before the texts are
                // measured.
                rig.Run(1.0 / 30);
                for (ui::Text* t : rig.world.FindObjectsOfType<ui::Text>()) {
                    if (t->text().empty())
                        continue;
                    const ui::TextLayoutResult& l = t->Layout();
                    // Both parts are needed: the text must fit its box, and must not do so by
                    // shrinking below its smallest allowed size. The 0.01 allows for rounding in
                    // the font size.
                    EXPECT_TRUE(l.fits && l.fontSize >= t->settings.minSize - 0.01f)
                        << ToString(SuportedLanguages(language)) << " " << s.width << "x" << s.height << " "
                        << t->object().name() << ": \"" << t->text() << "\" at " << l.fontSize;
                }
            }
        }
}

} // namespace
