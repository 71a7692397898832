#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What one HTTP request brought back. A request that got no answer at all (no network, refused, timed
// out, cancelled) has status 0 and says why in `error`.
struct HttpResponse {
    long status = 0;                 // the HTTP status code, or 0
    std::vector<std::uint8_t> body;  // as received, empty without an answer
    std::string error;               // empty when an answer came

    // An answer with a 2xx status.
    bool Succeeded() const { return status >= 200 && status < 300; }
    const std::vector<std::uint8_t>& Bytes() const { return body; }
    // The body as UTF-8 text, without a leading byte-order mark.
    std::string Text() const;
};

}  // namespace engine
