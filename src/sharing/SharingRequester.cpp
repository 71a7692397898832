#include "src/sharing/SharingRequester.h"

#include "src/sharing/PlatformUtilities.h"
#include "src/sharing/ServerRequests.h"
#include "src/world/saves/Blueprint.h"

namespace Tavo {

// Placeholder bodies until the sharing client lands: every operation fails.
SharingRequester::SharingRequester()
    : TokenUtil(std::make_unique<PlatformUtilities>()), _requestUtil(std::make_unique<ServerRequests>()) {}

SharingRequester::~SharingRequester() = default;

void SharingRequester::Login(LoginDone done) {
    done(LoginResult::ServerFailed);
}

void SharingRequester::Upload(const Blueprint&, const std::string&, UploadDone done) {
    done(false, std::nullopt);
}

void SharingRequester::Download(const std::string&, DownloadDone done) {
    done(false, std::nullopt);
}

}  // namespace Tavo
