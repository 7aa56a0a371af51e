/*
 * Serves accounts, cloud data, game services and analytics over HTTP or HTTPS from one
 * ServiceStore, and optionally a folder of files. Start opens the store, registers the routes,
 * binds the port and gives the listening loop to a thread, which Stop ends and joins. Routes that
 * need an identity pass through shared gates: may this client send credentials, does its token own
 * a session of the right kind, is the body a JSON object. A gate that fails has already written
 * the refusal, so its caller just returns. Handlers run on a pool of threads and share the store
 * and the limiter.
 */
#include "server/http/HttpService.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "protocol/ServicesApi.h"
#include "server/http/Credentials.h"
#include "server/http/ProfilePicture.h"
#include "server/http/ServiceStore.h"
#include "server/http/SignInLimiter.h"

namespace vt::server {

namespace api = protocol::services;
using Json = nlohmann::json;
using api::ValidId;

namespace {

constexpr int kReadTimeoutSeconds = 10; // a client that stops sending loses its thread
constexpr int kWriteTimeoutSeconds = 10;
constexpr int kKeepAliveSeconds = 1;
constexpr double kMaxAchievementProgress = 100;
// Bounds the wait in Start: 2000 sleeps of 1 ms come to about two seconds.
constexpr int kStartWaitSteps = 2000; // of 1 ms

std::string Path(std::string_view p)
{
    return std::string(p);
}

/// A player's name: printable, no spaces at either end, within its length in bytes.
bool ValidName(const std::string& name)
{
    // size() counts bytes, not letters: in UTF-8 an accented letter takes two, so such a name
    // reaches the upper limit with fewer letters.
    if (name.size() < api::kMinNameLength || name.size() > api::kMaxNameLength)
        return false;
    if (name.front() == ' ' || name.back() == ' ')
        return false;
    // The unsigned type matters: as a signed char, a UTF-8 byte such as 0xC3 would be negative,
    // fall below 0x20 and be refused. As it is, bytes from 0x80 up pass.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool ValidPassword(const std::string& password)
{
    return password.size() >= api::kMinPasswordLength && password.size() <= api::kMaxPasswordLength;
}

bool IsLoopback(const std::string& address)
{
    // The last form is an IPv4 loopback address as an IPv6 socket reports it, for example
    // ::ffff:127.0.0.1.
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

/// The wrong type of a field reads as absent.
std::string Text(const Json& body, const char* key)
{
    // Returns an empty string for a missing field, so callers test for empty: both {} and {"name":
    // 5} give "" for "name".
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns nothing, so that a handler can write "return Refuse(...)" and end there. Errors share
// the one shape {"error": reason}.
void Refuse(httplib::Response& res, int status, const std::string& reason)
{
    res.status = status;
    res.set_content(Json{{"error", reason}}.dump(), "application/json");
}

void Answer(httplib::Response& res, const Json& body)
{
    res.status = 200;
    res.set_content(body.dump(), "application/json");
}

std::string ContentType(const std::string& file)
{
    static const std::pair<const char*, const char*> kTypes[] = {
        {".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".txt", "text/plain"}};
    // The length test comes first, because a name shorter than the extension would make the
    // subtraction wrap round. The match heeds case: "a.png" is image/png, while "a.PNG" falls
    // through to the general type.
    for (auto& [ext, type] : kTypes)
        if (file.size() >= std::strlen(ext) &&
            file.compare(file.size() - std::strlen(ext), std::string::npos, ext) == 0)
            return type;
    return "application/octet-stream";
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    // A file that cannot be opened gives nullopt, while an empty one gives an empty string, so the
    // caller can tell a missing file from one without content.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

// The state behind the service. The constructor fills options, and Start opens store and creates
// http, so http is null until then. The routes hold a plain pointer to this object, so it must
// outlive the listening thread and its handlers.
struct HttpService::Impl {
    HttpServiceOptions options;
    ServiceStore store;
    SignInLimiter limiter{api::kSignInAttempts, api::kSignInAttemptsPerAddress, api::kSignInWindowSeconds};
    std::unique_ptr<httplib::Server> http;

    int64_t Now() const
    {
        // Whole seconds since 1970. Session expiries are stored on this scale, so it is the wall
        // clock and not one that starts with the process; options.clock replaces it when set.
        if (options.clock)
            return options.clock();
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    bool Tls() const { return !options.tlsCert.empty(); }

    /// The body as a JSON object; refuses the request otherwise.
    std::optional<Json> Body(const httplib::Request& req, httplib::Response& res)
    {
        // The false turns exceptions off, so malformed text gives a discarded value to test for
        // instead of a throw. Valid JSON of another kind, such as [1, 2], is refused as well,
        // since handlers look up fields by name.
        Json body = Json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            Refuse(res, 400, "the body is not a JSON object");
            return std::nullopt;
        }
        return body;
    }

    /// Credentials cross a network only inside TLS.
    bool CredentialsAllowed(const httplib::Request& req, httplib::Response& res)
    {
        // With TLS on, any client passes. Without it, the peer's address must be this machine's
        // own, so a sign-in from elsewhere gets 403 before its body is parsed.
        if (Tls() || IsLoopback(req.remote_addr))
            return true;
        Refuse(res, 403, "this server takes sign-ins only over TLS (start it with --tls-cert and --tls-key)");
        return false;
    }

    /// The owner of the bearer token of that kind; refuses the request otherwise.
    std::optional<int64_t> Bearer(const httplib::Request& req, httplib::Response& res, SessionKind kind)
    {
        // Refuses in three steps: 403 when credentials may not travel here, 401 when there is no
        // well-formed token, 401 when no session matches. An empty result means the answer is
        // already written, so the caller must not write another.
        if (!CredentialsAllowed(req, res))
            return std::nullopt;
        const std::string header = req.get_header_value("Authorization");
        const std::string prefix = "Bearer ";
        // The scheme is matched exactly, with its capital letter and one space. Another spelling
        // leaves the token empty, which LooksLikeToken then refuses.
        std::string token = header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
        if (!Credentials::LooksLikeToken(token)) {
            Refuse(res, 401, "sign in first");
            return std::nullopt;
        }
        // The store is asked by hash, kind and time together, so a token issued for one kind of
        // session does not open the routes of another.
        auto owner = store.SessionOwner(Credentials::Hash(token), kind, Now());
        if (!owner)
            Refuse(res, 401, "the session has expired or is not known: sign in again");
        return owner;
    }

    /// A new session for its owner, as the answer's token and expiry.
    Json NewSession(SessionKind kind, int64_t owner, int64_t seconds)
    {
        // The token itself leaves in the answer and the store gets its hash, so a lost token
        // cannot be read back. The expiry is absolute: at time 1000000 with 3600 seconds it is
        // 1003600. Callers add their own fields to the returned object.
        std::string token = Credentials::NewToken();
        int64_t expires = Now() + seconds;
        store.AddSession(Credentials::Hash(token), kind, owner, expires);
        return Json{{"token", token}, {"expires", expires}};
    }

    std::string BaseUrl(const httplib::Request& req) const
    {
        // Builds on the Host header, so that the link uses the name by which the client reached
        // the server; the fallback names this machine and the configured port.
        std::string host = req.get_header_value("Host");
        if (host.empty())
            host = "127.0.0.1:" + std::to_string(options.port);
        return std::string(Tls() ? "https" : "http") + "://" + host;
    }

    using Route = std::function<void(const httplib::Request&, httplib::Response&)>;
    /// A route for a client that may send credentials, with its JSON body.
    Route
    WithCredentials(std::function<void(const httplib::Request&, httplib::Response&, const Json&)> handle)
    {
        // handle is captured by value because httplib keeps the route long after this function has
        // returned. The credentials test stands before the body, so a client refused with 403
        // learns nothing about its JSON.
        return [this, handle](const httplib::Request& req, httplib::Response& res) {
            if (!CredentialsAllowed(req, res))
                return;
            if (auto body = Body(req, res))
                handle(req, res, *body);
        };
    }
    /// A route for the owner of a session of that kind.
    Route Signed(SessionKind kind,
                 std::function<void(const httplib::Request&, httplib::Response&, int64_t)> handle)
    {
        // The handler runs when the session is good and receives its owner's number, so it need
        // not look at the token again.
        return [this, kind, handle](const httplib::Request& req, httplib::Response& res) {
            if (auto owner = Bearer(req, res, kind))
                handle(req, res, *owner);
        };
    }
    /// The same with the request's JSON body, read once the session is known.
    Route SignedWithBody(
        SessionKind kind,
        std::function<void(const httplib::Request&, httplib::Response&, int64_t, const Json&)> handle)
    {
        return [this, kind, handle](const httplib::Request& req, httplib::Response& res) {
            // An unknown client gets 401 whatever its body holds; the 400 for bad JSON is left for
            // those with a session.
            auto owner = Bearer(req, res, kind);
            if (!owner)
                return;
            if (auto body = Body(req, res))
                handle(req, res, *owner, *body);
        };
    }

    void Routes();
    void AccountRoutes();
    void CloudRoutes();
    void GamesRoutes();
    void OtherRoutes();
};

// ---- accounts, profile, friends, sharing ----

void HttpService::Impl::AccountRoutes()
{
    // Registers an account and signs it in with one answer. The checks run from cheap to costly:
    // name and password lengths, then the limiter, then the slow password hash, so a client told
    // to wait costs no hashing.
    http->Post(Path(api::kRegister),
               WithCredentials([this](const httplib::Request& req, httplib::Response& res, const Json& body) {
                   std::string name = Text(body, "name"), password = Text(body, "password");
                   if (!ValidName(name))
                       return Refuse(res, 400, "a name has 3 to 24 characters, with no spaces at either end");
                   if (!ValidPassword(password))
                       return Refuse(res, 400, "a password has 8 to 128 characters");
                   if (int64_t wait = limiter.WaitFor(name, req.remote_addr, Now()))
                       return Refuse(res, 429,
                                     "too many attempts: try again in " + std::to_string(wait) + " s");
                   std::string hash = Credentials::HashPassword(password);
                   if (hash.empty())
                       return Refuse(res, 503, "the server cannot take new accounts now");
                   int64_t id = store.CreateAccount(name, hash, Now());
                   // An id of 0 is read as a taken name. It counts as a failed attempt, so trying
                   // names one after another here runs into the limiter; a malformed name or
                   // password is not counted.
                   if (id == 0) {
                       limiter.Failed(name, req.remote_addr, Now());
                       return Refuse(res, 409, "that name is taken");
                   }
                   spdlog::info("account {} registered", id);
                   Json out = NewSession(SessionKind::Account, id, api::kAccountSessionSeconds);
                   out["account"] = std::to_string(id);
                   out["name"] = name;
                   Answer(res, out);
               }));

    http->Post(Path(api::kSignIn),
               WithCredentials([this](const httplib::Request& req, httplib::Response& res, const Json& body) {
                   std::string name = Text(body, "name"), password = Text(body, "password");
                   // Lengths that registration would not accept get the same 401 as a wrong
                   // password, before any hashing and without being counted. The bound also limits
                   // how much text reaches the password hash.
                   if (name.empty() || name.size() > api::kMaxNameLength ||
                       password.size() > api::kMaxPasswordLength)
                       return Refuse(res, 401, "wrong name or password");
                   // Read once, so that the limiter tests and records this attempt at the same
                   // moment, however long the hashing between them takes.
                   int64_t now = Now();
                   if (int64_t wait = limiter.WaitFor(name, req.remote_addr, now))
                       return Refuse(res, 429,
                                     "too many attempts: try again in " + std::to_string(wait) + " s");
                   auto account = store.FindAccount(name);
                   bool good = false;
                   // Both branches do the work of one verification, and both failures below give
                   // the same answer, so neither the delay nor the text is meant to tell an
                   // unknown name from a wrong password.
                   if (account)
                       good = Credentials::VerifyPassword(account->passwordHash, password);
                   else
                       Credentials::VerifyAgainstNothing(password);
                   if (!good) {
                       limiter.Failed(name, req.remote_addr, now);
                       return Refuse(res, 401, "wrong name or password");
                   }
                   limiter.Succeeded(name);
                   // Old sessions are cleared out here, on a successful sign-in, so no timer is
                   // needed for it.
                   store.RemoveExpiredSessions(now);
                   Json out = NewSession(SessionKind::Account, account->id, api::kAccountSessionSeconds);
                   out["account"] = std::to_string(account->id);
                   // The answer carries the stored name, not the text the client typed.
                   out["name"] = account->name;
                   Answer(res, out);
               }));

    http->Post(Path(api::kSignOut), Signed(SessionKind::Account, [this](const httplib::Request& req,
                                                                        httplib::Response& res, int64_t) {
                   // Bearer has already matched the prefix for this request, so the header is long
                   // enough; substr would throw on a shorter one. The session removed is the one
                   // that made the request, and others of the account are not named here.
                   std::string token = req.get_header_value("Authorization").substr(std::strlen("Bearer "));
                   store.RemoveSession(Credentials::Hash(token));
                   Answer(res, Json::object());
               }));

    http->Get(Path(api::kMe), Signed(SessionKind::Account, [this](const httplib::Request&,
                                                                  httplib::Response& res, int64_t id) {
                  auto account = store.Account(id);
                  // A session can still be valid when its account is not found, so the lookup is
                  // tested although the token was accepted.
                  if (!account)
                      return Refuse(res, 404, "the account is gone");
                  Answer(res, Json{{"id", std::to_string(account->id)}, {"name", account->name}});
              }));

    http->Get(Path(api::kMyPicture), Signed(SessionKind::Account, [this](const httplib::Request& req,
                                                                         httplib::Response& res, int64_t id) {
                  // The link must match the picture route registered next: account 42 gives a path
                  // that ends in 42.png.
                  std::string url = BaseUrl(req) + Path(api::kPictures) + std::to_string(id) + ".png";
                  Answer(res, Json{{"data", {{"url", url}}}});
              }));

    // Open to clients without a session. At most 18 digits match, and the largest such number,
    // 999999999999999999, fits in 64 bits, so stoll cannot overflow. A longer number does not
    // match the route.
    http->Get(Path(api::kPictures) + R"((\d{1,18})\.png)",
              [this](const httplib::Request& req, httplib::Response& res) {
                  auto account = store.Account(std::stoll(req.matches[1]));
                  if (!account)
                      return Refuse(res, 404, "no such picture");
                  res.set_content(ProfilePicturePng(account->name), "image/png");
              });

    http->Get(Path(api::kMyFriends), Signed(SessionKind::Account, [this](const httplib::Request&,
                                                                         httplib::Response& res, int64_t id) {
                  Json data = Json::array();
                  // Account numbers travel as strings here and in the other answers, because JSON
                  // readers that keep numbers as doubles lose whole numbers above 2^53.
                  for (auto& f : store.Friends(id))
                      data.push_back({{"id", std::to_string(f.id)}, {"name", f.name}});
                  Answer(res, Json{{"data", data}});
              }));

    http->Post(Path(api::kMyFriends),
               SignedWithBody(SessionKind::Account, [this](const httplib::Request&, httplib::Response& res,
                                                           int64_t id, const Json& body) {
                   auto other = store.FindAccount(Text(body, "name"));
                   // A missing name, an unknown one and the player's own give the same 404, so
                   // nobody becomes their own friend.
                   if (!other || other->id == id)
                       return Refuse(res, 404, "no player of that name");
                   // Tested before the friend is added, so with a full list even a name already on
                   // it gets 413.
                   if (store.Friends(id).size() >= api::kMaxFriends)
                       return Refuse(res, 413, "the friends list is full");
                   store.AddFriend(id, other->id);
                   Answer(res, Json{{"id", std::to_string(other->id)}, {"name", other->name}});
               }));

    // A player's score in the app is how often they shared it.
    http->Get(Path(api::kAppScores), Signed(SessionKind::Account, [this](const httplib::Request&,
                                                                         httplib::Response& res, int64_t id) {
                  Json data = Json::array();
                  auto me = store.Account(id);
                  // The player is put in front of their friends, and the list is not sorted by
                  // score, so a client that shows a ranking has to sort it. With no friends the
                  // list holds just the player.
                  std::vector<AccountRow> people = store.Friends(id);
                  if (me)
                      people.insert(people.begin(), *me);
                  for (auto& p : people)
                      data.push_back({{"user", {{"id", std::to_string(p.id)}, {"name", p.name}}},
                                      {"score", store.ShareCount(p.id)}});
                  Answer(res, Json{{"data", data}});
              }));

    http->Post(Path(api::kShares),
               SignedWithBody(SessionKind::Account, [this](const httplib::Request&, httplib::Response& res,
                                                           int64_t id, const Json& body) {
                   std::string link = Text(body, "link"), title = Text(body, "title");
                   // The title and description may be empty, but the link may not. The description
                   // is measured and then dropped: AddShare receives the link and the title.
                   if (link.empty() || link.size() > api::kMaxShareText ||
                       title.size() > api::kMaxShareText ||
                       Text(body, "description").size() > api::kMaxShareText)
                       return Refuse(res, 400, "a share needs a link, and its texts have at most 512 bytes");
                   store.AddShare(id, link, title, Now());
                   Answer(res, Json{{"shares", store.ShareCount(id)}});
               }));
}

// ---- cloud data ----

void HttpService::Impl::CloudRoutes()
{
    // Trades an account session for a cloud session. The account's token comes in the body here
    // and not in the Authorization header, so the steps of Bearer are repeated by hand: shape
    // first, then a lookup by hash.
    http->Post(Path(api::kCloudLogin),
               WithCredentials([this](const httplib::Request&, httplib::Response& res, const Json& body) {
                   std::string token = Text(body, "token"), title = Text(body, "title");
                   if (!Credentials::LooksLikeToken(token))
                       return Refuse(res, 401, "sign in first");
                   if (!ValidId(title))
                       return Refuse(res, 400, "the title id is missing or malformed");
                   auto account = store.SessionOwner(Credentials::Hash(token), SessionKind::Account, Now());
                   if (!account)
                       return Refuse(res, 401, "the session has expired or is not known: sign in again");
                   if (!store.CloudAccountExists(*account)) {
                       auto create = body.find("create");
                       // A cloud account is made when the request holds "create": true. A missing
                       // field, false or a value of another type, such as 1, counts as no and
                       // gives 404. The title is checked on each request but stored at creation.
                       if (create == body.end() || !create->is_boolean() || !create->get<bool>())
                           return Refuse(res, 404, "there is no cloud account for this player");
                       store.CreateCloudAccount(*account, title, Now());
                   }
                   Json out = NewSession(SessionKind::Cloud, *account, api::kCloudSessionSeconds);
                   out["account"] = std::to_string(*account);
                   Answer(res, out);
               }));

    http->Post(Path(api::kCloudLink),
               SignedWithBody(SessionKind::Cloud, [this](const httplib::Request&, httplib::Response& res,
                                                         int64_t cloud, const Json& body) {
                   std::string token = Text(body, "token");
                   // A malformed token skips the lookup and is treated like an unknown one, so
                   // both end in the same 401.
                   auto account =
                       Credentials::LooksLikeToken(token)
                           ? store.SessionOwner(Credentials::Hash(token), SessionKind::Account, Now())
                           : std::nullopt;
                   if (!account)
                       return Refuse(res, 401, "the account's session has expired or is not known");
                   // A cloud session carries the number of the account it was opened from, so the
                   // link exists already: this route confirms that the two agree and stores
                   // nothing.
                   if (*account != cloud)
                       return Refuse(res, 409, "that account is linked to another cloud account");
                   Answer(res, Json{{"account", std::to_string(cloud)}});
               }));

    const std::string dataPath = Path(api::kCloudData) + R"((\d{1,18})/data)";
    // Lets a cloud session reach its own data and no other. It is shared by the GET and PUT routes
    // below, which copy it, as they outlive this function.
    auto owned = [this](const httplib::Request& req, httplib::Response& res) -> std::optional<int64_t> {
        auto cloud = Bearer(req, res, SessionKind::Cloud);
        if (!cloud)
            return std::nullopt;
        // Compared as text, so the path must hold the number exactly as the server writes it: 007
        // does not stand for account 7.
        if (std::to_string(*cloud) != req.matches[1].str()) {
            Refuse(res, 403, "that data belongs to another account");
            return std::nullopt;
        }
        return cloud;
    };

    http->Get(dataPath, [this, owned](const httplib::Request& req, httplib::Response& res) {
        auto account = owned(req, res);
        if (!account)
            return;
        // Starts as an empty object, so that an account with no data answers {} and not null.
        Json data = Json::object();
        for (auto& [k, v] : store.UserData(*account))
            data[k] = v;
        Answer(res, Json{{"data", data}});
    });

    http->Put(dataPath, [this, owned](const httplib::Request& req, httplib::Response& res) {
        auto account = owned(req, res);
        if (!account)
            return;
        auto body = Body(req, res);
        if (!body)
            return;
        auto data = body->find("data");
        if (data == body->end() || !data->is_object() || data->empty())
            return Refuse(res, 400, "nothing to store: send {\"data\": {key: text}}");
        // Gathered in full before anything is stored, so one bad key or large value refuses the
        // whole request and the data stays as it was.
        std::map<std::string, std::string> values;
        for (auto& [k, v] : data->items()) {
            if (!ValidId(k) || !v.is_string())
                return Refuse(res, 400, "keys are short ids and values are texts");
            if (v.get_ref<const std::string&>().size() > api::kMaxDataValue)
                return Refuse(res, 413,
                              "a value is larger than " + std::to_string(api::kMaxDataValue) + " bytes");
            values[k] = v.get<std::string>();
        }
        // The key limit is passed down to the store, which knows the keys already there; the
        // request alone does not show how many the account would end with.
        switch (store.PutUserData(*account, values, api::kMaxDataKeys, Now())) {
        case PutResult::Stored: return Answer(res, Json{{"stored", values.size()}});
        case PutResult::TooManyKeys: return Refuse(res, 413, "too many keys for one account");
        case PutResult::Failed: return Refuse(res, 503, "the data could not be stored");
        }
    });
}

// ---- game services ----

void HttpService::Impl::GamesRoutes()
{
    // Opens a game session from an installation key, with no name or password. The key has the
    // shape of a token and is treated like one: the store sees its hash. A player number of 0
    // means that none could be given, so no session is made.
    http->Post(Path(api::kGamesSignIn),
               WithCredentials([this](const httplib::Request&, httplib::Response& res, const Json& body) {
                   std::string key = Text(body, "key");
                   if (!Credentials::LooksLikeToken(key))
                       return Refuse(res, 400, "the installation key is missing or malformed");
                   int64_t player = store.PlayerForKey(Credentials::Hash(key), Now());
                   if (player == 0)
                       return Refuse(res, 503, "the server cannot take new players now");
                   Json out = NewSession(SessionKind::Games, player, api::kGamesSessionSeconds);
                   out["player"] = std::to_string(player);
                   out["name"] = store.PlayerName(player);
                   Answer(res, out);
               }));

    http->Get(
        Path(api::kAchievements),
        Signed(SessionKind::Games, [this](const httplib::Request&, httplib::Response& res, int64_t player) {
            Json list = Json::array();
            for (auto& a : store.Achievements(player))
                list.push_back({{"id", a.id}, {"progress", a.progress}, {"unlocked", a.unlocked}});
            Answer(res, Json{{"achievements", list}});
        }));

    http->Post(Path(api::kAchievements) + "/([A-Za-z0-9_.-]{1,64})",
               SignedWithBody(SessionKind::Games, [this](const httplib::Request& req, httplib::Response& res,
                                                         int64_t player, const Json& body) {
                   auto progress = body.find("progress");
                   if (progress == body.end() || !progress->is_number())
                       return Refuse(res, 400, "progress is a number from 0 to 100");
                   // Progress outside the range is pulled in and not refused: 250 becomes 100 and
                   // -5 becomes 0. The answer returns the value used, so the client can see the
                   // difference.
                   double p = std::clamp(progress->get<double>(), 0.0, kMaxAchievementProgress);
                   bool unlocked = store.ReportAchievement(player, req.matches[1], p, Now());
                   Answer(res, Json{{"id", req.matches[1].str()}, {"progress", p}, {"new", unlocked}});
               }));

    http->Post(Path(api::kGameEvents) + "([A-Za-z0-9_.-]{1,64})",
               SignedWithBody(SessionKind::Games, [this](const httplib::Request& req, httplib::Response& res,
                                                         int64_t player, const Json& body) {
                   auto by = body.find("increment");
                   // Past the largest whole number the store keeps, an increment would wrap round.
                   if (by == body.end() || !by->is_number_unsigned() ||
                       by->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
                       return Refuse(res, 400, "increment is a whole number of 0 or more");
                   store.IncrementGameEvent(player, req.matches[1], by->get<int64_t>());
                   Answer(res, Json::object());
               }));

    http->Get(
        Path(api::kLeaderboards) + "([A-Za-z0-9_.-]{1,64})",
        Signed(SessionKind::Games, [this](const httplib::Request& req, httplib::Response& res,
                                          int64_t player) {
            const std::string board = req.matches[1];
            Json entries = Json::array();
            for (auto& s : store.TopScores(board, api::kLeaderboardPage))
                entries.push_back(
                    {{"rank", s.rank}, {"name", s.name}, {"score", s.score}, {"mine", s.player == player}});
            // The player's own row is fetched apart from the page, so someone below its last entry
            // still sees their rank; it stays null for a player without a score on this board.
            Json mine = nullptr;
            if (auto s = store.PlayerScore(board, player))
                mine = {{"rank", s->rank}, {"name", s->name}, {"score", s->score}};
            Answer(res, Json{{"entries", entries}, {"mine", mine}});
        }));

    http->Post(Path(api::kLeaderboards) + "([A-Za-z0-9_.-]{1,64})/scores",
               SignedWithBody(SessionKind::Games, [this](const httplib::Request& req, httplib::Response& res,
                                                         int64_t player, const Json& body) {
                   auto score = body.find("score");
                   // The conversion also catches numbers too large to store: 9223372036854775808,
                   // one past the signed limit, turns negative here and is refused.
                   if (score == body.end() || !score->is_number_integer() || score->get<int64_t>() < 0)
                       return Refuse(res, 400, "a score is a whole number of 0 or more");
                   store.SubmitScore(req.matches[1], player, score->get<int64_t>(), Now());
                   Answer(res, Json::object());
               }));
}

// ---- analytics, app events, time, health, the promoted game ----

void HttpService::Impl::OtherRoutes()
{
    // Shared by the two event routes, which differ in the kind they pass. No session is asked for:
    // the installation id in the body says where the events come from.
    auto events = [this](const httplib::Request& req, httplib::Response& res, const char* kind) {
        auto body = Body(req, res);
        if (!body)
            return;
        std::string installation = Text(*body, "installation");
        if (!ValidId(installation))
            return Refuse(res, 400, "the installation id is missing or malformed");
        std::vector<EventRow> rows;
        auto add = [&](const Json& e) {
            if (!e.is_object())
                return false;
            std::string text = Text(e, "text");
            if (text.empty() || text.size() > api::kMaxEventText)
                return false;
            // Value and time are optional, and one of the wrong type reads as absent. The row then
            // has no value, or takes the server's clock as its time.
            EventRow row{installation, kind, text, std::nullopt, Now()};
            if (auto v = e.find("value"); v != e.end() && v->is_number())
                row.value = v->get<double>();
            if (auto t = e.find("time"); t != e.end() && t->is_number_integer())
                row.time = t->get<int64_t>();
            rows.push_back(std::move(row));
            return true;
        };
        auto list = body->find("events");
        // An empty list passes and is answered with 0 accepted; the size is tested before any
        // event is looked at.
        if (list == body->end() || !list->is_array() || list->size() > api::kMaxEventsPerBatch)
            return Refuse(res, 400,
                          "events come in lists of at most " + std::to_string(api::kMaxEventsPerBatch));
        // One bad event refuses the batch, and as rows are stored after the loop, none of its
        // neighbours are kept. A client may therefore send the corrected batch again without
        // doubling events.
        for (auto& e : *list)
            if (!add(e))
                return Refuse(res, 400, "an event is {text, value, time} with a short text");
        // Now() is passed beside the rows because a row's own time may have come from the client.
        store.AddEvents(rows, Now());
        Answer(res, Json{{"accepted", rows.size()}});
    };
    http->Post(Path(api::kAnalytics),
               [events](const httplib::Request& req, httplib::Response& res) { events(req, res, "design"); });
    http->Post(Path(api::kAppEvents),
               [events](const httplib::Request& req, httplib::Response& res) { events(req, res, "app"); });

    http->Get(Path(api::kHealth), [this](const httplib::Request&, httplib::Response& res) {
        Answer(res, Json{{"service", "vantor"}, {"time", Now()}});
    });
    http->Get(Path(api::kTime), [this](const httplib::Request&, httplib::Response& res) {
        Answer(res, Json{{"time", Now()}});
    });

    // The routes below exist when a folder is configured. A route that does not depend on it has
    // to go above this return, or it would vanish on servers without one.
    if (options.promoDir.empty())
        return;
    auto serve = [this](httplib::Response& res, const std::string& name) {
        // Read afresh on each request, so a file changed in the folder is served without a
        // restart.
        auto bytes = ReadWholeFile(std::filesystem::path(options.promoDir) / name);
        if (!bytes)
            return Refuse(res, 404, "no such file");
        res.set_content(*bytes, ContentType(name));
    };
    http->Get(Path(api::kPromoDescriptor), [serve](const httplib::Request&, httplib::Response& res) {
        // The leading slash is cut off, because joining a folder with a path that starts with one
        // would discard the folder.
        serve(res, Path(api::kPromoDescriptor).substr(1));
    });
    // Plain names only: nothing outside the folder can be reached.
    http->Get(Path(api::kPromoFiles) + R"(([A-Za-z0-9_-][A-Za-z0-9_.-]{0,63}))",
              [serve](const httplib::Request& req, httplib::Response& res) { serve(res, req.matches[1]); });
}

// Needs impl->http, so Start calls it after creating the server, and before the port is bound, so
// that no request arrives while routes are missing.
void HttpService::Impl::Routes()
{
    AccountRoutes();
    CloudRoutes();
    GamesRoutes();
    OtherRoutes();
    // Small answers go at once rather than waiting for the client's acknowledgement of the last.
    http->set_tcp_nodelay(true);
    // Lines name the method, the path and the status, never a header or a body, where tokens and
    // passwords travel.
    http->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        spdlog::debug("{} {} {}", req.method, req.path, res.status);
    });
    // Catches what a handler throws, so that one failed request does not end the server. The
    // client gets a general message, and the log names the method and path but not the exception.
    http->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        spdlog::error("{} {} failed inside the server", req.method, req.path);
        Refuse(res, 500, "the server failed on this request");
    });
}

// ---- the service ----

HttpService::HttpService(HttpServiceOptions options) : impl(std::make_unique<Impl>())
{
    // Nothing is opened here; what can fail is left to Start, which can report it.
    impl->options = std::move(options);
}

HttpService::~HttpService()
{
    // A std::thread destroyed while still joinable ends the program, so the listener must be
    // joined before the members go.
    Stop();
}

bool HttpService::tls() const
{
    return impl->Tls();
}

ServiceStore& HttpService::store()
{
    return impl->store;
}

// The order matters: options, password library and store are tested before a port is taken, and
// the port is bound before the thread starts, so that each failure can be reported to the caller
// as text.
bool HttpService::Start(std::string* error)
{
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    auto& o = impl->options;
    // True when exactly one of the two is given; both together mean HTTPS, and neither means plain
    // HTTP.
    if (o.tlsCert.empty() != o.tlsKey.empty())
        return fail("a certificate needs its key, and a key its certificate");
    if (!Credentials::Initialise())
        return fail("the password library cannot start");
    std::string why;
    if (!impl->store.Open(o.dataFile, &why))
        return fail(why);
    if (impl->Tls()) {
        auto ssl = std::make_unique<httplib::SSLServer>(o.tlsCert.c_str(), o.tlsKey.c_str());
        // The constructor does not throw on a bad certificate or key, so its result has to be
        // asked for before the server is used.
        if (!ssl->is_valid())
            return fail("cannot use the certificate " + o.tlsCert + " with the key " + o.tlsKey);
        impl->http = std::move(ssl);
    } else {
        impl->http = std::make_unique<httplib::Server>();
    }
    auto& http = *impl->http;
    // An options value of 0 or less becomes 1, since a pool without threads would accept requests
    // and answer none. httplib takes ownership of the pool that the factory returns.
    const int threads = std::max(1, o.threads);
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http.set_payload_max_length(api::kMaxBody);
    http.set_read_timeout(kReadTimeoutSeconds, 0);
    http.set_write_timeout(kWriteTimeoutSeconds, 0);
    // An idle kept-alive connection holds a thread, and a stop waits for it.
    http.set_keep_alive_timeout(kKeepAliveSeconds);
    impl->Routes();
    // Port 0 lets the system pick a free port, and the number it chose is kept. The two calls
    // report failure differently, one with -1 and one with false, so both are brought to -1 for
    // the test below.
    if (o.port == 0)
        boundPort = http.bind_to_any_port(o.bindAddress);
    else
        boundPort = http.bind_to_port(o.bindAddress, o.port) ? o.port : -1;
    if (boundPort <= 0) {
        // Put back to 0, so that a failed start does not leave -1 as the port.
        boundPort = 0;
        return fail("cannot listen on " + o.bindAddress + " port " + std::to_string(o.port) +
                    " (is another server there?)");
    }
    // listen_after_bind blocks until the server is stopped, hence the thread. The captured
    // reference names the server object that impl owns, not a local one, so it stays valid after
    // Start returns.
    listener = std::thread([&http] { http.listen_after_bind(); });
    // Answering from here on, so a Stop right after this call finds the loop to end.
    for (int i = 0; i < kStartWaitSteps && !http.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    spdlog::info("services: {} on {} port {}, data in {}", impl->Tls() ? "HTTPS" : "HTTP", o.bindAddress,
                 boundPort, o.dataFile);
    return true;
}

void HttpService::Stop()
{
    // http is null when Start was not called or failed before creating the server. The stop must
    // come before the join, since the thread ends when its loop does; on a second call the
    // listener is no longer joinable and is skipped.
    if (impl->http)
        impl->http->stop();
    if (listener.joinable())
        listener.join();
}

} // namespace vt::server
