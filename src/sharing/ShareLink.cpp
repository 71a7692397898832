/*
 * Cuts a rocket id out of a link by plain text search, without parsing the whole address. Text
 * typed by the player must first begin with the sharing site's address; it then takes the same
 * extraction as an app link, whose site is not compared here. Both routes end at the same id
 * check, which decides whether an id comes out at all.
 */
#include "src/sharing/ShareLink.h"

#include "engine/core/AsciiCase.h"
#include "engine/device/OpenURL.h"

#include <string>

namespace Tavo {
namespace {

constexpr std::string_view kSecureScheme = "https://";
constexpr std::string_view kWhitespace = " \t\r\n\f\v";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kWhitespace);
    return text.substr(first, last - first + 1);
}

bool IsIdCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

bool ShareLink::IsRocketId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (const char c : id)
        if (!IsIdCharacter(c)) return false;
    return true;
}

std::optional<std::string> ShareLink::RocketIdOfLink(std::string_view link) {
    std::string_view path = Trimmed(link);
    path = path.substr(0, path.find_first_of("?#"));
    const std::size_t slash = path.rfind('/');
    const std::string_view id = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!IsRocketId(id)) return std::nullopt;
    return std::string(id);
}

std::optional<std::string> ShareLink::RocketIdOfEnteredText(std::string_view text,
                                                            std::string_view sharingDomain) {
    // Without a secure site to check against, no entered text is one of its links.
    if (!engine::IsSecureWebAddress(sharingDomain)) return std::nullopt;
    while (!sharingDomain.empty() && sharingDomain.back() == '/') sharingDomain.remove_suffix(1);
    const std::string_view bare = sharingDomain.substr(sharingDomain.find("://") + 3);
    const std::string secure = std::string(kSecureScheme) + std::string(bare);
    const std::string_view entered = Trimmed(text);
    // The "/" after the address keeps "site.example.other" from passing as "site.example".
    const auto startsWithSite = [entered](std::string_view site) {
        // The length is compared first, so the index just past the site is always inside the
        // entered text.
        return entered.size() > site.size() && engine::AsciiCase::StartsWith(entered, site) &&
               entered[site.size()] == '/';
    };
    if (!startsWithSite(secure) && !startsWithSite(bare)) return std::nullopt;
    return RocketIdOfLink(entered);
}

}  // namespace Tavo
