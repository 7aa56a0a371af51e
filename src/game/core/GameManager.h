#pragma once
// The one object that lives for the whole run. It starts the game in a fixed order, owns the
// manager components of the core and of the online services (each added to its own object on
// first use), loads the title screen, and keeps the two statics the rest of the game reads.
#include <memory>
#include <string>

#include "engine/scene/Transform.h"
#include "game/core/Singleton.h"

namespace vt {

namespace ui {
struct Sprite;
}
class GameStatusTracker;
class SoundLoaderManager;
class SettingsManager;
class AllSounds;
class AnalyticsManager;
class AssetsLoaderManager;

class GameManager : public Singleton<GameManager> {
public:
    /// True while a race is the current game.
    static inline bool multiplayer = false;
    /// The game version that the race and chat clients send when they connect.
    static inline const std::string version = "3.1.3";

    // The cross-promotion descriptor's fields, and its picture once downloaded (null until then
    // and again after the cross-promotion popup took it).
    std::string PromoURL;
    std::string PromoGame;
    std::string link_image;
    std::shared_ptr<ui::Sprite> PromoImage;

    // Manager getters: each adds its component to this object on first use.
    GameStatusTracker* GameStatus();
    SoundLoaderManager* SoundLoader();
    SettingsManager* Settings();
    AnalyticsManager* Analytics();
    AssetsLoaderManager* AssetsLoader();
    /// The sound table, which content puts on this object (looked up, never added).
    AllSounds* AllGameSounds();
    /// The child "AudioListener" that carries the sound channels.
    Transform* ListenerHolder();

private:
    template <class T> T* GetOrAdd(Handle<T>& cache);
    Handle<GameStatusTracker> gameStatus;
    Handle<SoundLoaderManager> soundLoader;
    Handle<SettingsManager> settingsManager;
    Handle<AnalyticsManager> analytics;
    Handle<AssetsLoaderManager> assetsLoader;
    Handle<Object> listenerHolder;
};

} // namespace vt
