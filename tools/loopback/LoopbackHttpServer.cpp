/*
 * A small HTTP server for tests, reachable only from the same machine. One thread accepts
 * connections and gives each its own thread, which reads a single request, looks up a canned reply
 * or a handler, sends the answer and closes. The tables, counters and recorded requests are shared
 * between these threads and the test, and a mutex guards them. No wait blocks for long: loops wake
 * every few milliseconds to look at the stop flag and their time limits, so the destructor can
 * join every thread.
 */
#include "tools/loopback/LoopbackHttpServer.h"

#include "engine/core/AsciiCase.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <exception>
#include <optional>
#include <stdexcept>

namespace engine::testing {

namespace {

// The longest a poll or sleep lasts before the stop flag is looked at again; raising it slows down
// shutdown.
constexpr int kPollMs = 20;
constexpr std::size_t kStreamChunk = 64 * 1024;

// Returns a part of the caller's text without copying, so that text must outlive the result. Text
// made of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

const char* Reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 411:
            return "Length Required";
        case 413:
            return "Content Too Large";
        case 500:
            return "Internal Server Error";
        // Tests may reply with any number, and the status line still gets some phrase.
        default:
            return "Canned";
    }
}

// The head of a request: request line and headers, up to the empty line.
std::optional<LoopbackRequest> ParseHead(std::string_view head) {
    LoopbackRequest request;
    std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t space = requestLine.find(' ');
    // If there is no first space, the search starts at npos and finds nothing, so both cases end
    // in the check below.
    const std::size_t secondSpace =
        requestLine.find(' ', space == std::string_view::npos ? space : space + 1);
    if (space == std::string_view::npos || secondSpace == std::string_view::npos || space == 0) return {};
    request.method = std::string(requestLine.substr(0, space));
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is "/a?x=1", the path
    // "/a" and the query "x=1". Escapes such as %20 are kept as sent.
    const std::string_view target = requestLine.substr(space + 1, secondSpace - space - 1);
    const std::size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
    if (request.path.empty() || request.path.front() != '/') return {};

    // The head ends with the line break of its last line, so this stops there and does not read an
    // empty line past it.
    while (lineEnd != std::string_view::npos && lineEnd + 2 < head.size()) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string_view line = head.substr(start, lineEnd - start);
        if (line.empty()) break;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return {};
        request.headers.emplace_back(std::string(line.substr(0, colon)),
                                     std::string(Trim(line.substr(colon + 1))));
    }
    return request;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() : LoopbackHttpServer(Limits{}) {}

LoopbackHttpServer::LoopbackHttpServer(Limits limits) : limits_(limits) {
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
        // The destructor does not run when a constructor throws, so the socket is closed by hand.
        close(listener_);
        throw std::runtime_error("LoopbackHttpServer: can't listen on loopback");
    }
    // Asks which port the system picked for 0; BaseUrl depends on it.
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the listener and the limits at once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

// The order matters. Only the accept thread adds to connections_, so it is joined before the list
// is walked, and the listener is closed once nothing polls it any more.
LoopbackHttpServer::~LoopbackHttpServer() {
    stop_ = true;
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    close(listener_);
}

// A second call for the same path replaces the reply. A canned reply wins over any handler, and
// the path is matched without its query.
void LoopbackHttpServer::Serve(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

void LoopbackHttpServer::Serve(const std::string& path, std::string body) {
    Serve(path, Reply::Status(200, std::move(body)));
}

void LoopbackHttpServer::Handle(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}

// Used when neither a canned reply nor an exact handler fits; among several matching prefixes the
// longest wins.
void LoopbackHttpServer::HandlePrefix(const std::string& prefix, Handler handler) {
    std::lock_guard lock(mutex_);
    prefixHandlers_[prefix] = std::move(handler);
}

// Has no slash at the end, as request paths begin with one.
std::string LoopbackHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

// Counts requests that were read in full, including those answered with 404. Requests turned away
// earlier are in Rejected instead.
int LoopbackHttpServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = counts_.find(path);
    return found == counts_.end() ? 0 : found->second;
}

int LoopbackHttpServer::TotalRequests() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(received_.size());
}

