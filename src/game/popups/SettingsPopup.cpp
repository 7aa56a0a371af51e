/*
 * Steps and stores the settings shown on the popup. A press on an arrow is looked up by button
 * name in a table and becomes a step of -1 or +1 for that row's Change method, which works out the
 * new value, shows it and hands it to the settings manager. Start calls the same methods with step
 * 0, so filling the screen and changing a row share one path. The language steps from the popup's
 * own number and works without a settings manager; the other arrow rows then do nothing. The
 * sliders write through callbacks that Start adds and DestroyPopup removes.
 */
#include "game/popups/SettingsPopup.h"

#include "engine/scene/Object.h"
#include "game/core/Labels.h"
#include "game/core/SettingsManager.h"
#include "game/core/TextLoaderManager.h"
#include "online/AdvertsClient.h"

namespace vt {

namespace {

/// The units row's labels, which are the same in every language.
// Km/h and mph read the same in every language; knots are a word.
const char* const kUnitNames[] = {"", "KMH", "MPH"};
/// The keys that name the quality levels, by level.
const TextIds kLevelKeys[] = {TextIds::Low, TextIds::Medium, TextIds::High};
// Indexed by the number of the GeneralControlType, so the order must follow that enum. A new type
// needs an entry here, because ChangeControlType wraps by the enum's count and not by the length
// of this array.
const TextIds kControlTypeKeys[] = {TextIds::Normal, TextIds::Simulation};

} // namespace

// Meant for steps of one, not a remainder: whatever is too high gives 0 and whatever is negative
// gives the last value. With three levels, 3 becomes 0 and -1 becomes 2, but 5 also becomes 0.
int SettingsPopup::Wrap(int value, int count)
{
    if (value >= count)
        return 0;
    if (value < 0)
        return count - 1;
    return value;
}

InputOptions SettingsPopup::StepSteering(InputOptions stored, int step)
{
    // Step 0 has to leave before the range tests, which would turn a stored Keyboard into Tilt;
    // ChangeSteering would then save that merely because the popup was opened.
    if (step == 0)
        return stored;
    int s = int(stored) + step;
    if (s >= EnumCount<InputOptions>())
        return InputOptions::Joystick;
    // Keyboard itself counts as past the low end, so a left step that reaches it goes on to Tilt.
    // This is why the row cannot use Wrap, which would stop there.
    if (s <= int(InputOptions::Keyboard))
        return InputOptions::Tilt;
    return InputOptions(s);
}

void SettingsPopup::Start()
{
    GenericPopup::Start();
    SettingsManager* settings = settingsManager();
    // Needed before ChangeLanguage(0): with the count still at 0, Wrap would turn every language
    // number into 0 and the stored language would be replaced.
    languageNumber = EnumCount<SuportedLanguages>();
    currentlanguage = settings ? settings->Language() : TextLoaderManager::GetCurrentLanguage();
    intCurrentLanguage = int(currentlanguage);
    ChangeLanguage(0);
    RefreshTexts();
    ChangeUnits(0);
    if (settings) {
        settings->SetSoundVolume(settings->SoundVolume());
        // The slider callbacks hold a handle and look the manager up at each move, so a move after
        // the manager has gone does nothing.
        Handle<SettingsManager> s = settings;
        Listen(volumeStructure.slider, "volume", settings->SoundVolume(), [s](float v) {
            if (auto* m = s.Get())
                m->SetSoundVolume(v);
        });
        Listen(tiltSensivityStructure.slider, "tilt", settings->TiltSensitivity(), [s](float v) {
            if (auto* m = s.Get())
                m->SetTiltSensitivity(v);
        });
    }
    ChangeGraphics(0);
    ChangeResolution(0);
    ChangeSteering(0);
    ChangeControlType(0);
}

// Shows the stored value first and adds the callback afterwards, so that filling the slider is not
// taken for a change by the player. The popup and the key together name the callback; DestroyPopup
// must use the same key to remove it. A row without a slider is skipped.
void SettingsPopup::Listen(Handle<ui::Slider>& slider, const std::string& key, float value,
                           std::function<void(float)> set)
{
    ui::Slider* s = slider.Get();
    if (!s)
        return;
    s->SetValue(value, false);
    s->onValueChanged.Add(this, key, std::move(set));
}

// Takes the callbacks off the sliders before the base class closes down. A slider that no longer
// exists needs no removal.
void SettingsPopup::DestroyPopup()
{
    if (auto* s = volumeStructure.slider.Get())
        s->onValueChanged.Remove(this, "volume");
    if (auto* s = tiltSensivityStructure.slider.Get())
        s->onValueChanged.Remove(this, "tilt");
    GenericPopup::DestroyPopup();
}

void SettingsPopup::ChangeLanguage(int step)
{
    int i = Wrap(intCurrentLanguage + step, languageNumber);
    intCurrentLanguage = i;
    currentlanguage = SuportedLanguages(i);
    // A language without an entry in the flag list leaves the previous flag showing, though the
    // language itself still changes.
    if (ui::Image* flag = languageStructure.flagHolder.Get())
        for (auto& entry : languageStructure.languageFlags)
            if (entry.language == currentlanguage)
                flag->sprite = entry.flagSprite;
    if (SettingsManager* settings = settingsManager())
        settings->SetLanguage(currentlanguage);
    else
        TextLoaderManager::SetCurrentLanguage(currentlanguage);
    // The texts are fetched only after the switch above; fetched earlier, they would still be in
    // the old language.
    RefreshTexts();
    ChangeUnits(0); // knots are a word of the new language
    online::AdvertsClient::Instance().Reword();
}

void SettingsPopup::ChangeUnits(int step)
{
    SettingsManager* settings = settingsManager();
    if (!settings)
        return;
    // Metrics is also the index into kUnitNames, so both must keep the same order. Only the word
    // for knots is loaded from the language texts.
    int u = Wrap(int(settings->Metric()) + step, EnumCount<Metrics>());
    Show(unitsStructure.value, Metrics(u) == Metrics::Knots ? TextLoaderManager::GetText(TextIds::Knots)
                                                            : std::string(kUnitNames[u]));
    settings->SetMetric(Metrics(u));
}

void SettingsPopup::ChangeGraphics(int step)
{
    SettingsManager* settings = settingsManager();
    if (!settings)
        return;
    // With the three levels of kLevelKeys, a right step from High gives 2 + 1 = 3, which wraps to
    // 0, Low.
    int q = Wrap(int(settings->GetQualityLevel()) + step, EnumCount<QualityLevel>());
    Show(graphicsStructure.value, TextLoaderManager::GetText(kLevelKeys[q]));
    settings->SetQualityLevel(QualityLevel(q));
}

void SettingsPopup::ChangeResolution(int step)
{
    SettingsManager* settings = settingsManager();
    if (!settings)
        return;
    // Uses the same levels and words as the graphics row, but steps and stores a value of its own.
    int q = Wrap(int(settings->ResolutionLevel()) + step, EnumCount<QualityLevel>());
    Show(resolutionStructure.value, TextLoaderManager::GetText(kLevelKeys[q]));
    settings->SetResolutionLevel(QualityLevel(q));
}

void SettingsPopup::ChangeSteering(int step)
{
    SettingsManager* settings = settingsManager();
    if (!settings)
        return;
    InputOptions s = StepSteering(settings->SelectedInput(), step);
    // This row shows a picture instead of a word. A scheme without a sprite entry keeps the old
    // picture but is still stored below.
    if (ui::Image* image = steeringStructure.valueImage.Get())
        for (auto& entry : steeringStructure.steeringSprite)
            if (entry.controlType == s)
                image->sprite = entry.controlSprite;
    settings->SetSelectedInput(s);
    RefreshTexts();
}

void SettingsPopup::ChangeControlType(int step)
{
    SettingsManager* settings = settingsManager();
    if (!settings)
        return;
    int c = Wrap(int(settings->SelectedControlType()) + step, EnumCount<GeneralControlType>());
    Show(controlTypeStructure.value, TextLoaderManager::GetText(kControlTypeKeys[c]));
    settings->SetSelectedControlType(GeneralControlType(c));
}

// Rewrites words in the current language and stores nothing. The levels and the control type are
// included because their values are translated words; the units' value is left to ChangeUnits(0),
// which ChangeLanguage calls after this.
void SettingsPopup::RefreshTexts()
{
    Show(titleText, TextLoaderManager::GetText(TextIds::Settings));
    Show(unitsStructure.title, TextLoaderManager::GetText(TextIds::Units));
    Show(languageStructure.title, TextLoaderManager::GetText(TextIds::Language));
    Show(volumeStructure.title, TextLoaderManager::GetText(TextIds::Volume));
    Show(tiltSensivityStructure.title, TextLoaderManager::GetText(TextIds::TiltSensitivity));
    Show(graphicsStructure.title, TextLoaderManager::GetText(TextIds::Graphics));
    Show(resolutionStructure.title, TextLoaderManager::GetText(TextIds::Resolution));
    Show(steeringStructure.title, TextLoaderManager::GetText(TextIds::SteeringMode));
    Show(controlTypeStructure.title, TextLoaderManager::GetText(TextIds::ControlType));
    if (SettingsManager* settings = settingsManager()) {
        Show(graphicsStructure.value,
             TextLoaderManager::GetText(kLevelKeys[int(settings->GetQualityLevel())]));
        Show(resolutionStructure.value,
             TextLoaderManager::GetText(kLevelKeys[int(settings->ResolutionLevel())]));
        Show(controlTypeStructure.value,
             TextLoaderManager::GetText(kControlTypeKeys[int(settings->SelectedControlType())]));
    }
}

void SettingsPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    struct Arrow {
        const char* name;
        void (SettingsPopup::*change)(int);
        int step;
    };
    // The names must match those of the button objects in the scene. A button that is in neither
    // this table nor the close test falls through without effect.
    static const Arrow kArrows[] = {
        {"LeftArrowUnitsButton", &SettingsPopup::ChangeUnits, -1},
        {"RightArrowUnitsButton", &SettingsPopup::ChangeUnits, 1},
        {"LeftArrowLanguageButton", &SettingsPopup::ChangeLanguage, -1},
        {"RightArrowLanguageButton", &SettingsPopup::ChangeLanguage, 1},
        {"LeftArrowSteeringButton", &SettingsPopup::ChangeSteering, -1},
        {"RightArrowSteeringButton", &SettingsPopup::ChangeSteering, 1},
        {"LeftArrowGraphicsButton", &SettingsPopup::ChangeGraphics, -1},
        {"RightArrowGraphicsButton", &SettingsPopup::ChangeGraphics, 1},
        {"LeftArrowResolutionButton", &SettingsPopup::ChangeResolution, -1},
        {"RightArrowResolutionButton", &SettingsPopup::ChangeResolution, 1},
        {"LeftArrowControlTypeButton", &SettingsPopup::ChangeControlType, -1},
        {"RightArrowControlTypeButton", &SettingsPopup::ChangeControlType, 1},
    };
    const std::string& name = button->name();
    if (name == "CloseButton") {
        ClosePopup();
        return;
    }
    for (const Arrow& a : kArrows)
        if (name == a.name) {
            (this->*a.change)(a.step);
            return;
        }
}

} // namespace vt
