/*
 * Starts a local HTTP server within the test and calls it through HttpClient, checking the answers
 * the client gets as well as what the server recorded. Replies are registered before the first
 * request, a small helper posts to them, and the server's counts are read once the calls have
 * returned. One test covers how a path finds its reply, the other the limits on size and time.
 */
#include "tools/loopback/LoopbackHttpServer.h"

#include "engine/device/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::testing::LoopbackHttpServer;
using engine::testing::LoopbackRequest;
using Reply = LoopbackHttpServer::Reply;
using namespace std::chrono_literals;

namespace {

HttpResponse Post(const std::string& url, const std::string& body,
                  std::optional<std::chrono::milliseconds> timeout = 10s) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body.assign(body.begin(), body.end());
    request.timeout = timeout;
    return HttpClient::SendNow(request);
}

// Exact paths win over prefixes, the longest prefix over shorter ones; a handler sees the whole request
// and one that throws answers 500 instead of taking the server down.
TEST(LoopbackHttpServer, RoutesEachPathToItsReplyOrHandler) {
    LoopbackHttpServer server;
    server.Serve("/api/items/fixed", "canned");
    server.HandlePrefix("/api/",
                        [](const LoopbackRequest& r) { return Reply::Status(200, "api " + r.path); });
    server.HandlePrefix("/api/items/", [](const LoopbackRequest& r) {
        // The prefix "/api/items/" is 11 characters long, so substr(11) leaves "7" of
        // "/api/items/7". The query arrives apart from the path.
        return Reply::Status(201, "item " + r.path.substr(11) + " " + r.query + " " + r.body);
    });
    server.Handle("/throws", [](const LoopbackRequest&) -> Reply { throw std::runtime_error("boom"); });
    struct Case {
        std::string target;
        long status;
        std::string text;
    };
    const Case cases[] = {
        {"/api/items/fixed", 200, "canned"},   {"/api/items/7?x=1", 201, "item 7 x=1 body"},
        {"/api/other", 200, "api /api/other"}, {"/throws", 500, "handler threw: boom"},
        {"/elsewhere", 404, "Not found"},
    };
    for (const Case& c : cases) {
        const HttpResponse response = Post(server.Url(c.target), "body");
        EXPECT_EQ(response.status, c.status) << c.target << ": " << response.error;
        EXPECT_EQ(response.Text(), c.text) << c.target;
    }
    EXPECT_EQ(server.Requests("/api/items/7"), 1) << "counted by path, without the query";
    // The 404 and the 500 count as well: five cases, five requests.
    EXPECT_EQ(server.TotalRequests(), 5);
    // Requests are kept in order of arrival, so index 1 is the second case, "/api/items/7?x=1".
    EXPECT_EQ(server.Received()[1].query, "x=1");
}

// Requests past the size bounds are turned away unread; a connection never outlives the wall time, even
// for a reply that never comes and a client that would wait for good.
TEST(LoopbackHttpServer, BoundsRequestSizeAndWallTime) {
    LoopbackHttpServer::Limits limits;
    limits.maxBodyBytes = 1000;
    limits.maxHeaderBytes = 2000;
    limits.wallTime = 300ms;
    LoopbackHttpServer server(limits);
    server.Serve("/x", "fine");
    server.Serve("/never", Reply::Never());

    // Exactly 1000 bytes still pass; the next call sends one byte more and is refused.
    EXPECT_EQ(Post(server.Url("/x"), std::string(1000, 'a')).status, 200);
    const HttpResponse tooLarge = Post(server.Url("/x"), std::string(1001, 'a'));
    EXPECT_EQ(tooLarge.status, 413) << tooLarge.error;
    HttpRequest longHead;
    longHead.url = server.Url("/x");
    longHead.headers = {{"X-Long", std::string(3000, 'h')}};
    longHead.timeout = 10s;
    const HttpResponse headTooLarge = HttpClient::SendNow(longHead);
    // The server may hang up while the client is still sending its header, and the client then
    // reports a failed transfer with status 0 instead of the 413.
    EXPECT_TRUE(headTooLarge.status == 413 || headTooLarge.status == 0) << headTooLarge.status;
    EXPECT_EQ(server.Rejected(), 2);
    EXPECT_EQ(server.Requests("/x"), 1) << "rejected requests are not recorded";

    // Without a client timeout, the server's 300 ms wall time is what ends this call; were it not
    // applied, the test would hang.
    const HttpResponse silent = Post(server.Url("/never"), "", HttpClient::kNoTimeout);
    EXPECT_EQ(silent.status, 0) << "the server hung up at its wall time";
    EXPECT_FALSE(silent.error.empty());
}

}  // namespace
