#include "tools/loopback/SharingStandIn.h"

#include "engine/device/HttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::testing::SharingStandIn;
using Answer = SharingStandIn::Answer;
using Endpoint = SharingStandIn::Endpoint;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

constexpr const char* kAgent = "agent-token-of-thirty-letters!";

// Speaks to the stand-in the way the sharing client does.
class SharingStandInTest : public ::testing::Test {
protected:
    // An empty optional leaves the header out altogether, while an empty string sends it with an
    // empty value. The refusal cases need both forms: no Login-token at all, and one that is "".
    HttpResponse Call(const std::string& method, const std::string& path, std::optional<std::string> agent,
                      std::optional<std::string> token, const std::string& body = "",
                      std::optional<std::chrono::milliseconds> timeout = 10s) {
        HttpRequest request;
        request.method = method;
        request.url = standIn.BaseUrl() + path;
        if (agent) request.headers.emplace_back("User-agent", *agent);
        if (!body.empty()) request.headers.emplace_back("Content-Type", "application/json");
        if (token) request.headers.emplace_back("Login-token", *token);
        request.body.assign(body.begin(), body.end());
        request.timeout = timeout;
        return HttpClient::SendNow(request);
    }
    // Logs in with the same identity at each call, so repeated logins belong to one user.
    HttpResponse Login(std::optional<std::chrono::milliseconds> timeout = 10s) {
        return Call("POST", SharingStandIn::kLoginPath, kAgent, std::nullopt, R"({"platform_id":"abc"})",
                    timeout);
    }
    std::string Token() {
        const HttpResponse response = Login();
        // Fatal gtest assertions need a void function, hence EXPECT here. If the login did fail,
        // parse() or at() throws on a reply without the token and the test ends there.
        EXPECT_EQ(response.status, 201) << response.error;
        return json::parse(response.Text()).at("login_token").get<std::string>();
    }
    HttpResponse Upload(const std::string& token, std::optional<std::chrono::milliseconds> timeout = 10s) {
        return Call("POST", SharingStandIn::kUploadPath, kAgent, token,
                    R"({"rocket_data":"H4sI","version":"1.2","preview_url":""})", timeout);
    }
    HttpResponse Download(const std::string& token, const std::string& id,
                          std::optional<std::chrono::milliseconds> timeout = 10s) {
        return Call("GET", SharingStandIn::kDownloadPrefix + id, kAgent, token, "", timeout);
    }

    // The endpoint's request, as a client that logged in would send it.
    HttpResponse Ask(Endpoint endpoint, const std::string& token, const std::string& id,
                     std::optional<std::chrono::milliseconds> timeout = 10s) {
        return endpoint == Endpoint::Login    ? Login(timeout)
               : endpoint == Endpoint::Upload ? Upload(token, timeout)
                                              : Download(token, id, timeout);
    }

    SharingStandIn standIn{kAgent, "share.example"};
};

TEST_F(SharingStandInTest, LogsInUploadsAndDownloadsFromMemory) {
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // port is left open, as it is not known beforehand.
    EXPECT_EQ(standIn.BaseUrl().rfind("http://127.0.0.1:", 0), 0u) << standIn.BaseUrl();
    // The site address is only a name used in links; requests go to BaseUrl().
    EXPECT_EQ(standIn.SiteUrl(), "https://share.example");

    const HttpResponse login = Login();
    ASSERT_EQ(login.status, 201) << login.error;
    const json answer = json::parse(login.Text());
    ASSERT_TRUE(answer.at("user_id").is_string());
    const std::string token = answer.at("login_token").get<std::string>();
    // The token handed to the client must be the one on record, and the only one so far.
    EXPECT_EQ(standIn.IssuedTokens(), std::vector<std::string>{token});
    EXPECT_EQ(standIn.LoginIdentities(), std::vector<std::string>{"abc"});
    // This second login is a real request and is included in the count of 2 at the end.
    EXPECT_EQ(json::parse(Login().Text()).at("user_id"), answer.at("user_id")) << "one user per identity";

    const HttpResponse upload = Upload(token);
    ASSERT_EQ(upload.status, 201) << upload.error;
    ASSERT_EQ(standIn.RocketIds().size(), 1u);
    const std::string id = standIn.RocketIds()[0];
    EXPECT_EQ(json::parse(upload.Text()).at("URL"), standIn.LinkFor(id));
    EXPECT_EQ(standIn.LinkFor(id), "https://share.example/r/" + id);
    // FindRocket gives an optional, so it is asserted before its fields are read.
    const std::optional<SharingStandIn::Rocket> stored = standIn.FindRocket(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data, "H4sI");
    EXPECT_EQ(stored->version, "1.2");

    const HttpResponse download = Download(token, id);
    ASSERT_EQ(download.status, 200) << download.error;
    // Whole objects are compared, so an extra field in the reply would fail as well; the
    // preview_url that was uploaded does not come back.
    EXPECT_EQ(json::parse(download.Text()), json({{"data", "H4sI"}, {"version", "1.2"}}));
    EXPECT_EQ(Download(token, "nothere").status, 404);
    // Puts a rocket in without an upload, which is why the upload count below stays at 1.
    const std::string chosen = standIn.AddRocket({"chosen data", "0.9", ""});
    EXPECT_EQ(json::parse(Download(token, chosen).Text()).at("data"), "chosen data");

    EXPECT_EQ(standIn.Requests(Endpoint::Login), 2);
    EXPECT_EQ(standIn.Requests(Endpoint::Upload), 1);
    // The stored id, the unknown id and the chosen one make three; the 404 is counted as a
    // request.
    EXPECT_EQ(standIn.Requests(Endpoint::Download), 3);
    // An unknown id is not a refusal: the 404 leaves this counter at 0, while a wrong token or
    // agent raises it.
    EXPECT_EQ(standIn.Refused(Endpoint::Download), 0);
}

