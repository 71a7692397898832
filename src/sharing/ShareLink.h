#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tavo {

// Turns shared-rocket links into rocket ids. A link is outside text and its id goes into a request path,
// so only ids of 1 to 64 characters of [A-Za-z0-9_-] come out; anything else gives none.
class ShareLink {
public:
    static constexpr std::size_t kMaxIdLength = 64;

    // The id of an app link: the last path piece before any "?" or "#", the link trimmed first.
    static std::optional<std::string> RocketIdOfLink(std::string_view link);
    // The id of a link typed into the link dialog: it must start with the sharing site's address
    // (`sharingDomain`, "https://host[:port]"), written with "https://" or without a scheme, and a "/".
    static std::optional<std::string> RocketIdOfEnteredText(std::string_view text,
                                                            std::string_view sharingDomain);
    static bool IsRocketId(std::string_view id);
};

}  // namespace Tavo
