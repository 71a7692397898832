/*
 * Headers stay a list in sending order, so a lookup walks it and the first of several equal names
 * wins.
 */
#include "tools/loopback/LoopbackRequest.h"

#include "engine/core/AsciiCase.h"

namespace engine::testing {

std::optional<std::string> LoopbackRequest::Header(std::string_view name) const {
    for (const auto& [headerName, value] : headers)
        if (AsciiCase::Equal(headerName, name)) return value;
    // A header sent empty gives an empty string instead.
    return std::nullopt;
}

std::vector<std::string> LoopbackRequest::HeaderNames() const {
    std::vector<std::string> names;
    names.reserve(headers.size());
    for (const auto& header : headers) names.push_back(header.first);
    return names;
}

}  // namespace engine::testing
