/*
 * Passes the game's events straight to the one shared analytics client, and gives that client a
 * turn to send in Update. The manager holds no state of its own.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/services/OnlineServices.h"
#include "online/AnalyticsClient.h"

namespace vt {

AnalyticsManager* AnalyticsManager::Get(World& world)
{
    // An existing game manager's answer is final, even a null one; the world is searched when
    // there is none.
    if (auto* gm = GameManager::InstanceOrNull())
        return gm->Analytics();
    return world.FindObjectOfType<AnalyticsManager>(true);
}

void AnalyticsManager::NewDesignEvent(const std::string& message)
{
    online::AnalyticsClient::Instance().SendDesignEvent(message);
}

void AnalyticsManager::NewDesignEvent(const std::string& message, float value)
{
    online::AnalyticsClient::Instance().SendDesignEvent(message, value);
}

void AnalyticsManager::NewProgressionEvent(LevelStatus levelStatus, const std::string& levelName)
{
    // Level events travel as design events: Complete on a level named "Ice" becomes
    // "Progression:Complete:Ice".
    online::AnalyticsClient::Instance().SendDesignEvent("Progression:" + ToString(levelStatus) + ":" +
                                                        levelName);
}

void AnalyticsManager::Update()
{
    online::AnalyticsClient::Instance().Pump(ServicesHttp(world()), world().time.unscaledTime);
}

void AnalyticsManager::didReceiveConversionData(const std::string& conversionData)
{
    Log::Debug("conversion data: {}", conversionData);
}

} // namespace vt
