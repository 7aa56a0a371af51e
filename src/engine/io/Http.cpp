/*
 * Runs HTTP requests through one curl multi handle without blocking the caller. Send checks a
 * request and starts its transfer; Poll, called again and again, drives curl, turns finished
 * exchanges into responses and calls the callbacks. Refused requests take the same way, so a
 * callback never runs from inside Send. A request sent with an owner is dropped without its
 * callback when Poll finds the owner's life token expired.
 */
#include "engine/io/Http.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/io/Log.h"

namespace vt {

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// The local static runs curl_global_init once, for the first client, and the cleanup at program
// exit.
void EnsureCurl()
{
    static CurlGlobal global;
}

bool AllowedScheme(const std::string& url)
{
    auto colon = url.find("://");
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

} // namespace

struct HttpClient::Impl {
    // curl keeps raw pointers into this object (the error buffer, the write target, the request
    // body), so it must not move while `easy` is alive. The vector holds unique_ptrs for that
    // reason: growing it moves the pointers, not the transfers.
    struct Transfer {
        uint64_t id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpRequest request;
        HttpResponse response;
        HttpCallback done;
        std::weak_ptr<char> ownerLife;
        bool hasOwner = false;
        bool tooLarge = false;
        bool finished = false; // refused before it started, or completed
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    uint64_t nextId = 1;
    std::vector<std::unique_ptr<Transfer>> transfers;

    static size_t Write(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        // With maxBytes 1000 and 900 stored, a chunk of 200 would make 1100 and is refused whole.
        // curl then reports only a write error, so tooLarge carries the real cause to Complete.
        if (t->response.body.size() + n > t->request.limits.maxBytes) {
            t->tooLarge = true;
            return 0; // aborts the transfer
        }
        t->response.body.append(data, n);
        return n;
    }

    // The easy handle goes first because it still refers to the header list. A second call finds
    // both pointers null and does nothing, so Poll can release what Cancel already has.
    void Release(Transfer& t)
    {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
        }
    }

    // On false, whatever was created stays in `t`, and Release frees it later.
    bool Start(Transfer& t)
    {
        CURL* e = curl_easy_init();
        if (!e)
            return false;
        t.easy = e;
        auto& r = t.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // With maxRedirects 0 a 3xx answer comes back as the response itself and is not an error.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.limits.maxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(r.limits.maxRedirects));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.limits.timeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(r.limits.connectTimeoutSeconds * 1000));
        // Stops early when the server announces a larger size; Write covers answers that announce
        // none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.limits.maxBytes));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Vantor");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!r.caFile.empty())
            curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
        if (r.method == "POST" || r.method == "PUT") {
            // The explicit size lets a body contain zero bytes. curl does not copy POSTFIELDS, so
            // the pointer relies on the request kept in the transfer.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
            if (r.method == "PUT")
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        } else if (r.method == "DELETE") {
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
        }
        for (auto& [k, v] : r.headers)
            t.headers = curl_slist_append(t.headers, (k + ": " + v).c_str());
        if (t.headers)
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        return curl_multi_add_handle(multi, e) == CURLM_OK;
    }

