#pragma once
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/SettingsSaver.h"
#include "src/app/BaseScene.h"
#include "src/app/GameIcons.h"
#include "src/app/GameLayers.h"
#include "src/app/GameStartup.h"

#include "engine/device/NetworkReachability.h"

#include <cstdlib>

namespace Tavo::testing {

// The game's layers put together over the shell as `kestrel` does it, from clean base-scene and start-up
// additions, on a device that is online or not; the additions and the device's reachability are cleared
// again when the scope ends. Offline, the first start asks for no language, which would cover the menus.
// Unless asked for the app's first launch, the test's data folder (made before the scope) holds the
// first-launch marker, so the home screen asks no first-play question over what the test opens.
class GameLayersScope {
public:
    explicit GameLayersScope(bool online = false, bool firstLaunch = false) {
        // Written as it stands: counting the app's starts here would fix this run's count before a test
        // sets it up.
        if (!firstLaunch && std::getenv("KESTREL_DATA_DIR"))
            FileLocations::GetMarkerFile("Has_Ran_App").WriteText("01/01/2026 00:00:00|1");
        engine::NetworkReachability::Set(online);
        BaseScene::ClearAdditions();
        GameStartup::ClearAdditions();
        GameLayers::Register();
    }
    ~GameLayersScope() {
        SettingsSaver::playerNotice = nullptr;
        GameIcons::loadPartPacks = nullptr;
        engine::NetworkReachability::Set(std::nullopt);
        BaseScene::ClearAdditions();
        GameStartup::ClearAdditions();
    }
    GameLayersScope(const GameLayersScope&) = delete;
    GameLayersScope& operator=(const GameLayersScope&) = delete;
};

}  // namespace Tavo::testing
