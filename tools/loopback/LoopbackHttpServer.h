#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::testing {

// A small HTTP/1.1 server on 127.0.0.1 for tests that download: it serves canned replies by path, and can
// answer slowly, with an error status, with a redirect, or hang up without answering. Every wait is
// bounded, and the destructor stops everything within a fraction of a second. Shared by the tests of the
// layers that download.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};  // before anything is sent
        bool hangUp = false;                 // close the connection without an answer
        std::string location;                // sent as the Location header (redirects)

        static Reply Status(int status, std::string body) {
            Reply reply;
            reply.status = status;
            reply.body = std::move(body);
            return reply;
        }
        static Reply Slow(std::string body, std::chrono::milliseconds delay) {
            Reply reply = Status(200, std::move(body));
            reply.delay = delay;
            return reply;
        }
        static Reply HangUp() {
            Reply reply;
            reply.hangUp = true;
            return reply;
        }
        static Reply Redirect(std::string to) {
            Reply reply = Status(302, "");
            reply.location = std::move(to);
            return reply;
        }
    };

    LoopbackHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("LoopbackHttpServer: no socket");
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;  // any free port
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 16) != 0) {
            close(listener_);
            throw std::runtime_error("LoopbackHttpServer: can't listen on loopback");
        }
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackHttpServer() {
        stop_ = true;
        acceptor_.join();
        for (std::thread& connection : connections_) connection.join();
        close(listener_);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Any thread. Paths without a reply get 404.
    void Serve(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void Serve(const std::string& path, std::string body) {
        Serve(path, Reply::Status(200, std::move(body)));
    }

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    int port() const { return port_; }

    // How often the path has been asked for.
    int Requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto found = counts_.find(path);
        return found == counts_.end() ? 0 : found->second;
    }
    int TotalRequests() const {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [path, count] : counts_) total += count;
        return total;
    }

    // A loopback port with nobody listening, for refused connections.
    static int UnusedPort() {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        close(probe);
        return ntohs(address.sin_port);
    }

private:
    static constexpr int kPollMs = 20;
    static constexpr auto kReadLimit = std::chrono::seconds(5);

    void AcceptLoop() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, kPollMs) <= 0) continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            connections_.emplace_back([this, connection] {
                Handle(connection);
                close(connection);
            });
        }
    }

    // Sleeps in short steps, so a stopping server never waits out a long delay.
    bool Wait(std::chrono::milliseconds delay) const {
        const auto until = std::chrono::steady_clock::now() + delay;
        while (std::chrono::steady_clock::now() < until) {
            if (stop_) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        return !stop_;
    }

    void Handle(int connection) {
        std::string request;
        const auto deadline = std::chrono::steady_clock::now() + kReadLimit;
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (stop_ || std::chrono::steady_clock::now() > deadline) return;
            pollfd waiting{connection, POLLIN, 0};
            if (poll(&waiting, 1, kPollMs) <= 0) continue;
            char buffer[4096];
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // "GET /path HTTP/1.1"
        const std::size_t space = request.find(' ');
        const std::size_t secondSpace = request.find(' ', space + 1);
        const std::string path = request.substr(space + 1, secondSpace - space - 1);

        Reply reply = Reply::Status(404, "Not found");
        {
            std::lock_guard lock(mutex_);
            ++counts_[path];
            if (const auto found = replies_.find(path); found != replies_.end()) reply = found->second;
        }
        if (!Wait(reply.delay) || reply.hangUp) return;

        std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " Canned\r\n";
        answer += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        answer += "Content-Type: text/plain; charset=utf-8\r\n";
        if (!reply.location.empty()) answer += "Location: " + reply.location + "\r\n";
        answer += "Connection: close\r\n\r\n";
        answer += reply.body;
        for (std::size_t sent = 0; sent < answer.size();) {
            const ssize_t wrote = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) return;
            sent += static_cast<std::size_t>(wrote);
        }
        shutdown(connection, SHUT_WR);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::list<std::thread> connections_;  // only the acceptor adds, only the destructor joins
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> counts_;
};

}  // namespace engine::testing
