#include "src/sharing/ServerRequests.h"

#include "src/app/MainThreadQueue.h"
#include "src/app/services/RemoteConfig.h"
#include "src/foundation/io/JsonWriter.h"

#include "engine/core/Log.h"
#include "engine/device/HttpClient.h"
#include "engine/device/OpenURL.h"

#include <algorithm>
#include <exception>

namespace Tavo {

// Carries answers from the request's worker to the main thread. Workers may outlive the requests
// object, so they hold this: once the object is gone, what arrives is dropped.
struct ServerRequests::Handoff {
    bool alive = true;  // main thread only
};

ServerRequests::ServerRequests() : handoff_(std::make_shared<Handoff>()) {}

ServerRequests::~ServerRequests() {
    handoff_->alive = false;
}

InitResult ServerRequests::Init() {
    if (initialized) return InitResult::Success;
    try {
        const OnlineServicesData online = RemoteConfig::ReadOnlineServices();
        std::string domain = RemoteConfig::GetString("sharingDomain", online.sharingDomain);
        std::string agent = RemoteConfig::GetString("sharingUserAgent", online.sharingUserAgent);
        // The login sends the player's identity: only ever to an https service.
        if (!engine::IsSecureWebAddress(domain)) {
            engine::Log::Error(domain.empty() ? "The sharing service has no address"
                                              : "The sharing service's address is not an https address");
            return InitResult::Failed;
        }
        baseUrl = std::move(domain);
        userAgent = std::move(agent);
        initialized = true;
        return InitResult::Success;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return InitResult::Failed;
    }
}

engine::HttpRequest ServerRequests::Get(std::string_view path) const {
    engine::HttpRequest request;
    request.method = "GET";
    request.url = baseUrl + std::string(path);
    request.headers.emplace_back(kUserAgentHeader, userAgent);
    return request;
}

engine::HttpRequest ServerRequests::Post(std::string_view path, const Pairs& pairs) const {
    engine::HttpRequest request = Get(path);
    request.method = "POST";
    const std::string json = PairsJson(pairs);
    request.body.assign(json.begin(), json.end());
    request.headers.emplace_back(kContentTypeHeader, "application/json");
    return request;
}

engine::HttpRequest ServerRequests::GetWithLogin(std::string_view path) const {
    engine::HttpRequest request = Get(path);
    request.headers.emplace_back(kLoginTokenHeader, loginToken.value_or(""));
    return request;
}

engine::HttpRequest ServerRequests::PostWithLogin(std::string_view path, const Pairs& pairs) const {
    engine::HttpRequest request = Post(path, pairs);
    request.headers.emplace_back(kLoginTokenHeader, loginToken.value_or(""));
    return request;
}

void ServerRequests::SetLoginToken(const std::optional<std::string>& token) {
    if (token && !token->empty()) loginToken = token;
}

std::string ServerRequests::PairsJson(const Pairs& pairs) {
    Pairs merged;
    for (const auto& [name, value] : pairs) {
        const auto same = std::find_if(merged.begin(), merged.end(),
                                       [&name](const auto& pair) { return pair.first == name; });
        if (same != merged.end())
            same->second = value;
        else
            merged.emplace_back(name, value);
    }
    JsonWriter out;
    out.BeginObject();
    for (const auto& [name, value] : merged) {
        out.Key(name);
        out.String(value);
    }
    out.EndObject();
    return out.Text(false);
}

void ServerRequests::Send(engine::HttpRequest request, Callback done,
                          std::optional<std::chrono::milliseconds> timeout, std::size_t maxAnswerBytes) {
    if (!MainThreadQueue::main) {
        engine::Log::Error("A web request needs the main-thread queue; not sent");
        if (done) done(0, {});
        return;
    }
    request.timeout = timeout;
    request.maxAnswerBytes = maxAnswerBytes;
    engine::HttpClient& client = http ? *http : engine::HttpClient::main();
    client.Send(std::move(request),
                [handoff = handoff_, done = std::move(done)](engine::HttpResponse response) {
                    // Through the queue's own guard: the scene holding the queue may be gone by now.
                    MainThreadQueue::Post([handoff, done, response = std::move(response)] {
                        if (!handoff->alive || !done) return;
                        done(response.status, response.status == 0 ? std::string() : response.Text());
                    });
                });
}

}  // namespace Tavo
