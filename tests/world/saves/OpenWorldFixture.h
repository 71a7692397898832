/*
 * Builds the least that the saving code needs to run in a test: a manager with a world reference
 * and settings, marked as inside a world and published through Base, and a saving cache on the
 * same object. Tests then save through the cache and look at the folders under world(). Saves made
 * by Numbered can be told apart after a round trip by their time and rocket count.
 */
#pragma once
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "src/app/Base.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tavo::testing {

// A world open in a fresh data folder, as the world manager holds it, with a saving cache beside it.
class OpenWorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        object = engine::SceneObject::Create("World Base");
        manager = object->AddComponent<WorldEntryManager>();
        manager->paths = std::make_shared<WorldReference>("Fixture");
        manager->settings = std::make_shared<WorldSettings>();
        manager->insideWorld.SetValue(true);
        // The global is set before the cache is added, so the cache never exists without a world
        // to find, and TearDown clears it only after the object is gone.
        Base::worldBase = manager;
        cache = object->AddComponent<SavingCache>();
    }
    void TearDown() override {
        engine::DestroyImmediate(object);
        Base::worldBase = nullptr;
    }

    const WorldReference& world() const { return *manager->paths; }

    // A save told apart by its world time, with `rockets` named rockets.
    static WorldSave Numbered(double worldTime, int rockets = 1) {
        WorldSave save = WorldSave::CreateNew("1.0");
        save.state.worldTime = worldTime;
        for (int i = 0; i < rockets; ++i) {
            RocketSave rocket;
            // Index and time both go into the name: Numbered(5) gives "Rocket 0 at 5.000000".
            rocket.rocketName = "Rocket " + std::to_string(i) + " at " + std::to_string(worldTime);
            save.rockets->push_back(rocket);
        }
        return save;
    }

    // Declared first and so destroyed last, after the driver.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    engine::SceneObject* object = nullptr;
    WorldEntryManager* manager = nullptr;
    SavingCache* cache = nullptr;
};

}  // namespace Tavo::testing
