// The race's rules that are plain arithmetic or read what other players send: opponent names,
// colour slots and flags from outside, the countdown, the sea-level readout, the radar's scale,
// the waiting line, room names after failed creations, and the aircraft stream's smoothing and
// its refusal of states that are not an aircraft's.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/LanguageXMLManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/multiplayer/MultiplayerInGameInterface.h"
#include "game/multiplayer/MultiplayerInterface.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/multiplayer/MultiplayerWaitingInterface.h"
#include "game/multiplayer/RaceProperties.h"
#include "game/multiplayer/TransformSync.h"

using namespace vt;

// Only the last underscore separates the slot, so underscores inside a player's name survive. A
// suffix that is no valid slot (9, x, -1) gives slot 0 but is still cut from the name.
TEST(RaceRules, OpponentNamesSplitAtTheLastUnderscore)
{
    struct Case {
        const char* object;
        const char* name;
        int slot;
    };
    const Case cases[] = {{"Player_4821_3", "Player_4821", 3},
                          {"Ann_2", "Ann", 2},
                          {"Ann", "Ann", 0},
                          {"Ann_9", "Ann", 0},
                          {"Ann_x", "Ann", 0},
                          {"Ann_-1", "Ann", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        auto n = RaceProperties::SplitOpponentName(c.object);
        EXPECT_EQ(n.name, c.name);
        EXPECT_EQ(n.slot, c.slot);
    }
    EXPECT_EQ(RaceProperties::OpponentName("Player_4821", 3), "Player_4821_3");
}

// Values are not converted between types: an integer 1 is no true flag, the string "2" is no
// colour slot, and an integer read as text is empty. A colour of the right type but out of range,
// such as 7, also falls back to slot 0.
TEST(RaceRules, PropertiesFromOtherPlayersCountAsNotSetWhenMissingOrOfAnotherType)
{
    protocol::Properties p{{"Ready", int32_t(1)}, {"Waiting", true}, {"Color", std::string("2")}};
    EXPECT_FALSE(RaceProperties::Flag(p, "Ready"));
    EXPECT_TRUE(RaceProperties::Flag(p, "Waiting"));
    EXPECT_FALSE(RaceProperties::Flag(p, "Missing"));
    EXPECT_EQ(RaceProperties::ColorSlot(p), 0);
    EXPECT_EQ(RaceProperties::ColorSlot({{"Color", int32_t(4)}}), 4);
    EXPECT_EQ(RaceProperties::ColorSlot({{"Color", int32_t(7)}}), 0);
    EXPECT_EQ(RaceProperties::Text(p, "Color"), "2");
    EXPECT_EQ(RaceProperties::Text(p, "Ready"), "");
}

// The argument is the time already elapsed. The results fit 3 minus that time, rounded up and held
// at 0: 1.5 leaves 1.5 and shows 2, while 7 would leave -4 and shows 0.
TEST(RaceRules, CountdownShowsTheSecondsLeftAndALateStartSkipsThem)
{
    EXPECT_EQ(MultiplayerLevelManager::CountdownValue(0.01f), 3);
    EXPECT_EQ(MultiplayerLevelManager::CountdownValue(1.5f), 2);
    EXPECT_EQ(MultiplayerLevelManager::CountdownValue(2.5f), 1);
    EXPECT_EQ(MultiplayerLevelManager::CountdownValue(3), 0);
    EXPECT_EQ(MultiplayerLevelManager::CountdownValue(7), 0);
}

TEST(RaceRules, LandingBonusAndSeaLevelReadout)
{
    EXPECT_EQ(MultiplayerLevelManager::LandingBonus(3), 100);
    EXPECT_EQ(MultiplayerLevelManager::LandingBonus(4), 300);
    EXPECT_EQ(MultiplayerLevelManager::LandingBonus(5), 500);
    // The race's ground lies where the career's sea-level readout shows about 0.
    EXPECT_NEAR(MultiplayerLevelManager::SeaLevelAltitude(370.4f), 0, 1);
    EXPECT_EQ(MultiplayerLevelManager::SeaLevelAltitude(5000), 15000);
}

TEST(RaceRules, RadarScalesTheFinishAndTheOpponents)
{
    const float radius = 90;
    // The distance is scaled by range and radius, 200 / 300 * 90 = 60. A distance beyond the range
    // is held at the rim: 400 / 300 * 90 would be 120 but gives 90.
    EXPECT_FLOAT_EQ(MultiplayerRadarManager::RadarRadius(200, 300, radius), 60) << "two thirds of the radius";
    EXPECT_FLOAT_EQ(MultiplayerRadarManager::RadarRadius(400, 300, radius), radius) << "at the rim";
    EXPECT_FLOAT_EQ(MultiplayerRadarManager::RadarRadius(7000, 3500, radius), radius);
    EXPECT_NEAR(MultiplayerRadarManager::FlatAngle({0, 0, 1}, {1, 0, 0}), 90, 1e-9) << "clockwise from above";
    // The second direction has a height of 5, which must not affect the angle; only x and z count,
    // and the sign tells left from right.
    EXPECT_NEAR(MultiplayerRadarManager::FlatAngle({0, 0, 1}, {-1, 5, 0}), -90, 1e-9);

    // The finish's distance at 29 m a unit, in the player's unit.
    World world;
    auto* radar = world.CreateObject("Radar")->AddComponent<MultiplayerRadarManager>();
    // 10000 units at 29 m are 290 km, or about 180.2 miles, shown as 180.
    radar->distanceToDestination = 10000;
    const Metrics imperial = Metrics::Imperial, metric = Metrics::Metric;
    GeneralFunctions::SetMetricOverride(&imperial);
    EXPECT_EQ(radar->GetDistanceToDestination(), "180 MI");
    GeneralFunctions::SetMetricOverride(&metric);
    EXPECT_EQ(radar->GetDistanceToDestination(), "290 KM");
    // The override is set through a static call and was given addresses of locals, so it has to be
    // cleared before this test ends.
    GeneralFunctions::SetMetricOverride(nullptr);
}

TEST(RaceRules, WaitingLineAndRoomNames)
{
    // The expected lines come from the game's text table, so nothing below can match until it is
    // loaded.
    ASSERT_TRUE(LanguageXMLManager::Load("GameTextXML"));
    EXPECT_EQ(MultiplayerWaitingInterface::WaitingLine(6, 6, true), "ROOM FULL, PRESS PLAY TO START");
    EXPECT_EQ(MultiplayerWaitingInterface::WaitingLine(6, 6, false),
              "ROOM FULL, WAITING FOR OWNER TO START!");
    TextLoaderManager::SetCurrentLanguage(SuportedLanguages::DE);
    EXPECT_EQ(MultiplayerWaitingInterface::WaitingLine(6, 6, false), "RAUM VOLL, WARTE AUF DEN ERSTELLER!");
    // The language is shared static state; without this step later text lookups would still be in
    // German.
    TextLoaderManager::SetCurrentLanguage(SuportedLanguages::EN);
    EXPECT_NE(MultiplayerWaitingInterface::WaitingLine(3, 6, true).find("3/6"), std::string::npos);
    // The number of failed creations is appended only from the first failure on, so each retry
    // asks for a new name.
    EXPECT_EQ(MultiplayerInterface::RoomNameAfterFails("Ann", 0), "Ann_Room");
    EXPECT_EQ(MultiplayerInterface::RoomNameAfterFails("Ann", 1), "Ann_Room_1");
    EXPECT_EQ(MultiplayerInterface::RoomNameAfterFails("Ann", 2), "Ann_Room_2");
}

TEST(RaceRules, ACopyClosesAFractionOfTheGapAndIgnoresStatesThatAreNoAircraftsState)
{
    // The fraction is 5 times the frame time, here 5 / 60 or about 0.083.
    EXPECT_NEAR(TransformSync::SmoothingFraction(1.0 / 60), 5.0 / 60, 1e-12) << "about 8 % a frame at 60 fps";
    World world;
    Object* o = world.CreateObject("Copy");
    auto* sync = o->AddComponent<TransformSync>();
    // Passes the state through Writer and Reader, so ReadState gets it as serialized bytes, just
    // as it would a received one.
    auto read = [&](AircraftState s) {
        protocol::Writer out;
        out.Record(s);
        protocol::Reader in(out.bytes.data(), out.bytes.size());
        sync->ReadState(in);
    };
    AircraftState good;
    good.position = {10, 2, 3};
    // A unit quaternion: the squares of its two non-zero parts add up to 1. The refused rotation
    // further down has length 5.
    good.rotation = {0, 0.7071067811865476, 0, 0.7071067811865476};
    good.rpm = 2400;
    good.landingGear = false;
    read(good);
    EXPECT_EQ(sync->pos, Vec3(10, 2, 3));
    EXPECT_FALSE(sync->landingGearStatus);
    // Each bad state is the good one with a single field changed, so the other fields give no
    // reason to refuse it.
    AircraftState bad = good;
    bad.position = {1e9, 0, 0};
    read(bad);
    bad = good;
    bad.rotation = {0, 0, 0, 5};
    read(bad);
    bad = good;
    bad.rpm = -1;
    read(bad);
    EXPECT_EQ(sync->pos, Vec3(10, 2, 3)) << "no bad state was taken";
    EXPECT_FLOAT_EQ(sync->rpm, 2400);
    // Three bytes are too few for a whole state; the values read earlier must stay as they are.
    protocol::Bytes shortState{1, 2, 3};
    protocol::Reader in(shortState.data(), shortState.size());
    sync->ReadState(in);
    EXPECT_EQ(sync->pos, Vec3(10, 2, 3));
}
