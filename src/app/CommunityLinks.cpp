#include "src/app/CommunityLinks.h"

#include "engine/core/Log.h"
#include "engine/device/OpenURL.h"

#include <algorithm>

namespace Tavo {

CommunityLinks::Data CommunityLinks::Read() {
    return ReadRecord(std::string(kFileName));
}

std::vector<LinkEntry> CommunityLinks::VisibleEntries(const Data& links, std::string_view languageName) {
    std::vector<LinkEntry> visible;
    for (const LinkEntry& entry : links.community)
        if (!entry.address.empty() && (entry.language.empty() || entry.language == languageName))
            visible.push_back(entry);
    return visible;
}

bool CommunityLinks::OpenPage(std::string_view address) {
    if (address.empty()) return false;
    if (!engine::IsSecureWebAddress(address)) {
        engine::Log::Warning("Not an https address, not opened: '" + std::string(address) + "'");
        return false;
    }
    return engine::OpenURL(address);
}

void CommunityLinks::OnStart() {
    Load();
}

void CommunityLinks::OnLoad() {
    // Only hidden, never shown: the scene may have switched the button off for reasons of its own.
    if (engine::SceneObject* button = websiteButton.Get(); button && settings.website.empty())
        button->SetActive(false);
    const bool anyCommunityPage = std::any_of(settings.community.begin(), settings.community.end(),
                                              [](const LinkEntry& entry) { return !entry.address.empty(); });
    if (engine::SceneObject* button = communityButton.Get(); button && !anyCommunityPage)
        button->SetActive(false);
}

}  // namespace Tavo
