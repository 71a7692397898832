// The sharing client's parts that need no server: the settings it reads, the requests it builds, the
// identity it sends and the answers it reads.
#include "src/sharing/PlatformUtilities.h"
#include "src/sharing/RocketData.h"
#include "src/sharing/ServerRequests.h"
#include "src/sharing/SharingRequester.h"

#include "src/app/services/RemoteConfig.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/util/Hash128.h"
#include "src/world/saves/Blueprint.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/sharing/SharingFixtures.h"

#include "engine/device/DeviceIdentity.h"
#include "engine/device/OpenURL.h"
#include "engine/device/Preferences.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Tavo {
namespace {

std::string BodyText(const engine::HttpRequest& request) {
    return std::string(request.body.begin(), request.body.end());
}

// The values go into the JSON unescaped, so neither may hold a quote or a backslash.
void WriteOnlineServices(const std::string& domain, const std::string& agent) {
    FileLocations::GetSettingsFile(RemoteConfig::kOnlineServicesFile)
        .WriteText("{\"sharingDomain\":\"" + domain + "\",\"sharingUserAgent\":\"" + agent + "\"}");
}

class SharingClientTest : public ::testing::Test {
protected:
    // Both overrides outlast the fixture object, so they are undone here, which also covers a test
    // that leaves early through an ASSERT.
    ~SharingClientTest() override {
        engine::DeviceIdentity::SetForTesting(std::nullopt);
        engine::SetLoopbackAllowedForTesting(false);
    }

    // Declared before the log, so it is made first and destroyed last.
    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
};

TEST_F(SharingClientTest, InitNeedsAnHttpsDomainAndReadsTheSettingsOnce) {
    struct Case {
        const char* domain;
        bool loopbackSwitch;
        InitResult expected;
    };
    const Case cases[] = {
        {"", false, InitResult::Failed},
        {"http://share.example", false, InitResult::Failed},
        {"share.example", false, InitResult::Failed},
        {"http://127.0.0.1:9", false, InitResult::Failed},
        {"http://127.0.0.1:9", true, InitResult::Success},
        {"https://share.example", false, InitResult::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.domain);
        WriteOnlineServices(c.domain, "agent-token-of-thirty-letters");
        // Set in each row, in both directions: the loopback row's true must not carry over into
        // the row after it.
        engine::SetLoopbackAllowedForTesting(c.loopbackSwitch);
        // A new instance for each row, because one that has initialised no longer looks at the
        // settings.
        ServerRequests requests;
        EXPECT_EQ(requests.Init(), c.expected);
        EXPECT_EQ(requests.initialized, c.expected == InitResult::Success);
        if (c.expected == InitResult::Failed) continue;
        EXPECT_EQ(requests.baseUrl, c.domain);
        EXPECT_EQ(requests.userAgent, "agent-token-of-thirty-letters");
        // The settings now name another service. A second Init must succeed and still leave the
        // first domain in place.
        WriteOnlineServices("https://elsewhere.example", "other");
        EXPECT_EQ(requests.Init(), InitResult::Success);
        EXPECT_EQ(requests.baseUrl, c.domain) << "an initialised instance keeps what it read";
    }
    // Only the start of the token is searched for, so a shortened token in the log would be found
    // as well.
    EXPECT_EQ(log.text().find("agent-token"), std::string::npos) << "the token never reaches the log";
}

TEST_F(SharingClientTest, RequestsCarryTheirHeadersAndTheirPairsInOrder) {
    ServerRequests requests;
    // The fields are set by hand, so building requests is tested without Init or a settings file.
    requests.baseUrl = "https://share.example";
    requests.userAgent = "agent";

    const engine::HttpRequest get = requests.Get("/api/x");
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.url, "https://share.example/api/x");
    // The expected value sits in its own parentheses, since the commas inside the braces would
    // otherwise split the macro's arguments.
    EXPECT_EQ(get.headers, (decltype(get.headers){{"User-agent", "agent"}}));
    EXPECT_TRUE(get.body.empty());

    // "b" is given twice: it keeps its first place and takes its last value, so the body starts
    // with "b":"3". The quotes and the newline in "a" have to come out escaped.
    const engine::HttpRequest post = requests.Post("/p", {{"b", "1"}, {"a", "\"2\"\n"}, {"b", "3"}});
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.headers,
              (decltype(post.headers){{"User-agent", "agent"}, {"Content-Type", "application/json"}}));
    EXPECT_EQ(BodyText(post), R"({"b":"3","a":"\"2\"\n"})") << "a later pair replaces the value in its place";

    // An empty or missing token is ignored in both states: it sets nothing at first, and later it
    // does not clear "tok".
    requests.SetLoginToken(std::nullopt);
    requests.SetLoginToken("");
    EXPECT_FALSE(requests.loginToken) << "no token from nothing";
    requests.SetLoginToken("tok");
    requests.SetLoginToken("");
    EXPECT_EQ(requests.loginToken, "tok");
    EXPECT_EQ(requests.GetWithLogin("/g").headers,
              (decltype(get.headers){{"User-agent", "agent"}, {"Login-token", "tok"}}));
    EXPECT_EQ(requests.PostWithLogin("/p", {}).headers,
              (decltype(get.headers){
                  {"User-agent", "agent"}, {"Content-Type", "application/json"}, {"Login-token", "tok"}}));
    // Without pairs the body is still a JSON object, not empty text.
    EXPECT_EQ(BodyText(requests.PostWithLogin("/p", {})), "{}");
}

