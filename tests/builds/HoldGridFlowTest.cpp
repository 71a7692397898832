// The whole hold-grid flow over the real undo history, as a player builds: a capsule taken off the grid
// and dropped onto a tank's top magnet, a side tank from the picker mirrored, a blueprint imported and
// placed by a tap, a selection copied and dropped, then every step undone back to the start. Also the
// surface branch seating a held tank on a tank top.
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/HoldGrid.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/parts/PartSave.h"
#include "src/parts/VariantRef.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "tests/builds/HoldGridScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace Tavo {
namespace {

using engine::Vector2;
using Parts = std::vector<Part*>;

class HoldGridFlow : public testing::HoldGridScene {
protected:
    // Both build grids as saved.
    std::string Saves() const {
        return JsonFiles::ToJson(PartSave::CreateSaves(ActiveParts())) + "|" +
               JsonFiles::ToJson(PartSave::CreateSaves(InactiveParts()));
    }
    static Vector2 At(Part* part) { return part->transform()->position().XY(); }
    Part* Named(const char* name, Vector2 at) const {
        for (Part* part : ActiveParts())
            if (part->sceneObject()->name() == name && At(part) == at) return part;
        return nullptr;
    }
};

TEST_F(HoldGridFlow, TakeSnapMirrorImportDuplicateAndUndoEverything) {
    Part* tank = Built("Tank", {9, 10});  // top magnet at (10, 12)
    Part* capsule = Built("Capsule", {2, 2});
    const std::string start = Saves();

    // The capsule's bottom magnet dragged to 0.3 above the tank's top one.
    Press({3, 2.5f});
    ASSERT_TRUE(hold->ConfirmTakeParts_BuildGrid());
    hold->Drag({7, 10.3f});
    EXPECT_EQ(At(capsule), Vector2(9, 12)) << "snapped while held";
    Release({10, 12.8f}, false);
    EXPECT_EQ(ActiveParts(), (Parts{tank, capsule}));
    EXPECT_EQ(At(capsule), Vector2(9, 12));
    EXPECT_TRUE(tank->GetModules<MagnetModule>()[0]->points[1].occupied) << "the two magnets touch";

    // A side tank from the picker, mirrored across x = 10.
    rig->manager->symmetryMode = true;
    VariantRef variant;
    variant.part = Base::partsLoader->parts.at("Tank");
    hold->TakePart_PickGrid(variant, {4, 11});
    Release({4, 13}, false);
    ASSERT_EQ(ActiveParts().size(), 4u);
    EXPECT_NE(Named("Tank", {3, 12}), nullptr);
    Part* mirrored = Named("Tank", {17, 12});
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->orientation->orientation.Value(), Orientation(-1, 1, 0));
    rig->manager->symmetryMode = false;

    // A blueprint imported at the camera and placed by a tap.
    Blueprint blueprint;
    PartSave box;
    box.name = "Box";
    blueprint.parts.push_back(box);
    std::optional<bool> placed;
    hold->StartImport(blueprint, [&placed](bool ok) { placed = ok; });
    Press({1, 80});
    Release({1, 80}, true);
    EXPECT_EQ(placed, std::optional<bool>(true));
    EXPECT_NE(Named("Box", {9.5f, 19.5f}), nullptr);

    // The capsule copied, the copy dragged away and dropped.
    selector->DeselectAll();
    selector->Select({capsule});
    grid->Duplicate();
    ASSERT_EQ(HoldParts().size(), 1u);
    Press({10, 13});
    hold->Drag({-5, 20});
    Release({5, 33}, false);
    EXPECT_TRUE(HoldParts().empty());
    EXPECT_NE(Named("Capsule", {4.5f, 32.5f}), nullptr);
    EXPECT_EQ(ActiveParts().size(), 6u);
    EXPECT_TRUE(InactiveParts().empty()) << "nothing dropped overlapping";

    const std::vector<std::string> steps = {"Take from grid", "Take from pick", "Import or duplicate",
                                            "Import or duplicate"};
    std::vector<std::string> names;
    for (const UndoManager::Step& step : history->steps) names.push_back(step.name);
    EXPECT_EQ(names, steps);
    while (history->currentIndex >= 0) history->UndoStep();
    EXPECT_EQ(Saves(), start);
    EXPECT_TRUE(HoldParts().empty());
}

TEST_F(HoldGridFlow, TheSurfaceBranchSeatsAHeldTankOnATankTop) {
    World::BuildFeatureFlags::ScopedOverride newBuild(World::BuildFeatureFlags::DisableNewBuild, false);
    history->CreateNewStep("Take from pick");
    Built("Tank", {3, 40});
    Part* held = Held("Tank");
    hold->position.SetValue({3.3f, 42.05f});
    EXPECT_NEAR(HoldOrigin().x, 3.25f, 1e-4f) << "slid along the top in steps of 0.25";
    EXPECT_NEAR(HoldOrigin().y, 42, 1e-4f);
    EXPECT_NEAR(std::remainder(hold->holdGrid->transform()->eulerAngles().z, 360.0f), 0, 1e-3f);
    hold->EndHold(false);
    EXPECT_EQ(ActiveParts().size(), 2u);
    EXPECT_TRUE(InactiveParts().empty());
    EXPECT_NEAR(At(held).x, 3.25f, 1e-4f);
    EXPECT_NEAR(At(held).y, 42, 1e-4f);
}

}  // namespace
}  // namespace Tavo
