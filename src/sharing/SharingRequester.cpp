/*
 * Talks to the sharing service through one request helper: each operation builds a request, sends
 * it with a time-out and a size bound, and turns the answer into a completion call. Login comes
 * first, because it sets up the helper and gives it the token that the upload and download
 * requests need. The readers throw on an answer they can't use; the completions catch that, log it
 * and report a plain failure. Completions share a small cell with the requester, which tells them
 * whether it still exists.
 */
#include "src/sharing/SharingRequester.h"

#include "src/sharing/PlatformUtilities.h"
#include "src/sharing/RocketData.h"
#include "src/sharing/RocketURL.h"
#include "src/sharing/ServerRequests.h"
#include "src/sharing/StatusCode.h"
#include "src/world/saves/Blueprint.h"

#include "src/app/AppVersion.h"
#include "src/foundation/io/JsonDocument.h"
#include "src/foundation/io/JsonFiles.h"

#include "engine/core/Log.h"
#include "engine/device/OpenURL.h"

#include <exception>
#include <utility>

namespace Tavo {
namespace {

// Login and upload count as done only with 201, download only with 200. Any other status is a
// failure, even another one in the 200 range.
constexpr std::int64_t kCreated = static_cast<std::int64_t>(StatusCode::Created);
constexpr std::int64_t kOk = static_cast<std::int64_t>(StatusCode::Ok);

// The text of a member of a JSON object; throws JsonError when the text is no object or lacks it.
std::string TextMember(const JsonNode& root, std::string_view name) {
    if (!root.IsObject()) throw JsonError("the answer is not a JSON object");
    const std::optional<JsonNode> member = root.Find(name);
    if (!member || !member->IsString())
        throw JsonError("the answer has no text \"" + std::string(name) + "\"");
    return member->AsString();
}

// Gives a log text for any status: 0 becomes "no answer", 404 becomes "NotFound", and one without
// a name, such as 500, becomes "status 500".
std::string StatusText(std::int64_t status) {
    if (status == 0) return "no answer";
    if (const auto name = StatusCodeName(status)) return std::string(*name);
    return "status " + std::to_string(status);
}

}  // namespace

// `self_` is a shared cell holding a pointer to this object. Each completion copies the shared
// pointer, so the cell outlives the requester and can still be read after the destructor has
// nulled it.
SharingRequester::SharingRequester()
    : TokenUtil(std::make_unique<PlatformUtilities>()),
      _requestUtil(std::make_unique<ServerRequests>()),
      self_(std::make_shared<SharingRequester*>(this)) {}

SharingRequester::~SharingRequester() {
    *self_ = nullptr;
}

void SharingRequester::Login(LoginDone done) {
    // An earlier login is reused without a request. Here, and in the two early failures below,
    // `done` runs before Login returns, so a caller must be ready for that.
    if (initialized && !loginToken.empty()) {
        done(LoginResult::Success);
        return;
    }
    // This has to succeed before Post is called, since the base address of the request is read
    // here. After a failure nothing is kept, so the next Login tries again.
    if (_requestUtil->Init() != InitResult::Success) {
        done(LoginResult::ServerFailed);
        return;
    }
    TokenUtil->Init();
    if (!TokenUtil->initialized) {
        done(LoginResult::SocialFailed);
        return;
    }
    engine::HttpRequest request = _requestUtil->Post(kLoginPath, {{"platform_id", TokenUtil->SocialToken}});
    _requestUtil->Send(
        std::move(request),
        [self = self_, done = std::move(done)](std::int64_t status, const std::string& text) {
            SharingRequester* requester = *self;
            if (!requester) return;
            if (status == kCreated) {
                try {
                    // The answer is read into a local first: if the reader throws, the id and
                    // token already held stay as they were.
                    LoginAnswer answer = ReadLoginAnswer(text);
                    requester->sharingId = std::move(answer.userId);
                    requester->loginToken = std::move(answer.loginToken);
                    requester->initialized = true;
                    // The helper needs the token before `done` runs, because that callback may
                    // start an upload or download straight away.
                    requester->_requestUtil->SetLoginToken(requester->loginToken);
                    done(LoginResult::Success);
                    return;
                } catch (const std::exception& e) {
                    engine::Log::Error(std::string("The sharing login answer could not be read: ") +
                                       e.what());
                }
            } else {
                engine::Log::Error("The sharing login failed: " + StatusText(status));
            }
            // Reached both by a refused login and by an unreadable answer. With the flag down, the
            // next Login sends a new request instead of reporting success.
            requester->initialized = false;
            done(LoginResult::ServerFailed);
        },
        loginTimeout, kMaxAnswerBytes);
}

void SharingRequester::Upload(const Blueprint& blueprint, const std::string& previewUrl, UploadDone done) {
    // The blueprint is turned into text before the request is sent, so the caller's object need
    // not live until the answer arrives.
    const std::string encoded = RocketData::Encode(JsonFiles::ToJson(blueprint));
    engine::HttpRequest request = _requestUtil->PostWithLogin(
        kUploadPath,
        {{"rocket_data", encoded}, {"version", std::string(kAppVersion)}, {"preview_url", previewUrl}});
    _requestUtil->Send(
        std::move(request),
        [self = self_, done = std::move(done)](std::int64_t status, const std::string& text) {
            // The cell is tested before anything else: once the requester is gone, `done` is not
            // called, not even with a failure.
            if (!*self) return;
            if (status != kCreated) {
                engine::Log::Error("The blueprint upload failed: " + StatusText(status));
                done(false, std::nullopt);
                return;
            }
            try {
                std::string url = ReadUploadAnswer(text);
                done(true, std::move(url));
                return;
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("The blueprint upload's answer could not be read: ") +
                                   e.what());
            }
            done(false, std::nullopt);
        },
        kTransferTimeout, kMaxAnswerBytes);
}

