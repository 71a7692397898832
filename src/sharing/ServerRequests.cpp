#include "src/sharing/ServerRequests.h"

namespace Tavo {

// Placeholder bodies until the sharing client lands: nothing is configured, nothing is sent.
InitResult ServerRequests::Init() {
    return InitResult::Failed;
}

engine::HttpRequest ServerRequests::Get(std::string_view path) const {
    engine::HttpRequest request;
    request.url = baseUrl + std::string(path);
    return request;
}

engine::HttpRequest ServerRequests::Post(std::string_view path, const Pairs&) const {
    engine::HttpRequest request = Get(path);
    request.method = "POST";
    return request;
}

engine::HttpRequest ServerRequests::GetWithLogin(std::string_view path) const {
    return Get(path);
}

engine::HttpRequest ServerRequests::PostWithLogin(std::string_view path, const Pairs& pairs) const {
    return Post(path, pairs);
}

void ServerRequests::SetLoginToken(const std::optional<std::string>& token) {
    if (token && !token->empty()) loginToken = token;
}

void ServerRequests::Send(engine::HttpRequest, Callback done, std::optional<std::chrono::seconds>,
                          std::size_t) {
    if (done) done(0, {});
}

}  // namespace Tavo
