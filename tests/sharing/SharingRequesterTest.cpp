// The sharing client against the stand-in service on loopback: logins, uploads and downloads as sent and
// as answered, and the failures a player can meet.
#include "src/sharing/SharingRequester.h"

#include "src/sharing/PlatformUtilities.h"
#include "src/sharing/RocketData.h"
#include "src/sharing/ServerRequests.h"

#include "src/app/MainThreadQueue.h"
#include "src/app/services/RemoteConfig.h"
#include "src/foundation/io/Base64.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/util/Hash128.h"
#include "src/world/saves/Blueprint.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/sharing/SharingFixtures.h"
#include "tests/translations/LanguageTestHelpers.h"
#include "tools/loopback/SharingStandIn.h"

#include "engine/core/SceneObject.h"
#include "engine/device/HttpClient.h"
#include "engine/device/OpenURL.h"
#include "engine/device/Preferences.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::testing::SharingStandIn;
using Endpoint = SharingStandIn::Endpoint;
using Answer = SharingStandIn::Answer;
using namespace std::chrono_literals;

constexpr const char* kAgent = "stand-in-agent-token-30-chars!";

// The default reads as a failed upload, and that is what Wait hands back when no completion
// arrives.
struct Uploaded {
    bool success = false;
    std::optional<std::string> url;
};
struct Downloaded {
    bool success = false;
    std::optional<Blueprint> blueprint;
};

// Runs the real HTTP client against a server on loopback. Completions are seen only while frames
// are stepped, so the helpers below start a call and then step the driver until its callback has
// run.
class SharingRequesterTest : public ::testing::Test {
protected:
    // The members, the first requester included, exist before this body runs. That works because a
    // requester reads the settings at its first login and not when it is made.
    SharingRequesterTest() {
        engine::SceneObject::Create("Main Thread")->AddComponent<MainThreadQueue>();
        engine::SetLoopbackAllowedForTesting(true);
        PointAt(standIn.BaseUrl());
    }
    // The requester goes first, then the transfers still under way are waited for while the server
    // and the client are alive. The members are destroyed only after this body.
    ~SharingRequesterTest() override {
        requester.reset();
        http.WaitForAll();
        engine::SetLoopbackAllowedForTesting(false);
    }

    // The "OnlineServices" settings name the service; read by the next requester's first login.
    static void PointAt(const std::string& domain) {
        FileLocations::GetSettingsFile(RemoteConfig::kOnlineServicesFile)
            .WriteText("{\"sharingDomain\":\"" + domain + "\",\"sharingUserAgent\":\"" + kAgent + "\"}");
    }

    // Each requester has its own login state but shares the fixture's client, so it must not
    // outlive the fixture.
    std::unique_ptr<SharingRequester> NewRequester() {
        auto made = std::make_unique<SharingRequester>();
        made->_requestUtil->http = &http;
        return made;
    }

    // Takes the optional by reference, because the callback fills the caller's variable while the
    // frames are stepped. If nothing comes, the test is marked as failed and a default value is
    // returned.
    template <class T>
    T Wait(std::optional<T>& result) {
        // An EXPECT, since ASSERT returns without a value and cannot be used in a function that
        // has a result.
        EXPECT_TRUE(testing::StepUntil(driver, [&] { return result.has_value(); })) << "no completion";
        return result.value_or(T{});
    }

    LoginResult Login(SharingRequester& on) {
        std::optional<LoginResult> result;
        on.Login([&result](LoginResult r) { result = r; });
        return Wait(result);
    }
    Uploaded Upload(const Blueprint& blueprint) {
        std::optional<Uploaded> result;
        requester->Upload(blueprint, "", [&result](bool ok, std::optional<std::string> url) {
            result = Uploaded{ok, std::move(url)};
        });
        return Wait(result);
    }
    Downloaded Download(const std::string& id) {
        std::optional<Downloaded> result;
        requester->Download(id, [&result](bool ok, std::optional<Blueprint> blueprint) {
            result = Downloaded{ok, std::move(blueprint)};
        });
        return Wait(result);
    }
    std::optional<engine::testing::LoopbackRequest> LastTo(const std::string& path) const {
        // Searched from the newest request back. The list is a local copy, so the match is
        // returned by value.
        const auto received = standIn.server().Received();
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (it->path == path) return *it;
        return std::nullopt;
    }

    engine::testing::ScopedDataFolder data;  // first made, last gone
    testing::LogCounter log;
    SharingStandIn standIn{kAgent};
    engine::HttpClient http;
    engine::HeadlessDriver driver;
    // Has to stay below http: members are made in the order they are declared, and NewRequester
    // takes the client's address.
    std::unique_ptr<SharingRequester> requester = NewRequester();
};

