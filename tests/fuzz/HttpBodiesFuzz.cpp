// The services' HTTP bodies on any input: the first byte picks a route, the second which
// credential goes with it, the third how many of the following bytes name the route's item;
// the rest is the body, in which "$TOKEN", "$CLOUD", "$KEY", "$ME" and "$OTHER" stand for this
// run's account token, cloud token, installation key and the two accounts' ids. The service runs
// on loopback inside this program. It must answer every request with one of its documented
// statuses, never with an error of its own, and never let one account reach another's data.
// (Registering and signing in are made at start-up only: each spends a password hash.)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "protocol/ServicesApi.h"
#include "server/http/HttpService.h"

using namespace vt;
namespace api = vt::protocol::services;

namespace {

// Which bearer token a request carries. The token for Games is fetched on first use, Other is the
// second account's own token and is chosen only through the input's second byte, and None sends no
// Authorization header.
enum class Credential { Account, Cloud, Games, Other, None };

// One request the fuzzer can make. The credential is the route's usual one; the second input byte
// may swap it, so routes are also tried with a missing or foreign token.
struct Route {
    const char* method;
    std::string path; // "{id}" takes the item named by the input
    Credential credential;
};

std::unique_ptr<server::HttpService> service;
std::unique_ptr<httplib::Client> client;
std::string folder, token, otherToken, cloudToken, key = std::string(64, 'a'), me, other;
std::vector<Route> routes;

// Ends the process with abort, which libFuzzer reports as a crash, saving the input that caused
// it. Handlers set with atexit do not run on this path, so the data folder stays on disk.
[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// Turns raw input bytes into one path segment. For example '/' is 0x2F: its high half gives 2 and
// its low half F, so it becomes "%2F" and can neither split the path nor, like an escaped '?',
// start a query.
std::string Item(const uint8_t* data, size_t size)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        unsigned char c = data[i];
        if (std::isalnum(c) || c == '_' || c == '.' || c == '-')
            out += char(c);
        else
            out += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return out;
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: an empty one is found at every position and the
// loop would not end.
void Replace(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

/// One connection, kept open, with no waiting for small packets to fill.
void Connect()
{
    client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
}

// GET drops the body, and a method other than GET or PUT goes out as POST. The result is empty
// when no answer came, so callers test it before reading the status.
httplib::Result Send(const std::string& method, const std::string& path, const std::string& body,
                     const std::string& bearer)
{
    httplib::Headers headers;
    if (!bearer.empty())
        headers.emplace("Authorization", "Bearer " + bearer);
    if (method == "GET")
        return client->Get(path, headers);
    if (method == "PUT")
        return client->Put(path, headers, body, "application/json");
    return client->Post(path, headers, body, "application/json");
}

// For requests that have to succeed: a lost answer or a status other than 200 ends the run, so
// callers use the returned JSON without checking the status.
nlohmann::json Must(const std::string& method, const std::string& path, const nlohmann::json& body,
                    const std::string& bearer = "")
{
    auto r = Send(method, path, body.dump(), bearer);
    if (!r || r->status != 200)
        Fail("the services refused the fuzzer's own set-up at " + path);
    return nlohmann::json::parse(r->body);
}

} // namespace

// libFuzzer calls this once, before the first input. The service has to run before the client
// connects, and both accounts must be registered before the route table is built, since some paths
// contain their ids.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // On Linux /dev/shm is held in memory, which spares the disk the database writes. The process
    // id in the folder name keeps fuzzers running side by side apart.
    std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    folder = (base / ("vantor-http-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    server::HttpServiceOptions options;
    options.bindAddress = "127.0.0.1";
    // Port 0 lets the system pick a free port; Connect asks the service which one it got.
    options.port = 0;
    options.dataFile = folder + "/services.db";
    options.threads = 2;
    service = std::make_unique<server::HttpService>(options);
    std::string error;
    if (!service->Start(&error))
        Fail("the services did not start: " + error);
    // Registered after the service's logger exists, so the service stops before the logger goes.
    std::atexit([] {
        // The client goes first, while its server is still there, and the folder last, once the
        // service that uses the database in it is gone.
        client.reset();
        service.reset();
        std::filesystem::remove_all(folder);
    });
    Connect();

    auto a = Must("POST", std::string(api::kRegister), {{"name", "Fuzzer"}, {"password", "a long password"}});
    token = a["token"];
    me = a["account"];
    auto b = Must("POST", std::string(api::kRegister), {{"name", "Other"}, {"password", "a long password"}});
    otherToken = b["token"];
    other = b["account"];
    cloudToken = Must("POST", std::string(api::kCloudLogin),
                      {{"token", token}, {"title", "vantor"}, {"create", true}})["token"];
    // The token in this answer is not kept, so no request carries the second account's cloud
    // token. That is why a 200 on a route to that account's data counts as a leak.
    Must("POST", std::string(api::kCloudLogin),
         {{"token", otherToken}, {"title", "vantor"}, {"create", true}});
    Must("POST", std::string(api::kGamesSignIn), {{"key", key}});

    const std::string data = std::string(api::kCloudData);
    // The position in this table is the route number, which the seed maker writes as plain
    // numbers: inserting or moving an entry changes what existing inputs mean. With 25 entries, a
    // first byte of 30 picks entry 5.
    routes = {
        {"GET", std::string(api::kMe), Credential::Account},
        {"GET", std::string(api::kMyPicture), Credential::Account},
        {"GET", std::string(api::kPictures) + "{id}", Credential::None},
        {"GET", std::string(api::kMyFriends), Credential::Account},
        {"POST", std::string(api::kMyFriends), Credential::Account},
        {"GET", std::string(api::kAppScores), Credential::Account},
        {"POST", std::string(api::kAppEvents), Credential::None},
        {"POST", std::string(api::kShares), Credential::Account},
        {"POST", std::string(api::kCloudLogin), Credential::None},
        {"POST", std::string(api::kCloudLink), Credential::Cloud},
        {"GET", data + me + "/data", Credential::Cloud},
        {"PUT", data + me + "/data", Credential::Cloud},
        {"GET", data + other + "/data", Credential::Cloud},
        {"PUT", data + other + "/data", Credential::Cloud},
        {"GET", data + "{id}", Credential::Cloud},
        {"POST", std::string(api::kGamesSignIn), Credential::None},
        {"GET", std::string(api::kAchievements), Credential::Games},
        {"POST", std::string(api::kAchievements) + "/{id}", Credential::Games},
        {"POST", std::string(api::kGameEvents) + "{id}", Credential::Games},
        {"GET", std::string(api::kLeaderboards) + "{id}", Credential::Games},
        {"POST", std::string(api::kLeaderboards) + "{id}/scores", Credential::Games},
        {"POST", std::string(api::kAnalytics), Credential::None},
        {"GET", std::string(api::kHealth), Credential::None},
        {"GET", std::string(api::kTime), Credential::None},
        {"GET", std::string(api::kPromoFiles) + "{id}", Credential::None},
    };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const Route& route = routes[data[0] % routes.size()];
    // Both limits are needed: the remainder keeps the name to 79 bytes, the minimum keeps it
    // inside the input. With 10 bytes of input and a third byte of 200, 200 % 80 is 40, cut to 7,
    // and the body is empty.
    size_t itemLength = std::min<size_t>(data[2] % 80, size - 3);
    std::string path = route.path;
    Replace(path, "{id}", Item(data + 3, itemLength));
    std::string body(reinterpret_cast<const char*>(data + 3 + itemLength), size - 3 - itemLength);
    // Tokens and ids come from this run's registrations; the placeholders keep a stored input
    // useful in later runs.
    Replace(body, "$TOKEN", token);
    Replace(body, "$CLOUD", cloudToken);
    Replace(body, "$KEY", key);
    Replace(body, "$ME", me);
    Replace(body, "$OTHER", other);

    Credential credential = route.credential;
    // Remainders 0 to 4 keep the route's own credential, so most second bytes do; 13, for example,
    // leaves 5 and sends no token.
    switch (data[1] % 8) {
    case 5: credential = Credential::None; break;
    case 6: credential = Credential::Other; break;
    case 7: credential = Credential::Account; break;
    default: break;
    }
    std::string bearer;
    switch (credential) {
    case Credential::Account: bearer = token; break;
    case Credential::Cloud: bearer = cloudToken; break;
    case Credential::Games: break;
    case Credential::Other: bearer = otherToken; break;
    case Credential::None: break;
    }
    if (credential == Credential::Games) {
        // Kept for the rest of the process, so only the first input that needs it pays for a
        // sign-in.
        static std::string games;
        if (games.empty())
            games = Must("POST", std::string(api::kGamesSignIn), {{"key", key}})["token"];
        bearer = games;
    }
    auto r = Send(route.method, path, body, bearer);
    // A kept-open connection may have been closed by the other end, so one failure only leads to a
    // second try on a new connection. A second failure in a row ends the run.
    if (!r) {
        Connect();
        r = Send(route.method, path, body, bearer);
        if (!r)
            Fail("the services stopped answering");
    }
    switch (r->status) {
    case 200:
    case 400:
    case 401:
    case 403:
    case 404:
    case 409:
    case 413:
    case 429: break;
    default:
        Fail("the services answered " + std::to_string(r->status) + " to " + route.method + " " + path +
             ": " + r->body);
    }
    // One account's cloud session never reaches another's data.
    if (route.path.find(api::kCloudData) == 0 && route.path.find(other) != std::string::npos &&
        r->status == 200)
        Fail("the cloud session of one account reached another's data");
    return 0;
}
