/*
 * Starts the game in a fixed order, hands out the manager components that live on this object, and
 * fetches the promoted game in the background. Start loads the saved records first, because the
 * settings, the sound volume and the entry count are all read from them, then leaves two things
 * running: a delayed call to LoadGraphics and the LoadPromo routine. LoadPromo reads a short text
 * descriptor and passes its picture link to WaitForTexture, which fills PromoImage last. The
 * getters share GetOrAdd, so the first call to any of them may add a component.
 */
#include "game/core/GameManager.h"

#include "engine/host/Screen.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "game/controls/UserInputManager.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TimeManager.h"
#include "game/popups/TutorialManager.h"
#include "game/services/AchievementsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CloudSaveManager.h"
#include "game/services/CustomNotificationManager.h"
#include "game/services/FbFunctions.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/OnlineServices.h"
#include "online/AnalyticsClient.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {
constexpr int kFramesPerSecond = 60;
// The descriptor is three short fields; its picture is one promotional image.
constexpr size_t kMaxDescriptorBytes = 16 * 1024;
constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;
// Applies to the descriptor and the picture separately, as each request gets its own limits.
constexpr double kPromoTimeoutSeconds = 15;

// Null when the world has no HttpSystem; both promotion routines then end without a request.
HttpClient* Client(World& world)
{
    auto* http = world.GetSystem<HttpSystem>();
    return http ? &http->client : nullptr;
}

/// Only web links are fetched: the descriptor comes from outside.
bool IsWebLink(const std::string& link)
{
    return link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
}
} // namespace

void GameManager::Start()
{
    ConfigureServices(GameConfig::Current());
    online::AnalyticsClient::Instance().Initialize();
    // Called for its side effect: the getter adds the component, and the result is not needed
    // here.
    Analytics();
    world().DontDestroyOnLoad(&object());
    Screen::SetTargetFrameRate(kFramesPerSecond);
    if (!object().GetComponent<UserInputManager>())
        object().AddComponent<UserInputManager>();
    Screen::SetNeverSleep(true);
    // Must come before anything that reads or changes the records. If the entry count were raised
    // and saved first, the files would be overwritten with default records.
    GameStatus()->LoadGameStatus();
    FbFunctions::Instance(world())->CallFBInit();
    Settings()->Init();
    online::AdvertsClient::Instance().Initialize();
    online::AdvertsClient::Instance().SetEnabled(GameConfig::Current().adverts);
    Achievements()->Initialize();
    // Needs the settings from Init above, since the volume is read from them.
    SoundLoader()->InitializeSoundManager(Settings()->SoundVolume());
    Invoke("LoadGraphics", kLoadGraphicsDelay, [this] { LoadGraphics(); });
    // A stored count of 4 becomes 5 here. The setter marks the records dirty, which is why the
    // unforced save that follows does write.
    GameStatus()->SetNumberOfGameEntries(GameStatus()->NumberOfGameEntries() + 1);
    GameStatus()->SaveGameStatus();
    CustomNotificationManager::Instance(world())->RequestNotificationPermission();
    StartRoutine("LoadPromo", LoadPromo());
}

void GameManager::OnApplicationPause(bool paused)
{
    if (!paused)
        FbFunctions::Instance(world())->ActivateApp();
}

void GameManager::LoadGraphics()
{
    // This test comes first, so runGameFromStart, typeToLoad and whatToLoad have no effect when
    // the title screen is switched off.
    if (!showTitleScreen) {
        Log::Info("NOT FIRST SCENE");
        Invoke("StartFromAnotherScene", 1.0, [this] { StartFromAnotherScene(); });
        return;
    }
    if (runGameFromStart) {
        AssetsLoader()->Load(ToString(SceneNames::TitleScreen),
                             ToString(GUIInterfaceNames::TitleScreenInterface),
                             InterfaceLoadingType::UseLoadingScreen);
        return;
    }
    // Reached only with showTitleScreen on and runGameFromStart off; whatToLoad must then name
    // something of the kind given by typeToLoad.
    Log::Info("LOADING: {}", whatToLoad);
    switch (typeToLoad) {
    case LoadingType::Scene: AssetsLoader()->Load(whatToLoad, LoadingType::Scene); break;
    case LoadingType::Interface:
        AssetsLoader()->Load(whatToLoad, LoadingType::Interface, InterfaceLoadingType::UseLoadingScreen);
        break;
    case LoadingType::Popup: AssetsLoader()->Load(whatToLoad, nullptr); break;
    }
}

void GameManager::StartFromAnotherScene()
{
    AssetsLoaderManager::TriggerInterfaceWasLoadedEvent();
}

