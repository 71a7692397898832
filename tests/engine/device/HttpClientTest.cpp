/*
 * Checks the HTTP client against a real server on the loopback interface: answers, failures,
 * time-outs, cancellation, outgoing headers and size limits. Tests either block on GetNow or
 * SendNow, or start requests on a client and gather the completions in a Collector, which passes
 * them from the worker threads to the test thread. A status of 0 stands for no usable answer
 * throughout, with the reason in the error text. The server's own records show what really went
 * over the wire.
 */
#include "tools/loopback/LoopbackHttpServer.h"

#include "engine/core/AsciiCase.h"
#include "engine/device/HttpClient.h"
#include "engine/device/NetworkReachability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;
using namespace std::chrono_literals;

namespace {

constexpr auto kGenerous = 10s;  // far above anything loopback needs; only a broken client reaches it

// Completions arrive on workers; this collects them for the test thread.
class Collector {
public:
    // The returned function keeps a pointer to this collector, so the collector must outlive the
    // requests. Tests therefore declare it before the client, which makes the client go first.
    HttpClient::Completion Callback() {
        return [this](HttpResponse response) {
            std::lock_guard lock(mutex_);
            responses_.push_back(std::move(response));
            // Pushed under the same lock as the response, so equal indices in the two lists belong
            // to the same completion.
            threads_.push_back(std::this_thread::get_id());
            changed_.notify_all();
        };
    }
    // Returns false if the count is not reached within kGenerous. It accepts more than count, so a
    // test for exactly one completion per request has to check the size afterwards.
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kGenerous, [&] { return responses_.size() >= count; });
    }
    // Returns a copy made under the lock, so the caller can go through it while workers may still
    // add to the original.
    std::vector<HttpResponse> responses() {
        std::lock_guard lock(mutex_);
        return responses_;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<HttpResponse> responses_;
    std::vector<std::thread::id> threads_;
};

}  // namespace

TEST(HttpClient, AnswersCarryStatusAndBody) {
    LoopbackHttpServer server;
    // The length is given because the text starts with a zero byte, which would end a plain C
    // string at once: three escaped bytes and five characters make 8.
    const std::string binary("\x00\x01\xFF text", 8);
    server.Serve("/ok", "hello");
    server.Serve("/missing", Reply::Status(404, "no such file"));
    server.Serve("/broken", Reply::Status(500, "server fault"));
    server.Serve("/binary", binary);
    server.Serve("/bom", "\xEF\xBB\xBFver:7");
    server.Serve("/moved", Reply::Redirect(server.Url("/ok")));
    server.Serve("/empty", Reply::Status(204, ""));

    struct Row {
        const char* path;
        long status;
        bool succeeded;
        std::string text;
    };
    // An error status is still an answer: 404 and 500 do not count as success, yet they carry
    // their body and leave the error text empty. The last path is not served at all and gets the
    // server's own 404.
    const Row rows[] = {
        {"/ok", 200, true, "hello"},
        {"/missing", 404, false, "no such file"},
        {"/broken", 500, false, "server fault"},
        {"/binary", 200, true, binary},
        {"/bom", 200, true, "ver:7"},    // the text drops the byte-order mark
        {"/moved", 200, true, "hello"},  // redirects are followed
        {"/empty", 204, true, ""},
        {"/nothing-here", 404, false, "Not found"},
    };
    for (const Row& row : rows) {
        const HttpResponse response = HttpClient::GetNow(server.Url(row.path), 5000ms);
        EXPECT_EQ(response.status, row.status) << row.path << ": " << response.error;
        EXPECT_EQ(response.Succeeded(), row.succeeded) << row.path;
        EXPECT_EQ(response.Text(), row.text) << row.path;
        EXPECT_TRUE(response.error.empty()) << row.path << ": an answer came, so there is no error";
    }
    const HttpResponse bytes = HttpClient::GetNow(server.Url("/binary"), 5000ms);
    EXPECT_EQ(std::string(bytes.Bytes().begin(), bytes.Bytes().end()), binary);
    const HttpResponse bom = HttpClient::GetNow(server.Url("/bom"), 5000ms);
    // Three bytes of mark and five of "ver:7" make 8, while Text() gives only the five.
    EXPECT_EQ(bom.Bytes().size(), 8u) << "the bytes keep the byte-order mark";
}