// Every endpoint wants the User-agent it was made with; upload and download also a Login-token it issued.
TEST_F(SharingStandInTest, RefusesWrongTokens) {
    // The token and the rocket are both valid, so each case below fails for the one thing its name
    // says and not for want of a login or an id.
    const std::string token = Token();
    const std::string id = standIn.AddRocket({"data", "1", ""});
    const std::string body = R"({"rocket_data":"x","version":"1","preview_url":""})";
    struct Case {
        const char* what;
        Endpoint endpoint;
        std::string method;
        std::string path;
        std::optional<std::string> agent;
        std::optional<std::string> token;
        std::string body;
    };
    // Each row spoils a single part of an otherwise good request. The token plus "x" rules out a
    // match by prefix, and the capitals rule out a comparison that ignores case.
    const Case cases[] = {
        {"login, other agent", Endpoint::Login, "POST", SharingStandIn::kLoginPath, "someone else",
         std::nullopt, R"({"platform_id":"abc"})"},
        {"login, no agent of its own", Endpoint::Login, "POST", SharingStandIn::kLoginPath, std::nullopt,
         std::nullopt, R"({"platform_id":"abc"})"},
        {"upload, no login token", Endpoint::Upload, "POST", SharingStandIn::kUploadPath, kAgent,
         std::nullopt, body},
        {"upload, token never issued", Endpoint::Upload, "POST", SharingStandIn::kUploadPath, kAgent,
         "forged", body},
        {"upload, empty token", Endpoint::Upload, "POST", SharingStandIn::kUploadPath, kAgent, "", body},
        {"upload, good token, other agent", Endpoint::Upload, "POST", SharingStandIn::kUploadPath, "x", token,
         body},
        {"download, token never issued", Endpoint::Download, "GET", SharingStandIn::kDownloadPrefix + id,
         kAgent, token + "x", ""},
        {"download, agent differs in case", Endpoint::Download, "GET", SharingStandIn::kDownloadPrefix + id,
         "AGENT-TOKEN-OF-THIRTY-LETTERS!", token, ""},
    };
    for (const Case& c : cases) {
        // Refusals add up per endpoint over the loop, so each case checks for a rise of one
        // instead of a fixed total.
        const int refusedBefore = standIn.Refused(c.endpoint);
        const HttpResponse response = Call(c.method, c.path, c.agent, c.token, c.body);
        EXPECT_EQ(response.status, 403) << c.what << ": " << response.error;
        EXPECT_EQ(standIn.Refused(c.endpoint), refusedBefore + 1) << c.what;
    }
    // The one rocket is the one added at the start of the test; the upload rows add none.
    EXPECT_EQ(standIn.RocketIds().size(), 1u) << "no refused upload was stored";
    // The one token comes from Token() above.
    EXPECT_EQ(standIn.IssuedTokens().size(), 1u) << "no refused login got a token";
}

