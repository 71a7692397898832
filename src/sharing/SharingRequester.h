#pragma once
#include "src/sharing/LoginResult.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tavo {

struct Blueprint;
class PlatformUtilities;
class ServerRequests;

// The three operations of the sharing service: log in, upload a blueprint, download one. Completions
// arrive on the main thread; none arrives after the requester is gone. Nothing is retried.
class SharingRequester {
public:
    using LoginDone = std::function<void(LoginResult)>;
    using UploadDone = std::function<void(bool success, std::optional<std::string> url)>;
    using DownloadDone = std::function<void(bool success, std::optional<Blueprint> blueprint)>;

    static constexpr std::string_view kLoginPath = "/api/users/create";
    static constexpr std::string_view kUploadPath = "/api/rockets/linked-upload";
    static constexpr std::string_view kDownloadPath = "/api/rockets/";
    static constexpr std::chrono::seconds kTransferTimeout{120};
    // The service's answers come from outside: a longer one fails.
    static constexpr std::size_t kMaxAnswerBytes = 8u << 20;

    SharingRequester();
    ~SharingRequester();
    SharingRequester(const SharingRequester&) = delete;
    SharingRequester& operator=(const SharingRequester&) = delete;

    std::string sharingId;
    std::string loginToken;  // memory only, never logged
    bool initialized = false;
    // A silent service must not keep the player waiting for good.
    std::chrono::milliseconds loginTimeout{std::chrono::seconds(30)};

    void Login(LoginDone done);
    void Upload(const Blueprint& blueprint, const std::string& previewUrl, UploadDone done);
    void Download(const std::string& rocketId, DownloadDone done);

    // The readers of the service's answers (status aside); each throws what it can't read.
    struct LoginAnswer {
        std::string userId;
        std::string loginToken;
    };
    static LoginAnswer ReadLoginAnswer(std::string_view text);
    // The share link, which must be an https address.
    static std::string ReadUploadAnswer(std::string_view text);
    static Blueprint ReadDownloadAnswer(std::string_view text);

    // The id as one path piece: bytes outside [A-Za-z0-9_-] percent-encoded, dots included, so no id can
    // climb out of the path.
    static std::string EncodePathPiece(std::string_view id);

    std::unique_ptr<PlatformUtilities> TokenUtil;
    std::unique_ptr<ServerRequests> _requestUtil;

private:
    // Cleared when the requester goes, so completions under way find it gone.
    std::shared_ptr<SharingRequester*> self_;
};

}  // namespace Tavo
