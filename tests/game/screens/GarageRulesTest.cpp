// The garage's rules that are arithmetic, the lettering a player types, and the house adverts'
// answers: a clip played to the end pays, a skipped one does not, and with the layer off no clip
// is offered.
#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/popups/RewardPopups.h"
#include "game/screens/BuyPlanesInterface.h"
#include "game/screens/CustomizeInterface.h"
#include "game/screens/GarageInterface.h"
#include "game/screens/GarageProperties.h"
#include "online/AdvertsClient.h"

using namespace vt;

// SeasonText takes seconds, negative while the event still runs. Under a day it shows a clock;
// above that it rounds up to whole days, so 30 hours, or 1.25 days, reads as 2 days, and one
// second less than 168 hours still reads as 7.
TEST(GarageRules, SeasonalReadoutAndStages)
{
    EXPECT_EQ(GarageInterface::SeasonText(-(23 * 3600.0 + 5 * 60), "days"), "23:05:00");
    EXPECT_EQ(GarageInterface::SeasonText(-30 * 3600.0, "days"), "2 days");
    EXPECT_EQ(GarageInterface::SeasonText(-(168 * 3600.0 - 1), "days"), "7 days") << "a new event";
    struct Case {
        int missions, claimed;
        bool due;
    };
    // The missions needed grow with the stages already claimed: 10 for the first, 25 for the
    // second, 50 for the third. After three claims nothing more is due, however many missions are
    // flown.
    const Case cases[] = {{12, 1, false}, {25, 1, true}, {9, 0, false},
                          {10, 0, true},  {50, 2, true}, {60, 3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(GarageInterface::PrizeDue(c.missions, c.claimed), c.due) << c.missions << " " << c.claimed;
    // A stage fills from the previous stage's threshold to its own: stage 3 at 49 missions is (49
    // - 25) / (50 - 25) = 0.96. Past the threshold it stops at 1, and before the previous one it
    // stays at 0.
    EXPECT_FLOAT_EQ(SpecialMissionPopup::StageFill(3, 49), 0.96f);
    EXPECT_FLOAT_EQ(SpecialMissionPopup::StageFill(2, 49), 1.0f);
    EXPECT_FLOAT_EQ(SpecialMissionPopup::StageFill(1, 9), 0.9f);
    EXPECT_FLOAT_EQ(SpecialMissionPopup::StageFill(2, 9), 0.0f);
}

TEST(GarageRules, OrbitStaysInItsHeightBandAndTurnsRound)
{
    // The same target is carried through the three gestures. A horizontal drag changes the height
    // within a band that starts at 1 and is 15 high, so its top is 16. A vertical drag of 100
    // turns by 20 degrees, and 350 + 20 comes out as 10.
    OrbitTarget t{1, 350};
    t = ApplyOrbitGesture(t, Vec2(20000, 0), 1, 15);
    EXPECT_FLOAT_EQ(t.height, 16) << "a long drag stops at the top of the band";
    t = ApplyOrbitGesture(t, Vec2(-20000, 0), 1, 15);
    EXPECT_FLOAT_EQ(t.height, 1);
    t = ApplyOrbitGesture(t, Vec2(0, 100), 1, 15);
    EXPECT_FLOAT_EQ(t.angle, 10) << "the angle wraps past 360";
}

TEST(GarageRules, ShopNamesPricesAndLetteringPlaces)
{
    // The shown name is the enum's name in capitals with a space between the words; letters and
    // digits of one model number, as in JU52 and 777X, stay together.
    EXPECT_EQ(BuyPlanesInterface::DisplayName(PlaneName::JunkersJU52), "JUNKERS JU52");
    EXPECT_EQ(BuyPlanesInterface::DisplayName(PlaneName::F22Raptor), "F22 RAPTOR");
    EXPECT_EQ(BuyPlanesInterface::DisplayName(PlaneName::Boeing777X), "BOEING 777X");
    // One coin stands for 100 dollars of the price.
    EXPECT_EQ(BuyPlanesInterface::CoinPrice(1000), 10);
    EXPECT_EQ(BuyPlanesInterface::CoinPrice(950000), 9500);
    EXPECT_EQ(CustomizeTextInterface::SlotCount(PlaneName::SupermarineSpitfire), 2);
    EXPECT_EQ(CustomizeTextInterface::SlotCount(PlaneName::MIG29), 3);
    EXPECT_EQ(CustomizeTextInterface::SlotCount(PlaneName::AirbusA380), 4);
}

TEST(GarageRules, TypedLetteringIsOneLineOfPlainCharactersThatFits)
{
    // Markup stays as typed (the lettering draws it literally); control characters and broken
    // bytes go; the length stops at the place's limit, counted in characters, not bytes.
    EXPECT_EQ(Lettering::Clean("<b>HI</b>", 16), "<b>HI</b>");
    // Only the escape byte itself goes; the printable rest of the sequence, [31m, is kept as
    // ordinary text.
    EXPECT_EQ(Lettering::Clean("ONE\nTWO\t\x1b[31m", 16), "ONETWO[31m");
    // Each É takes two bytes in UTF-8, so a limit counted in bytes would cut the second one in
    // half.
    EXPECT_EQ(Lettering::Clean("ÉÉÉÉÉ", 3), "ÉÉÉ");
    // 0xC3 opens a two-byte character whose second byte is not there, so it is dropped.
    EXPECT_EQ(Lettering::Clean("A\xC3", 8), "A");
    EXPECT_EQ(Lettering::CharacterLimit(1.2f, 0.1f), 16) << "a wide place holds the most";
    // A narrow place still gets the minimum.
    EXPECT_EQ(Lettering::CharacterLimit(0.2f, 0.1f), Lettering::kMinCharacters);
    EXPECT_EQ(Lettering::CharacterLimit(0.5f, 0.1f), 11);
}

namespace {

/// A bare advert layer: the three views with the buttons the client wires.
void RegisterBareLayer()
{
    // The template only stores this builder; the objects are made when the layer is instantiated,
    // each view as a child of the layer's root with its own close button.
    Resources::RegisterTemplate("Adverts/Layer", [](Object& root) {
        auto& layer = *root.AddComponent<online::AdvertLayer>();
        auto view = [&root](const char* name) {
            online::AdvertView v;
            Object* o = root.world().CreateObject(name, &root.transform);
            v.root = o;
            v.closeButton = root.world().CreateObject("Close", &o->transform)->AddComponent<ui::Button>();
            return v;
        };
        layer.banner = view("Banner");
        layer.interstitial = view("Interstitial");
        layer.clip = view("Clip");
    });
}

} // namespace

TEST(HouseAdverts, ClipsReportWhetherTheyPlayedToTheEndAndTheSettingTurnsThemOff)
{
    World world;
    RegisterBareLayer();
    auto& adverts = online::AdvertsClient::Instance();
    // The client is shared by the whole process, so it is reset before use and again at the end.
    adverts.Reset();
    adverts.Initialize();
    ASSERT_TRUE(adverts.RewardedVideoAvailable());

    int calls = 0;
    bool watched = false;
    adverts.ShowRewardedVideo([&](bool w) {
        ++calls;
        watched = w;
    });
    EXPECT_TRUE(adverts.Covering());
    EXPECT_FALSE(adverts.RewardedVideoAvailable()) << "one clip at a time";
    // The clip's length in frames of a sixtieth of a second, plus two frames to absorb rounding.
    for (int i = 0; i < int(online::AdvertsClient::kClipSeconds * 60) + 2; ++i)
        world.Frame(1.0 / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watched);

    adverts.ShowRewardedVideo([&](bool w) {
        ++calls;
        watched = w;
    });
    // One frame passes, so the clip is already running when it is skipped.
    world.Frame(1.0 / 60);
    adverts.EndClip(false); // the skip button
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(watched);

    bool closed = false;
    adverts.ShowInterstitial([&] { closed = true; });
    EXPECT_FALSE(closed);
    adverts.CloseInterstitial();
    EXPECT_TRUE(closed);

    adverts.ShowBanner(true);
    EXPECT_TRUE(adverts.BannerShown());
    adverts.SetEnabled(false);
    EXPECT_FALSE(adverts.BannerShown());
    EXPECT_FALSE(adverts.RewardedVideoAvailable());
    adverts.ShowRewardedVideo([&](bool w) {
        ++calls;
        watched = w;
    });
    // The count goes from 2 to 3 without a frame in between, so the callback ran inside
    // ShowRewardedVideo. It still has to answer, or a caller waiting for the clip would hang.
    EXPECT_EQ(calls, 3) << "with the layer off a clip answers at once";
    EXPECT_FALSE(watched);
    adverts.Reset();
    // The registered template outlives this world and would otherwise be found by later tests.
    Resources::Clear();
}
