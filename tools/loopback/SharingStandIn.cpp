/*
 * Plays a small rocket sharing service in memory over a loopback HTTP server: a login hands out
 * tokens, uploads and downloads need one, and news needs only the right user agent. The built-in
 * endpoints share one path: take the lock, let Check count and admit the request, test the method,
 * validate the input, do the work, then pass the usual reply to Shape, which may swap it for a
 * configured failure. Handlers run on connection threads while a test reads and sets state from
 * its own, so the shared maps and lists are touched only under mutex_.
 */
#include "tools/loopback/SharingStandIn.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace engine::testing {

namespace {

using nlohmann::json;

// Bytes that are not valid UTF-8 become U+FFFD; the library's default is to throw, and a rocket's
// text may be whatever a test put in. The -1 keeps the output on one line.
std::string Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

LoopbackReply JsonReply(int status, const json& value) {
    return LoopbackReply::Json(status, Dump(value));
}

// Cut off mid-object: no JSON reader may take it.
std::string Malformed(const std::string& body) {
    // Of the 15 characters {"version":"x"} the first 7 stay and a quote is added, giving {"versi"
    // with neither colon nor closing brace.
    return body.substr(0, body.size() / 2) + "\"";
}

// "%41" to "A"; nothing on a broken escape.
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must be there: for "%4" i + 2 is 2, equal to the size, so the escape is
        // refused before text[k] could read past the end.
        if (i + 2 >= text.size()) return std::nullopt;
        int value = 0;
        for (std::size_t k = i + 1; k <= i + 2; ++k) {
            const char c = text[k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            // For "%41" value goes from 0 to 4, then to 4 * 16 + 1 = 65, which is "A".
            value = value * 16 + digit;
        }
        decoded += static_cast<char>(value);
        i += 2;
    }
    return decoded;
}

}  // namespace

// The handlers capture this, so the object has to stay at one address while server_ runs.
// Downloads are registered by prefix because the rocket id is the rest of the path.
SharingStandIn::SharingStandIn(std::string userAgent, std::string site)
    : userAgent_(std::move(userAgent)), site_(std::move(site)) {
    server_.Handle(kLoginPath, [this](const LoopbackRequest& request) { return Login(request); });
    server_.Handle(kUploadPath, [this](const LoopbackRequest& request) { return Upload(request); });
    server_.HandlePrefix(kDownloadPrefix,
                         [this](const LoopbackRequest& request) { return Download(request); });
    server_.Handle(kNewsPath, [this](const LoopbackRequest& request) { return News(request); });
}

void SharingStandIn::SetNewsPacket(std::string packet) {
    std::lock_guard lock(mutex_);
    newsPacket_ = std::move(packet);
}

// Sent without a login: only the User-agent is checked.
LoopbackReply SharingStandIn::News(const LoopbackRequest& request) {
    std::lock_guard lock(mutex_);
    if (auto refused = Check(kNewsPath, request, false)) return *refused;
    if (request.method != "GET") return JsonReply(405, {{"error", "Method not allowed"}});
    if (!newsPacket_) return JsonReply(404, {{"error", "Not found"}});
    // The packet goes out exactly as the test gave it, never parsed here. The undecodable variant
    // is still valid JSON, but its peakData is a string that holds brackets, not an array.
    return Shape(Endpoint::News, 200, *newsPacket_, Dump({{"version", "x"}, {"peakData", "[]"}}));
}

// The choice holds for every later request to the endpoint until another call replaces it; an
// endpoint never set behaves as AsUsual.
void SharingStandIn::SetAnswer(Endpoint endpoint, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[endpoint] = answer;
}

void SharingStandIn::SetSlowDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    slowDelay_ = delay;
}

void SharingStandIn::Handle(const std::string& path, LoopbackHttpServer::Handler handler, bool needsLogin) {
    server_.Handle(path,
                   [this, path, handler = std::move(handler), needsLogin](const LoopbackRequest& request) {
                       {
                           // The block releases the lock before the handler runs, so the handler
                           // may call methods here that lock mutex_ themselves, and a slow one
                           // does not hold up the other endpoints.
                           std::lock_guard lock(mutex_);
                           if (auto refused = Check(path, request, needsLogin)) return *refused;
                       }
                       return handler(request);
                   });
}

// Gives the key under which Check counts an endpoint. Downloads are all counted under the bare
// prefix, not under the path with the id.
std::string SharingStandIn::PathOf(Endpoint endpoint) {
    switch (endpoint) {
        case Endpoint::Login:
            return kLoginPath;
        case Endpoint::Upload:
            return kUploadPath;
        case Endpoint::News:
            return kNewsPath;
        case Endpoint::Download:
            break;
    }
    return kDownloadPrefix;
}

