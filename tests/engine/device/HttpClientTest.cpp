#include "tools/loopback/LoopbackHttpServer.h"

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
#include <vector>

using engine::HttpClient;
using engine::HttpResponse;
using engine::testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;
using namespace std::chrono_literals;

namespace {

constexpr auto kGenerous = 10s;  // far above anything loopback needs; only a broken client reaches it

// Completions arrive on workers; this collects them for the test thread.
class Collector {
public:
    HttpClient::Completion Callback() {
        return [this](HttpResponse response) {
            std::lock_guard lock(mutex_);
            responses_.push_back(std::move(response));
            threads_.push_back(std::this_thread::get_id());
            changed_.notify_all();
        };
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kGenerous, [&] { return responses_.size() >= count; });
    }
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
    EXPECT_EQ(bom.Bytes().size(), 8u) << "the bytes keep the byte-order mark";
}

// Every way of getting no answer reads as status 0 with a reason, never as an answer.
TEST(HttpClient, NoAnswerIsStatusZero) {
    LoopbackHttpServer server;
    server.Serve("/slow", Reply::Slow("late", 3000ms));
    server.Serve("/hang-up", Reply::HangUp());

    struct Row {
        const char* what;
        std::string url;
        std::optional<std::chrono::milliseconds> timeout;
    };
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
    const HttpResponse response = HttpClient::GetNow(server.Url("/slow"), HttpClient::kNoTimeout);
    EXPECT_EQ(response.status, 200) << response.error;
    EXPECT_EQ(response.Text(), "worth the wait");
}

TEST(HttpClient, GetCompletesOnceEachOnWorkers) {
    LoopbackHttpServer server;
    for (int i = 0; i < 8; ++i) server.Serve("/file" + std::to_string(i), "body " + std::to_string(i));
    Collector collector;
    {
        HttpClient client;
        for (int i = 0; i < 8; ++i)
            client.Get(server.Url("/file" + std::to_string(i)), 5000ms, collector.Callback());
        ASSERT_TRUE(collector.WaitFor(8));
        client.WaitForAll();
    }
    const std::vector<HttpResponse> responses = collector.responses();
    ASSERT_EQ(responses.size(), 8u) << "each request completes exactly once";
    std::vector<std::string> bodies;
    for (const HttpResponse& response : responses) bodies.push_back(response.Text());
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
        for (int i = 0; i < 200 && server.Requests("/very-slow") == 0; ++i) std::this_thread::sleep_for(10ms);
    }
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
        collector.Callback()(std::move(response));
        client.Get(server.Url("/second"), 5000ms, collector.Callback());
    });
    ASSERT_TRUE(collector.WaitFor(2));
    client.WaitForAll();
    EXPECT_EQ(collector.responses()[1].Text(), "two");
}

TEST(NetworkReachability, SetAnswerWinsUntilCleared) {
    engine::NetworkReachability::Set(false);
    EXPECT_FALSE(engine::NetworkReachability::IsReachable());
    engine::NetworkReachability::Set(true);
    EXPECT_TRUE(engine::NetworkReachability::IsReachable());
    engine::NetworkReachability::Set(std::nullopt);
}
