#pragma once
// Forwards the game's analytics events to the analytics client, and lets the client send its
// batches once a frame. The game sends only design events: a category, a colon and a detail
// ("UFO:Appear").
#include <map>
#include <string>

#include "engine/io/Enum.h"
#include "engine/scene/Component.h"

namespace vt {

class World;

VT_ENUM(LevelStatus, Start, Complete, Fail)

class AnalyticsManager : public Component {
public:
    /// The manager on the game manager's object, made on first use; null with no game manager.
    static AnalyticsManager* Get(World& world);

    void NewDesignEvent(const std::string& message);
    void NewDesignEvent(const std::string& message, float value);
    void NewProgressionEvent(LevelStatus levelStatus, const std::string& levelName);
    void InitializeSDK() {}
    void TrackRichEvent(const std::string&, const std::map<std::string, std::string>&) {}
    void didReceiveConversionData(const std::string& conversionData);

    void Update() override;
};

} // namespace vt
