#pragma once
// The one object that lives for the whole run. It starts the game in a fixed order, owns the
// manager components of the core and of the online services (each added to its own object on
// first use), loads the title screen, and keeps the two statics the rest of the game reads.
#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/core/LoaderNames.h"
#include "game/core/Singleton.h"

namespace vt::ui {
struct Sprite;
}

namespace vt {

class GameStatusTracker;
class SoundLoaderManager;
class SettingsManager;
class AllSounds;
class AnalyticsManager;
class AssetsLoaderManager;
class TimeManagerWrapper;
class AchievementsManager;
class LeaderboardManager;
class CloudSaveManager;
class TutorialManager;
struct HttpResponse;

class GameManager : public Singleton<GameManager> {
public:
    /// True while a race is the current game.
    static inline bool multiplayer = false;
    /// The game version that the race and chat clients send when they connect.
    static inline const std::string version = "3.1.3";

    /// The path of the cross-promotion descriptor on the maker's web host.
    static inline const std::string promoPath = "/adandroid2.txt";
    /// Seconds from start to the first screen.
    static constexpr double kLoadGraphicsDelay = 1.0;

    // Scene values: the game's first scene starts normally (title screen); a development start
    // names a scene, screen or popup to open instead.
    bool showTitleScreen = true;
    bool runGameFromStart = true;
    LoadingType typeToLoad = LoadingType::Scene;
    std::string whatToLoad;

    // The promoted game, from the descriptor; the picture stays null until it has arrived, and
    // again once the cross-promotion popup took it.
    std::string PromoURL;
    std::string PromoGame;
    std::string link_image;
    std::shared_ptr<ui::Sprite> PromoImage;

    void Start() override;
    void OnApplicationPause(bool paused) override;

    /// Loads the first screen; called by name 1.0 s after start.
    void LoadGraphics();
    /// Tells a screen that stands in a scene started directly to enable its buttons.
    void StartFromAnotherScene();

    // Manager getters: each adds its component to this object on first use.
    GameStatusTracker* GameStatus();
    SoundLoaderManager* SoundLoader();
    SettingsManager* Settings();
    AnalyticsManager* Analytics();
    AssetsLoaderManager* AssetsLoader();
    TimeManagerWrapper* TimeManager();
    AchievementsManager* Achievements();
    LeaderboardManager* Leaderboards();
    CloudSaveManager* CloudSave();
    /// The hand that points at a control of any screen.
    TutorialManager* Tutorial();
    /// The sound table, which content puts on this object (looked up, never added).
    AllSounds* AllGameSounds();
    /// The child "AudioListener" that carries the sound channels.
    Transform* ListenerHolder();

private:
    template <class T> T* GetOrAdd(Handle<T>& cache);
    Routine LoadPromo();
    Routine WaitForTexture(std::string link);
    Handle<TimeManagerWrapper> timeManager;
    Handle<AchievementsManager> achievements;
    Handle<LeaderboardManager> leaderboards;
    Handle<CloudSaveManager> cloudSave;
    Handle<GameStatusTracker> gameStatus;
    Handle<SoundLoaderManager> soundLoader;
    Handle<SettingsManager> settingsManager;
    Handle<AnalyticsManager> analytics;
    Handle<AssetsLoaderManager> assetsLoader;
    Handle<Object> listenerHolder;
    Handle<TutorialManager> tutorialManager;
};

} // namespace vt
