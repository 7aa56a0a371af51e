#pragma once
// A marked spot on an airport's ground where the player picks a mission, is cleared for take-off
// or completes a mission. The airport content places one for each kind; the airport it belongs to
// is the third "_"-separated piece of its object's name.
//
// A point shows itself (its children) only while it matters to the player's mission, polls every
// 0.3 s of engine time whether the aircraft is within 2 units, and acts once each time the aircraft
// arrives at its own airport. Three static events show, hide and re-check the points; hidden
// points still hear them.
#include <string>

#include "engine/io/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/GameStatusTracker.h"

namespace vt {

VT_ENUM(ServicesPointType, TakeOff, MissionComplete, SelectMission)

class ServicesPoints : public Component {
public:
    static inline Event<ServicesPointType> onActivateServicePoint;
    static inline Event<ServicesPointType> onHideServicePoint;
    static inline Event<> onRefreshServicePoint;
    static void TriggerActivateServicePointEvent(ServicesPointType type);
    static void TriggerHideServicePointEvent(ServicesPointType type);
    static void TriggerRefreshServicePointEvent();

    /// Scene units from the point within which the aircraft is in it.
    static constexpr double kPointRadius = 2;
    /// Engine seconds between two presence checks.
    static constexpr double kPollPeriod = 0.3;

    ServicesPointType type = ServicesPointType::SelectMission;

    void Start() override;
    void OnDestroy() override;

    // Handlers of the three events.
    void ServicesPoints_onActivateServicePoint(ServicesPointType kind);
    void ServicesPoints_onHideServicePoint(ServicesPointType kind);
    void InitializePoint();

    bool CheckIfPlaneAreInPoint() const;
    bool Shown() const { return shown; }
    const std::string& CurrentAirport() const { return currentAirport; }
    /// The airport of a point from its object's name: the third "_"-separated piece.
    static std::string AirportOfPoint(const std::string& objectName);

private:
    GameStatusTracker* GameStatus();
    void Show(bool value);
    void Arrived();
    Routine AreInPoint();

    Handle<GameStatusTracker> gameStatus;
    std::string currentAirport;
    bool wasActive = false;
    bool areInPoint = false;
    bool shown = false;
};

} // namespace vt
