#pragma once
#include "tools/loopback/LoopbackReply.h"
#include "tools/loopback/LoopbackRequest.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::testing {

// A small HTTP/1.1 server on 127.0.0.1, on a free port, for tests of the clients that go online. Each path
// gets a canned reply or a handler that turns the received request into a reply; every request is
// recorded (method, path, query, headers in order, body). Requests are bounded in size and every
// connection in wall time, and the destructor stops everything within a fraction of a second.
class LoopbackHttpServer {
public:
    using Reply = LoopbackReply;
    using Request = LoopbackRequest;
    using Handler = std::function<Reply(const Request& request)>;

    struct Limits {
        std::size_t maxHeaderBytes = 64 * 1024;       // request line and headers
        std::size_t maxBodyBytes = 16 * 1024 * 1024;  // larger bodies get 413 unread
        std::chrono::milliseconds readTime{5000};     // to receive one whole request
        std::chrono::milliseconds wallTime{30000};    // a connection's whole life, delays included
    };

    LoopbackHttpServer();
    explicit LoopbackHttpServer(Limits limits);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Any thread. Paths with neither reply nor handler get 404. A path compares without its query.
    void Serve(const std::string& path, Reply reply);
    void Serve(const std::string& path, std::string body);
    // The handler runs on the connection's thread, without the server's lock (it may call the server).
    // One that throws answers 500.
    void Handle(const std::string& path, Handler handler);
    // Every path that starts with `prefix` and has no exact reply or handler; the longest prefix wins.
    void HandlePrefix(const std::string& prefix, Handler handler);

    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    std::string Url(std::string_view path) const { return BaseUrl() + std::string(path); }
    int port() const { return port_; }

    // How often the path has been asked for (whole requests only, the query not compared).
    int Requests(const std::string& path) const;
    int TotalRequests() const;
    // Every whole request so far, in the order they arrived.
    std::vector<Request> Received() const;
    // Requests turned away unread: too large, or not spoken here.
    int Rejected() const;
    // Body bytes sent so far, over all answers.
    std::uint64_t BodyBytesSent() const { return bodyBytesSent_; }

    // A loopback port with nobody listening, for refused connections.
    static int UnusedPort();

private:
    using Clock = std::chrono::steady_clock;

    void AcceptLoop();
    void Converse(int connection);
    void Drain(int connection, Clock::time_point until) const;
    // Sleeps in short steps until `until`; false once the server stops or the connection's time is up.
    bool WaitUntil(Clock::time_point until, Clock::time_point deadline) const;
    bool SendAll(int connection, std::string_view bytes, Clock::time_point deadline);
    Reply Answer(const Request& request);

    Limits limits_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> bodyBytesSent_{0};
    std::thread acceptor_;
    std::list<std::thread> connections_;  // only the acceptor adds, only the destructor joins
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, Handler> prefixHandlers_;
    std::map<std::string, int> counts_;
    std::vector<Request> received_;
    int rejected_ = 0;
};

}  // namespace engine::testing
