#pragma once
// An HTTP client that never blocks a frame. Requests run inside the client and are advanced by
// Poll, once a frame, by the engine system HttpSystem; their callbacks run on the main thread
// during Poll. A request with an owner is cancelled, without its callback, once the owner's life
// ends. Only http and https links are followed; responses are bounded in size, time and redirects.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace vt {

struct HttpLimits {
    size_t maxBytes = 16 * 1024 * 1024; // largest body accepted
    double timeoutSeconds = 20;         // whole request, from start to last byte
    double connectTimeoutSeconds = 5;
    int maxRedirects = 5;
};

struct HttpRequest {
    std::string method = "GET"; // GET, POST, PUT or DELETE
    std::string url;
    std::string body;
    std::map<std::string, std::string> headers;
    HttpLimits limits;
    /// Certificates to trust for https instead of the system's (a self-hosted server's own).
    /// The peer's certificate and name are always checked.
    std::string caFile;
};

struct HttpResponse {
    /// Empty when the exchange completed with a status below 400.
    std::string error;
    int status = 0; // HTTP status; 0 when no answer came
    /// Nothing listened at the address (refused or unresolved), as opposed to an answer that
    /// did not come in time.
    bool unreachable = false;
    std::string body;
    std::string contentType;
    std::string finalUrl; // after redirects

    bool ok() const { return error.empty(); }
    /// The body as text (as received) or as bytes.
    const std::string& text() const { return body; }
    std::vector<uint8_t> bytes() const { return {body.begin(), body.end()}; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a request and returns its id (never 0). `owner` may be null for a request that
    /// lives until it completes. A refused link (not http or https) fails in the next Poll.
    uint64_t Send(HttpRequest request, const Lifetime* owner, HttpCallback done);
    uint64_t Get(const std::string& url, const Lifetime* owner, HttpCallback done, HttpLimits limits = {});
    /// Drops a request; its callback never runs.
    void Cancel(uint64_t id);
    /// Advances every request without waiting and runs the callbacks of those that ended.
    void Poll();
    /// Requests still running.
    size_t Pending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

/// The frame loop's HTTP client: polls before the components' Update.
class HttpSystem : public System {
public:
    HttpClient client;
    void OnBeforeUpdate() override { client.Poll(); }
    int Order() const override { return -100; }
};

} // namespace vt
