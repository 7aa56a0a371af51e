/*
 * Checks the settings popup from its title button down to the stored settings. SettingsRows opens
 * the popup as a player would; the tests then press its arrow buttons by name and read the result
 * back from the SettingsManager, which is the state they share. Presses build on each other, so
 * the order of the table rows matters. The last test loads the stored settings into a second world
 * to show that the changes were written without an explicit save.
 */
#include "game/popups/SettingsPopup.h"

#include "PopupFixture.h"
#include "engine/ui/Text.h"

using namespace vt;

namespace {

struct SettingsRows : test::TitleFixture {
    SettingsManager* manager() { return gm->Settings(); }
    // A fatal gtest assertion cannot stand in a function that returns a value, so a failed press
    // is only recorded here and callers check the pointer for null.
    SettingsPopup* OpenSettings()
    {
        LoadTitle();
        EXPECT_TRUE(Press("SettingsButton"));
        return Open<SettingsPopup>("SettingsPopup");
    }
};

TEST_F(SettingsRows, EveryArrowStepsItsRowAndWrapsRound)
{
    // Known starting values for the rows below. Resolution is not set; its row works from whatever
    // level it finds.
    manager()->SetMetric(Metrics::Imperial);
    manager()->SetSelectedInput(InputOptions::Tilt);
    manager()->SetQualityLevel(QualityLevel::High);
    manager()->SetSelectedControlType(GeneralControlType::Simulation);
    manager()->SetLanguage(SuportedLanguages::PT);
    SettingsPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    auto metric = [&] { return int(manager()->Metric()); };
    auto input = [&] { return int(manager()->SelectedInput()); };
    auto quality = [&] { return int(manager()->GetQualityLevel()); };
    auto resolution = [&] { return int(manager()->ResolutionLevel()); };
    auto control = [&] { return int(manager()->SelectedControlType()); };
    auto language = [&] { return int(manager()->Language()); };
    struct Case {
        const char* button;
        // A function rather than a number, because the value has to be read after the press and
        // not while the table is built.
        std::function<int()> value;
        int expected;
    };
    // Each row starts where the last press on the same setting left it: units go Imperial, Knots,
    // Imperial, Metric. The resolution row reads its start while the table is built, before the
    // presses, and wraps over three levels, so a start of 2 expects (2 + 1) % 3 = 0.
    const Case cases[] = {
        {"RightArrowUnitsButton", metric, int(Metrics::Knots)},
        {"LeftArrowUnitsButton", metric, int(Metrics::Imperial)},
        {"LeftArrowUnitsButton", metric, int(Metrics::Metric)},
        {"RightArrowSteeringButton", input, int(InputOptions::Joystick)},
        {"LeftArrowSteeringButton", input, int(InputOptions::Tilt)},
        {"LeftArrowSteeringButton", input, int(InputOptions::Arrows)},
        {"RightArrowGraphicsButton", quality, int(QualityLevel::Low)},
        {"LeftArrowGraphicsButton", quality, int(QualityLevel::High)},
        {"RightArrowResolutionButton", resolution, (int(manager()->ResolutionLevel()) + 1) % 3},
        {"RightArrowControlTypeButton", control, int(GeneralControlType::Normal)},
        {"LeftArrowControlTypeButton", control, int(GeneralControlType::Simulation)},
        {"RightArrowLanguageButton", language, int(SuportedLanguages::EN)},
        {"LeftArrowLanguageButton", language, int(SuportedLanguages::PT)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Press(c.button)) << c.button;
        EXPECT_EQ(c.value(), c.expected) << c.button;
    }
    // The units row ended on Metric, which is shown as KMH.
    EXPECT_EQ(popup->unitsStructure.value->text(), "KMH");
    // The language went to EN and back to PT, so a Portuguese title means the text was refreshed
    // after the last press.
    EXPECT_EQ(popup->titleText->text(), "CONFIGURAÇÕES") << "the texts follow the language at once";
    EXPECT_EQ(TextLoaderManager::GetCurrentLanguage(), SuportedLanguages::PT);
}

TEST_F(SettingsRows, OpeningKeepsAStoredKeyboard)
{
    manager()->SetSelectedInput(InputOptions::Keyboard);
    ASSERT_NE(OpenSettings(), nullptr);
    EXPECT_EQ(manager()->SelectedInput(), InputOptions::Keyboard);
    ASSERT_TRUE(Press("RightArrowSteeringButton"));
    EXPECT_EQ(manager()->SelectedInput(), InputOptions::Joystick);
    // Keyboard steps to Joystick on the right and to Tilt on the left.
    EXPECT_EQ(SettingsPopup::StepSteering(InputOptions::Keyboard, -1), InputOptions::Tilt);
}

TEST_F(SettingsRows, ChangesSurviveARestart)
{
    ASSERT_NE(OpenSettings(), nullptr);
    ASSERT_TRUE(Press("RightArrowUnitsButton"));
    ASSERT_TRUE(Press("RightArrowLanguageButton"));
    ASSERT_TRUE(Press("LeftArrowSteeringButton"));
    Object* volume = world.Find("VolumeSlider");
    ASSERT_NE(volume, nullptr);
    volume->GetComponent<ui::Slider>()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(gm->SoundLoader()->GetMusicVolume(), 0.25f) << "the volume changes at once";
    // A copy taken after the last change, so it holds what the restart has to bring back.
    SettingsProperties before = manager()->Settings();

    // A new world with a fresh tracker stands for the restart; it can know the changes only from
    // what was stored.
    World second;
    Object* o = second.CreateObject("GameManager");
    auto* tracker = o->AddComponent<GameStatusTracker>();
    tracker->LoadGameStatus();
    ASSERT_TRUE(tracker->Settings().has_value());
    const SettingsProperties& after = *tracker->Settings();
    EXPECT_EQ(after.metric, before.metric);
    EXPECT_EQ(after.language, before.language);
    EXPECT_EQ(after.input, before.input);
    EXPECT_FLOAT_EQ(after.soundVolume, 0.25f);
    // The comparisons above would also pass if both sides had stayed at EN; this rules that out.
    EXPECT_NE(after.language, SuportedLanguages::EN);
}

} // namespace