int SharingStandIn::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = counts_.find(path);
    return found == counts_.end() ? 0 : found->second.requests;
}

// Counts only the 403 answers from Check. A 405 or 400 comes after a passed check and is not
// included.
int SharingStandIn::Refused(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = counts_.find(path);
    return found == counts_.end() ? 0 : found->second.refused;
}

std::string SharingStandIn::AddRocket(Rocket rocket) {
    std::lock_guard lock(mutex_);
    std::string id = NewId();
    rockets_[id] = std::move(rocket);
    rocketIds_.push_back(id);
    return id;
}

void SharingStandIn::PutRocket(const std::string& id, Rocket rocket) {
    std::lock_guard lock(mutex_);
    // Has to come before the assignment, since operator[] inserts the id. Replacing a known rocket
    // keeps its place in the list and adds no second entry.
    if (!rockets_.contains(id)) rocketIds_.push_back(id);
    rockets_[id] = std::move(rocket);
}

// Returns a copy, so the caller can use it without the lock and a later PutRocket does not change
// it.
std::optional<SharingStandIn::Rocket> SharingStandIn::FindRocket(const std::string& id) const {
    std::lock_guard lock(mutex_);
    const auto found = rockets_.find(id);
    if (found == rockets_.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> SharingStandIn::RocketIds() const {
    std::lock_guard lock(mutex_);
    return rocketIds_;
}

std::vector<std::string> SharingStandIn::IssuedTokens() const {
    std::lock_guard lock(mutex_);
    return tokens_;
}

std::vector<std::string> SharingStandIn::LoginIdentities() const {
    std::lock_guard lock(mutex_);
    return identities_;
}

// Eight characters of [a-z0-9]; a multiplier prime to 36 keeps every id distinct.
std::string SharingStandIn::NewId() {
    constexpr std::uint64_t kSpace = 36ull * 36 * 36 * 36 * 36 * 36 * 36 * 36;
    std::uint64_t value = (nextId_++ * 2654435761ull) % kSpace;
    std::string id(8, '0');
    // Writes base 36 digits, lowest first. A counter of 1 gives 2654435761, whose remainder 25
    // makes the first character "p"; the value runs out after seven digits, so the eighth is "0".
    for (char& c : id) {
        const int digit = static_cast<int>(value % 36);
        c = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= 36;
    }
    return id;
}

// Callers hold mutex_. Returns nothing when the request may go on, otherwise the 403 to send.
// Counting comes before the tests, so refused requests are part of the total too.
std::optional<LoopbackReply> SharingStandIn::Check(const std::string& path, const LoopbackRequest& request,
                                                   bool needsLogin) {
    Counts& counts = counts_[path];
    ++counts.requests;
    const std::optional<std::string> agent = request.Header("User-agent");
    bool passed = agent && *agent == userAgent_;
    if (passed && needsLogin) {
        const std::optional<std::string> token = request.Header("Login-token");
        // Any token that Login has issued will do, however old; it is not matched to a user.
        passed =
            token && !token->empty() && std::find(tokens_.begin(), tokens_.end(), *token) != tokens_.end();
    }
    if (passed) return std::nullopt;
    ++counts.refused;
    return JsonReply(403, {{"error", "Forbidden"}});
}

// Changes the reply and nothing else. Login and Upload have stored their token or rocket before
// they call it, so under ServerError500 the client sees a failure while RocketIds still lists the
// new rocket. Callers hold mutex_.
LoopbackReply SharingStandIn::Shape(Endpoint endpoint, int usualStatus, const std::string& usualBody,
                                    const std::string& undecodableBody) const {
    const auto found = answers_.find(endpoint);
    const Answer answer = found == answers_.end() ? Answer::AsUsual : found->second;
    LoopbackReply reply = LoopbackReply::Json(usualStatus, usualBody);
    switch (answer) {
        case Answer::AsUsual:
            break;
        // Only the status changes here and in Created201: an upload that usually says 201 says 200
        // with the same link in its body.
        case Answer::Ok200:
            reply.status = 200;
            break;
        case Answer::Created201:
            reply.status = 201;
            break;
        case Answer::NotFound404:
            reply = JsonReply(404, {{"error", "Not found"}});
            break;
        case Answer::ServerError500:
            reply = JsonReply(500, {{"error", "Internal server error"}});
            break;
        case Answer::MalformedJson:
            reply.body = Malformed(usualBody);
            break;
        case Answer::UndecodableData:
            reply.body = undecodableBody;
            break;
        case Answer::Slowly:
            reply.delay = slowDelay_;
            break;
        case Answer::Never:
            reply = LoopbackReply::Never();
            break;
    }
    return reply;
}

LoopbackReply SharingStandIn::Login(const LoopbackRequest& request) {
    std::lock_guard lock(mutex_);
    if (auto refused = Check(kLoginPath, request, false)) return *refused;
    if (request.method != "POST") return JsonReply(405, {{"error", "Method not allowed"}});
    // With exceptions turned off, broken JSON yields a discarded value that is_object rejects, so
    // it ends in the same 400 as a missing field.
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("platform_id") || !body["platform_id"].is_string() ||
        body["platform_id"].get<std::string>().empty())
        return JsonReply(400, {{"error", "platform_id missing"}});
    const std::string identity = body["platform_id"].get<std::string>();
    identities_.push_back(identity);
    // A known identity keeps its user: the first gets "user-1", the next new one "user-2", and the
    // first logging in again is still "user-1", though with a fresh token.
    auto [user, added] = users_.try_emplace(identity, "user-" + std::to_string(users_.size() + 1));
    const std::string token = "lt-" + NewId() + NewId();
    tokens_.push_back(token);
    // The undecodable variant is valid JSON that lacks login_token.
    return Shape(Endpoint::Login, 201, Dump({{"user_id", user->second}, {"login_token", token}}),
                 Dump({{"user_id", user->second}}));
}

LoopbackReply SharingStandIn::Upload(const LoopbackRequest& request) {
    std::lock_guard lock(mutex_);
    if (auto refused = Check(kUploadPath, request, true)) return *refused;
    if (request.method != "POST") return JsonReply(405, {{"error", "Method not allowed"}});
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("rocket_data") || !body["rocket_data"].is_string())
        return JsonReply(400, {{"error", "rocket_data missing"}});
    Rocket rocket;
    rocket.data = body["rocket_data"].get<std::string>();
    // The version and preview URL are optional: when absent or not a string, the field keeps its
    // default and the upload still succeeds.
    if (body.contains("version") && body["version"].is_string())
        rocket.version = body["version"].get<std::string>();
    if (body.contains("preview_url") && body["preview_url"].is_string())
        rocket.previewUrl = body["preview_url"].get<std::string>();
    const std::string id = NewId();
    rockets_[id] = std::move(rocket);
    rocketIds_.push_back(id);
    return Shape(Endpoint::Upload, 201, Dump({{"URL", LinkFor(id)}}),
                 Dump({{"URL", "ftp://" + site_ + "/r/" + id}}));
}