Routine GameManager::LoadPromo()
{
    Log::Info("LOAD PROMO{}", GameStatus()->CrossPromo());
    HttpClient* http = Client(world());
    const std::string host = GameConfig::Current().promoHost;
    if (!http || !IsWebLink(host))
        co_return;
    // These locals live in the coroutine's frame, so the references captured by the callback stay
    // valid while the routine is suspended in Until.
    bool done = false;
    HttpResponse answer;
    HttpLimits limits;
    limits.maxBytes = kMaxDescriptorBytes;
    limits.timeoutSeconds = kPromoTimeoutSeconds;
    http->Get(
        host + promoPath, this,
        [&done, &answer](const HttpResponse& r) {
            answer = r;
            done = true;
        },
        limits);
    co_await Until([&done] { return done; });
    if (!answer.ok() || answer.text().empty())
        co_return;

    // Splits at each comma without trimming: "A,B,C" gives three fields, "A,,C" also three with an
    // empty middle one, and "A,B" only two, which ends the routine with the promotion members
    // untouched. Fields after the third are ignored.
    std::vector<std::string> fields;
    size_t from = 0;
    const std::string& text = answer.text();
    for (;;) {
        size_t comma = text.find(',', from);
        fields.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (fields.size() < 3)
        co_return;
    PromoGame = fields[0];
    PromoURL = fields[1];
    link_image = fields[2];
    // A new name restarts the counter for the new game, while the same name keeps it. Both setters
    // only mark the records dirty; Start has its own save behind it, so a later SaveGameStatus
    // writes them.
    if (PromoGame != GameStatus()->PromoGameName()) {
        Log::Info("PROMO GAME CHANGED");
        GameStatus()->SetPromoGameName(PromoGame);
        GameStatus()->SetCrossPromo(0);
    }
    Log::Info("Promo Game Name {}", PromoGame);
    StartRoutine("WaitForTexture", WaitForTexture(link_image));
}

// Takes the link by value so that the frame holds its own copy, whatever happens to link_image
// during the wait.
Routine GameManager::WaitForTexture(std::string link)
{
    HttpClient* http = Client(world());
    if (!http)
        co_return;
    bool done = false;
    HttpResponse answer;
    HttpLimits limits;
    limits.maxBytes = kMaxPictureBytes;
    limits.timeoutSeconds = kPromoTimeoutSeconds;
    // A link that is not http or https is refused by the client and ends here as an error.
    http->Get(
        link, this,
        [&done, &answer](const HttpResponse& r) {
            answer = r;
            done = true;
        },
        limits);
    co_await Until([&done] { return done; });
    if (!answer.ok()) {
        Log::Warn("ERROR {}", answer.error);
        co_return;
    }
    std::string error;
    Image picture = Image::Decode(answer.body, &error);
    // An empty picture is the sign of a failed decode. PromoImage keeps its former value then,
    // while the name and link set by LoadPromo stay in place.
    if (picture.empty()) {
        Log::Warn("ERROR {}", error);
        co_return;
    }
    auto texture = Texture::FromImage(picture);
    PromoImage = ui::Sprite::Create(texture);
}

// Looks in three places: the cached handle, then the components already on the object, and only
// then adds a new one. A component that content placed there is therefore reused, not doubled. The
// template is defined in this file alone, so the getters that use it belong here too.
template <class T> T* GameManager::GetOrAdd(Handle<T>& cache)
{
    if (T* t = cache.Get())
        return t;
    T* t = object().GetComponent<T>();
    if (!t)
        t = object().AddComponent<T>();
    cache = t;
    return t;
}

GameStatusTracker* GameManager::GameStatus()
{
    return GetOrAdd(gameStatus);
}
SoundLoaderManager* GameManager::SoundLoader()
{
    return GetOrAdd(soundLoader);
}
SettingsManager* GameManager::Settings()
{
    return GetOrAdd(settingsManager);
}
AnalyticsManager* GameManager::Analytics()
{
    return GetOrAdd(analytics);
}
TimeManagerWrapper* GameManager::TimeManager()
{
    return GetOrAdd(timeManager);
}
AchievementsManager* GameManager::Achievements()
{
    return GetOrAdd(achievements);
}
LeaderboardManager* GameManager::Leaderboards()
{
    return GetOrAdd(leaderboards);
}
TutorialManager* GameManager::Tutorial()
{
    return GetOrAdd(tutorialManager);
}
CloudSaveManager* GameManager::CloudSave()
{
    return GetOrAdd(cloudSave);
}
// May return null, because nothing is added when the table is absent.
AllSounds* GameManager::AllGameSounds()
{
    return object().GetComponent<AllSounds>();
}

// A missing child is not remembered as missing: the handle stays empty and the next call searches
// again.
Transform* GameManager::ListenerHolder()
{
    if (Object* o = listenerHolder.Get())
        return &o->transform;
    Object* found = object().FindChild("AudioListener");
    listenerHolder = found;
    return found ? &found->transform : nullptr;
}

} // namespace vt

namespace vt {
AssetsLoaderManager* GameManager::AssetsLoader()
{
    return GetOrAdd(assetsLoader);
}
} // namespace vt
