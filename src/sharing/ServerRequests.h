#pragma once
#include "engine/device/HttpRequest.h"
#include "src/sharing/InitResult.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tavo {

// Builds and sends the requests of the game's own web service (sharing, development news). The base
// address and the User-agent token come from remote configuration, read once; neither the token nor the
// login token is ever logged.
class ServerRequests {
public:
    // Completions arrive on the main thread: the status (0 without an answer) and the answer's text.
    using Callback = std::function<void(std::int64_t status, std::string text)>;
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    std::string baseUrl;
    std::string userAgent;
    std::optional<std::string> loginToken;
    bool initialized = false;

    InitResult Init();

    engine::HttpRequest Get(std::string_view path) const;
    engine::HttpRequest Post(std::string_view path, const Pairs& pairs) const;
    engine::HttpRequest GetWithLogin(std::string_view path) const;
    engine::HttpRequest PostWithLogin(std::string_view path, const Pairs& pairs) const;
    void SetLoginToken(const std::optional<std::string>& token);

    // No time-out waits for good. An answer longer than `maxAnswerBytes` completes with status 0.
    void Send(engine::HttpRequest request, Callback done, std::optional<std::chrono::seconds> timeout,
              std::size_t maxAnswerBytes);
};

}  // namespace Tavo
