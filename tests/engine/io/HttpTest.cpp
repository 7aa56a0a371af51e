/*
 * Runs HttpClient against a real web server on the loopback interface, which each test starts on a
 * thread of its own. Answers come through callbacks, so the tests keep calling Poll, with short
 * sleeps between, until a callback has set a flag. They cover ordinary answers, limits on size,
 * time and redirects, refused links, and requests that end without a callback.
 */
#include "engine/io/Http.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

using namespace vt;

namespace {

// A small web server on the loopback interface, for the length of one test.
class LocalServer {
public:
    LocalServer()
    {
        server.Get("/text", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello, tower", "text/plain");
        });
        server.Get("/bytes", [](const httplib::Request&, httplib::Response& r) {
            // The length is given because a plain literal would end at its first zero byte. Six
            // bytes run up to and including the N.
            r.set_content(std::string("\x00\x01\xFF\x89PNG", 6), "application/octet-stream");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(200000, 'x'), "text/plain");
        });
        // A body of unknown length, so the limit is found while reading rather than up front.
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
            // Sends 20 pieces of 10000 bytes, 200000 in all. When write fails because the client
            // has hung up, the provider stops early.
            r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string chunk(10000, 'y');
                for (int i = 0; i < 20; ++i)
                    if (!sink.write(chunk.data(), chunk.size()))
                        return false;
                sink.done();
                return true;
            });
        });
        // Answers after 100 waits of 50 ms, about 5 s. The short steps let it notice stopping, so
        // the destructor need not sit out the whole delay.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
            for (int i = 0; i < 100 && !stopping; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            r.set_content("late", "text/plain");
        });
        // Counts down by redirects: /hop/3 leads through 2 and 1 to 0, which is three redirects
        // before the text.
        server.Get(R"(/hop/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
            int n = std::stoi(q.matches[1]);
            if (n == 0)
                r.set_content("landed", "text/plain");
            else
                r.set_redirect("/hop/" + std::to_string(n - 1));
        });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("file:///etc/passwd");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        server.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(q.get_header_value("X-Flight") + ":" + q.body, "text/plain");
        });
        // Binding happens before the thread starts, so the port is known when the constructor
        // returns and Url can be used at once.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~LocalServer()
    {
        // The flag goes first, to release a handler still waiting in /slow; then the server stops
        // listening, and the join waits for its thread. Handlers use this object, so the thread
        // must be over before the members are destroyed, and destroying a thread that was not
        // joined would end the program.
        stopping = true;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> stopping{false};
    int port = 0;
};

// Polls as a frame loop would until the response arrives (bounded, so a fault cannot hang).
HttpResponse Fetch(HttpClient& client, const std::string& url, HttpLimits limits = {})
{
    HttpResponse out;
    bool done = false;
    client.Get(
        url, nullptr, [&](const HttpResponse& r) { out = r, done = true; }, limits);
    // At most 2000 rounds of 5 ms, so a missing answer fails the test after roughly 10 s.
    for (int i = 0; i < 2000 && !done; ++i) {
        client.Poll();
        if (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(done) << url;
    return out;
}

} // namespace

TEST(Http, GetsTextBytesAndPosts)
{
    LocalServer server;
    HttpClient client;
    auto text = Fetch(client, server.Url("/text"));
    EXPECT_TRUE(text.ok()) << text.error;
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.text(), "hello, tower");
    EXPECT_EQ(text.contentType, "text/plain");

    auto bytes = Fetch(client, server.Url("/bytes"));
    EXPECT_EQ(bytes.bytes(), (std::vector<uint8_t>{0x00, 0x01, 0xFF, 0x89, 'P', 'N'}));

    auto hops = Fetch(client, server.Url("/hop/3"));
    EXPECT_EQ(hops.text(), "landed");

    auto missing = Fetch(client, server.Url("/missing"));
    // An error status still delivers a response: the status is kept and the error text is filled
    // in as well.
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.error, "HTTP status 404");

    HttpRequest post;
    post.method = "POST";
    post.url = server.Url("/echo");
    post.body = "{\"coins\":5}";
    post.headers["X-Flight"] = "VT1";
    bool done = false;
    client.Send(post, nullptr, [&](const HttpResponse& r) {
        EXPECT_EQ(r.text(), "VT1:{\"coins\":5}");
        done = true;
    });
    for (int i = 0; i < 2000 && !done; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(5)))
        client.Poll();
    EXPECT_TRUE(done);
    // A request stops counting as pending once its callback has run.
    EXPECT_EQ(client.Pending(), 0u);
}

TEST(Http, LimitsAndRefusedLinks)
{
    LocalServer server;
    HttpClient client;
    HttpLimits small;
    small.maxBytes = 50000;
    EXPECT_EQ(Fetch(client, server.Url("/big"), small).error, "response larger than 50000 bytes");
    auto chunked = Fetch(client, server.Url("/big-chunked"), small);
    EXPECT_EQ(chunked.error, "response larger than 50000 bytes");
    // The part read before the limit was passed is thrown away, so a caller never sees half a
    // body.
    EXPECT_TRUE(chunked.body.empty());

    HttpLimits quick;
    // Far below the 5 s that /slow takes, so the time limit is what ends the request.
    quick.timeoutSeconds = 0.3;
    EXPECT_EQ(Fetch(client, server.Url("/slow"), quick).error, "no complete answer within 0.3 s");

    HttpLimits twoHops;
    twoHops.maxRedirects = 2;
    EXPECT_EQ(Fetch(client, server.Url("/hop/3"), twoHops).error, "more than 2 redirects");
    // The target of a redirect is checked too, not just the link the caller passed in.
    EXPECT_FALSE(Fetch(client, server.Url("/to-file")).ok());

    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "", "127.0.0.1/text"}) {
        // Even a refused link is reported through the callback; Fetch would otherwise fail on its
        // done flag. The last two links have no scheme.
        auto r = Fetch(client, url);
        EXPECT_EQ(r.error.rfind("refused link", 0), 0u) << url << ": " << r.error;
    }
}

TEST(Http, OwnerEndsRequestWithoutCallback)
{
    LocalServer server;
    HttpClient client;
    int calls = 0;
    // The first request is tied to this Lifetime and ends when it is destroyed. The second has no
    // owner and is ended by the id that Get returned. Neither may reach its callback, and both
    // must leave the pending count.
    auto owner = std::make_unique<Lifetime>();
    client.Get(server.Url("/slow"), owner.get(), [&](const HttpResponse&) { ++calls; });
    uint64_t cancelled = client.Get(server.Url("/text"), nullptr, [&](const HttpResponse&) { ++calls; });
    client.Poll();
    owner.reset();
    client.Cancel(cancelled);
    client.Poll();
    EXPECT_EQ(client.Pending(), 0u);
    EXPECT_EQ(calls, 0);
    // A callback may start the next request.
    bool second = false;
    client.Get(server.Url("/text"), nullptr, [&](const HttpResponse&) {
        // This Get runs while Poll is delivering the outer answer, so Poll must cope with a new
        // request being added at that moment.
        client.Get(server.Url("/text"), nullptr, [&](const HttpResponse& r) { second = r.ok(); });
    });
    for (int i = 0; i < 2000 && !second; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(5)))
        client.Poll();
    EXPECT_TRUE(second);
}