// Every way of getting no answer reads as status 0 with a reason, never as an answer.
TEST(HttpClient, NoAnswerIsStatusZero) {
    LoopbackHttpServer server;
    // Far slower than the 150 ms its row allows, so the time-out decides and not the answer.
    server.Serve("/slow", Reply::Slow("late", 3000ms));
    server.Serve("/hang-up", Reply::HangUp());

    struct Row {
        const char* what;
        std::string url;
        std::optional<std::chrono::milliseconds> timeout;
    };
    // Only the first row is meant to run into its time-out; the others should fail by themselves,
    // well within 5 seconds. The last two never name a usable web address.
    const Row rows[] = {
        {"time-out", server.Url("/slow"), 150ms},
        {"hung up", server.Url("/hang-up"), 5000ms},
        {"refused", "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/x", 5000ms},
        {"not a web address", "file:///etc/hostname", 5000ms},
        {"malformed address", "http://[::1", 5000ms},
    };
    for (const Row& row : rows) {
        const HttpResponse response = HttpClient::GetNow(row.url, row.timeout);
        EXPECT_EQ(response.status, 0) << row.what;
        EXPECT_FALSE(response.Succeeded()) << row.what;
        EXPECT_TRUE(response.body.empty()) << row.what;
        EXPECT_FALSE(response.error.empty()) << row.what;
    }
}

TEST(HttpClient, NoTimeoutWaitsForASlowAnswer) {
    LoopbackHttpServer server;
    server.Serve("/slow", Reply::Slow("worth the wait", 300ms));
    // The client must wait out the 300 ms delay when no limit is set.
    const HttpResponse response = HttpClient::GetNow(server.Url("/slow"), HttpClient::kNoTimeout);
    EXPECT_EQ(response.status, 200) << response.error;
    EXPECT_EQ(response.Text(), "worth the wait");
}

TEST(HttpClient, GetCompletesOnceEachOnWorkers) {
    LoopbackHttpServer server;
    for (int i = 0; i < 8; ++i) server.Serve("/file" + std::to_string(i), "body " + std::to_string(i));
    Collector collector;
    {
        // The inner scope destroys the client before the results are read, so a surplus completion
        // would already be in the collector.
        HttpClient client;
        for (int i = 0; i < 8; ++i)
            client.Get(server.Url("/file" + std::to_string(i)), 5000ms, collector.Callback());
        // Reaching eight shows only that none is missing; the exact size is checked after the
        // client is gone.
        ASSERT_TRUE(collector.WaitFor(8));
        client.WaitForAll();
    }
    const std::vector<HttpResponse> responses = collector.responses();
    ASSERT_EQ(responses.size(), 8u) << "each request completes exactly once";
    std::vector<std::string> bodies;
    for (const HttpResponse& response : responses) bodies.push_back(response.Text());
    // Workers finish in any order. Sorting as text matches the numbers because the indices have
    // one digit.
    std::sort(bodies.begin(), bodies.end());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bodies[i], "body " + std::to_string(i));
    for (const std::thread::id id : collector.threads())
        EXPECT_NE(id, std::this_thread::get_id()) << "completions run on the workers";
}

