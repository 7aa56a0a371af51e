/*
 * Checks how missions are offered, shown, kept and chosen. The first test calls the popup's static
 * functions directly; the others open the list and read the cards in the world and the offers in
 * the status. Those offers outlive the popup: reopening shows them again until a mission is saved,
 * the offers are dropped or the airport changes. Tests that need a fresh draw therefore have to
 * clear them first. Choosing a card writes the mission, its experience and its route to disk.
 */
#include <cmath>

#include "MissionFixture.h"
#include "game/core/GeneralFunctions.h"
#include "game/popups/SelectMissionPopup.h"
#include "game/popups/StatisticsPopup.h"

using namespace vt;

namespace {

// The mission fixture with access to the cards on show and a way past the lessons.
struct MissionList : test::MissionFixture {
    /// The offers' cards now on show.
    std::vector<MissionProperties*> Cards()
    {
        std::vector<MissionProperties*> out;
        for (auto* card : world.FindObjectsOfType<MissionProperties>())
            out.push_back(card);
        return out;
    }
    // Call before opening the list. Afterwards the radius follows the level and the list has its
    // close button from the start.
    void SeeTutorials()
    {
        status->MarkAsSeen(ShowOneTime::TutorialSkipTime);
        status->MarkAsSeen(ShowOneTime::CloseButtonSelectmission);
        status->MarkAsSeen(ShowOneTime::TutorialGotoTakeOff);
    }
};

TEST_F(MissionList, OffersAreTheAirportsInRangeWithTheirPrize)
{
    const AirportProperties& list = AirportList::Get();
    const AirportSettings& london = Airport(AirportsEnum::London);
    for (float radius : {1500.f, 4500.f, 8000.f}) {
        std::vector<MissionInfo> offers = SelectMissionPopup::OffersInRange(list, london, radius);
        // The offers are counted a second time by hand. London is left out by name, as its
        // distance of 0 would fit any radius.
        size_t inRange = 0;
        for (const AirportSettings& a : list.airportList)
            if (a.airportName != "London" && SelectMissionPopup::CalculateDistance(london, a) <= radius)
                ++inRange;
        EXPECT_EQ(offers.size(), inRange) << radius;
        for (const MissionInfo& o : offers) {
            EXPECT_NE(o.airportName, AirportsEnum::London);
            EXPECT_LE(o.distance, radius);
            // The prize is 35 per km, cut down to a whole hundred: 343 km gives 12005, then 120
            // hundreds, so 12000.
            EXPECT_EQ(o.prize, int(std::trunc(std::trunc(o.distance * 35) / 100)) * 100);
            EXPECT_EQ(o.passengers, 0);
        }
    }
    // London to Paris is about 343 km on the globe.
    EXPECT_NEAR(SelectMissionPopup::CalculateDistance(london, Airport(AirportsEnum::Paris)), 343, 343 * 0.1);
    // An airport exactly at the radius is offered.
    float toParis = SelectMissionPopup::CalculateDistance(london, Airport(AirportsEnum::Paris));
    bool paris = false;
    for (const MissionInfo& o : SelectMissionPopup::OffersInRange(list, london, toParis))
        paris = paris || o.airportName == AirportsEnum::Paris;
    EXPECT_TRUE(paris);

    struct Level {
        int level, cards;
    };
    // Levels up to 10 get 4 cards, 11 to 20 get 8, and 21 gets 12. Each pair of neighbours
    // straddles a limit.
    for (Level l : {Level{0, 4}, Level{10, 4}, Level{11, 8}, Level{20, 8}, Level{21, 12}})
        EXPECT_EQ(SelectMissionPopup::MaxMissionsForLevel(l.level), l.cards) << l.level;
    // 20000 km is about half the way round the globe, so nearly every airport qualifies and there
    // is plenty to thin out.
    std::vector<MissionInfo> offers = SelectMissionPopup::OffersInRange(list, london, 20000);
    std::vector<MissionInfo> thinned = offers;
    SelectMissionPopup::SortMissionList(thinned, 8);
    ASSERT_EQ(thinned.size(), 8u);
    // Strictly rising values also rule out the same airport appearing twice.
    for (size_t i = 1; i < thinned.size(); ++i) // the survivors keep the list's order
        EXPECT_LT(int(thinned[i - 1].airportName), int(thinned[i].airportName));
}

TEST_F(MissionList, TheRadiusFollowsTheLevelOnceTheSkipTimeLessonWasSeen)
{
    status->SetCurrentAirport(AirportsEnum::London);
    // Total experience is a multiple of the amount per level, so this puts the player at level 7.
    status->SetTotalXP(7 * status->xpToLevelUp);
    auto* popup = OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup);
    ASSERT_NE(popup, nullptr);
    for (const MissionInfo& o : status->missionInfo)
        EXPECT_LE(o.distance, 1500) << "before the lesson the radius is 1500 km whatever the level";
    popup->ClosePopup();
    // Lets the closed popup leave the world before the list is opened again.
    Run(1);

