/*
 * Offers the player a set of flights from the current airport and turns the chosen one into the
 * active mission. Opening reuses the offers held in the game status, or draws new ones by range
 * and level when there are none, and builds one card for each. A click on a card hands its offer
 * to ChooseMission, which records the job, its experience, weather and route, saves, and closes
 * the popup. Closing then leads on to the take-off tutorial or the seat belt sequence. The offer
 * list lives in the game status rather than in the popup, so it outlasts it.
 */
#include "game/popups/SelectMissionPopup.h"

#include <glm/geometric.hpp>

#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/Labels.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/LevelManager.h"
#include "game/missions/XPManager.h"
#include "game/popups/StatisticsPopup.h"
#include "game/screens/InGameInterface.h"

namespace vt {

namespace {

constexpr float kMetresPerKm = 1000;
constexpr int kMinWindSpeed = 2, kMaxWindSpeed = 100; // inclusive
// The angle is drawn from 0 to 180 and negated half of the time, which covers -180 to 180.
constexpr int kMaxWindAngle = 180;                    // degrees, either side
constexpr int kXPKmPerPoint = 10;
/// One chance in three of rain or snow at the destination, else its fog.
constexpr int kDestinationWeatherDraws = 3;
/// Engine failures can strike from this many completed jobs on.
constexpr int kJobsBeforeFailures = 5;
// One chance in this many: 1 in 3 until the first failure has struck, 1 in 10 after it.
constexpr int kFailureOddsFirst = 3, kFailureOddsLater = 10;

struct LevelCards {
    int upToLevel;
    int cards;
};
// Rows must stay in ascending level order, because the first row that fits wins: level 10 gives 4
// cards, level 11 gives 8, and level 21 falls past the table to 12.
constexpr LevelCards kCardsByLevel[] = {{10, 4}, {20, 8}};
constexpr int kCardsAboveLevels = 12;

} // namespace

// ---- the card ----

void MissionProperties::Initialize(const MissionInfo& info)
{
    // The card keeps its own copy of the offer, and a click reads the choice back from the card,
    // not from the list.
    missionInfo = info;
    Show(destinationText, GeneralFunctions::AirportCaption(ToString(info.airportName)));
    Show(distanceText, StatisticsPopup::WithSeparators(GeneralFunctions::GetDistance(info.distance)) +
                           GeneralFunctions::GetDistanceUnit());
    // The prize is a money readout, with separators like every other.
    Show(prizeText, StatisticsPopup::WithSeparators(info.prize));
    Show(passengersText, std::to_string(info.passengers));
    // Offers carry no passenger count yet: a row reading 0 on every card would say nothing.
    if (ui::Text* passengers = passengersText.Get())
        if (Transform* row = passengers->transform().parent())
            row->object().SetActive(info.passengers > 0);
    Show(selectText, TextLoaderManager::GetText(TextIds::Select));
    // PerformClickActionsPopup recognises a card by this name, so the two strings must change
    // together.
    object().SetName("AirportButton");
}

// ---- the arithmetic ----

int SelectMissionPopup::MaxMissionsForLevel(int level)
{
    for (const LevelCards& row : kCardsByLevel)
        if (level <= row.upToLevel)
            return row.cards;
    return kCardsAboveLevels;
}

// Distance in kilometres. The destination's position is taken with respect to the departure tile
// before the departure's local position is subtracted, and the length is then corrected for the
// latitudes of both ends. A length of 250,000 with a coefficient of 1 gives 250.
float SelectMissionPopup::CalculateDistance(const AirportSettings& from, const AirportSettings& to)
{
    Vec3 p = to.GetDistance(from.tileIIndex, from.tileJIndex);
    Vec3 a{from.airportLocalPosition.x, from.airportLocalPosition.y, from.airportLocalPosition.z};
    float coefficient = EarthDistance::GetEarthCoefficient(from.tileJIndex, from.airportLatitude,
                                                           to.tileJIndex, to.airportLatitude);
    return float(glm::length(a - p)) * coefficient / kMetresPerKm;
}

// Keeps the order of the airport list and leaves out the departure airport, names that don't parse
// to an AirportsEnum value, and airports beyond the radius. One exactly at the radius is kept.
std::vector<MissionInfo> SelectMissionPopup::OffersInRange(const AirportProperties& list,
                                                           const AirportSettings& from, float radiusKm)
{
    std::vector<MissionInfo> offers;
    for (const AirportSettings& airport : list.airportList) {
        if (airport.airportName == from.airportName)
            continue;
        AirportsEnum name{};
        if (!Parse(airport.airportName, name))
            continue;
        float d = CalculateDistance(from, airport);
        if (d > radiusKm)
            continue;
        MissionInfo offer;
        offer.airportName = name;
        offer.distance = d;
        offer.prize = PrizeManager::GetPrize(d, PlaneName{});
        offer.passengers = 0;
        offers.push_back(offer);
    }
    return offers;
}

// Thins the list by erasing random entries until maxCount remain; the survivors keep their order.
// With 11 offers and a limit of 4, seven are erased. A negative limit counts as 0, and the loop
// ends on an empty list before an index is drawn from it.
void SelectMissionPopup::SortMissionList(std::vector<MissionInfo>& offers, int maxCount)
{
    while (int(offers.size()) > std::max(maxCount, 0))
        offers.erase(offers.begin() + Random::Range(0, int(offers.size())));
}

// ---- opening ----

std::vector<MissionInfo>* SelectMissionPopup::Offers()
{
    GameStatusTracker* status = gameStatus();
    return status ? &status->missionInfo : nullptr;
}

void SelectMissionPopup::Start()
{
    GenericPopup::Start();
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    // Must be set before CalcuteDistances, which cuts the new list down to this number.
    maxNumberOfMission = MaxMissionsForLevel(status->GetUserXPLevel());
    Show(jobsText, TextLoaderManager::GetText(TextIds::Jobs));
    // Offers already drawn are shown as they stand, so reopening the popup doesn't reroll them.
    if (!status->missionInfo.empty()) {
        PopulateMissionList();
    } else {
        if (auto list = Resources::Load<AirportProperties>("AirportsProperties"))
            airportProperties = *list;
        if (const AirportSettings* here = airportProperties.Find(status->GetCurrentAirport()))
            currentAirport = *here;
        CalcuteDistances();
    }
    // The first list of a career must be answered with a choice; a list with nothing to choose
    // keeps its close button, and the first real list still lacks one.
    if (!status->missionInfo.empty() && status->CanShow(ShowOneTime::CloseButtonSelectmission)) {
        status->MarkAsSeen(ShowOneTime::CloseButtonSelectmission);
        if (Object* close = closeButton.Get())
            close->SetActive(false);
    }
}

void SelectMissionPopup::CalcuteDistances()
{
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    // While the skip-time tutorial is still to be shown the range is fixed; after that it grows by
    // rangePerLevel with each experience level.
    float radius = status->CanShow(ShowOneTime::TutorialSkipTime)
                       ? tutorialRange
                       : minRange + rangePerLevel * float(status->GetUserXPLevel());
    status->missionInfo = OffersInRange(airportProperties, currentAirport, radius);
    SortMissionList(status->missionInfo, maxNumberOfMission);
    PopulateMissionList();
}

void SelectMissionPopup::ClearMissions()
{
    ui::RectTransform* holder = missionHolder.Get();
    if (!holder)
        return;
    // Inactive children are left in place; cards are switched on when they are created, so they
    // are the ones removed here.
    for (Transform* child : holder->transform().Children())
        if (child->object().activeSelf())
            world().Destroy(&child->object());
}

void SelectMissionPopup::SetScroolRectDimmension(int count)
{
    ui::RectTransform* holder = missionHolder.Get();
    if (!holder || count <= 0 || missionElement.empty())
        return;
    // The card's width comes from its template.
    float w = 0;
    if (Object* probe = Resources::Instantiate(missionElement)) {
        if (auto* rt = probe->GetComponent<ui::RectTransform>())
            w = rt->sizeDelta().x;
        // The probe exists only to be measured and must be gone before the real cards are made.
        world().DestroyImmediate(probe);
    }
    float s = 0, p = 0;
    if (auto* layout = holder->object().GetComponent<ui::HorizontalLayoutGroup>()) {
        s = layout->spacing;
        p = layout->padding.left;
    }
    Vec2f size = holder->sizeDelta();
    // Adds the length of the row to the holder's width, with the left padding counted at both ends
    // and one gap fewer than cards: 4 cards of 300 with padding 20 and spacing 10 add 1200 + 40 +
    // 30 = 1270.
    size.x += float(count) * w + 2 * p + float(count - 1) * s;
    holder->SetSizeDelta(size);
}

void SelectMissionPopup::PopulateMissionList()
{
    ClearMissions();
    std::vector<MissionInfo>* offers = Offers();
    ui::RectTransform* holder = missionHolder.Get();
    if (!offers || !holder)
        return;
    SetScroolRectDimmension(int(offers->size()));
    for (const MissionInfo& offer : *offers) {
        Object* card = Resources::Instantiate(missionElement, &holder->transform());
        // All cards come from the same template, so one failure ends the loop.
        if (!card) {
            Log::Error("the mission card {} does not exist", missionElement);
            return;
        }
        card->SetActive(true);
        if (auto* properties = card->GetComponent<MissionProperties>())
            properties->Initialize(offer);
    }
}

// ---- choosing ----

void SelectMissionPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    // A substring match, so a name that merely contains the card's name still counts, while the
    // close button must match exactly.
    if (button->name().find("AirportButton") != std::string::npos) {
        if (auto* card = button->GetComponent<MissionProperties>())
            ChooseMission(card->GetMissionInfo());
    } else if (button->name() == "CloseButton") {
        ClosePopup(true);
    }
}

