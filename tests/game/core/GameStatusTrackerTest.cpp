/*
 * Checks the player's record through its whole life: defaults on a fresh start, saving, reloading
 * and recovery from a bad file. Each test gets its own data folder, and Restart swaps the tracker
 * for a new one that knows only what reached the disk. The dirty flag ties the tests together:
 * changes set it, a complete save clears it, and a save without it leaves the file alone.
 */
#include "game/core/GameStatusTracker.h"

#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/scene/World.h"
#include "game/missions/RadarManager.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

class Tracker : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("vantor-tracker-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Files::SetDataDir(dir.string());
        tracker = world.CreateObject("GameManager")->AddComponent<GameStatusTracker>();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Nothing is saved here, so unsaved changes are lost as in a real exit. The old tracker is
    // destroyed at once, and pointers to it must not be kept.
    GameStatusTracker* Restart()
    {
        world.DestroyImmediate(&tracker->object());
        tracker = world.CreateObject("GameManager")->AddComponent<GameStatusTracker>();
        tracker->LoadGameStatus();
        return tracker;
    }

    World world;
    fs::path dir;
    GameStatusTracker* tracker = nullptr;
};

// Counts event calls. It is a component because the event is bound to an object and one of its
// member functions.
struct Listener : Component {
    int calls = 0;
    void Changed() { ++calls; }
};

} // namespace

TEST_F(Tracker, FreshStartGivesTheDefaultAircraftAndAirport)
{
    tracker->LoadGameStatus();
    EXPECT_EQ(tracker->TotalCoins(), 150);
    EXPECT_EQ(tracker->GetCurrentAirport(), "SanFrancisco");
    // Loading alone leaves the record clean. Asking for the plane and the number owned is what
    // puts the default aircraft into it, hence the dirty flag after these reads; asking again adds
    // no second plane.
    EXPECT_FALSE(tracker->IsDirty());
    EXPECT_EQ(tracker->SelectedPlane(), PlaneName::Ev55);
    EXPECT_EQ(tracker->GetMyOwnedPlaneNumber(), 1);
    EXPECT_TRUE(tracker->IsDirty());
    EXPECT_EQ(tracker->SelectedPlane(), PlaneName::Ev55);
    EXPECT_EQ(tracker->GetMyOwnedPlaneNumber(), 1);
    // San Francisco is supplied by the getter while the stored field stays empty.
    EXPECT_EQ(tracker->GetUserSavedProperties().currentAirport, "");
}

TEST_F(Tracker, ProgressSurvivesARestartAndACleanSaveWritesNothing)
{
    tracker->LoadGameStatus();
    tracker->SetTotalDollars(5000);
    // One point short of the first level: 4999 gives level 0, and 5000 after the restart gives
    // level 1.
    tracker->SetTotalXP(4999);
    EXPECT_EQ(tracker->GetUserXPLevel(), 0);
    tracker->SetCurrentAirport(AirportsEnum::Rome);
    tracker->SaveGameStatus();
    EXPECT_FALSE(tracker->IsDirty());
    auto before = Files::ReadFile(GameStatusTracker::PlayerFilePath());
    tracker->MarkAsSeen(ShowOneTime::IntroCamera); // not dirty, so not written
    tracker->SaveGameStatus(false);
    EXPECT_EQ(Files::ReadFile(GameStatusTracker::PlayerFilePath()), before);

    Restart();
    EXPECT_EQ(tracker->TotalDollars(), 5000);
    EXPECT_EQ(tracker->GetCurrentAirport(), "Rome");
    tracker->SetTotalXP(5000);
    EXPECT_EQ(tracker->GetUserXPLevel(), 1);
}

TEST_F(Tracker, AnUnreadableSaveIsKeptAsideBeforeItIsReplaced)
{
    const std::string garbage = "\x01\x02\x03 not a save";
    ASSERT_TRUE(Files::AtomicWrite(GameStatusTracker::PlayerFilePath(), garbage));
    tracker->LoadGameStatus();
    EXPECT_EQ(tracker->TotalCoins(), 150);
    bool kept = false;
    // The kept file's name goes on after this prefix, so the folder is searched instead of asking
    // for one path.
    for (auto& f : Files::ListFiles(dir.string()))
        if (f.find("Player.unreadable-") != std::string::npos)
            kept = Files::ReadFile(f) == garbage;
    EXPECT_TRUE(kept);
}

TEST_F(Tracker, TheRecordStaysDirtyUntilBothFilesAreWritten)
{
    tracker->LoadGameStatus();
    fs::create_directories(GameStatusTracker::PlayerFilePath()); // a folder where the file should go
    tracker->SetTotalCoins(10);
    tracker->SaveGameStatus();
    // The flag must outlive a failed write. The second save has no new change to go by and writes
    // only because the record still counts as dirty.
    EXPECT_TRUE(tracker->IsDirty());
    fs::remove_all(GameStatusTracker::PlayerFilePath());
    tracker->SaveGameStatus();
    EXPECT_FALSE(tracker->IsDirty());
}

TEST_F(Tracker, SumsStopAtTheLimitAndAnUnownedSelectionFallsBack)
{
    tracker->LoadGameStatus();
    // The sum is made in 64 bits, since adding 1000 to the largest int would overflow before the
    // setter could limit it.
    tracker->SetTotalDollars(int64_t(std::numeric_limits<int>::max()) + 1000);
    EXPECT_EQ(tracker->TotalDollars(), std::numeric_limits<int>::max());
    // Called for its side effect: it gives the fresh record its default plane, so that there is an
    // owned one to fall back to.
    tracker->SelectedPlane();
    tracker->SetSelectedPlane(PlaneName::Concorde); // not owned
    tracker->SaveGameStatus();
    Restart();
    EXPECT_EQ(tracker->SelectedPlane(), PlaneName::Ev55);
    EXPECT_EQ(tracker->GetMyOwnedPlaneNumber(), 1);
}

TEST_F(Tracker, SavingAMissionRaisesTheDestinationEventWithoutMarkingDirty)
{
    tracker->LoadGameStatus();
    auto* l = world.CreateObject("Radar")->AddComponent<Listener>();
    RadarManager::onDestinationChanged.Add(l, &Listener::Changed);
    tracker->SaveMission(true, "Paris", 900, 343, 12, -40);
    EXPECT_TRUE(tracker->ActiveMission());
    // Ending a mission still stores the checkpoint values, so the wind angle becomes 4 instead of
    // -40, and it raises the event a second time.
    tracker->SaveMission(false, "", 1, 2, 3, 4);
    EXPECT_FALSE(tracker->ActiveMission());
    EXPECT_EQ(tracker->GetCheckpointInformation().windAngle, 4);
    EXPECT_EQ(l->calls, 2);
    EXPECT_FALSE(tracker->IsDirty());
    // The event is static and outlives this test's world, so the listener has to be taken off
    // before it is destroyed.
    RadarManager::onDestinationChanged.Remove(l, &Listener::Changed);
}
