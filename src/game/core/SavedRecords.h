/*
 * Each record hands its members, one by one, to a visitor through its Fields template, so a single
 * list serves whatever visitor is passed in. A nested record is handed over whole and carries its
 * own Fields. Where a third argument is given, it is a predicate telling which values are
 * acceptable; the reaction to a refused value lies with the visitor. The keys are plain strings
 * separate from the member names, so renaming a member leaves the saved form alone, while changing
 * a key does not. The member initialisers describe a fresh record.
 */
#pragma once
// The two saved records of the player's progress: the game record with the settings (file "/Game")
// and the player record with the checkpoint (file "/Player"). Fields are listed once, in the order
// of the keys in the saved JSON; enumerations are saved as integers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Enum.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/RecordChecks.h"
#include "game/core/TextIds.h"
#include "game/missions/CheckpointInformation.h"

namespace vt {

// The saved form is the integer, so the position of a value is part of the file format. A value
// inserted in the middle shifts those after it, and existing saves would then read as another
// choice; add new ones at the end.
VT_ENUM(Metrics, Knots, Metric, Imperial)
VT_ENUM(QualityLevel, Low, Medium, High)
VT_ENUM(InputOptions, Keyboard, Joystick, Arrows, Tilt)
VT_ENUM(GeneralControlType, Normal, Simulation)
VT_ENUM(FreeCoinsCategory, InstallGame, SubscribeYoutube, SubscribeInstagram, LikeFacebook)
VT_ENUM(ShowOneTime, IntroCamera, TutorialGetLicence, TutorialAcceleration, CloseButtonSelectmission,
        TutorialGotoTakeOff, TutorialTakeOff, TutorialPressArrowToLift, TutorialCloseLandingGear,
        TutorialOpenLandingGear, Reach500Altitude, TutorialRadar, TutorialSkipTime, TutorialGuidedLand,
        TutorialFollowCircles, TutorialReduceSpeed, TutorialVSpeed, TutorialFollowArrows, TutorialComplete,
        TutorialBrake, TutorialReduceSpeedGreen, TutorialControlSelect, TutorialControlType)
/// How the tracker tells the flight controller to start the next flight; not saved.
VT_ENUM(LoadGameOptions, Default, NewGame, LoadFromCheckpoint, CrashedOnDestination, CrashedAnywhere,
        PlaneChanged)

struct DeviceResolution {
    // Zero until a first run stores the screen size. A width of 0 falls in the small-screen row of
    // SettingsManager::ResolutionFactor.
    float width = 0, height = 0; // pixels
    template <class V> void Fields(V& v)
    {
        v("width", width);
        v("height", height);
    }
};

// Two independent choices that share one enumeration: the graphics level goes to QualitySettings,
// the resolution level picks a scale factor for the screen.
struct Quality {
    QualityLevel qualityLevel = QualityLevel::Medium;
    QualityLevel resolutionLevel = QualityLevel::Medium;
    template <class V> void Fields(V& v)
    {
        v("qualityLevel", qualityLevel, ValidEnum<QualityLevel>{});
        v("resolutionLevel", resolutionLevel, ValidEnum<QualityLevel>{});
    }
};

struct SettingsProperties {
    float soundVolume = 1;
    // A first run does not end up with this value: SettingsManager::LoadValues replaces it with
    // Knots.
    Metrics metric = Metrics::Metric;
    DeviceResolution defaultDeviceResolution;
    Quality quality;
    SuportedLanguages language = SuportedLanguages::EN;
    InputOptions input = InputOptions::Arrows;
    float tiltSensitivity = 1;
    GeneralControlType controlType = GeneralControlType::Normal;

    template <class V> void Fields(V& v)
    {
        // Both ends are accepted, so 0 (silence) is a valid setting. NaN fails the comparisons and
        // is refused.
        v("soundVolume", soundVolume, [](float x) { return x >= 0 && x <= 1; });
        v("metric", metric, ValidEnum<Metrics>{});
        v("defaultDeviceResolution", defaultDeviceResolution);
        v("quality", quality);
        v("language", language, ValidEnum<SuportedLanguages>{});
        v("input", input, ValidEnum<InputOptions>{});
        // Zero is refused here, unlike for the volume, while 10 itself is accepted.
        v("tiltSensitivity", tiltSensitivity, [](float x) { return x > 0 && x <= 10; });
        v("controlType", controlType, ValidEnum<GeneralControlType>{});
    }
};

struct SavedGameProperties {
    bool rateSeen = false;
    std::optional<SettingsProperties> settings; // absent until the settings manager fills it
    int numberOfGameEnteries = 0;
    bool playerRate = false;
    std::vector<FreeCoinsCategory> freeCoinsGived;
    int newPlaneShow = 2;
    std::string playerName;
    int crossPromo = 0;
    std::string promoGameName;
    int missionCompleted = 0;
    int currentClaimedPrizes = 0;