// Works without a level too: the mission is still recorded and saved, but route, destination
// weather and the flight's own checkpoint are skipped.
void SelectMissionPopup::ChooseMission(const MissionInfo& offer)
{
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    LevelManager* level = LevelManager::InstanceOrNull();
    std::string here = status->GetCurrentAirport();
    status->Checkpoint().selectMissionAirport = here;

    int windSpeed = Random::Range(kMinWindSpeed, kMaxWindSpeed + 1);
    int windAngle = Random::Range(0, kMaxWindAngle + 1);
    if (Random::Range(0, 2) == 1)
        windAngle = -windAngle;
    status->SaveMission(true, ToString(offer.airportName), offer.prize, int(offer.distance), windSpeed,
                        windAngle);

    // Fractions are dropped: 847 km earns 84 points, and anything under 10 km earns none.
    int xp = int(offer.distance / kXPKmPerPoint);
    XPManager* experience = XPManager::InstanceOrNull();
    if (experience) {
        experience->SetBonusXP(xp);
        experience->SetMissionXP(xp);
    }
    if (level) {
        // The route has to be updated before its points are copied into the checkpoint below.
        level->UpdateTowerRoute(status->GetPathToDestination());
        if (Random::Range(0, kDestinationWeatherDraws) == kDestinationWeatherDraws - 1)
            level->SetWeatherOnDestinationAirport();
        else
            level->SetFogOnDestinationAirport();
    }

    // The mission goes to disk with its experience and its route, now: the mission fields alone
    // would leave the records clean and the save would write nothing.
    CheckpointInformation checkpoint = status->GetCheckpointInformation();
    if (experience) {
        checkpoint.missionXP = experience->MissionXP();
        checkpoint.bonusXP = experience->BonusXP();
    }
    if (level)
        checkpoint.pathPoints = level->GetTowerPathpoints();
    // Writing the whole record back is what marks it as changed, so this must come before the
    // save.
    status->SetCheckpointInformation(checkpoint);
    status->SaveGameStatus(false);

    // The offer may belong to one of this popup's cards, so nothing below reads it or any member
    // of the popup.
    ClosePopup(true);

    if (level) {
        level->ShowMissionServicePoints();
        level->ResetPlayerPosition();
        // The whole flight is saved with the job, clock and all: a career whose first job was
        // just taken is a career to continue, even if the game is killed before any landing.
        // The first flight's lessons save nothing until the licence.
        if (!level->tutorialIsActive)
            level->SaveCheckpoint();
    }
    if (status->JobsDone() >= kJobsBeforeFailures) {
        int odds = status->FirstTimeFire() ? kFailureOddsLater : kFailureOddsFirst;
        // Any single value of the range would do: the draw runs from 0 to odds - 1, so 1 comes up
        // once in odds.
        if (Random::Range(0, odds) == 1) {
            if (level)
                level->possibleDamage = true;
            // Recorded at the first hit, which moves every later job to the longer odds.
            status->SetFirstTimeFire(true);
        }
    }
}

