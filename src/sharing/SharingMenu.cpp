#include "src/sharing/SharingMenu.h"

#include "src/sharing/SharingRequester.h"

namespace Tavo {

// Placeholder bodies until the sharing menu lands: nothing is uploaded or downloaded.
SharingMenu::SharingMenu() : requester(std::make_unique<SharingRequester>()) {}

SharingMenu::~SharingMenu() = default;

void SharingMenu::OnCreate() {
    main = this;
}

void SharingMenu::UploadRocket() {}

void SharingMenu::DownloadRocket(const std::string&) {}

void SharingMenu::OpenSharingMenu_PC() {}

void SharingMenu::AskForLink() {}

void SharingMenu::OnLinkEntered(const std::string&) {}

}  // namespace Tavo