// Shutting down never waits out a slow request, and its caller still hears back.
TEST(HttpClient, DestroyingTheClientCancelsWhatRuns) {
    LoopbackHttpServer server;
    server.Serve("/very-slow", Reply::Slow("too late", 8000ms));
    Collector collector;
    {
        HttpClient client;
        client.Get(server.Url("/very-slow"), HttpClient::kNoTimeout, collector.Callback());
        // Waits up to 200 times 10 ms, about 2 seconds, for the request to reach the server, so
        // that the destructor meets a running transfer and not one still waiting to start.
        for (int i = 0; i < 200 && server.Requests("/very-slow") == 0; ++i) std::this_thread::sleep_for(10ms);
    }
    // Read without waiting: the destructor must have delivered the completion before it returned.
    const std::vector<HttpResponse> responses = collector.responses();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status, 0);
    EXPECT_EQ(responses[0].error, "Cancelled");
}

TEST(HttpClient, ACompletionMayStartTheNextRequest) {
    LoopbackHttpServer server;
    server.Serve("/first", "one");
    server.Serve("/second", "two");
    Collector collector;
    HttpClient client;
    client.Get(server.Url("/first"), 5000ms, [&](HttpResponse response) {
        // Recorded before the next request starts, so index 0 is the first answer and index 1 the
        // second.
        collector.Callback()(std::move(response));
        client.Get(server.Url("/second"), 5000ms, collector.Callback());
    });
    // Waiting for two completions also covers the second request, which does not exist until the
    // first completion runs.
    ASSERT_TRUE(collector.WaitFor(2));
    client.WaitForAll();
    EXPECT_EQ(collector.responses()[1].Text(), "two");
}

// Builds a request with a 5 second time-out; tests that need another limit change the returned
// object.
HttpRequest Request(std::string method, std::string url,
                    std::vector<std::pair<std::string, std::string>> headers, std::string body) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.headers = std::move(headers);
    // Copied by range, so zero bytes inside the body are kept.
    request.body.assign(body.begin(), body.end());
    request.timeout = 5000ms;
    return request;
}

// What the server received is what the request said: method, path, query, its own headers in its order
// and under its names, and the body byte for byte.
TEST(HttpClient, SendSpeaksTheMethodHeadersAndBodyAsGiven) {
    LoopbackHttpServer server;
    // Echoes method and body. Status 201 shows that the answer came from this handler and is not a
    // default 200.
    server.Handle("/echo", [](const engine::testing::LoopbackRequest& request) {
        return Reply::Status(201, request.method + " " + request.body);
    });
    // Seven characters of JSON, a zero byte and 0xFF make 9, so a body cut at the zero byte would
    // be noticed.
    const std::string binary("{\"a\":1}\x00\xFF", 9);
    struct Case {
        std::string method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
    };
    const Case cases[] = {
        {"POST",
         "/echo",
         {{"User-agent", "agent-1"}, {"Content-Type", "application/json"}, {"Login-token", "t"}},
         binary},
        {"GET", "/echo?id=7&x=%2F", {{"Login-token", "t"}, {"User-agent", "agent-2"}}, ""},
        {"PUT", "/echo", {{"X-Empty", ""}, {"X-Second", "two words"}}, "put body"},
        {"DELETE", "/echo", {}, ""},
        {"POST", "/echo", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + c.target);
        // The server's list grows over the whole loop; comparing with the earlier size shows that
        // one call sends exactly one request.
        const std::size_t before = server.Received().size();
        const HttpResponse response =
            HttpClient::SendNow(Request(c.method, server.Url(c.target), c.headers, c.body));
        ASSERT_EQ(response.status, 201) << response.error;
        EXPECT_EQ(response.Text(), c.method + " " + c.body);

        const std::vector<engine::testing::LoopbackRequest> received = server.Received();
        ASSERT_EQ(received.size(), before + 1);
        const engine::testing::LoopbackRequest& got = received.back();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.path, "/echo");
        const std::size_t question = c.target.find('?');
        // Everything after the question mark, still encoded: "/echo?id=7&x=%2F" must arrive as
        // "id=7&x=%2F". Without a question mark the query is empty.
        EXPECT_EQ(got.query, question == std::string::npos ? "" : c.target.substr(question + 1));
        EXPECT_EQ(got.body, c.body);
        // The request's own headers come in its order and exactly once; what libcurl adds stays out of
        // their way (no second User-agent, no form Content-Type on a body that named none).
        std::vector<std::pair<std::string, std::string>> own;
        // Keeps the received headers whose name matches a requested one exactly, in order of
        // arrival, so a changed order, a duplicate or different capitals make the comparison fail.
        for (const auto& header : got.headers)
            for (const auto& wanted : c.headers)
                if (header.first == wanted.first) own.push_back(header);
        EXPECT_EQ(own, c.headers);
        int agents = 0;
        // Ignores case, so a second agent header spelled "User-Agent" would be counted too. The
        // total must be 1 even for rows that set none, so the client has to supply one itself.
        for (const auto& header : got.headers) agents += engine::AsciiCase::Equal(header.first, "User-agent");
        EXPECT_EQ(agents, 1);
        if (!c.body.empty()) {
            EXPECT_EQ(got.Header("Content-Length"), std::to_string(c.body.size()));
        }
        bool namesContentType = false;
        for (const auto& wanted : c.headers) namesContentType |= wanted.first == "Content-Type";
        if (!namesContentType) {
            // The value after << is evaluated only when the expectation fails, and then the header
            // exists, so the dereference does not meet an empty optional.
            EXPECT_FALSE(got.Header("Content-Type").has_value()) << *got.Header("Content-Type");
        }
        // libcurl can add "Expect: 100-continue" to an upload by itself; it must not go out.
        EXPECT_FALSE(got.Header("Expect").has_value());
    }
}

