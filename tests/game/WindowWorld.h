#pragma once
#include "src/app/Base.h"
#include "src/foundation/logging/StringLog.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tavo::testing {

// From the home scene: the built-in solar system loaded and the world `name` of its own open with
// `settings`, ready for the scene loader's flight. Fails fatally when either does not come.
inline void OpenWindowWorld(const std::string& name, const WorldSettings& settings,
                            WorldEntryManager*& world) {
    StringLog log;
    bool loaded = false;
    Base::planetLoader->LoadSolarSystem(WorldSettings{}, log, [&](bool success) { loaded = success; });
    ASSERT_TRUE(loaded) << log.Text();
    world = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
    ASSERT_NE(world, nullptr);
    world->paths = std::make_shared<WorldReference>(name);
    world->settings = std::make_shared<WorldSettings>(settings);
    world->paths->SaveSettings(*world->settings);
    world->insideWorld.SetValue(true);
}

}  // namespace Tavo::testing
