#include "src/notifications/AnnouncementMenus.h"

namespace Tavo {

// Placeholder bodies until the popups land: nothing opens, no picture arrives.
void AnnouncementMenus::OnCreate() {
    main = this;
}

void AnnouncementMenus::OpenVideo(const std::string&, const std::string&, const std::string&, int, bool) {}

void AnnouncementMenus::OpenUpdate(const std::string&, const std::string&, UpdateMode, int, bool) {}

void AnnouncementMenus::OpenPeak(const std::string&, const std::string&, const std::string&, int, bool) {}

bool AnnouncementMenus::WasJustShown(int) {
    return false;
}

void AnnouncementMenus::LoadRemoteImage(const std::string&, ImageDone done) {
    done(false, nullptr);
}

}  // namespace Tavo
