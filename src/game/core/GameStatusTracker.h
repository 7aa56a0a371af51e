#pragma once
// The owner of the player's progress: the game record and the player record, and one dirty flag
// that says whether they differ from the saved files. Screens, popups, the flight and race
// controllers and the services read and change the progress only through this component; most
// setters mark the records dirty, and callers ask SaveGameStatus to write both files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SaveManager.h"
#include "game/core/SavedRecords.h"

namespace vt {

/// An aircraft advertised as new in the shop; not saved.
struct NewPlanes {
    PlaneName name;
    bool seen = false;
};

VT_ENUM(Operation, Save, Load, Login)

class GameStatusTracker : public Component {
public:
    AirportsEnum defaultAirport = AirportsEnum::SanFrancisco;
    PlaneName defaultPlane = PlaneName::Ev55;
    std::vector<NewPlanes> newPlanes{{PlaneName::Boeing777X, false}};
    int xpToLevelUp = 5000;
    int frequencyToShowRatePopup = 5;
    bool rateWasSeenThisSession = false;
    LoadGameOptions currentLoadingOption = LoadGameOptions::NewGame;
    bool skipTutorial = false;
    std::vector<MissionInfo> missionInfo;
    int interstitialFrequency = 2;
    int showInterstitialNumber = 1;
    Operation saveLoadCloudOperation = Operation::Save;
    static inline bool encrypted = true;

    // Loading and saving.
    void LoadGameStatus();
    void SaveGameStatus(bool forceSave = false);
    void ClearProgress();
    void SetUserSavedProperties(const SavedPlayerProperties& record);
    const SavedPlayerProperties& GetUserSavedProperties() const { return savedPlayerProperties; }
    const SavedGameProperties& GetGameSavedProperties() const { return savedGameProperties; }
    /// Replaces the game record (a test setting a scene up); marks dirty.
    void SetGameSavedProperties(const SavedGameProperties& record)
    {
        savedGameProperties = record;
        MarkDirty();
    }
    bool HasSave() const { return savedPlayerProperties.gameTime > 0; }
    bool IsDirty() const { return saveGameRequested; }
    static std::string GameFilePath();
    static std::string PlayerFilePath();

    // Money and statistics. Sums stop at the integer's limits.
    int TotalDollars() const { return savedPlayerProperties.totalDollars; }
    void SetTotalDollars(int64_t value);
    int TotalCoins() const { return savedPlayerProperties.totalCoins; }
    void SetTotalCoins(int64_t value);
    int TotalXP() const { return savedPlayerProperties.totalXp; }
    void SetTotalXP(int64_t value);
    int AllTimeCoins() const { return savedPlayerProperties.allTimeCoins; }
    void SetAllTimeCoins(int64_t value);
    int AllTimeDollars() const { return savedPlayerProperties.allTimeDollars; }
    void SetAllTimeDollars(int64_t value);
    int JobsDone() const { return savedPlayerProperties.jobsDone; }
    void SetJobsDone(int64_t value);
    float FlewDistance() const { return savedPlayerProperties.flewDistance; }
    void SetFlewDistance(float km);
    /// The in-game clock, in 100-nanosecond ticks.
    int64_t GameTime() const { return savedPlayerProperties.gameTime; }
    void SetGameTime(int64_t ticks);
    /// Real play time, seconds.
    double RealGameTime() const { return savedPlayerProperties.realGameTime; }
    void SetRealGameTime(double seconds);
    bool ShareOnFacebook() const { return savedPlayerProperties.shareOnFacebook; }
    void SetShareOnFacebook(bool v);
    const CheckpointInformation& GetCheckpointInformation() const
    {
        return savedPlayerProperties.checkpointInformation;
    }
    CheckpointInformation& Checkpoint() { return savedPlayerProperties.checkpointInformation; }
    void SetCheckpointInformation(const CheckpointInformation& c);

    const std::string& PlayerName() const { return savedGameProperties.playerName; }
    void SetPlayerName(const std::string& name);
    int NumberOfGameEntries() const { return savedGameProperties.numberOfGameEnteries; }
    void SetNumberOfGameEntries(int v);
    bool RateSeen() const { return savedGameProperties.rateSeen; }
    void SetRateSeen(bool v);
    const std::optional<SettingsProperties>& Settings() const { return savedGameProperties.settings; }
    void SetSettings(const SettingsProperties& s);
    int NewPlaneShow() const { return savedGameProperties.newPlaneShow; }
    void SetNewPlaneShow(int v);
    int MissionCompleted() const { return savedGameProperties.missionCompleted; }
    void SetMissionCompleted(int v);
    int CurrentClaimedPrizes() const { return savedGameProperties.currentClaimedPrizes; }
    void SetCurrentClaimedPrizes(int v);
    int CrossPromo() const { return savedGameProperties.crossPromo; }
    void SetCrossPromo(int v);
    const std::string& PromoGameName() const { return savedGameProperties.promoGameName; }
    void SetPromoGameName(const std::string& name);