void SharingRequester::Download(const std::string& rocketId, DownloadDone done) {
    // The id is encoded here whatever the caller has checked, so a "/" or "?" in it can't change
    // which path is requested.
    engine::HttpRequest request =
        _requestUtil->GetWithLogin(std::string(kDownloadPath) + EncodePathPiece(rocketId));
    _requestUtil->Send(
        std::move(request),
        [self = self_, done = std::move(done)](std::int64_t status, const std::string& text) {
            if (!*self) return;
            if (status != kOk) {
                engine::Log::Error("The blueprint download failed: " + StatusText(status));
                done(false, std::nullopt);
                return;
            }
            try {
                Blueprint blueprint = ReadDownloadAnswer(text);
                done(true, std::move(blueprint));
                return;
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("The downloaded blueprint could not be read: ") + e.what());
            }
            done(false, std::nullopt);
        },
        kTransferTimeout, kMaxAnswerBytes);
}

SharingRequester::LoginAnswer SharingRequester::ReadLoginAnswer(std::string_view text) {
    const JsonDocument answer = JsonDocument::Parse(text);
    // Both members must be present as text; a number for the user id, for example, throws. An
    // empty user id is accepted, unlike an empty token.
    LoginAnswer read{TextMember(answer.Root(), "user_id"), TextMember(answer.Root(), "login_token")};
    // An empty token would count as "not logged in" on every later request.
    if (read.loginToken.empty()) throw JsonError("the answer's login token is empty");
    return read;
}

std::string SharingRequester::ReadUploadAnswer(std::string_view text) {
    const std::optional<RocketURL> answer = JsonFiles::FromJson<RocketURL>(text);
    // The link is handed to the player and the clipboard: only an https address counts.
    if (!answer || !engine::IsSecureWebAddress(answer->URL))
        throw JsonError("the answer holds no https link");
    return answer->URL;
}

Blueprint SharingRequester::ReadDownloadAnswer(std::string_view text) {
    // The answer is unpacked in layers: JSON with a text field, the packed rocket data in that
    // field, then the blueprint's own JSON. Each layer throws its own message, so the log tells
    // which one failed.
    const std::optional<RocketData> answer = JsonFiles::FromJson<RocketData>(text);
    if (!answer) throw JsonError("the answer is empty");
    const std::optional<std::string> json = RocketData::Decode(answer->data);
    if (!json) throw JsonError("the rocket data is not Base64 of gzip within the size bound");
    std::optional<Blueprint> blueprint = JsonFiles::FromJson<Blueprint>(*json);
    if (!blueprint) throw JsonError("the rocket data holds no blueprint");
    return std::move(*blueprint);
}

std::string SharingRequester::EncodePathPiece(std::string_view id) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : id) {
        // A plain char may be signed: a byte such as 0xC3 would then be negative and shift to an
        // index outside the digit table.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_';
        if (plain) {
            out += c;
        } else {
            out += '%';
            // The high half of the byte comes first, then the low half: "/" is 0x2F and becomes
            // "%2F", "." is 0x2E and becomes "%2E".
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0x0f];
        }
    }
    return out;
}

}  // namespace Tavo