// A method or header that would change what goes on the wire is refused before anything is sent.
TEST(HttpClient, SendRefusesWhatCouldNotGoOutAsGiven) {
    LoopbackHttpServer server;
    // Served so that a request slipping through would succeed and be counted by the server.
    server.Serve("/x", "reached");
    struct Case {
        const char* what;
        std::string method;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    // These would alter the shape of the message: a space in the method shifts the request line, a
    // line break in a value starts another header, and a colon in a name moves the border between
    // name and value.
    const Case cases[] = {
        {"empty method", "", {}},
        {"method with a space", "GET /evil", {}},
        {"line break in a value", "GET", {{"Login-token", "t\r\nX-Injected: 1"}}},
        {"bare line feed in a value", "GET", {{"Login-token", "t\nX-Injected: 1"}}},
        {"colon in a name", "GET", {{"X-A: b", "c"}}},
        {"empty name", "GET", {{"", "c"}}},
    };
    for (const Case& c : cases) {
        const HttpResponse response = HttpClient::SendNow(Request(c.method, server.Url("/x"), c.headers, ""));
        EXPECT_EQ(response.status, 0) << c.what;
        EXPECT_FALSE(response.error.empty()) << c.what;
    }
    // Checked once after the loop, so it covers all the rows together.
    EXPECT_EQ(server.TotalRequests(), 0);
}

// Headers may hold tokens for one host: a request carrying its own is not led elsewhere by a redirect.
TEST(HttpClient, SendWithHeadersDoesNotFollowRedirects) {
    LoopbackHttpServer server;
    server.Serve("/target", "landed");
    server.Serve("/moved", Reply::Redirect(server.Url("/target")));
    const HttpResponse withToken =
        HttpClient::SendNow(Request("GET", server.Url("/moved"), {{"Login-token", "secret"}}, ""));
    // The redirect itself comes back as the answer, and the target sees no request.
    EXPECT_EQ(withToken.status, 302) << withToken.error;
    EXPECT_EQ(server.Requests("/target"), 0);
    // The same address without headers is followed, which shows that the headers make the
    // difference.
    const HttpResponse plain = HttpClient::SendNow(Request("GET", server.Url("/moved"), {}, ""));
    EXPECT_EQ(plain.status, 200) << plain.error;
    EXPECT_EQ(plain.Text(), "landed");
}

TEST(HttpClient, AnAnswerPastItsBoundIsStatusZero) {
    LoopbackHttpServer server;
    const std::string body(1000, 'b');
    server.Serve("/thousand", body);
    struct Case {
        std::size_t bound;
        long status;
    };
    // The bound is inclusive: a body of 1000 bytes passes at 1000 and fails at 999. Zero is a real
    // limit, not a sign for no limit.
    const Case cases[] = {{1000, 200}, {999, 0}, {0, 0}, {1 << 20, 200}};
    for (const Case& c : cases) {
        HttpRequest request = Request("GET", server.Url("/thousand"), {}, "");
        request.maxAnswerBytes = c.bound;
        const HttpResponse response = HttpClient::SendNow(request);
        EXPECT_EQ(response.status, c.status) << "bound " << c.bound << ": " << response.error;
        // An answer over the bound leaves no partial body behind.
        EXPECT_EQ(response.body.size(), c.status ? body.size() : 0u) << "bound " << c.bound;
        if (c.status == 0) {
            // Tells this failure apart from the others that also read as status 0.
            EXPECT_NE(response.error.find("larger than"), std::string::npos) << response.error;
        }
    }
}

// An endless answer stops at the bound: the client holds at most the bound, and the server is cut off
// long before it could send everything.
TEST(HttpClient, AGibibyteAnswerAbortsEarly) {
    LoopbackHttpServer server;
    constexpr std::uint64_t kGibibyte = 1ull << 30;
    constexpr std::size_t kBound = 1 << 20;
    server.Serve("/huge", Reply::Stream(kGibibyte));
    Collector collector;
    HttpClient client;
    HttpRequest request = Request("GET", server.Url("/huge"), {}, "");
    // Longer than the helper's 5 seconds, so the bound and not the clock should end the transfer.
    request.timeout = kGenerous;
    request.maxAnswerBytes = kBound;
    client.Send(request, collector.Callback());
    ASSERT_TRUE(collector.WaitFor(1));
    client.WaitForAll();
    const HttpResponse response = collector.responses()[0];
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.empty());
    EXPECT_NE(response.error.find("larger than"), std::string::npos) << response.error;
    // An eighth of a gibibyte is 128 times the 1 MiB bound. The slack allows for data the server
    // has already handed to socket buffers before it notices the abort.
    EXPECT_LT(server.BodyBytesSent(), kGibibyte / 8) << "the transfer went on after the bound";
}