// Returns a copy, so the caller can look through it while more requests arrive.
std::vector<LoopbackRequest> LoopbackHttpServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int LoopbackHttpServer::Rejected() const {
    std::lock_guard lock(mutex_);
    return rejected_;
}

// The system picks a free port for the probe, which never listens and is closed before the return,
// so the number is not held for the caller.
int LoopbackHttpServer::UnusedPort() {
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

void LoopbackHttpServer::AcceptLoop() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        // Closing here covers every early return in Converse. The threads stay in the list until
        // the destructor joins them.
        connections_.emplace_back([this, connection] {
            Converse(connection);
            close(connection);
        });
    }
}

// True only if the time was reached with the server still running; false as soon as it stops or
// the deadline comes first. It sleeps in short steps, so it can end one step late.
bool LoopbackHttpServer::WaitUntil(Clock::time_point until, Clock::time_point deadline) const {
    while (Clock::now() < until) {
        if (stop_ || Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    return !stop_;
}

// Never blocks for long: a client that stops reading cannot keep the server from stopping.
bool LoopbackHttpServer::SendAll(int connection, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        if (stop_ || Clock::now() >= deadline) return false;
        pollfd waiting{connection, POLLOUT, 0};
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        if (waiting.revents & (POLLERR | POLLHUP)) return false;
        // The flags keep a client that hung up from raising SIGPIPE, which would end the whole
        // process, and keep a full buffer from blocking this thread.
        const ssize_t wrote = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        if (wrote <= 0) return false;
        // A send may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// Reads what the client still sends, so closing does not reset the connection before it read the answer.
void LoopbackHttpServer::Drain(int connection, Clock::time_point until) const {
    while (!stop_ && Clock::now() < until) {
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        char buffer[16 * 1024];
        // Zero means that the client closed its side, so there is nothing left to wait for.
        if (recv(connection, buffer, sizeof buffer, 0) <= 0) return;
    }
}

// Records the request, then looks for a canned reply, an exact handler and the longest prefix, in
// that order. The handler is copied and runs after the lock is released, so it may call Serve or
// Requests itself, and a slow one does not hold up other connections.
LoopbackReply LoopbackHttpServer::Answer(const Request& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        ++counts_[request.path];
        received_.push_back(request);
        if (const auto found = replies_.find(request.path); found != replies_.end()) return found->second;
        if (const auto found = handlers_.find(request.path); found != handlers_.end()) {
            handler = found->second;
        } else {
            std::size_t longest = 0;
            for (const auto& [prefix, prefixHandler] : prefixHandlers_) {
                // With "/a/" and "/a/b/" registered, "/a/b/c" goes to the second, whichever is
                // visited first.
                if (request.path.starts_with(prefix) && prefix.size() >= longest) {
                    longest = prefix.size();
                    handler = prefixHandler;
                }
            }
        }
    }
    if (!handler) return Reply::Status(404, "Not found");
    // An exception that left this thread would end the process, so it becomes a 500 that the
    // client can see.
    try {
        return handler(request);
    } catch (const std::exception& e) {
        return Reply::Status(500, std::string("handler threw: ") + e.what());
    } catch (...) {
        return Reply::Status(500, "handler threw");
    }
}

void LoopbackHttpServer::Converse(int connection) {
    const Clock::time_point started = Clock::now();
    const Clock::time_point deadline = started + limits_.wallTime;
    // Reading has its own, often shorter limit, but never runs past the limit for the whole
    // connection.
    const Clock::time_point readBy = std::min(deadline, started + limits_.readTime);

    // Counts the refusal and answers it. Closing its own sending side first tells the client that
    // the answer is complete; the drain then takes in unread bytes for at most half a second.
    const auto turnAway = [&](int status, const char* why) {
        {
            std::lock_guard lock(mutex_);
            ++rejected_;
        }
        const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                                   "\r\nContent-Length: " + std::to_string(std::string_view(why).size()) +
                                   "\r\nConnection: close\r\n\r\n" + why;
        SendAll(connection, answer, deadline);
        shutdown(connection, SHUT_WR);
        Drain(connection, std::min(deadline, Clock::now() + std::chrono::milliseconds(500)));
    };
    // Reads until `enough` holds; false on time-out, hang-up or stop.
    std::string received;
    const auto readMore = [&]() {
        if (stop_ || Clock::now() >= readBy) return false;
        pollfd waiting{connection, POLLIN, 0};
        // A quiet interval is no failure: true means only that the caller may check its condition
        // and try again.
        if (poll(&waiting, 1, kPollMs) <= 0) return true;
        char buffer[16 * 1024];
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        received.append(buffer, static_cast<std::size_t>(got));
        return true;
    };

    std::size_t headEnd;
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
        if (received.size() > limits_.maxHeaderBytes) return turnAway(413, "Request head too large");
        if (!readMore()) return;
    }
    // Checked again because the last read may bring the end of the head together with bytes that
    // put it over the limit.
    if (headEnd > limits_.maxHeaderBytes) return turnAway(413, "Request head too large");
    // The two extra characters keep the line break of the last header line, which ParseHead relies
    // on to stop.
    std::optional<Request> parsed = ParseHead(std::string_view(received).substr(0, headEnd + 2));
    if (!parsed) return turnAway(400, "Malformed request");
    Request request = std::move(*parsed);

    // The body is measured by Content-Length alone, so chunked and other encodings are refused
    // rather than misread.
    if (const auto encoding = request.Header("Transfer-Encoding");
        encoding && !AsciiCase::Equal(*encoding, "identity"))
        return turnAway(411, "Send a Content-Length");
    std::uint64_t bodyLength = 0;
    if (const auto length = request.Header("Content-Length")) {
        const auto [end, error] =
            std::from_chars(length->data(), length->data() + length->size(), bodyLength);
        // The whole value must be digits. "12x" stops early at the x, while "-1", an empty value
        // and a number too large for 64 bits report an error.
        if (error != std::errc() || end != length->data() + length->size())
            return turnAway(400, "Malformed Content-Length");
    }
    // Comes before the 100 Continue, so a client that waits for it learns of the refusal without
    // sending the body.
    if (bodyLength > limits_.maxBodyBytes) return turnAway(413, "Request body too large");
    if (const auto expect = request.Header("Expect"); expect && AsciiCase::Equal(*expect, "100-continue"))
        if (!SendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n", deadline)) return;
    // Skips the four characters of the empty line. They were found in the received bytes, so the
    // subtraction below can't go under zero.
    const std::size_t bodyStart = headEnd + 4;
    while (received.size() - bodyStart < bodyLength)
        if (!readMore()) return;
    // Bytes past the stated length are dropped, as each connection serves one request.
    request.body = received.substr(bodyStart, static_cast<std::size_t>(bodyLength));

    const Reply reply = Answer(request);
    // The request is already recorded by now, so tests can count it even when the reply is late or
    // never comes. A hang-up also waits out its delay, then closes without sending a byte.
    if (!WaitUntil(Clock::now() + reply.delay, deadline) || reply.hangUp) return;
    if (reply.never) {
        // Holds the connection open and silent until its time is up or the server stops.
        WaitUntil(deadline, deadline);
        return;
    }

    // A stream size other than zero takes the place of the body, so large downloads need no large
    // string.
    const std::uint64_t length = reply.streamBytes ? reply.streamBytes : reply.body.size();
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    head += "Content-Length: " + std::to_string(length) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!SendAll(connection, head, deadline)) return;
    if (reply.streamBytes) {
        const std::string chunk(kStreamChunk, reply.streamByte);
        for (std::uint64_t left = reply.streamBytes; left > 0;) {
            // The last piece may be shorter: 100000 bytes go out as 65536 and then 34464.
            const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
            if (!SendAll(connection, std::string_view(chunk).substr(0, size), deadline)) return;
            // Added once a piece has gone out in full, so a piece cut short by a hang-up is not
            // counted.
            bodyBytesSent_ += size;
            left -= size;
        }
    } else {
        if (!SendAll(connection, reply.body, deadline)) return;
        bodyBytesSent_ += reply.body.size();
    }
    shutdown(connection, SHUT_WR);
}

}  // namespace engine::testing
