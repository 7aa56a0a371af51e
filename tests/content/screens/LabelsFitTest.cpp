// Every label of the title screen and of its popups fits its place, in every language, at the
// narrowest and the widest screen shapes: nothing is clipped and nothing shrinks below the
// smallest size of its kind.
#include "engine/host/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"
#include "game/popups/PopupFixture.h"

using namespace vt;

namespace {

struct Shape {
    int width, height;
};
const Shape kShapes[] = {{1024, 768}, {1280, 720}, {1680, 720}};

const char* const kPopups[] = {"SettingsPopup",      "TutorialSimulation", "TutorialControlSelect",
                               "CalibrateTiltPopup", "InGameMenuPopup",    "AreYouSurePopup",
                               "CrossPromoPopup",    "ExitPopup",          "RatePopup",
                               "AboutPopup",         "TutorialPausePopup", "CloudPopup",
                               "SaveLoadCloudPopup", "StatisticsPopup"};

struct LabelsFit : test::TitleFixture {
    /// The labels that do not fit, as "name: text" lines, at every shape.
    std::vector<std::string> Misfits(const std::string& where)
    {
        std::vector<std::string> out;
        for (const Shape& s : kShapes) {
            // The host's screen and the interface's picture both change shape, as a window does.
            Screen::SetSize(s.width, s.height);
            ui::Screen::SetSize(s.width, s.height);
            world.Frame(1.0 / 60);
            ui::EventSystem::Of(world).UpdateLayout();
            for (ui::Text* t : world.FindObjectsOfType<ui::Text>()) {
                if (t->text().empty())
                    continue;
                const ui::TextLayoutResult& l = t->Layout();
                if (!l.fits || l.fontSize < t->settings.minSize - 0.01f)
                    out.push_back(where + " " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                                  " " + t->object().name() + " under " +
                                  t->transform().parent()->object().name() + ": \"" + t->text() + "\" at " +
                                  std::to_string(l.fontSize));
            }
        }
        Screen::SetSize(1280, 720);
        ui::Screen::SetSize(1280, 720);
        return out;
    }
};

TEST_F(LabelsFit, OnTheTitleAndEveryPopupInEveryLanguage)
{
    status->SetGameTime(1); // with a save, so that both career buttons show
    std::vector<std::string> misfits;
    for (int language = 0; language < EnumCount<SuportedLanguages>(); ++language) {
        gm->Settings()->SetLanguage(SuportedLanguages(language));
        LoadTitle();
        std::string code = ToString(SuportedLanguages(language));
        for (auto& m : Misfits(code + " title"))
            misfits.push_back(m);
        for (const char* popup : kPopups) {
            gm->AssetsLoader()->Load(popup, nullptr);
            Run(1);
            Object* open = world.Find(popup);
            ASSERT_NE(open, nullptr) << popup;
            for (auto& m : Misfits(code + " " + popup))
                misfits.push_back(m);
            open->GetComponent<GenericPopup>()->ClosePopup();
            Run(1);
        }
    }
    for (auto& m : misfits)
        ADD_FAILURE() << m;
}

} // namespace
