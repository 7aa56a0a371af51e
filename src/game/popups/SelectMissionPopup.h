#pragma once
// The mission list that opens when the aircraft stops at an airport's mission point: a row of
// cards, one for each destination in range, with its distance, dollar prize and passengers.
// Choosing a card starts the mission (wind, experience, the tower's route, the weather at the
// destination, a possible engine failure) and saves it; closing the list leaves everything as it
// was. The offers live in the progress tracker, so that reopening the list at the same point
// shows the same ones; the tracker drops them when the current airport changes.
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"
#include "game/missions/CheckpointInformation.h"

namespace vt {

/// One card of the list: the offer it shows and its labels.
class MissionProperties : public Component {
public:
    Handle<ui::Text> destinationText;
    Handle<ui::Text> distanceText;
    Handle<ui::Text> prizeText;
    Handle<ui::Text> passengersText;
    Handle<ui::Text> selectText;

    void Initialize(const MissionInfo& info);
    const MissionInfo& GetMissionInfo() const { return missionInfo; }

private:
    MissionInfo missionInfo;
};

class SelectMissionPopup : public GenericPopup {
public:
    AirportProperties airportProperties;
    AirportSettings currentAirport;
    int maxNumberOfMission = 4;
    float minRange = 4500;      // km
    float rangePerLevel = 500;  // km a career level
    float tutorialRange = 1500; // km, until the skip-time lesson has been seen
    Handle<ui::RectTransform> missionHolder;
    /// The card's template; its copies go under the holder.
    std::string missionElement;
    Handle<ui::Text> jobsText;
    Handle<Object> closeButton;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    void DestroyPopup() override;

    /// Cards shown at most for a career level: 4 up to 10, 8 up to 20, then 12.
    static int MaxMissionsForLevel(int level);
    /// Kilometres from one airport to another: the shorter way round the map's east-west wrap.
    static float CalculateDistance(const AirportSettings& from, const AirportSettings& to);
    /// Every other airport of the list within `radiusKm` of `from`, in list order.
    static std::vector<MissionInfo> OffersInRange(const AirportProperties& list, const AirportSettings& from,
                                                  float radiusKm);
    /// Removes offers at random until at most `maxCount` are left; the rest keep their order.
    static void SortMissionList(std::vector<MissionInfo>& offers, int maxCount);

private:
    void CalcuteDistances();
    void PopulateMissionList();
    void ClearMissions();
    void SetScroolRectDimmension(int count);
    void ChooseMission(const MissionInfo& offer);
    std::vector<MissionInfo>* Offers();
    bool followedUp = false;
};

} // namespace vt
