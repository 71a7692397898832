/*
 * Exercises the filter between a requested address and the system browser: an http or https
 * address with a host is handed on, other text is refused and a warning logged. The fixture puts a
 * hook where the browser would be and counts warnings from the log, so a test sees both outcomes
 * of OpenURL. IsWebAddress must agree with OpenURL on the same table. IsSecureWebAddress is tested
 * without the fixture, because it only judges text, and its loopback exception depends on a global
 * switch that the tests turn on and off themselves.
 */
#include "engine/device/OpenURL.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every address that would reach the browser lands in `opened`; the browser is never asked.
class OpenURLTest : public ::testing::Test {
protected:
    OpenURLTest() {
        // The hook's return value becomes OpenURL's result, so a test steers it through `answer`.
        // It captures this fixture and must be removed before the fixture dies.
        SetOpenURLHook([this](const std::string& address) {
            opened.push_back(address);
            return answer;
        });
        Log::SetDefaultSinkEnabled(false);
        // The same key is needed to unsubscribe in the destructor, as the handler also writes to
        // this object.
        Log::Subscribe(HandlerKey(this), [this](std::string_view, std::string_view, LogType type) {
            if (type == LogType::Warning) ++warnings;
        });
    }
    ~OpenURLTest() override {
        Log::Unsubscribe(HandlerKey(this));
        Log::SetDefaultSinkEnabled(true);
        SetOpenURLHook(nullptr);
    }

    std::vector<std::string> opened;
    bool answer = true;
    int warnings = 0;
};

TEST_F(OpenURLTest, OnlyWebAddressesReachTheBrowser) {
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/channel", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Invite?code=a#b", true},
        {"", false},
        {"example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https:example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/\x7f", false},
    };
    for (const Case& c : cases) {
        // Emptied per case, so a size of 1 below means exactly one call for this address.
        opened.clear();
        const int warningsBefore = warnings;
        EXPECT_EQ(OpenURL(c.address), c.opens) << "'" << c.address << "'";
        EXPECT_EQ(IsWebAddress(c.address), c.opens) << "'" << c.address << "'";
        if (c.opens) {
            ASSERT_EQ(opened.size(), 1u) << c.address;
            EXPECT_EQ(opened[0], c.address) << "passed on unchanged";
        } else {
            EXPECT_TRUE(opened.empty()) << "'" << c.address << "'";
            EXPECT_EQ(warnings, warningsBefore + 1) << "a refusal is logged: '" << c.address << "'";
        }
    }
}

TEST(IsSecureWebAddress, OnlyHttpsWithAHost) {
    struct Case {
        const char* address;
        bool secure;
    };
    const Case cases[] = {
        {"https://a/v", true},
        {"HTTPS://example.org:443/watch?v=1", true},
        {"https://user@example.org", true},
        {"http://example.org/v", false},
        {"", false},
        {"https://", false},
        {"https://:443/v", false},
        {"https://user@/v", false},
        {"https://user@:443", false},
        {"https:///v", false},
        {"https://example.org/a b", false},
        {"file:///etc/passwd", false},
        {"example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSecureWebAddress(c.address), c.secure) << "'" << c.address << "'";
}

// The tests' switch lets plain http through only to this device's own loopback, and only while it is on.
TEST(IsSecureWebAddress, LoopbackOnlyUnderTheTestSwitch) {
    struct Case {
        const char* address;
        bool whileOn;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/api", true},
        {"http://127.0.0.1", true},
        {"http://LOCALHOST:1/x", true},
        {"http://127.0.0.1.example.org/", false},
        {"http://127.0.0.1:80@example.org/", false},
        {"http://localhost@example.org", false},
        {"http://127.0.0.2/", false},
        {"http://example.org/127.0.0.1", false},
        {"ftp://127.0.0.1/", false},
        {"https://example.org", true},
    };
    for (const Case& c : cases) {
        // The switch is global, so each case ends by turning it off, which also leaves it off for
        // later tests.
        SetLoopbackAllowedForTesting(true);
        EXPECT_EQ(IsSecureWebAddress(c.address), c.whileOn) << "on: '" << c.address << "'";
        SetLoopbackAllowedForTesting(false);
        // With the switch off only the https row passes; the prefix check is enough as expectation
        // because that row is lowercase and has a host.
        EXPECT_EQ(IsSecureWebAddress(c.address), std::string_view(c.address).starts_with("https://"))
            << "off: '" << c.address << "'";
    }
}

TEST_F(OpenURLTest, TheAnswerIsWhetherTheBrowserWasAsked) {
    answer = false;
    EXPECT_FALSE(OpenURL("https://example.org"));
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace engine
