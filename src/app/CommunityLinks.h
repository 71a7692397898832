#pragma once
#include "src/app/CommunityLinksData.h"
#include "src/foundation/io/SettingsBase.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace Tavo {

// The home screen's buttons to the game's community pages, opened in the device's browser. The addresses
// are kept in the "CommunityLinks" settings file; a button whose address is empty is hidden when the
// settings load.
class CommunityLinks : public SettingsBase<CommunityLinksData> {
public:
    using Data = CommunityLinksData;

    // The buttons to hide when their page has no address; a button that is not there is skipped.
    engine::Ref<engine::SceneObject> youtubeButton;
    engine::Ref<engine::SceneObject> discordButton;
    engine::Ref<engine::SceneObject> redditButton;

    void OpenYoutube();
    void OpenDiscord();
    void OpenReddit();

protected:
    std::string FileName() const override { return "CommunityLinks"; }
    void OnLoad() override;
    void OnStart() override;
};

}  // namespace Tavo
