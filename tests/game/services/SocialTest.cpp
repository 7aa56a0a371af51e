// The social client against the real services: the sign-in sheet with its refusals, the login's
// order of events, a kept session that the service no longer knows, sharing and the profile.
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/render/Texture.h"
#include "game/controls/UserInputManager.h"
#include "game/services/ServicesFixture.h"
#include "online/AccountClient.h"

using namespace vt;
using namespace vt::testing;

namespace {

// A single login request stays open through four refusals and then succeeds. The two counters show
// that neither of its actions runs before the right password is given.
TEST_F(ServicesTest, TheSheetSaysWhyASignInIsRefusedAndStaysOpen)
{
    StartServices();
    Launch("player");
    SignIn("Harriet", "her own password", true);
    // A signed-in player's login succeeds at once and opens no sheet, so the new account is signed
    // out first.
    Social().Accounts().SignOut();
    ASSERT_FALSE(Social().IsLoggedIn());

    int succeeded = 0, failed = 0;
    Social().CallFBLogin([&] { ++succeeded; }, [&] { ++failed; });
    struct Case {
        const char* name;
        const char* password;
        bool registering;
        const char* says;
    };
    // Names are matched without regard to case: "harriet" is taken once Harriet exists, and signs
    // her in at the end. "Ha" has 2 characters where 3 are needed, and "short" has 5 where 8 are,
    // which is refused even when not registering.
    const std::vector<Case> refused{
        {"Harriet", "not her password", false, "WRONG NAME OR PASSWORD"},
        {"harriet", "another password", true, "THAT NAME IS TAKEN"},
        {"Ha", "a long password", true, "CHOOSE A NAME OF 3 TO 24 CHARACTERS"},
        {"Harriet", "short", false, "A PASSWORD HAS 8 TO 128 CHARACTERS"},
    };
    for (auto& c : refused) {
        Fill(c.name, c.password, c.registering);
        // Each case expects a different text, so a message left from the case before cannot end
        // this wait early.
        ASSERT_TRUE(RunUntil([&] {
            return !Sheet()->busy() && SheetStatus().find(c.says) != std::string::npos;
        })) << c.name
            << ": " << SheetStatus();
        EXPECT_EQ(succeeded + failed, 0);
    }
    Fill("harriet", "her own password", false);
    ASSERT_TRUE(RunUntil([&] { return succeeded == 1; }));
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(Social().IsLoggedIn());
}

TEST_F(ServicesTest, LoginRunsAfterInitialisationAndAtOnceWhenSignedIn)
{
    StartServices();
    std::string logged;
    // The level and the listener are set before Launch, so that the lines of start-up and sign-in
    // are gathered too. Both are global: the listener writes to a local string and has to be
    // removed before the test ends.
    Log::SetLevel(Log::Level::Debug);
    int listener = Log::AddListener([&](Log::Level, const std::string& line) { logged += line + "\n"; });
    Launch("player");
    SignIn("Amelia", "a long password", true);
    const std::string token = Social().AccessToken();
    // An empty token would be found at position 0 of any log, so the search below needs a real
    // one.
    ASSERT_FALSE(token.empty());

    // A new run takes up the kept session; a login asked before the service confirmed it runs
    // once it has, with the same actions, and opens no sheet.
    world.reset();
    // Built by hand, because Launch would call CallFBInit and run frames before the login could be
    // asked. The data folder stays as it was, so the kept session is found. The fixture's manager,
    // tracker and other component pointers belonged to the old world and must not be used from
    // here on.
    world = std::make_unique<World>();
    world->AddSystem(std::make_unique<HttpSystem>());
    FbFunctions* fb = FbFunctions::Instance(*world);
    int succeeded = 0;
    fb->CallFBLogin([&] { ++succeeded; }, [] {});
    EXPECT_EQ(succeeded, 0);
    EXPECT_TRUE(RunUntil([&] { return fb->fbIsInit; }));
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(Sheet(), nullptr);
    // Now that the session is confirmed the action runs inside the call itself: the count is 2
    // with no frame in between.
    fb->CallFBLogin([&] { ++succeeded; }, [] {});
    EXPECT_EQ(succeeded, 2);
    Log::RemoveListener(listener);
    Log::SetLevel(Log::Level::Info);
    EXPECT_EQ(logged.find(token), std::string::npos) << "a token is never logged";
    EXPECT_EQ(logged.find("a long password"), std::string::npos);

    // The session file is the user's alone.
    auto status = fs::status(Files::InData(online::AccountClient::kSessionFile));
    // The mask keeps only the bits of group and others. Mode 0600 leaves none, while 0640 would
    // leave the group's read bit and fail.
    EXPECT_EQ(status.permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

// Writes a spoilt session file, starts a new world on it and expects initialisation to finish
// signed out, with the file deleted.
TEST_F(ServicesTest, AKeptSessionTheServiceNoLongerKnowsIsForgotten)
{
    StartServices();
    Launch("player");
    SignIn("Bessie", "a long password", true);
    const std::string path = Files::InData(online::AccountClient::kSessionFile);
    Json kept = Json::parse(Files::ReadFile(path).value_or("{}"));

    struct Case {
        const char* what;
        std::string token;
        int64_t expires;
    };
    std::string forged = kept["token"].get<std::string>();
    // Turns a leading '0' into '1' and any other character into '0', so the token surely differs
    // but keeps its length.
    forged[0] = forged[0] == '0' ? '1' : '0';
    const std::vector<Case> cases{
        {"a forged token", forged, kept["expires"].get<int64_t>()},
        {"a token past its expiry", kept["token"], 1000},
    };
    // Each round starts from the untouched copy, so only one thing is wrong at a time. The file is
    // written anew because the round before should have left none.
    for (auto& c : cases) {
        Json session = kept;
        session["token"] = c.token;
        session["expires"] = c.expires;
        Files::AtomicWrite(path, session.dump(), Files::FileAccess::OwnerOnly);
        world.reset();
        world = std::make_unique<World>();
        world->AddSystem(std::make_unique<HttpSystem>());
        FbFunctions* fb = FbFunctions::Instance(*world);
        fb->CallFBInit();
        ASSERT_TRUE(RunUntil([&] { return fb->fbIsInit; })) << c.what;
        EXPECT_FALSE(fb->IsLoggedIn()) << c.what;
        EXPECT_FALSE(Files::Exists(path)) << c.what;
    }
}

TEST_F(ServicesTest, SharingEarnsItsRewardOnlyWhenTheShareGoesThrough)
{
    StartServices();
    Launch("player");
    // What the title screen and the garage do on a share: the shop then gives the Fokker.
    auto share = [this] { Social().ShareOnFacebook([this] { tracker->SetShareOnFacebook(true); }); };

    // Signed out, a share asks for the sign-in first.
    share();
    // Fill itself waits for the sign-in sheet. The share asked for above is carried on after the
    // sign-in, so its sheet opens without a second request.
    Fill("Dorothy", "a long password", true);
    ASSERT_TRUE(RunUntil([&] { return Sharing() != nullptr; }));
    Sharing()->cancelButton.Get()->onClick.Invoke();
    Frames(3);
    EXPECT_EQ(Sharing(), nullptr);
    EXPECT_FALSE(tracker->ShareOnFacebook());

    share();
    ASSERT_TRUE(RunUntil([&] { return Sharing() != nullptr; }));
    ShareSheet* sheet = Sharing();
    EXPECT_NE(sheet->bodyText.Get()->text().find(GameConfig::Current().storePage), std::string::npos);
    sheet->shareButton.Get()->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return tracker->ShareOnFacebook(); }));
    auto account = service->store().FindAccount("Dorothy");
    ASSERT_TRUE(account);
    // The share was asked for twice but cancelled the first time, so the store, read directly in
    // this process, holds one.
    EXPECT_EQ(service->store().ShareCount(account->id), 1);
    // A finished share leaves its sheet up for a while, so the limit is that time and 5 seconds
    // more.
    EXPECT_TRUE(RunUntil([&] { return Sharing() == nullptr; }, ShareSheet::kDoneSeconds + 5));
}

