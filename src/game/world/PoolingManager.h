#pragma once
// The pool of weather clouds: one instance of every cloud template made at start under the tile
// holder, switched off until the weather asks for a cloud of its type and level. A cloud that
// falls behind is switched off and so returns to the pool.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/world/WeatherProperties.h"

namespace vt {

struct WeatherCloudsProperties {
    WeatherType weatherType = WeatherType::ClearSky;
    PrecipitationLevel precipitationsLevel = PrecipitationLevel::Light;
    std::string cloudPrefab;    // the template
    Handle<Object> cloudObject; // an instance, in the pool; empty in the configured list
};

class PoolingManager : public Component {
public:
    std::vector<WeatherCloudsProperties> weatherCloudsProperties; // the templates; content
    std::vector<WeatherCloudsProperties> cloudsObjects;           // the pool
    Handle<Object> cloudParent;                                   // the tile holder

    /// Keeps the parent and makes one inactive instance of every template under it.
    void Initialize(Transform& parent);
    /// The first inactive pooled cloud of that type and level, else a new inactive instance of
    /// the first template of that type and level. Without such a template, a record with no object.
    WeatherCloudsProperties GetCloud(WeatherType type, PrecipitationLevel level);

private:
    Object* MakeInstance(const WeatherCloudsProperties& entry);
};

} // namespace vt
