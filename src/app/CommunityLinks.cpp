/*
 * Loads the links on start, hides buttons that would lead nowhere, and compares the language name
 * on every update to notice a change. Filtering entries and opening pages are static, so they work
 * without an instance.
 */
#include "src/app/CommunityLinks.h"

#include "engine/core/Log.h"
#include "engine/device/OpenURL.h"

namespace Tavo {

CommunityLinks::Data CommunityLinks::Read() {
    return ReadRecord(std::string(kFileName));
}

std::vector<LinkEntry> CommunityLinks::VisibleEntries(const Data& links, std::string_view languageName) {
    std::vector<LinkEntry> visible;
    // With "French" current, an entry bound to "German" is left out, while one with no language
    // stays.
    for (const LinkEntry& entry : links.community)
        if (!entry.address.empty() && (entry.language.empty() || entry.language == languageName))
            visible.push_back(entry);
    return visible;
}

std::string CommunityLinks::CurrentLanguageName() {
    return currentLanguageName ? currentLanguageName() : std::string("English");
}

std::vector<LinkEntry> CommunityLinks::EntriesForCurrentLanguage(const Data& links) {
    return VisibleEntries(links, CurrentLanguageName());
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

void CommunityLinks::Update() {
    if (CurrentLanguageName() != checkedLanguage_) UpdateCommunityButton();
}

void CommunityLinks::UpdateCommunityButton() {
    // Stored before the early return; otherwise a missing button would make Update call this again
    // every frame.
    checkedLanguage_ = CurrentLanguageName();
    engine::SceneObject* button = communityButton.Get();
    if (!button) return;
    const bool anyPage = !VisibleEntries(settings, checkedLanguage_).empty();
    // Shown again only where it was this check that hid it.
    if (!anyPage && button->activeSelf()) {
        button->SetActive(false);
        hidCommunityButton_ = true;
    } else if (anyPage && hidCommunityButton_) {
        button->SetActive(true);
        hidCommunityButton_ = false;
    }
}

void CommunityLinks::OnLoad() {
    // Only hidden, never shown: the scene may have switched the button off for reasons of its own.
    if (engine::SceneObject* button = websiteButton.Get(); button && settings.website.empty())
        button->SetActive(false);
    // Called directly because newly loaded settings can change the visible entries while the
    // language stays the same, which Update would not notice.
    UpdateCommunityButton();
}

}  // namespace Tavo
