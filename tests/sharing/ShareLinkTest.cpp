/*
 * Checks the two ways a rocket id is taken out of text: from what a player enters, which must be a
 * link of the configured site, and from a link given to the app, where the last path piece counts
 * and the host does not. Both run through tables of text and expected id. The loopback switch is
 * state that outlasts a single test, so the one case that turns it on also turns it off.
 */
#include "src/sharing/ShareLink.h"

#include "engine/device/OpenURL.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tavo {
namespace {

constexpr const char* kSite = "https://share.kestrel.test";

struct Case {
    std::string text;
    // nullopt means the text must be refused.
    std::optional<std::string> id;
};

TEST(ShareLink, EnteredTextMustBeALinkOfTheSharingSite) {
    // Scheme and host match in either case and the scheme may be left out, but the id keeps its
    // case. The host must match as a whole: one row only starts with the site's name, and in
    // another that name is user info before the "@", with other.test as the real host. An id may
    // have 64 characters, not 65.
    const Case cases[] = {
        {"https://share.kestrel.test/r/abc", "abc"},
        {"share.kestrel.test/r/abc", "abc"},
        {"HTTPS://Share.Kestrel.Test/r/abc", "abc"},
        {" https://share.kestrel.test/r/abc?x=1 ", "abc"},
        {"https://share.kestrel.test/r/abc#top", "abc"},
        {"https://share.kestrel.test/Rocket_id-09", "Rocket_id-09"},
        {"http://share.kestrel.test/r/abc", std::nullopt},
        {"https://other.test/r/abc", std::nullopt},
        {"https://share.kestrel.test.other.test/r/abc", std::nullopt},
        {"https://share.kestrel.test@other.test/r/abc", std::nullopt},
        {"https://share.kestrel.test", std::nullopt},
        {"https://share.kestrel.test/", std::nullopt},
        {"https://share.kestrel.test/r/a.b", std::nullopt},
        {"https://share.kestrel.test/r/abc/", std::nullopt},
        {"https://share.kestrel.test/r/a%2F..", std::nullopt},
        {"https://share.kestrel.test/r/" + std::string(64, 'a'), std::string(64, 'a')},
        {"https://share.kestrel.test/r/" + std::string(65, 'a'), std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareLink::RocketIdOfEnteredText(c.text, kSite), c.id) << c.text;
}

TEST(ShareLink, SiteAddressIsTakenAsTheSettingWritesIt) {
    // A trailing slash on the setting changes nothing; no secure address, no link passes.
    EXPECT_EQ(ShareLink::RocketIdOfEnteredText("share.kestrel.test/abc", "https://share.kestrel.test/"),
              "abc");
    // A port in the setting is part of the site, so the entered text has to carry it too.
    EXPECT_EQ(
        ShareLink::RocketIdOfEnteredText("share.kestrel.test:8443/abc", "https://share.kestrel.test:8443"),
        "abc");
    EXPECT_EQ(ShareLink::RocketIdOfEnteredText("share.kestrel.test/abc", "https://share.kestrel.test:8443"),
              std::nullopt);
    for (const char* site : {"", "http://share.kestrel.test", "share.kestrel.test", "https://"})
        EXPECT_EQ(ShareLink::RocketIdOfEnteredText("share.kestrel.test/abc", site), std::nullopt) << site;
}

TEST(ShareLink, ALoopbackStandInIsTheSiteOnlyWhileTestsAllowIt) {
    const char* site = "http://127.0.0.1:8080";
    EXPECT_EQ(ShareLink::RocketIdOfEnteredText("127.0.0.1:8080/r/abc", site), std::nullopt);
    engine::SetLoopbackAllowedForTesting(true);
    EXPECT_EQ(ShareLink::RocketIdOfEnteredText("127.0.0.1:8080/r/abc", site), "abc");
    EXPECT_EQ(ShareLink::RocketIdOfEnteredText("https://127.0.0.1:8080/r/abc", site), "abc");
    // The dialog takes the secure scheme or none, whatever the setting's own.
    EXPECT_EQ(ShareLink::RocketIdOfEnteredText("http://127.0.0.1:8080/r/abc", site), std::nullopt);
    // No fixture resets the switch here. The checks above are EXPECTs, so this line is reached
    // even when one of them fails.
    engine::SetLoopbackAllowedForTesting(false);
}

TEST(ShareLink, AppLinkGivesItsLastPathPiece) {
    // Query, fragment and outer whitespace do not count, but a space inside the id refuses it, as
    // do bytes beyond ASCII. "?abc" has nothing in front of its query, so no id is left.
    const Case cases[] = {
        {"kestrel://rocket/abc", "abc"},
        {"https://share.kestrel.test/r/abc?utm=1#x", "abc"},
        {"  https://share.kestrel.test/r/abc\n", "abc"},
        {"abc", "abc"},
        {"https://share.kestrel.test/r/", std::nullopt},
        {"https://share.kestrel.test/r/a%2F..", std::nullopt},
        {"https://share.kestrel.test/r/..", std::nullopt},
        {"https://share.kestrel.test/r/" + std::string(65, 'x'), std::nullopt},
        {"https://share.kestrel.test/r/ab c", std::nullopt},
        {"https://share.kestrel.test/r/\xc3\xa9t\xc3\xa9", std::nullopt},
        {"?abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareLink::RocketIdOfLink(c.text), c.id) << c.text;
}

}  // namespace
}  // namespace Tavo
