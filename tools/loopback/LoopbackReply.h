#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

// What a loopback server answers to one request: a canned status and body, or one of the ways a real
// server misbehaves (late, never, hanging up, an endless stream).
struct LoopbackReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;  // sent after the standard ones, in order
    std::chrono::milliseconds delay{0};                        // before anything is sent
    bool hangUp = false;                                       // close the connection without an answer
    bool never = false;    // keep the connection open and say nothing, until the server stops
    std::string location;  // sent as the Location header (redirects)
    // When non-zero: the body is this many bytes of `streamByte`, made as they are sent (so a test can
    // serve far more than it could hold), and `body` is ignored.
    std::uint64_t streamBytes = 0;
    char streamByte = '0';

    static LoopbackReply Status(int status, std::string body) {
        LoopbackReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }
    static LoopbackReply Json(int status, std::string body) {
        LoopbackReply reply = Status(status, std::move(body));
        reply.contentType = "application/json";
        return reply;
    }
    static LoopbackReply Slow(std::string body, std::chrono::milliseconds delay) {
        LoopbackReply reply = Status(200, std::move(body));
        reply.delay = delay;
        return reply;
    }
    static LoopbackReply HangUp() {
        LoopbackReply reply;
        reply.hangUp = true;
        return reply;
    }
    static LoopbackReply Never() {
        LoopbackReply reply;
        reply.never = true;
        return reply;
    }
    static LoopbackReply Redirect(std::string to) {
        LoopbackReply reply = Status(302, "");
        reply.location = std::move(to);
        return reply;
    }
    static LoopbackReply Stream(std::uint64_t bytes, char byte = '0') {
        LoopbackReply reply;
        reply.streamBytes = bytes;
        reply.streamByte = byte;
        return reply;
    }
};

}  // namespace engine::testing
