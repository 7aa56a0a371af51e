#pragma once
// The HTTP side of vantor-server: accounts, cloud data, game services, analytics and the promoted
// game (the routes and their bounds are in protocol/ServicesApi.h), kept in SQLite. The same
// service runs inside the game when no server is configured and none answers, bound to loopback.
//
// Without a certificate it speaks plain HTTP and then takes credentials only from loopback: a
// self-hosted server without TLS still serves races, but no password or token crosses a network
// in the clear.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace vt::server {

class ServiceStore;

struct HttpServiceOptions {
    std::string bindAddress = "0.0.0.0";
    int port = 7641; // 0 takes any free port
    std::string dataFile = "vantor-services.db";
    std::string tlsCert; // PEM files; both or neither
    std::string tlsKey;
    std::string promoDir; // holds adandroid2.txt and the files it links; empty serves none
    int threads = 8;
    /// Seconds since 1970; the wall clock when empty (tests move it to expire sessions).
    std::function<int64_t()> clock;
};

class HttpService {
public:
    explicit HttpService(HttpServiceOptions options);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    /// Opens the store, binds and starts answering on threads of its own; false with `error` set.
    bool Start(std::string* error);
    /// Stops answering and waits for the threads; safe to call twice.
    void Stop();
    int port() const { return boundPort; }
    bool tls() const;
    ServiceStore& store();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::thread listener;
    int boundPort = 0;
};

} // namespace vt::server
