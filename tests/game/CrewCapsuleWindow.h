#pragma once
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/CrewCapsuleWorld.h"
#include "tests/game/WindowWorld.h"

#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/world_base/WorldSettings.h"

#include <gtest/gtest.h>

namespace Tavo::testing {

// The game started in a window of `settings` and, from its home scene, the crew capsule's world entered
// for a flight that has run 30 frames (the capsule's parts folder made before). Fails fatally when any step
// does not come.
inline void FlyCrewCapsuleInWindow(engine::testing::WindowedEngine& app,
                                   const engine::Window::Settings& settings = {}) {
    ASSERT_NO_FATAL_FAILURE(app.Open(settings));
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
    WorldEntryManager* world = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenWindowWorld("Window", WorldSettings{}, world));
    ASSERT_NO_FATAL_FAILURE(CrewCapsuleWorld::Store(*world));
    Base::sceneLoader->LoadWorldScene(false);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("World")));
    app.Frames(30);
}

}  // namespace Tavo::testing
