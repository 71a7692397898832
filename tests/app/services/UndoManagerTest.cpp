/*
 * Checks two scene components that are reached through a static main, which is empty before the
 * component exists, refers to it while its object lives, and is empty again after the object is
 * destroyed.
 */
#include "src/app/services/HomeMenu.h"
#include "src/app/services/UndoManager.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

TEST(UndoManager, TheBaseHistoryRunsTheChangeOnce) {
    engine::HeadlessDriver driver;
    EXPECT_FALSE(UndoManager::main);
    auto* undo = engine::SceneObject::Create("Undo")->AddComponent<UndoManager>();
    EXPECT_EQ(UndoManager::main.Get(), undo);
    // Each round has its own counter, so the change must run exactly once whether or not a new
    // step is asked for.
    for (bool newStep : {true, false}) {
        int runs = 0;
        undo->RecordStatChangeStep(
            {}, [&runs] { ++runs; }, newStep);
        EXPECT_EQ(runs, 1);
    }
    undo->RecordStatChangeStep({}, nullptr, true);  // an empty change is no crash
    engine::DestroyImmediate(undo->sceneObject());
    EXPECT_FALSE(UndoManager::main);
}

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
