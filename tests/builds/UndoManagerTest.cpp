#include "src/builds/UndoManager.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tavo {
namespace {

TEST(UndoManager, TheBaseHistoryRunsTheChangeOnceAndKeepsNoRecords) {
    engine::HeadlessDriver driver;
    EXPECT_FALSE(UndoManager::main);
    auto* undo = engine::SceneObject::Create("Undo")->AddComponent<UndoManager>();
    EXPECT_EQ(UndoManager::main.Get(), undo);
    for (bool newStep : {true, false}) {
        int runs = 0;
        undo->RecordStatChangeStep(
            {}, [&runs] { ++runs; }, newStep);
        EXPECT_EQ(runs, 1);
    }
    undo->RecordStatChangeStep({}, nullptr, true);  // an empty change is no crash
    undo->CreateNewStep("Add Stage");
    auto action =
        std::make_shared<UndoManager::AddStage>(0, true, 1, std::vector<UndoManager::GridReference>{});
    undo->RecordAction(action);
    EXPECT_EQ(action.use_count(), 1) << "dropped, not kept";
    engine::DestroyImmediate(undo->sceneObject());
    EXPECT_FALSE(UndoManager::main);
}

TEST(UndoManager, GridTypesKeepTheirSavedNumbers) {
    EXPECT_EQ(static_cast<int>(UndoManager::GridType::ActiveGrid), 0);
    EXPECT_EQ(static_cast<int>(UndoManager::GridType::InactiveGrid), 1);
    EXPECT_EQ(static_cast<int>(UndoManager::GridType::HoldGrid), 2);
}

}  // namespace
}  // namespace Tavo