// Two starts of the game on a device without an identifier: the local id is made once, and both send the
// same identity; on one requester the second login asks nobody.
TEST_F(SharingRequesterTest, LoginsSendOneIdentityAndAskOncePerRequester) {
    EXPECT_EQ(Login(*requester), LoginResult::Success);
    EXPECT_EQ(Login(*requester), LoginResult::Success);
    // Two logins but one request: the second was answered from the state the first one left.
    EXPECT_EQ(standIn.Requests(Endpoint::Login), 1);
    EXPECT_EQ(standIn.Refused(Endpoint::Login), 0);
    EXPECT_TRUE(requester->initialized);
    EXPECT_FALSE(requester->sharingId.empty());
    ASSERT_EQ(standIn.IssuedTokens().size(), 1u);
    EXPECT_EQ(requester->loginToken, standIn.IssuedTokens()[0]);
    const std::string localId = engine::Preferences::GetString(PlatformUtilities::kLocalIdPreference, "None");

    // A new requester has no login yet, so it asks the server again. Only the stored local id
    // connects it with the first.
    auto secondStart = NewRequester();
    EXPECT_EQ(Login(*secondStart), LoginResult::Success);
    EXPECT_EQ(engine::Preferences::GetString(PlatformUtilities::kLocalIdPreference, "None"), localId);
    const std::vector<std::string> identities = standIn.LoginIdentities();
    ASSERT_EQ(identities.size(), 2u);
    EXPECT_EQ(identities[0], Hash128::Hex(localId));
    EXPECT_EQ(identities[1], identities[0]);

    const auto sent = LastTo(SharingStandIn::kLoginPath);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "POST");
    EXPECT_EQ(sent->body, "{\"platform_id\":\"" + identities[0] + "\"}");
    for (const std::string& secret : {std::string(kAgent), requester->loginToken, localId, identities[0]})
        EXPECT_EQ(log.text().find(secret), std::string::npos) << "a secret reached the log";
}

TEST_F(SharingRequesterTest, AFailedLoginAsksAgainNextTime) {
    // Ok200 is among the failures because a success status alone is not enough; the answer must
    // also hold a readable login.
    const Answer failures[] = {Answer::ServerError500, Answer::MalformedJson, Answer::Ok200};
    for (const Answer failure : failures) {
        standIn.SetAnswer(Endpoint::Login, failure);
        EXPECT_EQ(Login(*requester), LoginResult::ServerFailed);
        EXPECT_FALSE(requester->initialized);
    }
    standIn.SetAnswer(Endpoint::Login, Answer::AsUsual);
    EXPECT_EQ(Login(*requester), LoginResult::Success);
    // Three failures and one success make four requests: a failed login is neither remembered nor
    // repeated on its own.
    EXPECT_EQ(standIn.Requests(Endpoint::Login), 4);
}

TEST_F(SharingRequesterTest, NoServiceMeansServerFailed) {
    // Nobody listening: status 0.
    PointAt("http://127.0.0.1:" + std::to_string(engine::testing::LoopbackHttpServer::UnusedPort()));
    auto refused = NewRequester();
    EXPECT_EQ(Login(*refused), LoginResult::ServerFailed);
    std::optional<std::int64_t> status;
    // Sent below the login, which turns each failure into ServerFailed, so that the status itself
    // can be seen.
    refused->_requestUtil->Send(
        refused->_requestUtil->Get("/x"), [&status](std::int64_t s, std::string) { status = s; }, 5s, 1000);
    EXPECT_EQ(Wait(status), 0);

    // Not an https address (the loopback switch off): no request at all.
    engine::SetLoopbackAllowedForTesting(false);
    PointAt(standIn.BaseUrl());
    auto insecure = NewRequester();
    EXPECT_EQ(Login(*insecure), LoginResult::ServerFailed);
    EXPECT_EQ(standIn.server().TotalRequests(), 0);
}

TEST_F(SharingRequesterTest, ALoginNeverAnsweredTimesOut) {
    standIn.SetAnswer(Endpoint::Login, Answer::Never);
    // Shortened so that the test does not wait the usual 30 seconds. The value belongs to this one
    // requester, as the last check shows.
    requester->loginTimeout = 300ms;
    EXPECT_EQ(Login(*requester), LoginResult::ServerFailed);
    EXPECT_EQ(requester->loginTimeout, 300ms);
    EXPECT_EQ(SharingRequester().loginTimeout, 30s) << "the game's own";
}

