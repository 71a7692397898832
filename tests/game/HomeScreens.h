#pragma once
#include "src/input/ScreenManager.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tavo::testing {

// A screen manager in the active scene over a root screen that never closes, standing in for the home
// menu's.
inline ScreenManager* CreateHomeScreens() {
    auto* screens = engine::SceneObject::Create("Screens")->AddComponent<ScreenManager>();
    engine::Ref<RootScreen> root(engine::SceneObject::Create("Home Menu")->AddComponent<RootScreen>());
    screens->SetStack([root]() -> Screen* { return root.Get(); });
    return screens;
}

}  // namespace Tavo::testing
