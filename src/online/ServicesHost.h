#pragma once
// Where the online services are, and the one way to call them. With no server configured the
// services are on loopback, and when nothing answers there the game starts them inside itself
// (through the starter that the program hands down), then repeats the call.
//
// Every call has a time limit and ends in its callback exactly once, with the answer or a reason
// a player can read; a call whose owner is gone ends without it. Credentials leave this machine
// only over https with the certificate checked: a server that is not on loopback is always called
// by https.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/io/Http.h"
#include "engine/io/Record.h"

namespace vt::online {

struct ServiceResult {
    bool ok = false;
    int status = 0;    // HTTP status; 0 when no answer came
    std::string error; // why it failed, for the player
    Json body;         // the answer's JSON object (empty on failure)

    /// The call reached the server, which refused the credential: sign in again.
    bool signInAgain() const { return status == 401; }
};
using ServiceCallback = std::function<void(const ServiceResult&)>;

/// The services running inside the game; stopping is the destructor's business.
class EmbeddedService {
public:
    virtual ~EmbeddedService() = default;
    virtual int port() const = 0;
};
/// Starts the services on loopback at that port (0: any free one) with that database file; null
/// with `error` set.
using EmbeddedServiceStarter = std::function<std::unique_ptr<EmbeddedService>(
    int port, const std::string& dataFile, std::string* error)>;

struct ServicesAddress {
    std::string host = "127.0.0.1";
    int port = 7641;              // 0: services of this game's own, on a free port, started on first use
    bool configured = false;      // named by the player; otherwise the local services are used
    bool tls = false;             // https even on loopback
    std::string caFile;           // certificates to trust instead of the system's
    std::string title = "vantor"; // the game's id on the services
    double callSeconds = 10;      // the longest a call may take, from start to the last byte
};

class ServicesHost {
public:
    static ServicesHost& Instance();

    void SetAddress(const ServicesAddress& address);
    const ServicesAddress& address() const { return where; }
    /// "http://127.0.0.1:7641" or "https://host:port".
    std::string BaseUrl() const;
    static bool IsLoopback(const std::string& host);

    /// The program's way of running the services inside the game; without one, none is started.
    static void SetEmbeddedStarter(EmbeddedServiceStarter starter);
    /// The services run inside this game.
    bool embeddedRunning() const { return embedded != nullptr; }

    /// Calls the services: `method` on `path` with a JSON body (none for GET) and a bearer token
    /// when one is given.
    void Call(HttpClient& http, const std::string& method, const std::string& path, const Json* body,
              const std::string& token, const Lifetime* owner, ServiceCallback done);
    /// Fetches a file (a picture) from a link the services gave, as the answer's "bytes"; same limits.
    void Fetch(HttpClient& http, const std::string& url, const Lifetime* owner, ServiceCallback done);

    /// Seconds a call may take to connect.
    static constexpr double kConnectSeconds = 3;
    static constexpr size_t kMaxAnswerBytes = 2 * 1024 * 1024;

    /// The key of this installation for the game services (64 hex digits), made on first use and
    /// kept where only the user can read it.
    std::string InstallationKey();
    /// An id for analytics that tells nothing about the key.
    std::string InstallationId();

    /// Stops the embedded services and forgets the address (between tests).
    void Reset();

private:
    bool StartEmbedded();
    void Send(HttpClient& http, HttpRequest request, const Lifetime* owner, ServiceCallback done, bool retry);
    void LoadInstallation();
    ServicesAddress where;
    std::unique_ptr<EmbeddedService> embedded;
    bool embeddedFailed = false;
    std::string installationKey, installationId;
};

/// The private-folder file that holds the installation's key.
inline constexpr const char* kInstallationFile = "/Installation";

} // namespace vt::online
