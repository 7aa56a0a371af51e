/*
 * Works on its own copy of the settings and writes the whole copy back to the game record through
 * the tracker after a change. Init fills that copy, from the record or from a look at the device,
 * and applies it; the setters then change one value, save, and where needed pass the value on to
 * the screen, the texts, the sound library or QualitySettings. Init has to run before any setter,
 * since Save would otherwise replace the stored settings with the defaults of an unfilled copy.
 */
#include "game/core/SettingsManager.h"

#include <algorithm>

#include "engine/host/Screen.h"
#include "engine/io/Platform.h"
#include "engine/scene/World.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/LanguageDetection.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/services/AnalyticsManager.h"

namespace vt {

namespace QualitySettings {
namespace {
// One level for the whole process, not one per scene or manager; it reads Medium until Init or a
// setter changes it.
QualityLevel current = QualityLevel::Medium;
}
QualityLevel Level()
{
    return current;
}
void SetLevel(QualityLevel level)
{
    current = level;
}
} // namespace QualitySettings

// Prefers the tracker on the same object and then searches the scene. The result can be null, so
// callers test it.
GameStatusTracker* SettingsManager::Tracker()
{
    if (auto* t = object().GetComponent<GameStatusTracker>())
        return t;
    return world().FindObjectOfType<GameStatusTracker>(true);
}

void SettingsManager::Init()
{
    // Must come first: SetResolution takes the stored width from settings, not just the level it
    // is given.
    settings = LoadValues();
    SetResolution(settings.quality.resolutionLevel);
    QualitySettings::SetLevel(settings.quality.qualityLevel);
    TextLoaderManager::ReadXML("GameTextXML");
    TextLoaderManager::SetCurrentLanguage(settings.language);
}

// Memory picks the tier, then the graphics values decide inside it. With 3000 MB, shader level 50
// and 900 MB of graphics memory give High, but 800 MB gives Medium. With 2000 MB, shader level 40
// gives Medium and 35 gives Low.
QualityLevel SettingsManager::QualityFor(const DeviceValues& d)
{
    if (d.ram >= 2800)
        return d.shaderLevel >= 50 && d.vram >= 900 ? QualityLevel::High : QualityLevel::Medium;
    if (d.ram >= 1300)
        return d.shaderLevel >= 40 ? QualityLevel::Medium : QualityLevel::Low;
    return QualityLevel::Low;
}

QualityLevel SettingsManager::ResolutionFor(const DeviceValues& d)
{
    if (d.ram >= 2800)
        return QualityLevel::High;
    if (d.ram >= 1300)
        return QualityLevel::Medium;
    return QualityLevel::Low;
}

SettingsProperties SettingsManager::LoadValues()
{
    GameStatusTracker* tracker = Tracker();
    // Stored settings win and the device is not examined, so deviceValues keep whatever they held.
    if (tracker && tracker->Settings())
        return *tracker->Settings();

    auto device = Platform::Device();
    deviceValues = {device.systemMemoryMB, device.graphicsMemoryMB, device.shaderLevel};
    SettingsProperties s;
    s.soundVolume = 1.0f;
    s.metric = Metrics::Knots;
    s.defaultDeviceResolution = {float(Screen::width()), float(Screen::height())};
    s.quality.qualityLevel = QualityFor(deviceValues);
    s.quality.resolutionLevel = ResolutionFor(deviceValues);
    s.language = LanguageDetection::GetDeviceLanguage();
    s.input = InputOptions::Arrows;
    s.tiltSensitivity = 1.0f;
    s.controlType = GeneralControlType::Normal;
    if (auto* analytics = AnalyticsManager::Get(world())) {
        analytics->NewDesignEvent("DefaultQualityLevel:" + ToString(s.quality.qualityLevel));
        analytics->NewDesignEvent("DefaultResolutionLevel:" + ToString(s.quality.resolutionLevel));
    }
    // Stored at once, so the next start takes the branch above. Without a tracker the values are
    // still returned, but nothing remembers them.
    if (tracker) {
        tracker->SetSettings(s);
        tracker->SaveGameStatus(false);
    }
    return s;
}

float SettingsManager::ResolutionFactor(float storedWidth, QualityLevel level)
{
    // Rows go from wide to narrow screens, columns from Low to High. A stored width of 2560 at
    // High uses 0.75, giving 1920 pixels. The limits are strict: exactly 1920 falls in the middle
    // row, where High gives 0.9, or 1728 pixels.
    static const float rows[3][3] = {{0.5f, 0.62f, 0.75f}, {0.65f, 0.75f, 0.9f}, {0.8f, 0.9f, 1.0f}};
    int row = storedWidth > 1920 ? 0 : (storedWidth > 1280 ? 1 : 2);
    return rows[row][int(level)];
}

void SettingsManager::SetResolution(QualityLevel level)
{
    float factor = ResolutionFactor(settings.defaultDeviceResolution.width, level);
    Screen::SetResolutionScale(factor, true);
}

void SettingsManager::Save()
{
    if (GameStatusTracker* tracker = Tracker()) {
        tracker->SetSettings(settings);
        tracker->SaveGameStatus(false);
    }
}

void SettingsManager::SetSoundVolume(float v)
{
    settings.soundVolume = v;
    // The library on the same object is preferred over one elsewhere in the scene. With neither,
    // the setting is still saved.
    if (auto* lib = object().GetComponent<SoundLoaderManager>())
        lib->SetSoundVolume(std::clamp(v, 0.f, 1.f));
    else if (auto* any = world().FindObjectOfType<SoundLoaderManager>(true))
        any->SetSoundVolume(std::clamp(v, 0.f, 1.f));
    Save();
}

void SettingsManager::SetMetric(Metrics m)
{
    settings.metric = m;
    Save();
}

void SettingsManager::SetLanguage(SuportedLanguages l)
{
    settings.language = l;
    Save();
    TextLoaderManager::SetCurrentLanguage(l);
}

void SettingsManager::SetSelectedInput(InputOptions i)
{
    settings.input = i;
    Save();
}

void SettingsManager::SetTiltSensitivity(float t)
{
    settings.tiltSensitivity = t;
    Save();
}

void SettingsManager::SetSelectedControlType(GeneralControlType c)
{
    settings.controlType = c;
    Save();
}

void SettingsManager::SetResolutionLevel(QualityLevel q)
{
    settings.quality.resolutionLevel = q;
    Save();
    SetResolution(q);
}

void SettingsManager::SetQualityLevel(QualityLevel q)
{
    settings.quality.qualityLevel = q;
    Save();
    QualitySettings::SetLevel(q);
}

// Switches the texts without touching the setting, so the saved language returns at the next Init.
// SetLanguage is the lasting form.
void SettingsManager::ChangeLanguage(SuportedLanguages lang)
{
    TextLoaderManager::SetCurrentLanguage(lang);
}

bool SettingsManager::GetMirrorValueAtStart() const
{
    // True exactly when QualityFor gives Medium or High for the same device.
    return deviceValues.ram >= 2800 || (deviceValues.ram >= 1300 && deviceValues.shaderLevel >= 40);
}

QualityLevel SettingsManager::GraphicQualityLevelAtStart() const
{
    return QualityFor(deviceValues);
}
QualityLevel SettingsManager::ResolutionLevelAtStart() const
{
    return ResolutionFor(deviceValues);
}
// Changes nothing despite its name; it just reports the device's language.
SuportedLanguages SettingsManager::SetDefaultLanguage() const
{
    return LanguageDetection::GetDeviceLanguage();
}

} // namespace vt
