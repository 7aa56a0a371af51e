/*
 * Carries JSON calls to the online services and turns each HTTP reply into a ServiceResult with a
 * body or a reason for the player. Call builds the request and passes it to Send; when nothing
 * answers, Send may start the embedded services through StartEmbedded and ask once more. Fetch
 * goes straight to the HTTP client, without token or retry. The address in where is shared:
 * StartEmbedded writes the real port into it, so with port 0 the URL can only be built afterwards.
 * The installation key and id are read or made once, then kept in memory.
 */
#include "online/ServicesHost.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "online/AnswerFields.h"

namespace vt::online {

namespace {

EmbeddedServiceStarter& Starter()
{
    static EmbeddedServiceStarter starter;
    return starter;
}

/// Random bytes from the system's source, as lower-case hex.
std::string RandomHex(size_t bytes)
{
    std::random_device device;
    std::string out;
    // Each 32-bit word gives eight digits, so 32 bytes take 8 words and 64 digits. For a count
    // that is not a multiple of 4 the resize cuts the surplus: 6 bytes make 16 digits and keep 12.
    for (size_t i = 0; i < bytes; i += 4) {
        uint32_t word = device();
        out += fmt::format("{:08x}", word);
    }
    out.resize(bytes * 2);
    return out;
}

bool IsHex(const std::string& s, size_t length)
{
    if (s.size() != length)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

constexpr size_t kKeyBytes = 32;
constexpr size_t kIdBytes = 8;

/// The reason a failed call gives the player.
std::string Reason(const HttpResponse& r)
{
    // A 409 with {"error":"name taken"} yields "name taken"; a 502 with an HTML page yields "the
    // server refused (HTTP 502)". Parsing runs with exceptions off, so such a page is simply not
    // an object.
    if (r.status >= 400) {
        Json body = Json::parse(r.body, nullptr, false);
        if (body.is_object() && body.contains("error") && body["error"].is_string())
            return body["error"].get<std::string>();
        return fmt::format("the server refused (HTTP {})", r.status);
    }
    if (r.unreachable)
        return "the server cannot be reached";
    return r.error;
}

} // namespace

ServicesHost& ServicesHost::Instance()
{
    static ServicesHost host;
    return host;
}

void ServicesHost::SetAddress(const ServicesAddress& address)
{
    where = address;
}

bool ServicesHost::IsLoopback(const std::string& host)
{
    return host == "localhost" || host.rfind("127.", 0) == 0 || host == "::1" || host == "[::1]";
}

std::string ServicesHost::BaseUrl() const
{
    bool https = where.tls || !IsLoopback(where.host);
    // An IPv6 host needs brackets, or its colons would run into the port: "::1" with port 7641
    // becomes "[::1]:7641".
    std::string host = where.host.find(':') != std::string::npos && where.host.front() != '['
                           ? "[" + where.host + "]"
                           : where.host;
    return fmt::format("{}://{}:{}", https ? "https" : "http", host, where.port);
}

void ServicesHost::SetEmbeddedStarter(EmbeddedServiceStarter starter)
{
    Starter() = std::move(starter);
}

bool ServicesHost::StartEmbedded()
{
    if (embedded)
        return true;
    // A server that the player named is never swapped for the embedded one, even if it is on
    // loopback.
    if (where.configured || !IsLoopback(where.host) || !Starter())
        return false;
    std::string error;
    embedded = Starter()(where.port, Files::InData("/Services.db"), &error);
    if (!embedded) {
        Log::Warn("the game's own services cannot start: {}", error);
        return false;
    }
    if (where.port == 0)
        Log::Info("services: the game runs its own on port {}", embedded->port());
    else
        Log::Info("services: none answered on port {}; the game runs its own", where.port);
    where.port = embedded->port();
    return true;
}

void ServicesHost::Send(HttpClient& http, HttpRequest request, const Lifetime* owner, ServiceCallback done,
                        bool retry)
{
    // An empty weak_ptr counts as expired, so hasOwner has to tell a call without an owner from
    // one whose owner is gone.
    std::weak_ptr<char> ownerLife = owner ? owner->LifeToken() : std::weak_ptr<char>();
    bool hasOwner = owner != nullptr;
    HttpClient* client = &http;
    HttpRequest again = request;
    http.Send(std::move(request), owner,
              [this, client, again, ownerLife, hasOwner, done, retry](const HttpResponse& r) mutable {
                  // Nothing listens on loopback: start the services here and ask once more.
                  if (r.unreachable && retry && !embedded && StartEmbedded()) {
                      if (hasOwner && ownerLife.expired())
                          return;
                      // The owner may be gone by the time this answer comes, so the repeat goes
                      // out with no owner pointer and the wrapper checks the token itself. Passing
                      // false for retry limits it to one repeat.
                      Send(
                          *client, std::move(again), nullptr,
                          [ownerLife, hasOwner, done](const ServiceResult& result) {
                              if (!(hasOwner && ownerLife.expired()) && done)
                                  done(result);
                          },
                          false);
                      return;
                  }
                  ServiceResult result;
                  result.status = r.status;
                  if (r.ok()) {
                      Json body = Json::parse(r.body, nullptr, false);
                      // An answer labelled as JSON must be an object, so a list or broken text is
                      // an error. One with another type, such as an empty 204, succeeds with an
                      // empty object as its body.
                      if (r.contentType.rfind("application/json", 0) == 0 && !body.is_object()) {
                          result.error = "the server's answer could not be read";
                      } else {
                          result.ok = true;
                          result.body = body.is_object() ? std::move(body) : Json::object();
                      }
                  } else {
                      result.error = Reason(r);
                  }
                  if (done)
                      done(result);
              });
}

void ServicesHost::Call(HttpClient& http, const std::string& method, const std::string& path,
                        const Json* body, const std::string& token, const Lifetime* owner,
                        ServiceCallback done)
{
    // Nothing can answer on port 0: the game's own services are started first.
    if (where.port == 0 && !StartEmbedded()) {
        ServiceResult r;
        r.error = "the game's own services cannot start";
        if (done)
            done(r);
        return;
    }
    HttpRequest request;
    request.method = method;
    request.url = BaseUrl() + path;
    request.caFile = where.caFile;
    request.limits.timeoutSeconds = where.callSeconds;
    // With callSeconds at 10, connecting may take 3 seconds; with callSeconds at 2, it may take 2.
    request.limits.connectTimeoutSeconds = std::min(kConnectSeconds, where.callSeconds);
    request.limits.maxBytes = kMaxAnswerBytes;
    request.limits.maxRedirects = 0; // a credential never follows a redirect
    if (body) {
        request.body = body->dump();
        request.headers["Content-Type"] = "application/json";
    }
    if (!token.empty())
        request.headers["Authorization"] = "Bearer " + token;
    Send(http, std::move(request), owner, std::move(done), true);
}

void ServicesHost::Fetch(HttpClient& http, const std::string& url, const Lifetime* owner,
                         ServiceCallback done)
{
    HttpRequest request;
    request.url = url;
    request.caFile = where.caFile;
    request.limits.timeoutSeconds = where.callSeconds;
    request.limits.connectTimeoutSeconds = std::min(kConnectSeconds, where.callSeconds);
    request.limits.maxBytes = kMaxAnswerBytes;
    http.Send(std::move(request), owner, [done](const HttpResponse& r) {
        ServiceResult result;
        result.status = r.status;
        result.ok = r.ok();
        // The raw bytes sit in a JSON string and have to be read back as a string: dump() throws
        // on text that is not UTF-8.
        if (result.ok)
            result.body = Json{{"bytes", r.body}};
        else
            result.error = Reason(r);
        if (done)
            done(result);
    });
}

void ServicesHost::LoadInstallation()
{
    if (!installationKey.empty())
        return;
    const std::string path = Files::InData(kInstallationFile);
    if (auto text = Files::ReadFile(path)) {
        Json j = Json::parse(*text, nullptr, false);
        // Key and id stand or fall together: a damaged id discards a good key too. Upper-case
        // digits count as damage, since IsHex takes lower case only.
        if (j.is_object() && TextField(j, "key").size() == kKeyBytes * 2 &&
            IsHex(TextField(j, "key"), kKeyBytes * 2) && IsHex(TextField(j, "id"), kIdBytes * 2)) {
            installationKey = j["key"];
            installationId = j["id"];
            return;
        }
        Log::Warn("the installation key in {} could not be read; a new one is made", path);
    }
    installationKey = RandomHex(kKeyBytes);
    installationId = RandomHex(kIdBytes);
    Json j{{"key", installationKey}, {"id", installationId}};
    // After a failed write the new values still serve for as long as they stay in memory.
    if (auto r = Files::AtomicWrite(path, j.dump(), Files::FileAccess::OwnerOnly); !r)
        Log::Warn("the installation key could not be kept: {}", r.error);
}

std::string ServicesHost::InstallationKey()
{
    LoadInstallation();
    return installationKey;
}

std::string ServicesHost::InstallationId()
{
    LoadInstallation();
    return installationId;
}

void ServicesHost::Reset()
{
    // The installation file stays on disk, so the next InstallationKey call looks there before
    // making a new key. The starter is kept as well.
    embedded.reset();
    embeddedFailed = false;
    where = ServicesAddress();
    installationKey.clear();
    installationId.clear();
}

} // namespace vt::online