    // Without this the second list would show the stored offers again, all within 1500 km, and the
    // new radius would never be used.
    status->SaveMission(false, "", 0, 0, 0, 0); // drops the offers
    status->MarkAsSeen(ShowOneTime::TutorialSkipTime);
    status->SetTotalXP(21 * status->xpToLevelUp);
    ASSERT_NE(OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup), nullptr);
    EXPECT_EQ(Cards().size(), status->missionInfo.size());
    EXPECT_LE(status->missionInfo.size(), 12u);
    EXPECT_GT(status->missionInfo.size(), 8u) << "level 21 reaches 15000 km: more than eight airports";
    // One offer beyond 8000 km is enough to prove that the radius has grown; the count alone would
    // not.
    bool far = false;
    for (const MissionInfo& o : status->missionInfo)
        far = far || o.distance > 8000;
    EXPECT_TRUE(far);
}

TEST_F(MissionList, CardsShowTheOfferAndReopeningShowsTheSameOffers)
{
    SeeTutorials();
    status->SetCurrentAirport(AirportsEnum::Paris);
    ASSERT_NE(OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup), nullptr);
    // A copy, because the status list itself is compared with it after reopening.
    std::vector<MissionInfo> first = status->missionInfo;
    ASSERT_FALSE(first.empty());
    std::vector<MissionProperties*> cards = Cards();
    ASSERT_EQ(cards.size(), first.size());
    MissionProperties* card = cards.front();
    const MissionInfo& shown = card->GetMissionInfo();
    EXPECT_EQ(card->object().name(), "AirportButton");
    // The expected text is built from the card's own offer, so the check holds whichever airports
    // were drawn.
    EXPECT_EQ(card->distanceText->text(),
              StatisticsPopup::WithSeparators(GeneralFunctions::GetDistance(shown.distance)) + " KM");
    EXPECT_EQ(card->prizeText->text(), StatisticsPopup::WithSeparators(shown.prize));
    EXPECT_FALSE(card->passengersText->object().activeInHierarchy()) << "no passenger row without passengers";
    EXPECT_EQ(card->selectText->text(), "SELECT");
    EXPECT_TRUE(world.Find("CloseButton")->activeInHierarchy());
    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_EQ(world.Find("SelectMissionPopup"), nullptr);
    EXPECT_FALSE(status->ActiveMission());

    ASSERT_NE(OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup), nullptr);
    ASSERT_EQ(status->missionInfo.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(status->missionInfo[i].airportName, first[i].airportName);
}

