#include "src/app/CommunityLinks.h"

#include "src/foundation/io/FileLocations.h"

#include "engine/core/Log.h"
#include "engine/device/OpenURL.h"

#include <exception>

namespace Tavo {

CommunityLinks::Data CommunityLinks::Read() {
    Data links;
    try {
        JsonFiles::TryLoad(FileLocations::GetSettingsFile(std::string(kFileName)), links);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        links = Data{};
    }
    return links;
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
}

}  // namespace Tavo
