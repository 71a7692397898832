// The home screen's two remote strings, the version display data and the update notices, as the remote
// service may send them: any text through both entry readers, and through the display version with the
// input's first line as the app version. Nothing throws, entries hold no separators or blanks, and the
// version shown is the app version's own text or an entry's.
#include "fuzz/FuzzSupport.h"

#include "src/menus/HomeMenu.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

using namespace Tavo;

namespace {

bool Plain(std::string_view field) {
    return field.find_first_of(",; ") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    const std::size_t newline = text.find('\n');
    const std::string_view appVersion = text.substr(0, newline);
    const std::string_view remote =
        newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    try {
        const std::vector<HomeMenu::VersionDisplayEntry> shown = HomeMenu::ReadVersionDisplayData(remote);
        for (const HomeMenu::VersionDisplayEntry& entry : shown) {
            FuzzCheck(Plain(entry.version) && Plain(entry.platform), "display entries hold no separators");
            FuzzCheck(entry.text.find_first_of(",;_") == std::string::npos, "display texts are unpacked");
        }
        for (const HomeMenu::UpdateNoticeEntry& entry : HomeMenu::ReadUpdateNotices(remote))
            FuzzCheck(Plain(entry.version) && Plain(entry.platform) && Plain(entry.newVersion),
                      "notice entries hold no separators");

        const std::string own = HomeMenu::GetDisplayVersion(appVersion, "", 1, "other");
        FuzzCheck(own.size() == appVersion.size() || own.size() == appVersion.size() + 1,
                  "the rewrite adds at most one dot");
        const std::string version = HomeMenu::GetDisplayVersion(appVersion, remote, 1, "other");
        bool known = version == own;
        for (const HomeMenu::VersionDisplayEntry& entry : shown) known = known || entry.text == version;
        FuzzCheck(known, "the version shown is the app's or an entry's");
    } catch (const std::exception&) {
        FuzzCheck(false, "the remote strings never throw");
    }
    return 0;
}