TEST_F(MissionList, SpacesGoBeforeTheInnerCapitalsOfADestination)
{
    SeeTutorials();
    MissionInfo offer;
    offer.airportName = AirportsEnum::SantoDomingo;
    offer.distance = 1234.5f;
    offer.prize = 43200;
    // Offers already in the status are shown as they are, which lets the test choose the exact
    // card.
    status->missionInfo = {offer};
    ASSERT_NE(OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup), nullptr);
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(Cards()[0]->destinationText->text(), "Santo Domingo");
    // The half kilometre is dropped, not rounded up: 1234.5 reads 1,234.
    EXPECT_EQ(Cards()[0]->distanceText->text(), "1,234 KM");
}

TEST_F(MissionList, OffersDrawnAtOneAirportAreDroppedAtAnother)
{
    SeeTutorials();
    status->SetCurrentAirport(AirportsEnum::London);
    ASSERT_NE(OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup), nullptr);
    bool paris = false;
    for (const MissionInfo& o : status->missionInfo)
        paris = paris || o.airportName == AirportsEnum::Paris;
    ASSERT_TRUE(Press("CloseButton"));

    status->SetCurrentAirport(AirportsEnum::London); // the same airport keeps them
    EXPECT_FALSE(status->missionInfo.empty());
    // Distances and prizes were worked out from London, and Paris itself may be among the
    // destinations, so a move has to discard them all.
    status->SetCurrentAirport(AirportsEnum::Paris);
    EXPECT_TRUE(status->missionInfo.empty());
    ASSERT_NE(OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup), nullptr);
    ASSERT_FALSE(status->missionInfo.empty());
    for (const MissionInfo& o : status->missionInfo) {
        EXPECT_NE(o.airportName, AirportsEnum::Paris) << "no flight of 0 km";
        EXPECT_GT(o.distance, 100);
    }
    (void)paris;
}

TEST_F(MissionList, TheFirstListHasNoCloseButtonButAnEmptyListAlwaysHasOne)
{
    // A list of two airports far apart: nothing in range.
    AirportProperties lonely;
    // No lesson has been seen, so the radius is 1500 km, and Sydney lies far outside it.
    lonely.airportList = {Airport(AirportsEnum::London), Airport(AirportsEnum::Sydney)};
    Resources::Store("AirportsProperties", std::make_shared<AirportProperties>(lonely));
    status->SetCurrentAirport(AirportsEnum::London);
    auto* popup = OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Cards().empty());
    ASSERT_TRUE(popup->closeButton);
    EXPECT_TRUE(popup->closeButton->activeInHierarchy()) << "an empty list can be closed";
    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_EQ(world.Find("SelectMissionPopup"), nullptr);

    // Paris, some 343 km from London, is now the single airport in range; Sydney stays out.
    lonely.airportList.push_back(Airport(AirportsEnum::Paris));
    // The stored list is a copy of the local one, so the added airport counts only once it is
    // stored again.
    Resources::Store("AirportsProperties", std::make_shared<AirportProperties>(lonely));
    ASSERT_NE(OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup), nullptr);
    EXPECT_EQ(Cards().size(), 1u);
    EXPECT_EQ(world.Find("CloseButton"), nullptr) << "the first real list must be answered";
}

