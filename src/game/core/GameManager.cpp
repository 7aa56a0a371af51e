#include "game/core/GameManager.h"

#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/services/AnalyticsManager.h"

namespace vt {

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
AllSounds* GameManager::AllGameSounds()
{
    return object().GetComponent<AllSounds>();
}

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
