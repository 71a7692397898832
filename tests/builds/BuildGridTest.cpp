#include "src/builds/BuildGrid.h"

#include "src/builds/BuildFields.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::StandInRockets;
using Parts = std::vector<Part*>;

// A build grid with its two grids over a 20-wide area (centre line x = 10) and a selector.
class BuildGridTest : public ::testing::Test {
protected:
    BuildGridTest() {
        BuildFields::Register();
        engine::SceneObject* root = engine::SceneObject::Create("Build");
        grid = root->AddComponent<BuildGrid>();
        grid->activeGrid = MakeGrid("Active Grid");
        grid->inactiveGrid = MakeGrid("Inactive Grid");
        auto* size = root->AddComponent<BuildGridSize>();
        size->centerX = 10.0f;
        grid->gridSize = size;
        grid->selector = root->AddComponent<BuildSelector>();
    }
    static PartGrid* MakeGrid(const char* name) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        auto* partGrid = object->AddComponent<PartGrid>();
        partGrid->partsHolder = object->AddComponent<PartHolder>();
        return partGrid;
    }
    // A part named `name` with a unit-square click outline; `mirrored` flips its x axis.
    static Part* AddPart(PartGrid* to, Vector2 position, const std::string& name = "Tank",
                         bool mirrored = false) {
        Part* part = StandInRockets::MakePart(name, to->transform());
        part->SetPosition(position);
        if (mirrored) part->transform()->SetLocalScale({-1, 1, 1});
        auto* outline =
            engine::SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
        outline->polygonVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        outline->Output();
        to->partsHolder->AddParts({part});
        return part;
    }
    PartGrid* Active() const { return grid->activeGrid.Get(); }
    PartGrid* Inactive() const { return grid->inactiveGrid.Get(); }

    engine::HeadlessDriver driver;
    StandInRockets rockets;
    BuildGrid* grid = nullptr;
};

TEST_F(BuildGridTest, SelectedPartsAreTheActiveOnesInSelectionOrder) {
    Part* a = AddPart(Active(), {0, 0});
    Part* b = AddPart(Active(), {2, 0});
    Part* off = AddPart(Inactive(), {4, 0});
    grid->selector->Select({b, off, a});
    EXPECT_EQ(grid->GetSelectedParts(), (Parts{b, a}));
}

TEST_F(BuildGridTest, MirrorPartsSitMirroredAcrossTheCentreLine) {
    Part* onLine = AddPart(Active(), {10, 3});
    Part* left = AddPart(Active(), {4, 0});
    Part* right = AddPart(Active(), {16, 0}, "Tank", true);
    Part* rightInactive = AddPart(Inactive(), {16.005f, 0}, "Tank", true);
    AddPart(Active(), {16, 0.5f}, "Tank", true);  // too high
    AddPart(Active(), {16, 0}, "Tank");           // not mirrored
    AddPart(Active(), {16, 0}, "Engine", true);   // another part

    EXPECT_TRUE(grid->GetMirrorParts({onLine}).empty()) << "never its own mirror";
    EXPECT_EQ(grid->GetMirrorParts({left}), (Parts{right, rightInactive}))
        << "both counterparts, active first";
    EXPECT_EQ(grid->GetMirrorParts({right}), (Parts{left}));
    EXPECT_EQ(grid->GetMirrorParts({left, right}), (Parts{right, rightInactive, left}));
}

TEST_F(BuildGridTest, RaycastFindsActivePartsBeforeInactiveOnes) {
    Part* inactive = AddPart(Inactive(), {0, 0});
    PartPolygonHit hit{nullptr, nullptr};
    ASSERT_TRUE(grid->RaycastParts({0.5f, 0.5f}, hit));
    EXPECT_EQ(hit.part, inactive);
    Part* active = AddPart(Active(), {0.2f, 0.2f});
    ASSERT_TRUE(grid->RaycastParts({0.5f, 0.5f}, hit));
    EXPECT_EQ(hit.part, active) << "the active part covers the inactive one";
    EXPECT_FALSE(grid->RaycastParts({5, 5}, hit));
}

}  // namespace
}  // namespace Tavo
