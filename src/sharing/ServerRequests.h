#pragma once
#include "engine/device/HttpRequest.h"
#include "src/sharing/InitResult.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class HttpClient;
}

namespace Tavo {

// Builds and sends the requests of the game's own web service (sharing, development news). The base
// address and the User-agent token come from remote configuration, read once; neither the token nor the
// login token is ever logged.
class ServerRequests {
public:
    // Completions arrive on the main thread: the status (0 without an answer) and the answer's text.
    using Callback = std::function<void(std::int64_t status, std::string text)>;
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* kUserAgentHeader = "User-agent";
    static constexpr const char* kContentTypeHeader = "Content-Type";
    static constexpr const char* kLoginTokenHeader = "Login-token";

    ServerRequests();
    // Completions still under way are dropped.
    ~ServerRequests();
    ServerRequests(const ServerRequests&) = delete;
    ServerRequests& operator=(const ServerRequests&) = delete;

    std::string baseUrl;
    std::string userAgent;
    std::optional<std::string> loginToken;
    bool initialized = false;
    // Null: engine::HttpClient::main().
    engine::HttpClient* http = nullptr;

    // Reads "sharingDomain" and "sharingUserAgent" once. Fails, and stays uninitialised, while the domain
    // is not an https address: nothing is then ever sent to it.
    InitResult Init();

    engine::HttpRequest Get(std::string_view path) const;
    engine::HttpRequest Post(std::string_view path, const Pairs& pairs) const;
    engine::HttpRequest GetWithLogin(std::string_view path) const;
    engine::HttpRequest PostWithLogin(std::string_view path, const Pairs& pairs) const;
    void SetLoginToken(const std::optional<std::string>& token);

    // No time-out waits for good. An answer longer than `maxAnswerBytes` completes with status 0. Needs
    // the main-thread queue; without one the request is not sent and `done` gets status 0 at once.
    void Send(engine::HttpRequest request, Callback done, std::optional<std::chrono::milliseconds> timeout,
              std::size_t maxAnswerBytes);

    // The text of the pairs as one JSON object, in their order; a later pair of the same name replaces
    // the earlier value in its place.
    static std::string PairsJson(const Pairs& pairs);

private:
    struct Handoff;
    std::shared_ptr<Handoff> handoff_;
};

}  // namespace Tavo
