#include "src/menus/HomeMenu.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

TEST(HomeMenu, PresentOnlyWhileItsObjectIs) {
    engine::HeadlessDriver driver;
    EXPECT_FALSE(HomeMenu::main);
    auto* menu = engine::SceneObject::Create("Home")->AddComponent<HomeMenu>();
    EXPECT_EQ(HomeMenu::main.Get(), menu);
    engine::DestroyImmediate(menu->sceneObject());
    EXPECT_FALSE(HomeMenu::main);
}

}  // namespace
}  // namespace Tavo
