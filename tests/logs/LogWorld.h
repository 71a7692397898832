#pragma once
#include "src/logs/LogEntryCallback.h"
#include "src/logs/LogEventTracker.h"
#include "src/stats/BranchManager.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/app/Base.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <string>
#include <vector>

namespace Tavo::testing {

// The Earth with its air and the space centre, and the Moon around it, loaded as the game's system, with
// the world's branches. Builders' entries are caught in `entries`.
class LogWorld {
public:
    LogWorld() : system(EarthAndMoon()) {
        loader = engine::SceneObject::Create("Loader")->AddComponent<SolarSystemLoader>();
        loader->planets = system.byName;
        loader->spaceCenter.address = "Earth";
        Base::planetLoader = loader;
        branches = engine::SceneObject::Create("Branches")->AddComponent<BranchManager>();
    }
    ~LogWorld() {
        Base::planetLoader = nullptr;
        BranchManager::main = nullptr;
    }
    LogWorld(const LogWorld&) = delete;
    LogWorld& operator=(const LogWorld&) = delete;

    Planet& earth() const { return system["Earth"]; }
    Planet& moon() const { return system["Moon"]; }

    // Collects what a builder logs.
    LogEntryCallback Catch() {
        return [this](const LogId& id, double reward, const std::string& text) {
            entries.push_back({text, reward, id});
        };
    }

    // The loader writes its example system into the data folder as it starts: a folder of this test's own,
    // never the player's or another test program's.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    SolarSystem system;
    SolarSystemLoader* loader = nullptr;
    BranchManager* branches = nullptr;
    std::vector<LogEventTracker::Entry> entries;
};

}  // namespace Tavo::testing
