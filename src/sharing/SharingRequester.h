#pragma once
#include "src/sharing/LoginResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Tavo {

struct Blueprint;
class PlatformUtilities;
class ServerRequests;

// The three operations of the sharing service: log in, upload a blueprint, download one. Completions
// arrive on the main thread.
class SharingRequester {
public:
    using LoginDone = std::function<void(LoginResult)>;
    using UploadDone = std::function<void(bool success, std::optional<std::string> url)>;
    using DownloadDone = std::function<void(bool success, std::optional<Blueprint> blueprint)>;

    SharingRequester();
    ~SharingRequester();
    SharingRequester(const SharingRequester&) = delete;
    SharingRequester& operator=(const SharingRequester&) = delete;

    std::string sharingId;
    std::string loginToken;  // memory only, never logged
    bool initialized = false;

    void Login(LoginDone done);
    void Upload(const Blueprint& blueprint, const std::string& previewUrl, UploadDone done);
    void Download(const std::string& rocketId, DownloadDone done);

    std::unique_ptr<PlatformUtilities> TokenUtil;
    std::unique_ptr<ServerRequests> _requestUtil;
};

}  // namespace Tavo