TEST_F(MissionList, AChosenMissionIsOnDiskWithItsExperienceAndRouteWhenTheListCloses)
{
    SeeTutorials();
    status->SetCurrentAirport(AirportsEnum::Rome);
    // Starts from a saved, unchanged record, so the mission found on disk later must have been
    // written by the choice.
    status->SaveGameStatus(true);
    ASSERT_FALSE(status->IsDirty());
    ASSERT_NE(OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup), nullptr);
    ASSERT_FALSE(Cards().empty());
    // Taken by value: the choice empties the offers and closes the list with its cards.
    MissionInfo chosen = Cards().front()->GetMissionInfo();
    Object* card = &Cards().front()->object();
    // Clicks the card object itself, since the cards are not told apart by name. Press would also
    // run a second of frames, while here the record has to be on disk as soon as the click
    // returns.
    UserInputManager::TriggerButtonClickEvent(card, -1, 1);

    SavedPlayerProperties disk = OnDisk();
    const CheckpointInformation& c = disk.checkpointInformation;
    EXPECT_EQ(c.destinationAirport, ToString(chosen.airportName));
    EXPECT_EQ(c.selectMissionAirport, "Rome");
    EXPECT_EQ(c.prize, chosen.prize);
    EXPECT_EQ(c.missionDistance, int(chosen.distance));
    // A tenth of the distance, cut to a whole number: 343 km gives 34 bonus XP and 1034 mission
    // XP.
    int share = int(chosen.distance / 10);
    EXPECT_EQ(c.bonusXP, share);
    EXPECT_EQ(c.missionXP, share + 1000);
    // The tower's route, which ends at the destination.
    ASSERT_FALSE(c.pathPoints.empty());
    // The level is asked for the route again and must give as many points as were saved, starting
    // at the same place.
    std::vector<Vector3> route = level->GetTowerPathpoints();
    ASSERT_EQ(route.size(), c.pathPoints.size());
    EXPECT_LT(glm::distance(c.pathPoints.back().ToVec3(),
                            MapDistance::AirportMapPosition(Airport(chosen.airportName))),
              0.1)
        << "as far as a saved float holds a map position";
    EXPECT_LT(glm::distance(c.pathPoints.front().ToVec3(), route.front().ToVec3()), 0.1);
    EXPECT_GE(c.windSpeed, 2);
    EXPECT_LE(c.windSpeed, 100);
    EXPECT_LE(std::abs(c.windAngle), 180);
    // The offers are used up by the choice, which is why the list opened at the end has to draw
    // new ones.
    EXPECT_TRUE(status->missionInfo.empty());
    // The running experience manager must agree with the record on disk.
    EXPECT_EQ(experience->MissionXP(), share + 1000);

    Run(1);
    EXPECT_EQ(world.Find("SelectMissionPopup"), nullptr);
    // The next list is drawn anew.
    ASSERT_NE(OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup), nullptr);
    EXPECT_FALSE(status->missionInfo.empty());
}

TEST_F(MissionList, EngineFailuresAreDrawnOnlyFromTheFifthJob)
{
    SeeTutorials();
    status->SetCurrentAirport(AirportsEnum::Madrid);
    struct Case {
        int jobs;
        bool canFail;
    };
    // Four jobs is the last count without failures and five the first with them.
    for (Case k : {Case{4, false}, Case{5, true}}) {
        status->SetJobsDone(k.jobs);
        status->SetFirstTimeFire(false);
        int failures = 0;
        const int flights = 30;
        for (int i = 0; i < flights; ++i) {
            // A drawn failure sets both flags. Cleared before each flight, they tell of that
            // flight alone and no failure is counted twice.
            level->possibleDamage = false;
            status->SetFirstTimeFire(false);
            ASSERT_NE(OpenPopup<SelectMissionPopup>(PopupNames::SelectMissionPopup), nullptr);
            ASSERT_FALSE(Cards().empty());
            UserInputManager::TriggerButtonClickEvent(&Cards().front()->object(), -1, 1);
            // Lets the list close, so the next turn opens a new one and draws again.
            Run(1);
            failures += level->possibleDamage ? 1 : 0;
            EXPECT_EQ(status->FirstTimeFire(), level->possibleDamage);
        }
        if (k.canFail) {
            // One in three: 30 flights give 10 on average, and fewer than 2 once in 2,000 runs.
            EXPECT_GE(failures, 2);
            // With a chance of one in three the standard deviation over 30 flights is about 2.6,
            // so 21 failures would lie more than four deviations above the average of 10.
            EXPECT_LE(failures, 20);
        } else {
            // Thirty flights make this a firm check: a chance of one in three would give no
            // failure at all about five times in a million.
            EXPECT_EQ(failures, 0);
        }
    }
}

} // namespace