TEST_F(ServicesTest, AShareTheServiceDoesNotTakeEarnsNothing)
{
    StartServices();
    Launch("player");
    SignIn("Edith", "a long password", true);
    // Taken down only after the sign-in, so that the share sheet still opens and it is the share
    // call that fails.
    service.reset(); // the server goes down
    bool earned = false;
    Social().ShareOnFacebook([&] { earned = true; });
    ASSERT_TRUE(RunUntil([&] { return Sharing() != nullptr; }));
    Sharing()->shareButton.Get()->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] {
        auto* s = Sharing();
        return s && !s->busy() && s->statusText.Get()->text().find("CANNOT BE REACHED") != std::string::npos;
    }));
    EXPECT_FALSE(earned);
    Sharing()->cancelButton.Get()->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(earned);
}

TEST_F(ServicesTest, TheBackKeyCancelsEitherSheetAndNothingUnderItHearsIt)
{
    StartServices();
    Launch("player");
    // Launch adds no UserInputManager. Its back event is static and outlives the world, so the
    // handler, which counts in a local variable, is removed at the end.
    manager->AddComponent<UserInputManager>();
    int heardUnder = 0;
    UserInputManager::onBackButtonPressed.AddStatic("under", [&] { ++heardUnder; });
    auto back = [this] {
        Input::InjectKey(KeyCode::Escape, true);
        world->Frame(1.0 / 60);
        Input::InjectKey(KeyCode::Escape, false);
        Input::BeginFrame(1.0 / 60);
        Frames(2);
    };

    // The sign-in sheet: back is a cancel, and the login fails.
    int succeeded = 0, failed = 0;
    Social().CallFBLogin([&] { ++succeeded; }, [&] { ++failed; });
    ASSERT_TRUE(RunUntil([&] { return Sheet() != nullptr; }));
    back();
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_FALSE(Social().IsLoggedIn());

    // The share sheet: back is a cancel, which earns nothing and counts no share.
    SignIn("Harriet", "a long password", true);
    bool earned = false;
    Social().ShareOnFacebook([&] { earned = true; });
    ASSERT_TRUE(RunUntil([&] { return Sharing() != nullptr; }));
    back();
    EXPECT_EQ(Sharing(), nullptr);
    Frames(5);
    EXPECT_FALSE(earned);
    EXPECT_EQ(service->store().ShareCount(service->store().FindAccount("Harriet")->id), 0);
    // The count runs over both presses above, so it covers the sign-in sheet and the share sheet
    // alike.
    EXPECT_EQ(heardUnder, 0) << "the screens under a sheet never hear its back key";

    // With no sheet open the back key goes to the screens again.
    back();
    EXPECT_EQ(heardUnder, 1);
    UserInputManager::onBackButtonPressed.RemoveStatic("under");
}