    template <class V> void Fields(V& v)
    {
        v("rateSeen", rateSeen);
        v("settings", settings);
        v("numberOfGameEnteries", numberOfGameEnteries, NotNegative{});
        v("playerRate", playerRate);
        // The list is judged as a whole: one undefined entry refuses it all. An empty list passes,
        // and so does one with duplicates.
        v("freeCoinsGived", freeCoinsGived, [](const std::vector<FreeCoinsCategory>& l) {
            for (auto c : l)
                if (!IsDefined<FreeCoinsCategory>(int(c)))
                    return false;
            return true;
        });
        v("newPlaneShow", newPlaneShow);
        v("playerName", playerName);
        v("crossPromo", crossPromo, NotNegative{});
        v("promoGameName", promoGameName);
        v("missionCompleted", missionCompleted, NotNegative{});
        v("currentClaimedPrizes", currentClaimedPrizes, NotNegative{});
    }
};

/// A colour as saved: four floats, normally 0 to 1 (text colours of a new aircraft carry alpha 255).
struct CustomColor {
    float r = 0, g = 0, b = 0, a = 1;
    CustomColor() = default;
    CustomColor(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Exact comparison of the four floats, without tolerance; the comparison of UpgradeVisual
    // rests on it.
    bool operator==(const CustomColor&) const = default;
    template <class V> void Fields(V& v)
    {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

/// The customisation of one owned aircraft.
struct UpgradeVisual {
    std::vector<CustomColor> bodyColor;
    // The alpha of 255 is part of the default, so this colour does not compare equal to a
    // default-built CustomColor, whose alpha is 1.
    CustomColor textLeftColor{0, 0, 0, 255};
    CustomColor textRightColor{0, 0, 0, 255};
    CustomColor bodyTextColor{0, 0, 0, 255};
    CustomColor tailTextColor{0, 0, 0, 255};
    std::string textLeftText;
    std::string textRightText;
    std::string bodyText;
    std::string tailText;
    // Body colours must match in number and order, and the texts character by character, for two
    // customisations to be equal.
    bool operator==(const UpgradeVisual&) const = default;

    template <class V> void Fields(V& v)
    {
        v("bodyColor", bodyColor);
        v("textLeftColor", textLeftColor);
        v("textRightColor", textRightColor);
        v("bodyTextColor", bodyTextColor);
        v("tailTextColor", tailTextColor);
        v("textLeftText", textLeftText);
        v("textRightText", textRightText);
        v("bodyText", bodyText);
        v("tailText", tailText);
    }
};

struct MyPlane {
    PlaneName name = PlaneName::Ev55;
    UpgradeVisual upgradeVisual;
    MyPlane() = default;
    // Takes the customisation by value and moves it in, so a caller that passes a temporary pays
    // for no copy of its texts and colours.
    MyPlane(PlaneName n, UpgradeVisual u) : name(n), upgradeVisual(std::move(u)) {}
    template <class V> void Fields(V& v)
    {
        v("name", name, ValidEnum<PlaneName>{});
        v("upgradeVisual", upgradeVisual);
    }
};

/// One running real-time countdown: its name, its start moment and its duration, as texts.
struct TimeHolder {
    std::string timeName;
    std::string time;
    std::string expireTime;
    TimeHolder() = default;
    TimeHolder(std::string n, std::string t, std::string e)
        : timeName(std::move(n)), time(std::move(t)), expireTime(std::move(e))
    {
    }
    // No checks are passed for these texts, so a malformed moment or duration is not refused here
    // and reaches the code that parses it.
    template <class V> void Fields(V& v)
    {
        v("timeName", timeName);
        v("time", time);
        v("expireTime", expireTime);
    }
};

struct SavedPlayerProperties {
    // A new player starts with 150 coins and no dollars.
    int totalCoins = 150;
    int totalDollars = 0;
    int totalXp = 0;
    int allTimeCoins = 0;
    int allTimeDollars = 0;
    int jobsDone = 0;
    float flewDistance = 0;  // km
    // One second is 10,000,000 ticks and one hour 36,000,000,000, which no longer fits in 32 bits.
    // Convert before comparing with realGameTime, which counts seconds.
    int64_t gameTime = 0;    // in-game clock, 100-nanosecond ticks
    double realGameTime = 0; // seconds
    bool shareOnFacebook = false;
    std::vector<MyPlane> owenedPlanes;
    // Held as text, whereas MyPlane::name is an enum saved as an integer, so matching the
    // selection against the owned aircraft needs a conversion. Renaming an enumerator affects this
    // field; reordering affects the other.
    std::string selectedPlane;
    std::string currentAirport;
    bool firstTimeFire = false;
    CheckpointInformation checkpointInformation;
    std::vector<TimeHolder> timeHolder;
    std::vector<ShowOneTime> showOneTime;

    template <class V> void Fields(V& v)
    {
        v("totalCoins", totalCoins, NotNegative{});
        v("totalDollars", totalDollars, NotNegative{});
        v("totalXp", totalXp, NotNegative{});
        v("allTimeCoins", allTimeCoins, NotNegative{});
        v("allTimeDollars", allTimeDollars, NotNegative{});
        v("jobsDone", jobsDone, NotNegative{});
        v("flewDistance", flewDistance, [](float d) { return d >= 0; });
        v("gameTime", gameTime, NotNegative{});
        v("realGameTime", realGameTime, [](double d) { return d >= 0; });
        v("shareOnFacebook", shareOnFacebook);
        // No check at this level; the one on each aircraft's name sits in MyPlane::Fields.
        v("owenedPlanes", owenedPlanes);
        v("selectedPlane", selectedPlane, EmptyOrEnumName<PlaneName>{});
        v("currentAirport", currentAirport, EmptyOrEnumName<AirportsEnum>{});
        v("firstTimeFire", firstTimeFire);
        v("checkpointInformation", checkpointInformation);
        v("timeHolder", timeHolder);
        v("showOneTime", showOneTime);
    }
};

} // namespace vt
