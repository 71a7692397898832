#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::testing {

// One request as a loopback server received it, kept so tests can check what a client really sent.
struct LoopbackRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // the target up to "?", still percent-encoded
    std::string query;   // after "?", without it; empty when there was none
    std::vector<std::pair<std::string, std::string>> headers;  // names as sent, in the order sent
    std::string body;

    // The first header of that name; names compare without regard to case, as in HTTP.
    std::optional<std::string> Header(std::string_view name) const;
    // The names of the headers, in the order sent.
    std::vector<std::string> HeaderNames() const;
};

}  // namespace engine::testing