LoopbackReply SharingStandIn::Download(const LoopbackRequest& request) {
    std::lock_guard lock(mutex_);
    if (auto refused = Check(kDownloadPrefix, request, true)) return *refused;
    if (request.method != "GET") return JsonReply(405, {{"error", "Method not allowed"}});
    // The prefix handler gets only paths that begin with the prefix, so substr stays in range. The
    // path arrives still encoded, so "%61bc" finds the rocket "abc".
    const std::optional<std::string> id =
        PercentDecoded(std::string_view(request.path).substr(std::string_view(kDownloadPrefix).size()));
    if (!id) return JsonReply(400, {{"error", "Bad rocket id"}});
    const auto found = rockets_.find(*id);
    const std::string undecodable = Dump({{"data", "@@ not Base64 @@"}, {"version", "1.0"}});
    if (found == rockets_.end()) {
        // An unknown id is a 404 unless the test asked for another answer.
        const auto answer = answers_.find(Endpoint::Download);
        if (answer == answers_.end() || answer->second == Answer::AsUsual ||
            answer->second == Answer::Slowly) {
            LoopbackReply reply = JsonReply(404, {{"error", "Not found"}});
            if (answer != answers_.end() && answer->second == Answer::Slowly) reply.delay = slowDelay_;
            return reply;
        }
        // Configured failures work without a stored rocket: for an unknown id, Created201 answers
        // 201 with empty data and MalformedJson sends half of that body.
        return Shape(Endpoint::Download, 200, Dump({{"data", ""}, {"version", ""}}), undecodable);
    }
    return Shape(Endpoint::Download, 200,
                 Dump({{"data", found->second.data}, {"version", found->second.version}}), undecodable);
}

}  // namespace engine::testing
