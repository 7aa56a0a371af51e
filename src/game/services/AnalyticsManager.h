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

/// What the game asks of an analytics service.
class ICustomAnalytics {
public:
    virtual ~ICustomAnalytics() = default;
    virtual void NewDesignEvent(const std::string& message) = 0;
    virtual void NewProgressionEvent(LevelStatus levelStatus, const std::string& levelName) = 0;
    virtual void InitializeSDK() = 0;
    virtual void TrackRichEvent(const std::string& eventName,
                                const std::map<std::string, std::string>& values) = 0;
};

class AnalyticsManager : public Component, public ICustomAnalytics {
public:
    /// The manager on the game manager's object, made on first use; null with no game manager.
    static AnalyticsManager* Get(World& world);

    void NewDesignEvent(const std::string& message) override;
    void NewDesignEvent(const std::string& message, float value);
    void NewProgressionEvent(LevelStatus levelStatus, const std::string& levelName) override;
    void InitializeSDK() override {}
    void TrackRichEvent(const std::string& /*eventName*/, const std::map<std::string, std::string>&) override
    {
    }
    void didReceiveConversionData(const std::string& conversionData);

    void Update() override;
};

} // namespace vt
