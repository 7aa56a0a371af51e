// The services' HTTP side, spoken to as a client would over loopback: accounts, sessions, the
// limits on sign-ins and bodies, one account's data kept from another, and what the file keeps.
#include "server/http/HttpService.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "protocol/ServicesApi.h"
#include "server/http/ServiceStore.h"

using namespace vt::server;
using Json = nlohmann::json;
namespace fs = std::filesystem;
namespace api = vt::protocol::services;

namespace {

// Status 0 means no reply came at all, and the body then stays null. A reply that isn't JSON gives
// a discarded value instead of an exception.
struct Answer {
    int status = 0;
    Json body;
};

/// A fresh service on a free loopback port, with a clock the test moves.
class Services : public ::testing::Test {
protected:
    fs::path dir;
    // Atomic because the service reads it from its own threads while the test moves it.
    std::atomic<int64_t> now{1'800'000'000};
    std::unique_ptr<HttpService> service;

    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("vantor-services-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left a folder behind, and an old database
        // in it could bring its accounts along.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Start();
    }
    void TearDown() override
    {
        // The service goes first, so that it no longer has the files open when they are removed.
        service.reset();
        fs::remove_all(dir);
    }
    // Tests that start again with other options reset `service` first: make_unique builds the new
    // service before the assignment lets go of the old one, and both would have the same data
    // file.
    void Start(HttpServiceOptions options = {})
    {
        // Only the address for all interfaces is turned into loopback; any other is kept, which
        // the test from outside loopback relies on.
        options.bindAddress = options.bindAddress == "0.0.0.0" ? "127.0.0.1" : options.bindAddress;
        // Port 0 has the system pick a free port, and service->port() tells which.
        options.port = 0;
        options.dataFile = (dir / "services.db").string();
        options.clock = [this] { return now.load(); };
        service = std::make_unique<HttpService>(options);
        std::string error;
        ASSERT_TRUE(service->Start(&error)) << error;
    }

    Answer Call(const std::string& method, const std::string& path, const Json& body = nullptr,
                const std::string& token = {})
    {
        httplib::Client client("127.0.0.1", service->port());
        httplib::Headers headers;
        // An empty token sends no header at all, which is how a test asks without a session.
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        std::string text = body.is_null() ? std::string() : body.dump();
        httplib::Result r = method == "GET"   ? client.Get(path, headers)
                            : method == "PUT" ? client.Put(path, headers, text, "application/json")
                                              : client.Post(path, headers, text, "application/json");
        Answer a;
        if (!r)
            return a;
        a.status = r->status;
        a.body = Json::parse(r->body, nullptr, false);
        return a;
    }
    std::string P(std::string_view p) { return std::string(p); }

    /// Registers and returns the session token.
    std::string Register(const std::string& name, const std::string& password = "correct horse")
    {
        Answer a = Call("POST", P(api::kRegister), {{"name", name}, {"password", password}});
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.body.value("token", "");
    }
    /// The cloud session and account id for an account's session.
    std::pair<std::string, std::string> Cloud(const std::string& accountToken)
    {
        Answer a = Call("POST", P(api::kCloudLogin),
                        {{"token", accountToken}, {"title", "vantor"}, {"create", true}});
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return {a.body.value("token", ""), a.body.value("account", "")};
    }
    std::string FileBytes()
    {
        std::string all;
        // Recent writes may still be in SQLite's write-ahead log and not in the main file, so both
        // are read. A file that isn't there adds nothing.
        for (const char* suffix : {"", "-wal"}) {
            std::ifstream in((dir / "services.db").string() + suffix, std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            all += s.str();
        }
        return all;
    }
};

TEST_F(Services, AccountsSignInWithTheirPasswordOnly)
{
    std::string token = Register("Amelia");
    EXPECT_EQ(token.size(), api::kTokenBytes * 2);

    Answer me = Call("GET", P(api::kMe), nullptr, token);
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(me.body.value("name", ""), "Amelia");

    // Names are one account whatever their case; a wrong password says no more than that.
    EXPECT_EQ(Call("POST", P(api::kRegister), {{"name", "AMELIA"}, {"password", "another one"}}).status, 409);
    Answer wrong = Call("POST", P(api::kSignIn), {{"name", "amelia"}, {"password", "incorrect horse"}});
    Answer nobody = Call("POST", P(api::kSignIn), {{"name", "nobody"}, {"password", "incorrect horse"}});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(nobody.status, 401);
    // Equal bodies as well as equal statuses, so the answer doesn't tell whether the name exists.
    EXPECT_EQ(wrong.body, nobody.body);
    Answer right = Call("POST", P(api::kSignIn), {{"name", "amelia"}, {"password", "correct horse"}});
    EXPECT_EQ(right.status, 200);
    EXPECT_NE(right.body.value("token", ""), token);

    // Signing out ends that session only.
    EXPECT_EQ(Call("POST", P(api::kSignOut), nullptr, token).status, 200);
    EXPECT_EQ(Call("GET", P(api::kMe), nullptr, token).status, 401);
    EXPECT_EQ(Call("GET", P(api::kMe), nullptr, right.body.value("token", "")).status, 200);
}

TEST_F(Services, ForgedAndExpiredSessionsAreRefused)
{
    std::string token = Register("Bessie");
    std::string forged = token;
    // Swaps one character for another that is sure to differ, keeping the length, so only the
    // value can give it away.
    forged[10] = forged[10] == 'a' ? 'b' : 'a';
    // One character off, the wrong shape, the right length but not issued, and no header at all.
    const std::vector<std::string> refused{forged, "not-a-token", std::string(64, 'f'), ""};
    for (auto& t : refused)
        EXPECT_EQ(Call("GET", P(api::kMe), nullptr, t).status, 401) << t;

    auto [cloudToken, account] = Cloud(token);
    // A session of one kind opens nothing of another.
    EXPECT_EQ(Call("GET", P(api::kMe), nullptr, cloudToken).status, 401);
    EXPECT_EQ(Call("GET", P(api::kCloudData) + account + "/data", nullptr, token).status, 401);

    // The cloud session lasts a day, the account's a month.
    now += api::kCloudSessionSeconds + 1;
    EXPECT_EQ(Call("GET", P(api::kCloudData) + account + "/data", nullptr, cloudToken).status, 401);
    EXPECT_EQ(Call("GET", P(api::kMe), nullptr, token).status, 200);
    // Since Register the clock has moved by both session lengths plus one second, which is past
    // the account session's end.
    now += api::kAccountSessionSeconds;
    EXPECT_EQ(Call("GET", P(api::kMe), nullptr, token).status, 401);
    EXPECT_EQ(
        Call("POST", P(api::kCloudLogin), {{"token", token}, {"title", "vantor"}, {"create", true}}).status,
        401);
}

TEST_F(Services, OneAccountNeverReachesAnothersData)
{
    auto [aliceCloud, alice] = Cloud(Register("Alice"));
    auto [bobCloud, bob] = Cloud(Register("Bobby"));
    ASSERT_NE(alice, bob);

    EXPECT_EQ(
        Call("PUT", P(api::kCloudData) + bob + "/data", {{"data", {{"GameSave", "bob's"}}}}, bobCloud).status,
        200);
    // 403, not 401: Alice's session is valid, but the account in the path isn't hers.
    EXPECT_EQ(Call("GET", P(api::kCloudData) + bob + "/data", nullptr, aliceCloud).status, 403);
    EXPECT_EQ(
        Call("PUT", P(api::kCloudData) + bob + "/data", {{"data", {{"GameSave", "alice's"}}}}, aliceCloud)
            .status,
        403);
    // Empty, so neither Bob's save nor Alice's refused write landed in her own account.
    Answer mine = Call("GET", P(api::kCloudData) + alice + "/data", nullptr, aliceCloud);
    EXPECT_EQ(mine.status, 200);
    EXPECT_TRUE(mine.body["data"].empty());
    Answer bobs = Call("GET", P(api::kCloudData) + bob + "/data", nullptr, bobCloud);
    EXPECT_EQ(bobs.body["data"].value("GameSave", ""), "bob's");

    // Linking another account's session to this cloud account is refused.
    std::string carol = Register("Carol");
    EXPECT_EQ(Call("POST", P(api::kCloudLink), {{"token", carol}}, aliceCloud).status, 409);
}

TEST_F(Services, TheFileKeepsHashesNeverPasswordsOrTokens)
{
    std::string token = Register("Dorothy", "a password of hers");
    auto [cloudToken, account] = Cloud(token);
    auto row = service->store().FindAccount("Dorothy");
    ASSERT_TRUE(row);
    // rfind with position 0 tests for a prefix, here the one that marks an Argon2id hash.
    EXPECT_EQ(row->passwordHash.rfind("$argon2id$", 0), 0u) << row->passwordHash;
    std::string bytes = FileBytes();
    // Without this, a file that couldn't be read would pass the searches below, as nothing is
    // found in an empty string.
    EXPECT_FALSE(bytes.empty());
    for (const std::string& secret : {std::string("a password of hers"), token, cloudToken})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

TEST_F(Services, SignInAttemptsAreLimited)
{
    Register("Harriet", "the right one");
    // Uses up the whole allowance with wrong guesses, each still answered 401, so the limit is
    // first met by the next try.
    for (int i = 0; i < api::kSignInAttempts; ++i)
        EXPECT_EQ(
            Call("POST", P(api::kSignIn), {{"name", "harriet"}, {"password", "guess " + std::to_string(i)}})
                .status,
            401);
    // Past the allowance even the right password waits, and the wait ends with the window.
    EXPECT_EQ(Call("POST", P(api::kSignIn), {{"name", "harriet"}, {"password", "the right one"}}).status,
              429);
    now += api::kSignInWindowSeconds + 1;
    EXPECT_EQ(Call("POST", P(api::kSignIn), {{"name", "harriet"}, {"password", "the right one"}}).status,
              200);
}

TEST_F(Services, BadAndOversizedRequestsAreRefused)
{
    auto [cloudToken, account] = Cloud(Register("Jacqueline"));
    const std::string data = P(api::kCloudData) + account + "/data";
    struct Case {
        const char* what;
        std::string method, path;
        Json body;
        int status;
    };
    // The oversized values are one character past their limit, and 413 marks size while 400 marks
    // a wrong form. A value of kMaxBody + 1 is too long by itself, whatever JSON surrounds it. The
    // empty batch is the one row that must succeed: having nothing to report is no error.
    const std::vector<Case> cases{
        {"a short name", "POST", P(api::kRegister), {{"name", "ab"}, {"password", "long enough"}}, 400},
        {"a short password", "POST", P(api::kRegister), {{"name", "Bessie2"}, {"password", "short"}}, 400},
        {"a name with a line break",
         "POST",
         P(api::kRegister),
         {{"name", "two\nlines"}, {"password", "long enough"}},
         400},
        {"not an object", "POST", P(api::kSignIn), Json::array({1, 2}), 400},
        {"a value too large",
         "PUT",
         data,
         {{"data", {{"GameSave", std::string(api::kMaxDataValue + 1, 'x')}}}},
         413},
        {"a body too large",
         "PUT",
         data,
         {{"data", {{"GameSave", std::string(api::kMaxBody + 1, 'x')}}}},
         413},
        {"a key that is not an id", "PUT", data, {{"data", {{"../x", "y"}}}}, 400},
        {"a value that is not text", "PUT", data, {{"data", {{"GameSave", 12}}}}, 400},
        {"an empty batch",
         "POST",
         P(api::kAnalytics),
         {{"installation", "abc"}, {"events", Json::array()}},
         200},
    };
    // Each row is sent with a valid cloud session, so a refused write to `data` can't be put down
    // to the sign-in.
    for (auto& c : cases)
        EXPECT_EQ(Call(c.method, c.path, c.body, cloudToken).status, c.status) << c.what;

    Json many = Json::array();
    // The <= makes kMaxEventsPerBatch + 1 events, one more than a batch may hold.
    for (size_t i = 0; i <= api::kMaxEventsPerBatch; ++i)
        many.push_back({{"text", "UFO:Appear"}});
    EXPECT_EQ(Call("POST", P(api::kAnalytics), {{"installation", "abc"}, {"events", many}}).status, 400);

    // Too many keys for one account: the write is refused whole.
    Json keys = Json::object();
    for (size_t i = 0; i <= api::kMaxDataKeys; ++i)
        keys["k" + std::to_string(i)] = "v";
    EXPECT_EQ(Call("PUT", data, {{"data", keys}}, cloudToken).status, 413);
    // Still empty, so no first part of the keys was kept, and none of the refused rows above wrote
    // anything either.
    EXPECT_TRUE(Call("GET", data, nullptr, cloudToken).body["data"].empty());
}

TEST_F(Services, AchievementsUnlockOnceAndBoardsRankTheBest)
{
    // The key is one character repeated 64 times, so the same letter signs in the same player
    // again and another letter a different one.
    auto signIn = [&](char fill) {
        Answer a = Call("POST", P(api::kGamesSignIn), {{"key", std::string(64, fill)}, {"title", "vantor"}});
        EXPECT_EQ(a.status, 200);
        return a.body.value("token", "");
    };
    std::string ann = signIn('a'), ben = signIn('b');
    EXPECT_EQ(signIn('a').empty(), false);

    const std::string trainee = P(api::kAchievements) + "/achievement_trainee";
    // The fallback is the opposite of what is expected here and in the next line, so an answer
    // without `new` fails both.
    EXPECT_TRUE(Call("POST", trainee, {{"progress", 100}}, ann).body.value("new", false));
    EXPECT_FALSE(Call("POST", trainee, {{"progress", 100}}, ann).body.value("new", true));
    EXPECT_TRUE(Call("POST", trainee, {{"progress", 100}}, ben).body.value("new", false));
    // A fresh session for the same key, so the unlocked achievement must belong to the player and
    // not to the session that earned it.
    Answer list = Call("GET", P(api::kAchievements), nullptr, signIn('a'));
    ASSERT_EQ(list.body["achievements"].size(), 1u);
    EXPECT_GT(list.body["achievements"][0].value("unlocked", int64_t(0)), 0);

    const std::string board = P(api::kLeaderboards) + "leaderboard_level_reached";
    Call("POST", board + "/scores", {{"score", 500}}, ann);
    Call("POST", board + "/scores", {{"score", 300}}, ann); // a lower score keeps the better one
    Call("POST", board + "/scores", {{"score", 900}}, ben);
    EXPECT_EQ(Call("POST", board + "/scores", {{"score", -1}}, ben).status, 400);
    // Numbers past the largest the store keeps are refused, never wrapped round to negative ones.
    const std::string events = P(api::kGameEvents) + "achievement_dedicated";
    // Read as a signed 64-bit number, UINT64_MAX would be -1.
    EXPECT_EQ(Call("POST", board + "/scores", {{"score", UINT64_MAX}}, ben).status, 400);
    EXPECT_EQ(Call("POST", events, {{"increment", UINT64_MAX}}, ben).status, 400);
    // An ordinary increment to the same address passes, so the refusal above was about the number.
    EXPECT_EQ(Call("POST", events, {{"increment", 3}}, ben).status, 200);
    Answer page = Call("GET", board, nullptr, ann);
    ASSERT_EQ(page.body["entries"].size(), 2u);
    EXPECT_EQ(page.body["entries"][0].value("score", 0), 900);
    EXPECT_EQ(page.body["entries"][1].value("score", 0), 500);
    EXPECT_TRUE(page.body["entries"][1].value("mine", false));
    // Ranks count from 1: Ben's 900 is first, and Ann is second with 500, not with the later 300.
    EXPECT_EQ(page.body["mine"].value("rank", 0), 2);
}

/// An address of this machine that is not loopback, or nothing.
std::string OutsideAddress()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::string found;
    // Stops at the first match. An interface may have no address, so ifa_addr is tested before its
    // family is read.
    for (ifaddrs* i = list; i && found.empty(); i = i->ifa_next)
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET) {
            char text[INET_ADDRSTRLEN];
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof text);
            // The whole 127 block is loopback, not just 127.0.0.1.
            if (std::string(text).rfind("127.", 0) != 0)
                found = text;
        }
    freeifaddrs(list);
    return found;
}

TEST_F(Services, PlainHttpTakesCredentialsFromLoopbackOnly)
{
    std::string outside = OutsideAddress();
    if (outside.empty())
        GTEST_SKIP() << "this machine has no address beyond loopback";
    service.reset();
    HttpServiceOptions options;
    options.bindAddress = outside;
    Start(options);
    httplib::Client client(outside, service->port());
    auto signIn =
        client.Post(std::string(api::kRegister),
                    Json{{"name", "Outsider"}, {"password", "long enough"}}.dump(), "application/json");
    ASSERT_TRUE(signIn);
    // The name and password would do on loopback, so 403 is about the address.
    EXPECT_EQ(signIn->status, 403);
    // What carries no credential is still served, and races need none of this.
    auto health = client.Get(std::string(api::kHealth));
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
}

TEST_F(Services, ThePromotedGameIsServedFromItsFolderOnly)
{
    fs::create_directories(dir / "promo");
    std::ofstream(dir / "promo" / "adandroid2.txt") << "Sky Tanker,https://store.example.com/tanker,picture";
    // Lies one level above the served folder, where a path with .. would lead. The stream is a
    // temporary, so the file is written and closed by the end of the statement.
    std::ofstream(dir / "secret.txt") << "not for the web";
    service.reset();
    HttpServiceOptions options;
    options.promoDir = (dir / "promo").string();
    Start(options);
    httplib::Client client("127.0.0.1", service->port());
    auto descriptor = client.Get(std::string(api::kPromoDescriptor));
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->body, "Sky Tanker,https://store.example.com/tanker,picture");
    // The step up is tried plainly and percent-encoded, since a server may decode a path after
    // checking it; the last path is just a file that doesn't exist.
    for (const char* path : {"/promo/../secret.txt", "/promo/%2e%2e/secret.txt", "/promo/missing.png"}) {
        auto r = client.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_NE(r->body, "not for the web") << path;
        // The same 404 for all three, so the answer doesn't tell a file outside the folder from
        // one that isn't there.
        EXPECT_EQ(r->status, 404) << path;
    }
}

} // namespace
