#pragma once
#include "src/foundation/io/SettingsSaver.h"
#include "src/app/BaseScene.h"
#include "src/app/GameIcons.h"
#include "src/app/GameLayers.h"
#include "src/app/GameStartup.h"

#include "engine/device/NetworkReachability.h"

namespace Tavo::testing {

// The game's layers put together over the shell as `kestrel` does it, from clean base-scene and start-up
// additions, on a device that is online or not; the additions and the device's reachability are cleared
// again when the scope ends. Offline, the first start asks for no language, which would cover the menus.
class GameLayersScope {
public:
    explicit GameLayersScope(bool online = false) {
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
