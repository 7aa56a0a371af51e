/*
 * Keeps the game record and the player record in memory, and moves both between memory and their
 * two files through SaveManager. Setters change a record and, with few exceptions, raise one
 * shared dirty flag; SaveGameStatus writes both files when that flag is up or the caller forces
 * it, and lowers it only when both writes succeed. Loading replaces each record separately,
 * falling back to defaults after setting the unreadable file aside, and then checks the selected
 * aircraft against the owned ones. Offers in missionInfo are not part of either record and are
 * dropped when the airport or the mission changes.
 */
#include "game/core/GameStatusTracker.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "game/aircraft/PaintableModel.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/RadarManager.h"

namespace vt {

namespace {
// Narrows a 64-bit total to int by stopping at the limits: 2,147,483,647 plus 500 is stored as
// 2,147,483,647. This helps only if the caller adds in 64 bits, because the getters return int and
// an int sum overflows before it gets here. Negative totals pass through unchanged.
int Saturate(int64_t v)
{
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

std::string GameStatusTracker::GameFilePath()
{
    return Files::InData("/Game");
}
std::string GameStatusTracker::PlayerFilePath()
{
    return Files::InData("/Player");
}

// ---- loading and saving ----

void GameStatusTracker::KeepUnreadable(const std::string& path, const std::string& why)
{
    // With no file there is nothing to keep, as on a first run, so the failed load passes without
    // an error in the log.
    if (!Files::Exists(path))
        return;
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The time in seconds keeps copies from different occasions apart, for example
    // "/Game.unreadable-1000" and "/Game.unreadable-2000".
    std::string kept = path + ".unreadable-" + std::to_string(stamp);
    // The file is copied, not moved: the unreadable original stays at its path until the next save
    // replaces it.
    auto bytes = Files::ReadFile(path);
    if (bytes && Files::AtomicWrite(kept, *bytes))
        Log::Error("the save {} could not be read ({}); it is kept as {}", path, why, kept);
    else
        Log::Error("the save {} could not be read ({}) and could not be kept aside", path, why);
}

void GameStatusTracker::LoadGameStatus()
{
    SaveManager::Instance().Load<SavedGameProperties>(
        GameFilePath(),
        [this](std::optional<SavedGameProperties> record, SaveResult result, const std::string& message) {
            LoadGameComplete(std::move(record), result, message);
        },
        encrypted);
    SaveManager::Instance().Load<SavedPlayerProperties>(
        PlayerFilePath(),
        [this](std::optional<SavedPlayerProperties> record, SaveResult result, const std::string& message) {
            LoadPlayerComplete(std::move(record), result, message);
        },
        encrypted);
    // Runs after both loads because it compares the selected aircraft with the owned list of the
    // player record, which LoadPlayerComplete puts in place.
    Sanitise();
}

void GameStatusTracker::LoadGameComplete(std::optional<SavedGameProperties> record, SaveResult result,
                                         const std::string& message)
{
    if (result == SaveResult::Success && record) {
        savedGameProperties = std::move(*record);
    } else {
        // Only this record goes back to its defaults; the player record is loaded and judged on
        // its own.
        savedGameProperties = SavedGameProperties();
        KeepUnreadable(GameFilePath(), message);
    }
}

void GameStatusTracker::LoadPlayerComplete(std::optional<SavedPlayerProperties> record, SaveResult result,
                                           const std::string& message)
{
    if (result == SaveResult::Success && record) {
        savedPlayerProperties = std::move(*record);
    } else {
        savedPlayerProperties = SavedPlayerProperties();
        KeepUnreadable(PlayerFilePath(), message);
    }
}

void GameStatusTracker::Sanitise()
{
    // A selected aircraft that is not owned falls back to the default choice.
    auto& p = savedPlayerProperties;
    PlaneName selected{};
    // An empty text means no choice has been made yet, and SelectedPlane settles that on demand.
    // Otherwise the order matters: ownership is asked only after Parse has filled in the aircraft.
    if (!p.selectedPlane.empty() && (!Parse(p.selectedPlane, selected) || !OwnedPlane(selected))) {
        Log::Warn("the selected aircraft '{}' is not owned; the default is selected", p.selectedPlane);
        // Cleared without raising the dirty flag; SetUserSavedProperties raises it itself, and
        // after a load SelectedPlane does so when it picks the default.
        p.selectedPlane.clear();
    }
}

// Does nothing when the records are unchanged and the save is not forced. If one of the two files
// fails, say game written and player not, the flag stays up and the next call writes both again.
void GameStatusTracker::SaveGameStatus(bool forceSave)
{
    if (!saveGameRequested && !forceSave)
        return;
    // Both answers are reset first, so that a success left from an earlier save cannot stand in
    // for one that fails now. They are read right after the two calls, so a completion counts only
    // if it has run by then.
    gameWritten = playerWritten = false;
    SaveManager::Instance().Save(
        savedGameProperties, GameFilePath(),
        [this](SaveResult r, const std::string& message) { SaveGameComplete(r, message); }, encrypted);
    SaveManager::Instance().Save(
        savedPlayerProperties, PlayerFilePath(),
        [this](SaveResult r, const std::string& message) { SavePlayerComplete(r, message); }, encrypted);
    // The records count as saved only once both files hold them.
    saveGameRequested = !(gameWritten && playerWritten);
}

void GameStatusTracker::SaveGameComplete(SaveResult result, const std::string& message)
{
    gameWritten = result == SaveResult::Success;
    if (!gameWritten)
        Log::Error("{}", message);
}

void GameStatusTracker::SavePlayerComplete(SaveResult result, const std::string& message)
{
    playerWritten = result == SaveResult::Success;
    if (!playerWritten)
        Log::Error("{}", message);
}

// Resets the player record alone; the player's name, settings and entry count are in the game
// record and survive. The save is forced because the plain assignment does not raise the dirty
// flag.
void GameStatusTracker::ClearProgress()
{
    savedPlayerProperties = SavedPlayerProperties();
    SaveGameStatus(true);
}

// Replaces the whole player record. It is sanitised before the save, so an aircraft that is
// selected but not owned never reaches the file from here.
void GameStatusTracker::SetUserSavedProperties(const SavedPlayerProperties& record)
{
    savedPlayerProperties = record;
    Sanitise();
    MarkDirty();
    SaveGameStatus(false);
}

// ---- plain properties ----

void GameStatusTracker::PlayPurchaseSound()
{
    SoundLoaderManager* lib = object().GetComponent<SoundLoaderManager>();
    // Falls back to a search of the whole world when this object carries no sound component. With
    // none found the purchase is silent, and the setter that called this still finishes.
    if (!lib)
        lib = world().FindObjectOfType<SoundLoaderManager>(true);
    if (lib)
        lib->AddFxSound(SoundNames::PurchaseSound, false);
}

// Takes the new total, not the amount to add. The purchase sound plays on each call, whether the
// total rises, falls or stays the same.
void GameStatusTracker::SetTotalDollars(int64_t value)
{
    savedPlayerProperties.totalDollars = Saturate(value);
    PlayPurchaseSound();
    MarkDirty();
}

void GameStatusTracker::SetTotalCoins(int64_t value)
{
    savedPlayerProperties.totalCoins = Saturate(value);
    PlayPurchaseSound();
    MarkDirty();
}

// Unlike dollars and coins, experience changes without a sound. GetUserXPLevel derives the level
// from this total: with 5000 per level, 12,000 gives level 2.
void GameStatusTracker::SetTotalXP(int64_t value)
{
    savedPlayerProperties.totalXp = Saturate(value);
    MarkDirty();
}

void GameStatusTracker::SetAllTimeCoins(int64_t value)
{
    savedPlayerProperties.allTimeCoins = Saturate(value);
    MarkDirty();
}

void GameStatusTracker::SetAllTimeDollars(int64_t value)
{
    savedPlayerProperties.allTimeDollars = Saturate(value);
    MarkDirty();
}

void GameStatusTracker::SetJobsDone(int64_t value)
{
    savedPlayerProperties.jobsDone = Saturate(value);
    MarkDirty();
}

void GameStatusTracker::SetFlewDistance(float km)
{
    savedPlayerProperties.flewDistance = km;
    MarkDirty();
}

// One second is 10,000,000 ticks. HasSave tests this value for being above zero, so storing 0
// makes the progress count as no save.
void GameStatusTracker::SetGameTime(int64_t ticks)
{
    savedPlayerProperties.gameTime = ticks;
    MarkDirty();
}

void GameStatusTracker::SetRealGameTime(double seconds)
{
    savedPlayerProperties.realGameTime = seconds;
    MarkDirty();
}

void GameStatusTracker::SetShareOnFacebook(bool v)
{
    savedPlayerProperties.shareOnFacebook = v;
    MarkDirty();
}

// Copies the whole checkpoint and marks it dirty. Changes made through the reference from
// Checkpoint() or by SetPlaneDamage do not raise the flag.
void GameStatusTracker::SetCheckpointInformation(const CheckpointInformation& c)
{
    savedPlayerProperties.checkpointInformation = c;
    MarkDirty();
}

void GameStatusTracker::SetPlayerName(const std::string& name)
{
    savedGameProperties.playerName = name;
    MarkDirty();
}

void GameStatusTracker::SetNumberOfGameEntries(int v)
{
    savedGameProperties.numberOfGameEnteries = v;
    MarkDirty();
}

void GameStatusTracker::SetRateSeen(bool v)
{
    savedGameProperties.rateSeen = v;
    MarkDirty();
}

// The settings are optional in the record; after this call they are present, even if the values
// equal the defaults.
void GameStatusTracker::SetSettings(const SettingsProperties& s)
{
    savedGameProperties.settings = s;
    MarkDirty();
}

void GameStatusTracker::SetNewPlaneShow(int v)
{
    savedGameProperties.newPlaneShow = v;
    MarkDirty();
}

void GameStatusTracker::SetMissionCompleted(int v)
{
    savedGameProperties.missionCompleted = v;
    MarkDirty();
}

void GameStatusTracker::SetCurrentClaimedPrizes(int v)
{
    savedGameProperties.currentClaimedPrizes = v;
    MarkDirty();
}

void GameStatusTracker::SetCrossPromo(int v)
{
    savedGameProperties.crossPromo = v;
    MarkDirty();
}

void GameStatusTracker::SetPromoGameName(const std::string& name)
{
    savedGameProperties.promoGameName = name;
    MarkDirty();
}

// ---- airports ----

void GameStatusTracker::SetCurrentAirport(const std::string& airport)
{
    // Parse serves only as a check here: the enum value is dropped and the text is stored as it
    // was given.
    AirportsEnum a{};
    if (!Parse(airport, a)) {
        Log::Warn("'{}' is no airport; the current airport stays", airport);
        return;
    }
    // Offers were drawn for the airport they start from: elsewhere they mean nothing.
    if (airport != GetCurrentAirport())
        missionInfo.clear();
    // Stored only after the comparison above, which needs the old airport. That comparison goes
    // through GetCurrentAirport, so naming the default airport while none is stored counts as no
    // change and keeps the offers.
    savedPlayerProperties.currentAirport = airport;
    MarkDirty();
}

std::string GameStatusTracker::GetCurrentAirport() const
{
    // The default is returned but not stored, so reading the airport leaves the record as it is.
    // SelectedPlane differs in this.
    if (savedPlayerProperties.currentAirport.empty())
        return ToString(defaultAirport);
    return savedPlayerProperties.currentAirport;
}

// ---- aircraft ----

PlaneName GameStatusTracker::SelectedPlane()
{
    auto& p = savedPlayerProperties;
    // This getter can change the record: with nothing selected it stores the default aircraft,
    // adds it to the owned ones if needed and marks the records dirty.
    if (p.selectedPlane.empty()) {
        p.selectedPlane = ToString(defaultPlane);
        // The check prevents a second entry, because BuyPlane appends without looking.
        if (!OwnedPlane(defaultPlane))
            BuyPlane(MyPlane(defaultPlane, DefaultUpgradeVisual(defaultPlane)));
        MarkDirty();
        return defaultPlane;
    }
    // Stays the answer when the stored text matches no aircraft; the text itself is then left
    // alone.
    PlaneName plane = defaultPlane;
    // Stored texts are matched ignoring letter case.
    for (auto v : EnumValues<PlaneName>()) {
        std::string a = ToString(v), b = p.selectedPlane;
        // The sizes must be compared first, since std::equal reads as many characters from the
        // second text as the first one has.
        if (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                // tolower is undefined for negative values other than EOF, and a plain char may be
                // negative, hence the casts.
                return std::tolower(static_cast<unsigned char>(x)) ==
                       std::tolower(static_cast<unsigned char>(y));
            }))
            plane = v;
    }
    return plane;
}

// Does not check ownership. An aircraft that is not owned stays selected until the next Sanitise
// clears it.
void GameStatusTracker::SetSelectedPlane(PlaneName plane)
{
    savedPlayerProperties.selectedPlane = ToString(plane);
    currentLoadingOption = LoadGameOptions::PlaneChanged;
    MarkDirty();
}

// Appends without checking for an existing entry and takes no money; both are up to the caller.
void GameStatusTracker::BuyPlane(const MyPlane& plane)
{
    savedPlayerProperties.owenedPlanes.push_back(plane);
    MarkDirty();
}

bool GameStatusTracker::OwnedPlane(PlaneName plane) const
{
    for (auto& p : savedPlayerProperties.owenedPlanes)
        if (p.name == plane)
            return true;
    return false;
}

// The pointer leads into the owned list, so it must not be kept across BuyPlane, which may move
// the entries, or across a load or reset of the record.
const UpgradeVisual* GameStatusTracker::GetMyPlaneVisualUpgrade(PlaneName plane) const
{
    for (auto& p : savedPlayerProperties.owenedPlanes)
        if (p.name == plane)
            return &p.upgradeVisual;
    return nullptr;
}

void GameStatusTracker::SetMyPlaneVisualUpgrade(const UpgradeVisual& visual)
{
    // Resolved before the loop because SelectedPlane may append the default aircraft, which would
    // invalidate the iterators of a loop already running over the list.
    PlaneName selected = SelectedPlane();
    for (auto& p : savedPlayerProperties.owenedPlanes)
        if (p.name == selected) {
            p.upgradeVisual = visual;
            // Stops at the first entry, the same one that GetMyPlaneVisualUpgrade reads.
            break;
        }
    currentLoadingOption = LoadGameOptions::PlaneChanged;
    MarkDirty();
}

// ---- missions ----

void GameStatusTracker::SaveMission(bool hasDestination, const std::string& airportName, int prize,
                                    int missionDistance, int windSpeed, int windAngle)
{
    // Offers are dropped in both cases, whether a mission begins or ends.
    missionInfo.clear();
    auto& c = savedPlayerProperties.checkpointInformation;
    if (hasDestination) {
        c.destinationAirport = airportName;
    } else {
        Log::Debug("SAVE MISSION");
        // An empty destination is what makes ActiveMission() false; the path, speed factor,
        // take-off and weather flags go with it so that none carries over.
        c.destinationAirport.clear();
        c.pathPoints.clear();
        c.haveSpeedFactor = false;
        c.readyForTakeOff = false;
        c.weatherProperties.weatherOnAirport = false;
    }
    // Wind, prize and distance are written with or without a destination, so a caller that ends a
    // mission also decides what they become.
    c.windSpeed = windSpeed;
    c.windAngle = windAngle;
    c.prize = prize;
    c.missionDistance = missionDistance;
    // Comes last so that listeners find the complete checkpoint. The dirty flag is not raised
    // here, so an unforced save writes the mission only if something else has raised it.
    RadarManager::TriggerDestinationChangedEvent();
}

// ---- one-time hints and free coins ----

bool GameStatusTracker::CanShow(ShowOneTime item) const
{
    // Hides every hint without marking it as seen, so the hints return when the flag is turned
    // off.
    if (skipTutorial)
        return false;
    auto& l = savedPlayerProperties.showOneTime;
    return std::find(l.begin(), l.end(), item) == l.end();
}

// Adds the hint once at most and leaves the dirty flag alone.
void GameStatusTracker::MarkAsSeen(ShowOneTime item)
{
    auto& l = savedPlayerProperties.showOneTime;
    if (std::find(l.begin(), l.end(), item) == l.end())
        l.push_back(item);
}

bool GameStatusTracker::FreeCoinsWasGived(FreeCoinsCategory category) const
{
    auto& l = savedGameProperties.freeCoinsGived;
    return std::find(l.begin(), l.end(), category) != l.end();
}

void GameStatusTracker::AddFreeCoinsCategory(FreeCoinsCategory category)
{
    // A repeated category neither grows the list nor causes a write.
    if (FreeCoinsWasGived(category))
        return;
    savedGameProperties.freeCoinsGived.push_back(category);
    MarkDirty();
}

// ---- countdown records ----

void GameStatusTracker::AddTimeToTimeHolder(const std::string& timeName, const std::string& time,
                                            const std::string& expireTime)
{
    // Appends without looking for the name. With two records of one name, the lookup returns the
    // older one and a deletion removes only that one.
    savedPlayerProperties.timeHolder.emplace_back(timeName, time, expireTime);
    MarkDirty();
}

void GameStatusTracker::DeleteTimeFromTimeHolder(const std::string& timeName)
{
    auto& l = savedPlayerProperties.timeHolder;
    auto it = std::find_if(l.begin(), l.end(), [&](auto& t) { return t.timeName == timeName; });
    // An unknown name changes nothing, so the records are not marked dirty.
    if (it == l.end())
        return;
    l.erase(it);
    MarkDirty();
}

bool GameStatusTracker::CheckIfExistInTimeHolder(const std::string& timeName) const
{
    auto& l = savedPlayerProperties.timeHolder;
    return std::any_of(l.begin(), l.end(), [&](auto& t) { return t.timeName == timeName; });
}

std::string GameStatusTracker::GetValueFromKeyTimeHodler(const std::string& timeName) const
{
    for (auto& t : savedPlayerProperties.timeHolder)
        if (t.timeName == timeName)
            return t.time;
    // A record whose time is empty gives the same answer as a missing one;
    // CheckIfExistInTimeHolder tells them apart.
    return "";
}

} // namespace vt