// What a client sees under each answer the stand-in can be told to give.
TEST_F(SharingStandInTest, AnswersAsTold) {
    const std::string token = Token();
    const std::string id = standIn.AddRocket({"stored", "1", ""});
    // The kinds of reply body to expect, each checked in its own way in the switch below.
    enum class Body { Usual, Error, Malformed, Undecodable };
    struct Case {
        Endpoint endpoint;
        Answer answer;
        long status;
        Body body;
    };
    // Ok200 and Created201 are tried where they differ from the usual success status: login and
    // upload normally give 201, download 200. The malformed and undecodable answers keep the usual
    // status, so only the body tells them apart from a success.
    const Case cases[] = {
        {Endpoint::Login, Answer::Ok200, 200, Body::Usual},
        {Endpoint::Login, Answer::ServerError500, 500, Body::Error},
        {Endpoint::Login, Answer::MalformedJson, 201, Body::Malformed},
        {Endpoint::Login, Answer::UndecodableData, 201, Body::Undecodable},
        {Endpoint::Upload, Answer::Ok200, 200, Body::Usual},
        {Endpoint::Upload, Answer::NotFound404, 404, Body::Error},
        {Endpoint::Upload, Answer::MalformedJson, 201, Body::Malformed},
        {Endpoint::Upload, Answer::UndecodableData, 201, Body::Undecodable},
        {Endpoint::Download, Answer::Created201, 201, Body::Usual},
        {Endpoint::Download, Answer::ServerError500, 500, Body::Error},
        {Endpoint::Download, Answer::MalformedJson, 200, Body::Malformed},
        {Endpoint::Download, Answer::UndecodableData, 200, Body::Undecodable},
    };
    // Indexed by the numeric value of Endpoint, so the order must stay Login, Upload, Download.
    // The key is the one a good reply from that endpoint holds.
    const char* usualKey[] = {"login_token", "URL", "data"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.endpoint)) + "/" +
                     std::to_string(static_cast<int>(c.answer)));
        standIn.SetAnswer(c.endpoint, c.answer);
        const HttpResponse response = Ask(c.endpoint, token, id);
        // Put back before anything is checked, so a fatal assertion cannot leave the answer set.
        standIn.SetAnswer(c.endpoint, Answer::AsUsual);
        EXPECT_EQ(response.status, c.status) << response.error;
        // With exceptions switched off, parse() returns a discarded value for bad JSON. That is
        // what the malformed case looks for, and the other cases fail an expectation instead of
        // throwing.
        const json body = json::parse(response.Text(), nullptr, false);
        const char* key = usualKey[static_cast<int>(c.endpoint)];
        switch (c.body) {
            case Body::Usual:
                EXPECT_TRUE(body.contains(key)) << response.Text();
                break;
            case Body::Error:
                EXPECT_TRUE(body.contains("error")) << response.Text();
                break;
            case Body::Malformed:
                EXPECT_TRUE(body.is_discarded()) << response.Text();
                break;
            case Body::Undecodable:
                // Undecodable bodies are valid JSON with unusable content, so the parse succeeds.
                // The check is fatal because at() below would throw on anything but an object.
                ASSERT_TRUE(body.is_object()) << response.Text();
                if (c.endpoint == Endpoint::Login) {
                    // For the login the token is missing altogether.
                    EXPECT_FALSE(body.contains(key));
                } else if (c.endpoint == Endpoint::Upload) {
                    // For the upload the key is there, but its text does not start like a web
                    // address.
                    EXPECT_NE(body.at(key).get<std::string>().rfind("https://", 0), 0u);
                } else {
                    // For the download the data is there, but is not what was stored.
                    EXPECT_NE(body.at(key), "stored");
                }
                break;
        }
    }
}

// Slow answers come late but whole; "never" holds the connection until the client gives up.
TEST_F(SharingStandInTest, SlowAndSilentAnswersMeetTheClientsTimeout) {
    const std::string token = Token();
    const std::string id = standIn.AddRocket({"stored", "1", ""});
    // The delay lies between the two client timeouts used below: 50 ms gives up well before 400
    // ms, and 10 s leaves ample room. Both margins matter on a slow machine.
    standIn.SetSlowDelay(400ms);
    for (const Endpoint endpoint : {Endpoint::Login, Endpoint::Upload, Endpoint::Download}) {
        SCOPED_TRACE(static_cast<int>(endpoint));
        const auto call = [&](std::chrono::milliseconds timeout) {
            return Ask(endpoint, token, id, timeout);
        };
        standIn.SetAnswer(endpoint, Answer::Slowly);
        // Status 0 means that no HTTP answer reached the client.
        EXPECT_EQ(call(50ms).status, 0) << "gave up before the slow answer";
        EXPECT_EQ(call(10s).status, endpoint == Endpoint::Download ? 200 : 201) << "waited for it";
        standIn.SetAnswer(endpoint, Answer::Never);
        // The timeout is needed here, since the client is the side expected to end the call.
        const HttpResponse silent = call(150ms);
        EXPECT_EQ(silent.status, 0);
        EXPECT_FALSE(silent.error.empty());
        standIn.SetAnswer(endpoint, Answer::AsUsual);
    }
}

}  // namespace