TEST_F(SharingRequesterTest, UploadAsSentAndAnswered) {
    ASSERT_EQ(Login(*requester), LoginResult::Success);
    const Blueprint design = testing::SharedDesign(20);
    const Uploaded uploaded = Upload(design);
    ASSERT_TRUE(uploaded.success);
    ASSERT_EQ(standIn.RocketIds().size(), 1u);
    const std::string id = standIn.RocketIds()[0];
    EXPECT_EQ(uploaded.url, standIn.LinkFor(id));

    const auto sent = LastTo(SharingStandIn::kUploadPath);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "POST");
    std::vector<std::string> ours;
    // An HTTP client adds headers of its own, such as Host, so only these three are picked out, in
    // the order they were sent.
    for (const std::string& name : sent->HeaderNames())
        if (name == "User-agent" || name == "Content-Type" || name == "Login-token") ours.push_back(name);
    EXPECT_EQ(ours, (std::vector<std::string>{"User-agent", "Content-Type", "Login-token"}));
    EXPECT_EQ(sent->Header("User-agent"), kAgent);
    EXPECT_EQ(sent->Header("Content-Type"), "application/json");
    EXPECT_EQ(sent->Header("Login-token"), requester->loginToken);
    // Encoding the same design again must give the same text, which allows the whole body, field
    // order included, to be compared exactly.
    const std::string encoded = RocketData::Encode(JsonFiles::ToJson(design));
    EXPECT_EQ(sent->body, "{\"rocket_data\":\"" + encoded + "\",\"version\":\"0.9.0\",\"preview_url\":\"\"}");
    EXPECT_EQ(RocketData::Decode(standIn.FindRocket(id)->data), JsonFiles::ToJson(design));

    // The requester stays logged in, so these failures come from the upload alone. A failed upload
    // must not hand out a link either.
    for (const Answer failure : {Answer::ServerError500, Answer::Ok200, Answer::MalformedJson}) {
        standIn.SetAnswer(Endpoint::Upload, failure);
        const Uploaded failed = Upload(design);
        EXPECT_FALSE(failed.success);
        EXPECT_FALSE(failed.url);
    }
}

TEST_F(SharingRequesterTest, DownloadGivesBackTheUploadedDesign) {
    ASSERT_EQ(Login(*requester), LoginResult::Success);
    // Large enough to bring in the fixture's rarer values: parts 0, 11, 22 and so on up to 297
    // carry a label with é, so text beyond ASCII makes the round trip as well.
    const Blueprint design = testing::SharedDesign(300);
    ASSERT_TRUE(Upload(design).success);
    const Downloaded downloaded = Download(standIn.RocketIds()[0]);
    ASSERT_TRUE(downloaded.success);
    ASSERT_TRUE(downloaded.blueprint);
    EXPECT_EQ(JsonFiles::ToJson(*downloaded.blueprint), JsonFiles::ToJson(design));
    const auto sent = LastTo(SharingStandIn::kDownloadPrefix + standIn.RocketIds()[0]);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "GET");
    EXPECT_EQ(sent->Header("Login-token"), requester->loginToken);
    EXPECT_EQ(sent->Header("User-agent"), kAgent);
    EXPECT_TRUE(sent->body.empty());
}

TEST_F(SharingRequesterTest, DownloadFailures) {
    ASSERT_EQ(Login(*requester), LoginResult::Success);
    // Zeros deflate by about a thousand to one, so this gibibyte travels as little more than a
    // mebibyte of Base64 and only grows when it is unpacked.
    standIn.PutRocket("bomb", {Base64::Encode(testing::ZerosGzip(1024)), "1", ""});
    // Well within the answer bound, and far past the decoded one.
    standIn.PutRocket("long", {std::string(SharingRequester::kMaxAnswerBytes + 1, 'A'), "1", ""});
    struct Case {
        const char* name;
        std::string id;
        Answer answer;
        // The callback reports nothing but failure, so part of the last log line shows which step
        // refused the answer.
        const char* logged;
    };
    const Case cases[] = {
        {"unknown id", "missing", Answer::AsUsual, "NotFound"},
        {"server error", "missing", Answer::ServerError500, "status 500"},
        {"undecodable data", "missing", Answer::UndecodableData, "could not be read"},
        {"malformed answer", "missing", Answer::MalformedJson, "could not be read"},
        {"a gibibyte of zeros", "bomb", Answer::AsUsual, "could not be read"},
        {"an answer past its bound", "long", Answer::AsUsual, "no answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standIn.SetAnswer(Endpoint::Download, c.answer);
        // ru_maxrss is the highest memory use of the process so far and never falls, so the
        // difference is what this row added to the peak. Linux counts it in kilobytes: 512 * 1024
        // of them are 512 MiB, half of what the unpacked zeros would take.
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const Downloaded downloaded = Download(c.id);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        EXPECT_FALSE(downloaded.success);
        EXPECT_FALSE(downloaded.blueprint);
        EXPECT_NE(log.last().find(c.logged), std::string::npos) << log.last();
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 512L * 1024) << "kilobytes more at the peak";
    }
}

TEST_F(SharingRequesterTest, NoCompletionReachesAGoneRequester) {
    ASSERT_EQ(Login(*requester), LoginResult::Success);
    standIn.SetSlowDelay(200ms);
    standIn.SetAnswer(Endpoint::Download, Answer::Slowly);
    // Declared outside the callback's reach in time: it lives until the end of the test, so even a
    // late call could be noticed.
    bool called = false;
    requester->Download("missing", [&called](bool, std::optional<Blueprint>) { called = true; });
    // The answer is held back for 200 ms, so the requester goes while its download is still under
    // way.
    requester.reset();
    // The transfer must end and some frames must run before the check. Otherwise it would pass
    // simply because no completion had been due yet.
    http.WaitForAll();
    driver.StepFrames(5);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Tavo
