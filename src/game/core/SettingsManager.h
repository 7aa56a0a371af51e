#pragma once
// Holds the settings record (kept inside the game record) and applies it: resolution, language,
// graphics quality and volume. On the first run it chooses quality and resolution from the device
// and stores the screen size once; later resolution levels scale that stored size.
#include "engine/scene/Component.h"
#include "game/core/SavedRecords.h"

namespace vt {

class GameStatusTracker;

struct DeviceValues {
    int ram = 0;  // MB of system memory
    int vram = 0; // MB of graphics memory
    int shaderLevel = 0;
};

class SettingsManager : public Component {
public:
    void Init();
    SettingsProperties LoadValues();
    void SetResolution(QualityLevel level);
    void Save();

    float SoundVolume() const { return settings.soundVolume; }
    void SetSoundVolume(float v);
    Metrics Metric() const { return settings.metric; }
    void SetMetric(Metrics m);
    SuportedLanguages Language() const { return settings.language; }
    void SetLanguage(SuportedLanguages l);
    InputOptions SelectedInput() const { return settings.input; }
    void SetSelectedInput(InputOptions i);
    float TiltSensitivity() const { return settings.tiltSensitivity; }
    void SetTiltSensitivity(float t);
    GeneralControlType SelectedControlType() const { return settings.controlType; }
    void SetSelectedControlType(GeneralControlType c);
    QualityLevel ResolutionLevel() const { return settings.quality.resolutionLevel; }
    void SetResolutionLevel(QualityLevel q);
    QualityLevel GetQualityLevel() const { return settings.quality.qualityLevel; }
    void SetQualityLevel(QualityLevel q);
    const SettingsProperties& Settings() const { return settings; }

    // Helpers that nothing calls.
    void ChangeLanguage(SuportedLanguages lang);
    DeviceResolution GetDefaultResolution() const { return settings.defaultDeviceResolution; }
    bool GetShadowValueAtStart() const { return false; }
    bool GetMirrorValueAtStart() const;
    QualityLevel GraphicQualityLevelAtStart() const;
    QualityLevel ResolutionLevelAtStart() const;
    SuportedLanguages SetDefaultLanguage() const;

    /// The factor by which a resolution level scales a stored width.
    static float ResolutionFactor(float storedWidth, QualityLevel level);
    /// The first-run choice of levels for a device.
    static QualityLevel QualityFor(const DeviceValues& d);
    static QualityLevel ResolutionFor(const DeviceValues& d);

    DeviceValues deviceValues;

private:
    GameStatusTracker* Tracker();
    SettingsProperties settings;
};

/// The engine's graphics quality level, read by the game's own components.
namespace QualitySettings {
QualityLevel Level();
void SetLevel(QualityLevel level);
} // namespace QualitySettings

} // namespace vt