// ---- closing ----

void SelectMissionPopup::DestroyPopup()
{
    // The follow-up runs once, however often the popup is told to go; the flag is set before the
    // base class is called, so a nested call returns here as well.
    if (followedUp)
        return;
    followedUp = true;
    // The base call may destroy this object. The handle tells whether it did, and the screen and
    // the world are fetched beforehand because they are needed afterwards.
    Handle<SelectMissionPopup> self = this;
    GenericInterfaceController* screen = Parent();
    World& scene = world();
    GenericPopup::DestroyPopup();
    if (!self)
        return;
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    // The take-off tutorial comes first and only once; while it is due, the seat belt sequence is
    // skipped. Later closings start that sequence whenever a mission is active, even if no card
    // was clicked this time, and do nothing more without one.
    if (status->CanShow(ShowOneTime::TutorialGotoTakeOff)) {
        if (auto* loader = assetsLoader())
            loader->Load(PopupNames::TutorialGotoTakeOff, screen);
        status->MarkAsSeen(ShowOneTime::TutorialGotoTakeOff);
    } else if (status->ActiveMission()) {
        if (LevelManager* level = LevelManager::InstanceOrNull()) {
            level->PutYourSeatBelt();
            level->StartTakeOffSounds();
        }
        if (auto* display = scene.FindObjectOfType<InGameInterface>())
            display->StartBlinking(ClippingType::SeatBeltBlinking, true);
    }
}

} // namespace vt