// Without a device identifier the local id is made once and kept: every start sends the same identity.
TEST_F(SharingClientTest, TheLocalIdIsWrittenOnceAndGivesTheSameIdentityEveryStart) {
    PlatformUtilities first;
    first.Init();
    ASSERT_TRUE(first.initialized);
    // "None" is the fallback for a preference that was never written, so the next check proves
    // that Init stored an id.
    const std::string stored = engine::Preferences::GetString(PlatformUtilities::kLocalIdPreference, "None");
    ASSERT_NE(stored, "None");
    EXPECT_EQ(first.SocialToken, Hash128::Hex(stored));

    // A second instance plays the next start of the game. It shares nothing with the first but the
    // stored preference.
    PlatformUtilities second;
    second.Init();
    EXPECT_EQ(second.SocialToken, first.SocialToken);
    EXPECT_EQ(engine::Preferences::GetString(PlatformUtilities::kLocalIdPreference, "None"), stored);

    // A device with an identifier sends the hash of that one and leaves the preference alone.
    engine::DeviceIdentity::SetForTesting("device-42");
    PlatformUtilities device;
    device.Init();
    EXPECT_EQ(device.SocialToken, Hash128::Hex("device-42"));
    // 128 bits written in hex are 32 characters.
    EXPECT_EQ(device.SocialToken.size(), 32u);
    EXPECT_EQ(log.text().find(stored), std::string::npos) << "the identity never reaches the log";
}

TEST_F(SharingClientTest, LocalIdsAreSixteenLettersOrDigitsThenTheSeconds) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = PlatformUtilities::MakeLocalId();
        // 26 is the 16 drawn characters plus at least ten digits of seconds.
        ASSERT_GE(id.size(), 26u) << id;
        EXPECT_EQ(id.substr(0, 16).find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"),
                  std::string::npos)
            << id;
        EXPECT_EQ(id.substr(16).find_first_not_of("0123456789"), std::string::npos) << id;
        // Only the drawn part is collected. The seconds may move on during the loop and would make
        // two equal draws look different.
        seen.insert(id.substr(0, 16));
    }
    // With 36 possible characters in 16 places, 50 draws practically never repeat; the limit still
    // leaves room for a few repeats.
    EXPECT_GT(seen.size(), 45u) << "drawn at random";
}

TEST_F(SharingClientTest, AnswersAreReadOrRefused) {
    const SharingRequester::LoginAnswer login =
        SharingRequester::ReadLoginAnswer(R"({"user_id":"u1","login_token":"t1","extra":3})");
    EXPECT_EQ(login.userId, "u1");
    EXPECT_EQ(login.loginToken, "t1");
    // Refused are empty text, a root that is no object, a missing token, an empty one, one that is
    // a number, and JSON cut short. An unknown extra field, as in the good answer above, does no
    // harm.
    for (const char* bad : {"", "[]", "{\"user_id\":\"u\"}", "{\"user_id\":\"u\",\"login_token\":\"\"}",
                            "{\"user_id\":\"u\",\"login_token\":5}", "{\"user_id\":"})
        EXPECT_ANY_THROW(SharingRequester::ReadLoginAnswer(bad)) << bad;

    EXPECT_EQ(SharingRequester::ReadUploadAnswer(R"({"URL":"https://share.example/r/abc"})"),
              "https://share.example/r/abc");
    // The link must be https and its key is matched by case, so "url" is not "URL". The javascript
    // row needs the delimiter x because its text contains )" and would end a plain raw string too
    // early.
    for (const char* bad : {R"({"URL":"http://share.example/r/abc"})", R"x({"URL":"javascript:alert(1)"})x",
                            R"({"URL":""})", R"({"url":"https://share.example/r/abc"})", "null", "{"})
        EXPECT_ANY_THROW(SharingRequester::ReadUploadAnswer(bad)) << bad;

    // The designs are compared through their JSON text, which covers each saved field without an
    // equality operator on Blueprint.
    const Blueprint design = testing::SharedDesign(3);
    const std::string json = JsonFiles::ToJson(design);
    const Blueprint read = SharingRequester::ReadDownloadAnswer("{\"data\":\"" + RocketData::Encode(json) +
                                                                "\",\"version\":\"0.1\"}");
    EXPECT_EQ(JsonFiles::ToJson(read), json);
    // Each row fails at a different step: data that is not Base64, data that decodes to cut JSON,
    // data that decodes to null, no data at all, and an answer that is not JSON.
    for (const std::string& bad :
         {std::string("{\"data\":\"@@@@\"}"), "{\"data\":\"" + RocketData::Encode("{\"parts\": [") + "\"}",
          "{\"data\":\"" + RocketData::Encode("null") + "\"}", std::string("{\"version\":\"1\"}"),
          std::string("nope")})
        EXPECT_ANY_THROW(SharingRequester::ReadDownloadAnswer(bad)) << bad;
}

TEST(SharingRequester, RocketIdsStayOnePathPiece) {
    EXPECT_EQ(SharingRequester::EncodePathPiece("Ab-9_z"), "Ab-9_z");
    // Dots are escaped too, although a URL allows them as they are, so an id can never form a ".."
    // step in the request path.
    EXPECT_EQ(SharingRequester::EncodePathPiece("a/../b"), "a%2F%2E%2E%2Fb");
    // Text beyond ASCII is escaped byte by byte: the two UTF-8 bytes of é become %C3%A9.
    EXPECT_EQ(SharingRequester::EncodePathPiece("x y?#%\xc3\xa9"), "x%20y%3F%23%25%C3%A9");
}

}  // namespace
}  // namespace Tavo