// A server that takes the request and never says a word: the time-out ends the wait, on the worker.
TEST(HttpClient, ASilentServerEndsAtTheTimeout) {
    LoopbackHttpServer server;
    server.Serve("/silent", Reply::Never());
    Collector collector;
    HttpClient client;
    HttpRequest request =
        Request("POST", server.Url("/silent"), {{"Content-Type", "application/json"}}, "{}");
    // Much shorter than the 10 seconds WaitFor allows, so that wait fails only if the time-out
    // does not work.
    request.timeout = 200ms;
    client.Send(request, collector.Callback());
    ASSERT_TRUE(collector.WaitFor(1)) << "the time-out did not end the request";
    client.WaitForAll();
    const HttpResponse response = collector.responses()[0];
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
    // Shows that the wait ended after the request was delivered, not because the connection
    // failed.
    EXPECT_EQ(server.Requests("/silent"), 1) << "the request itself reached the server";
}

TEST(NetworkReachability, SetAnswerWinsUntilCleared) {
    engine::NetworkReachability::Set(false);
    EXPECT_FALSE(engine::NetworkReachability::IsReachable());
    engine::NetworkReachability::Set(true);
    EXPECT_TRUE(engine::NetworkReachability::IsReachable());
    // The set answer is static state; clearing it keeps it from deciding what later tests in this
    // process see.
    engine::NetworkReachability::Set(std::nullopt);
}
