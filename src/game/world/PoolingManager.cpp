/*
 * Fills the pool with inactive clouds at start and hands them out by type and level, adding an
 * instance when no idle one fits. The pool holds handles, and an object's active flag alone tells
 * whether it is taken.
 */
#include "game/world/PoolingManager.h"

#include "engine/io/Log.h"
#include "engine/scene/Resources.h"

namespace vt {

Object* PoolingManager::MakeInstance(const WeatherCloudsProperties& entry)
{
    Object* parent = cloudParent.Get();
    if (!parent)
        return nullptr;
    Object* cloud = Resources::Instantiate(entry.cloudPrefab, &parent->transform);
    if (!cloud)
        return nullptr;
    cloud->SetActive(false);
    WeatherCloudsProperties pooled = entry;
    pooled.cloudObject = cloud;
    cloudsObjects.push_back(pooled);
    return cloud;
}

void PoolingManager::Initialize(Transform& parent)
{
    cloudParent = &parent.object();
    cloudsObjects.clear();
    for (const auto& entry : weatherCloudsProperties)
        MakeInstance(entry);
}

// The cloud comes back still inactive. The caller must switch it on, or the next call for the same
// type and level returns the same object.
WeatherCloudsProperties PoolingManager::GetCloud(WeatherType type, PrecipitationLevel level)
{
    // Clouds destroyed elsewhere leave empty handles, which the search below would dereference.
    std::erase_if(cloudsObjects, [](const WeatherCloudsProperties& c) { return !c.cloudObject; });
    for (const auto& pooled : cloudsObjects)
        if (pooled.weatherType == type && pooled.precipitationsLevel == level &&
            !pooled.cloudObject->activeSelf())
            return pooled;
    for (const auto& entry : weatherCloudsProperties)
        if (entry.weatherType == type && entry.precipitationsLevel == level) {
            // MakeInstance appends on success, so the new record is the last one.
            if (MakeInstance(entry))
                return cloudsObjects.back();
            break;
        }
    Log::Warn("no cloud template for {} {}", ToString(type), ToString(level));
    return {type, level, "", {}};
}

} // namespace vt