    // Not marked dirty.
    int PlaneDamage() const { return savedPlayerProperties.checkpointInformation.planeDamage; }
    void SetPlaneDamage(int side) { savedPlayerProperties.checkpointInformation.planeDamage = side; }
    bool FirstTimeFire() const { return savedPlayerProperties.firstTimeFire; }
    void SetFirstTimeFire(bool v) { savedPlayerProperties.firstTimeFire = v; }

    int GetUserXPLevel() const { return savedPlayerProperties.totalXp / xpToLevelUp; }
    const std::vector<NewPlanes>& NewPlaneName() const { return newPlanes; }
    int GetCurrentMissionPrize() const { return savedPlayerProperties.checkpointInformation.prize; }
    int GetCurrentMissionDistance() const
    {
        return savedPlayerProperties.checkpointInformation.missionDistance;
    }
    const std::vector<Vector3>& GetPathToDestination() const
    {
        return savedPlayerProperties.checkpointInformation.pathPoints;
    }
    const std::string& GetDestinationAirport() const
    {
        return savedPlayerProperties.checkpointInformation.destinationAirport;
    }
    bool ActiveMission() const
    {
        return !savedPlayerProperties.checkpointInformation.destinationAirport.empty();
    }
    int GetMyOwnedPlaneNumber() const { return int(savedPlayerProperties.owenedPlanes.size()); }
    const std::vector<TimeHolder>& GetTimeHodler() const { return savedPlayerProperties.timeHolder; }

    // Airports.
    void SetCurrentAirport(const std::string& airport);
    void SetCurrentAirport(AirportsEnum airport) { SetCurrentAirport(ToString(airport)); }
    std::string GetCurrentAirport() const;

    // Aircraft.
    PlaneName SelectedPlane();
    void SetSelectedPlane(PlaneName plane);
    void BuyPlane(const MyPlane& plane);
    bool OwnedPlane(PlaneName plane) const;
    /// The customisation of the first owned entry of that aircraft, or null.
    const UpgradeVisual* GetMyPlaneVisualUpgrade(PlaneName plane) const;
    void SetMyPlaneVisualUpgrade(const UpgradeVisual& visual);

    // Missions.
    void SaveMission(bool hasDestination, const std::string& airportName, int prize, int missionDistance,
                     int windSpeed, int windAngle);

    // One-time hints and free coins.
    bool CanShow(ShowOneTime item) const;
    void MarkAsSeen(ShowOneTime item);
    bool FreeCoinsWasGived(FreeCoinsCategory category) const;
    void AddFreeCoinsCategory(FreeCoinsCategory category);

    // Countdown records.
    void AddTimeToTimeHolder(const std::string& timeName, const std::string& time,
                             const std::string& expireTime);
    void DeleteTimeFromTimeHolder(const std::string& timeName);
    bool CheckIfExistInTimeHolder(const std::string& timeName) const;
    std::string GetValueFromKeyTimeHodler(const std::string& timeName) const;

private:
    void MarkDirty() { saveGameRequested = true; }
    void PlayPurchaseSound();
    /// Keeps a save that exists but could not be read under another name before it is replaced.
    static void KeepUnreadable(const std::string& path, const std::string& why);
    void Sanitise();
    // The save methods' answers to LoadGameStatus and SaveGameStatus.
    void LoadGameComplete(std::optional<SavedGameProperties> record, SaveResult result,
                          const std::string& message);
    void LoadPlayerComplete(std::optional<SavedPlayerProperties> record, SaveResult result,
                            const std::string& message);
    void SaveGameComplete(SaveResult result, const std::string& message);
    void SavePlayerComplete(SaveResult result, const std::string& message);

    SavedGameProperties savedGameProperties;
    SavedPlayerProperties savedPlayerProperties;
    bool saveGameRequested = false;
    bool gameWritten = false, playerWritten = false; // by the save under way
};

} // namespace vt