TEST_F(ServicesTest, TheProfileComesWithItsPictureAndFriends)
{
    StartServices();
    Launch("player");
    // Freya has to be registered before Gwendolyn can add her, and signed out so that the second
    // sign-in gets a sheet.
    SignIn("Freya", "a long password", true);
    Social().Accounts().SignOut();
    SignIn("Gwendolyn", "a long password", true);
    bool added = false;
    Social().Accounts().AddFriend("Freya", [&](const online::ServiceResult& r) { added = r.ok; });
    ASSERT_TRUE(RunUntil([&] { return added; }));

    std::optional<FbUser> user;
    Social().GetUserInfo([&](const FbUser& u) { user = u; });
    ASSERT_TRUE(RunUntil([&] { return user.has_value(); }));
    EXPECT_EQ(user->name, "Gwendolyn");
    ASSERT_TRUE(user->texture);
    EXPECT_EQ(user->texture->width(), 256);
    EXPECT_EQ(Social().pictureAttempts(), 1);

    // The optional tells an answer that has not come yet from an empty list, which would end the
    // wait and then fail on the size.
    std::optional<std::vector<FbUser>> friends;
    Social().ReadFriendsInfo([&](const std::vector<FbUser>& f) { friends = f; });
    ASSERT_TRUE(RunUntil([&] { return friends.has_value(); }));
    ASSERT_EQ(friends->size(), 1u);
    EXPECT_EQ(friends->front().name, "Freya");
}

} // namespace
