#pragma once
#include "src/menus/HomeMenu.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace Tavo::testing {

// Puts the home scene's title screen (its sky, texts and buttons) out of sight, for window tests that draw
// objects of their own in the home scene and read their pixels against a plain window.
inline void HideTitleScreen() {
    HomeMenu* home = HomeMenu::main.Get();
    engine::SceneObject* canvas = home ? home->sceneObject()->Find("Canvas") : nullptr;
    ASSERT_NE(canvas, nullptr) << "no title screen in the home scene";
    canvas->SetActive(false);
}

// Only the sky behind the home screens, for tests that read a plain dimmed background around a menu.
inline void HideTitleSky() {
    HomeMenu* home = HomeMenu::main.Get();
    engine::SceneObject* sky = home ? home->sceneObject()->Find("Canvas/Stars") : nullptr;
    ASSERT_NE(sky, nullptr) << "no sky in the home scene";
    sky->SetActive(false);
}

}  // namespace Tavo::testing
