// The build grid in its scene, headless: placing, overlapping, deleting, area selecting, turning in
// symmetry mode and duplicating tanks, with the undo records each step leaves.
#include "src/app/Base.h"
#include "src/builds/AreaSelect.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/world/staging/Staging.h"
#include "tests/builds/BuildGridScene.h"
#include "tests/builds/RecordingUndoManager.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using GridType = UndoManager::GridType;
using Parts = std::vector<Part*>;

using Record = testing::RecordingUndoManager::PartRecord;

class BuildGridFlow : public testing::BuildGridScene {
protected:
    BuildGridFlow() {
        undo = buildScene->AddComponent<testing::RecordingUndoManager>();
        Start();
    }

    // The hold grid's drop.
    void Drop(Part* part) { grid->AddParts(true, true, true, {part}); }
    // The records made since the last call.
    std::vector<Record> NewRecords() {
        std::vector<Record> records = undo->PartRecords();
        undo->actions.clear();
        return records;
    }
    static Orientation OrientationOf(Part* part) { return part->orientation->orientation.Value(); }

    testing::RecordingUndoManager* undo = nullptr;
};

TEST_F(BuildGridFlow, PlaceOverlapDeleteSelectTurnAndDuplicate) {
    // A tank placed, then a second half over it: the first gives way.
    Part* first = Tank({4, 8});
    Drop(first);
    EXPECT_EQ(NewRecords(), (std::vector<Record>{{GridType::ActiveGrid, {0}, true}}));
    EXPECT_EQ(first->transform()->parent(), grid->activeGrid->transform());

    Part* second = Tank({4.5f, 8});
    Drop(second);
    EXPECT_EQ(ActiveParts(), (Parts{second}));
    EXPECT_EQ(InactiveParts(), (Parts{first}));
    EXPECT_EQ(first->transform()->parent(), grid->inactiveGrid->transform());
    EXPECT_EQ(NewRecords(), (std::vector<Record>{{GridType::ActiveGrid, {1}, true},
                                                 {GridType::ActiveGrid, {0}, false},
                                                 {GridType::InactiveGrid, {0}, true}}));

    // The second deleted as the menus delete the selection: the first comes back.
    selector->Select({second});
    grid->RemoveParts(true, true, grid->GetSelectedParts());
    selector->DeselectAll();
    engine::DestroyImmediate(second->sceneObject());
    EXPECT_EQ(ActiveParts(), (Parts{first}));
    EXPECT_TRUE(InactiveParts().empty());
    EXPECT_EQ(NewRecords(), (std::vector<Record>{{GridType::ActiveGrid, {0}, false},
                                                 {GridType::InactiveGrid, {0}, false},
                                                 {GridType::ActiveGrid, {0}, true}}));

    // Its mirror image on the other side of the centre line.
    Part* mirror = Tank({16, 8}, true);
    Drop(mirror);
    EXPECT_EQ(NewRecords(), (std::vector<Record>{{GridType::ActiveGrid, {1}, true}}));
    ASSERT_EQ(grid->GetMirrorParts({first}), (Parts{mirror}));

    // Both taken by one rectangle, dragged right to left.
    areaSelect->StartSelect({17.5f, 7.5f});
    areaSelect->Drag({-14, 2});
    areaSelect->EndSelect();
    EXPECT_EQ(selector->GetSelectedParts(), (Parts{first, mirror}));
    EXPECT_TRUE(undo->actions.empty());

    // Turned in symmetry mode with both sides selected: each part turns once, recorded once.
    rig->manager->symmetryMode = true;
    const Orientation change(1, 1, 90);
    const Vector2 pivot{10, 8.5f};  // the centre of both, on the half grid
    const Orientation firstBefore = OrientationOf(first);
    const Orientation mirrorBefore = OrientationOf(mirror);
    const Vector2 firstAt = pivot + Orientation::Multiply(first->Position() - pivot, change);
    const Vector2 mirrorAt = pivot + Orientation::Multiply(mirror->Position() - pivot, change);
    undo->steps.clear();
    grid->ApplyOrientationChange_BuildGrid(change, {0.5f, 0.5f});
    EXPECT_EQ(undo->steps, (std::vector<std::string>{"orientation change"}));
    EXPECT_EQ(NewRecords(), (std::vector<Record>{{GridType::ActiveGrid, {0, 1}, false},
                                                 {GridType::ActiveGrid, {0, 1}, true}}));
    EXPECT_EQ(OrientationOf(first), Orientation::Add(firstBefore, change));
    EXPECT_EQ(OrientationOf(mirror), Orientation::Add(mirrorBefore, change));
    EXPECT_NEAR(first->Position().x, firstAt.x, 1e-4f);
    EXPECT_NEAR(first->Position().y, firstAt.y, 1e-4f);
    EXPECT_NEAR(mirror->Position().x, mirrorAt.x, 1e-4f);
    EXPECT_NEAR(mirror->Position().y, mirrorAt.y, 1e-4f);
    EXPECT_EQ(ActiveParts(), (Parts{first, mirror}));

    // Duplicated: copies a step up and right, selected, handed to the hold grid; the grid records nothing.
    Parts handed;
    hold->StartImportOrDuplicate = [&handed](const Parts& parts, bool forDuplicate, bool recordUndo,
                                             HoldGrid::PlacedCallback callback) {
        EXPECT_TRUE(forDuplicate);
        EXPECT_TRUE(recordUndo);
        EXPECT_FALSE(callback);
        handed = parts;
    };
    grid->Duplicate();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(selector->GetSelectedParts(), handed);
    const Parts originals{first, mirror};
    for (std::size_t i = 0; i < handed.size(); ++i) {
        const engine::Vector3 world = handed[i]->transform()->position();
        EXPECT_NEAR(world.x, originals[i]->Position().x + 0.5f, 1e-4f);
        EXPECT_NEAR(world.y, originals[i]->Position().y + 0.5f, 1e-4f);
    }
    EXPECT_TRUE(NewRecords().empty());
    EXPECT_EQ(ActiveParts(), (Parts{first, mirror}));
    for (Part* copy : handed) engine::DestroyImmediate(copy->sceneObject());
}

}  // namespace
}  // namespace Tavo