    // Must run before Release, since it asks the easy handle for its results.
    void Complete(Transfer& t, CURLcode code)
    {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.status = static_cast<int>(status);
        char* type = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            t.response.contentType = type;
        char* url = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
            t.response.finalUrl = url;
        auto& limits = t.request.limits;
        // Size is tested first: an aborted Write arrives here as CURLE_WRITE_ERROR, which would
        // otherwise be reported in curl's own words.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            t.response.error = fmt::format("response larger than {} bytes", limits.maxBytes);
        else if (code == CURLE_OPERATION_TIMEDOUT)
            t.response.error = fmt::format("no complete answer within {} s", limits.timeoutSeconds);
        else if (code == CURLE_TOO_MANY_REDIRECTS)
            t.response.error = fmt::format("more than {} redirects", limits.maxRedirects);
        else if (code == CURLE_UNSUPPORTED_PROTOCOL)
            t.response.error = "redirected to a link that is not http or https";
        else if (code != CURLE_OK)
            t.response.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        else if (status >= 400)
            t.response.error = fmt::format("HTTP status {}", status);
        // Set only when the host was not found or refused the connection; a timeout or an HTTP
        // error leaves it false.
        t.response.unreachable = code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST;
        // A refusal keeps its body, which says why; a broken exchange keeps nothing.
        if (!t.response.ok() && !(code == CURLE_OK && status >= 400))
            t.response.body.clear();
        t.finished = true;
    }
};

HttpClient::HttpClient() : impl(std::make_unique<Impl>())
{
    EnsureCurl();
    impl->multi = curl_multi_init();
}

HttpClient::~HttpClient()
{
    // The easy handles have to leave the multi handle before it is freed. Callbacks still waiting
    // are not called.
    for (auto& t : impl->transfers)
        impl->Release(*t);
    curl_multi_cleanup(impl->multi);
}

uint64_t HttpClient::Send(HttpRequest request, const Lifetime* owner, HttpCallback done)
{
    auto t = std::make_unique<Impl::Transfer>();
    t->id = impl->nextId++;
    t->request = std::move(request);
    t->done = std::move(done);
    if (owner) {
        t->hasOwner = true;
        t->ownerLife = owner->LifeToken();
    }
    const auto& m = t->request.method;
    if (!AllowedScheme(t->request.url)) {
        t->response.error = "refused link (only http and https): " + t->request.url;
        // Finished without an easy handle; the next Poll delivers the error to the callback.
        t->finished = true;
    } else if (m != "GET" && m != "POST" && m != "PUT" && m != "DELETE") {
        t->response.error = "unsupported HTTP method " + m;
        t->finished = true;
    } else if (!impl->Start(*t)) {
        t->response.error = "cannot start the request";
        t->finished = true;
    }
    uint64_t id = t->id;
    impl->transfers.push_back(std::move(t));
    return id;
}

uint64_t HttpClient::Get(const std::string& url, const Lifetime* owner, HttpCallback done, HttpLimits limits)
{
    HttpRequest r;
    r.url = url;
    r.limits = limits;
    return Send(std::move(r), owner, std::move(done));
}

void HttpClient::Cancel(uint64_t id)
{
    for (auto& t : impl->transfers)
        if (t && t->id == id) {
            // The transfer stops at once, but its entry stays, without a callback, until the next
            // Poll takes it out. An unknown id changes nothing.
            impl->Release(*t);
            t->done = nullptr;
            t->finished = true;
        }
}

void HttpClient::Poll()
{
    int running = 0;
    curl_multi_perform(impl->multi, &running);
    int queued = 0;
    // Transfers are only marked finished in this loop: removing an easy handle here would
    // invalidate the message curl returned.
    while (CURLMsg* msg = curl_multi_info_read(impl->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        Impl::Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t)
            impl->Complete(*t, msg->data.result);
    }
    // Callbacks may start or cancel requests, so the finished ones are taken out first.
    std::vector<std::unique_ptr<Impl::Transfer>> ended;
    for (auto& t : impl->transfers) {
        bool ownerGone = t->hasOwner && t->ownerLife.expired();
        if (t->finished || ownerGone) {
            // This also aborts a transfer that is still running when its owner is gone.
            impl->Release(*t);
            if (ownerGone)
                t->done = nullptr;
            ended.push_back(std::move(t));
        }
    }
    // The entries moved to `ended` are null by now; the rest keep their order.
    std::erase(impl->transfers, nullptr);
    for (auto& t : ended)
        if (t->done)
            World::Guard("HTTP callback", [&] { t->done(t->response); });
}

// Refused, cancelled and completed requests count until Poll takes them out.
size_t HttpClient::Pending() const
{
    return impl->transfers.size();
}

} // namespace vt
