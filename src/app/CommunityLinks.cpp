#include "src/app/CommunityLinks.h"

#include "engine/device/OpenURL.h"

namespace Tavo {
namespace {

void HideWhenEmpty(const engine::Ref<engine::SceneObject>& button, const std::string& address) {
    // Only hidden, never shown: the scene may have switched a button off for reasons of its own.
    if (engine::SceneObject* object = button.Get(); object && address.empty()) object->SetActive(false);
}

}  // namespace

void CommunityLinks::OpenYoutube() {
    engine::OpenURL(settings.youtube);
}

void CommunityLinks::OpenDiscord() {
    engine::OpenURL(settings.discord);
}

void CommunityLinks::OpenReddit() {
    engine::OpenURL(settings.reddit);
}

void CommunityLinks::OnStart() {
    Load();
}

void CommunityLinks::OnLoad() {
    HideWhenEmpty(youtubeButton, settings.youtube);
    HideWhenEmpty(discordButton, settings.discord);
    HideWhenEmpty(redditButton, settings.reddit);
}

}  // namespace Tavo
