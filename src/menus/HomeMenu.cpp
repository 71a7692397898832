#include "src/menus/HomeMenu.h"

#include "src/app/AppVersion.h"

namespace Tavo {

void HomeMenu::OnCreate() {
    main = this;
}

void HomeMenu::OnStart() {}

void HomeMenu::OnDestroy() {}

void HomeMenu::OpenCommunity() {}

void HomeMenu::OpenCredits() {}

void HomeMenu::OpenSettings() {}

void HomeMenu::OpenWebsite() {}

void HomeMenu::OpenBannerPage() {}

void HomeMenu::Close() {}

std::string HomeMenu::GetDisplayVersion() {
    return std::string(kAppVersion);
}

std::string HomeMenu::GetDisplayVersion(std::string_view appVersion, std::string_view, int,
                                        std::string_view) {
    return std::string(appVersion);
}

void HomeMenu::CheckUpdatePopup(const std::string&, std::function<void()> then) {
    then();
}

void HomeMenu::ShowUpdatePopup(bool, const std::string&, const std::string&, std::function<void()> then) {
    then();
}

void HomeMenu::AskFirstTimePlaying(std::function<void(bool)> then) {
    then(false);
}

void HomeMenu::OnFirstPlayYes(const std::function<void(bool)>& then) {
    then(false);
}

void HomeMenu::OnFirstPlayNo(const std::function<void(bool)>& then) {
    then(false);
}

void HomeMenu::UpdateBanners() {}

std::vector<HomeMenu::VersionDisplayEntry> HomeMenu::ReadVersionDisplayData(std::string_view) {
    return {};
}

std::vector<HomeMenu::UpdateNoticeEntry> HomeMenu::ReadUpdateNotices(std::string_view) {
    return {};
}

std::string_view HomeMenu::DevicePlatformName() {
    return "other";
}

void HomeMenu::OpenTutorials() {
    OpenTutorials_Static();
}

void HomeMenu::OpenTutorialVideos() {}

}  // namespace Tavo
