#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP request as `HttpClient::Send` speaks it. Headers go out in the order given.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;
    // Bounds the whole request, connecting included; none waits for good.
    std::optional<std::chrono::milliseconds> timeout;
    // An answer longer than this aborts the transfer: the request completes with status 0.
    std::optional<std::size_t> maxAnswerBytes;
};

}  // namespace engine
