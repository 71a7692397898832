/*
 * Builds a headless build scene as a GoogleTest fixture, so that a test can drop, select, turn and
 * copy parts by direct calls. The constructor wires the grids, selector, menus, staging and hold
 * grid to each other and to the rig's BuildSceneManager; Start then starts the rig and steps the
 * driver once. Base::partsLoader is static state shared with the program: the constructor sets it
 * and the destructor puts it back to null.
 */
#pragma once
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
#include "tests/builds/BuildSceneRig.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Tavo::testing {

// The build grid in its scene: the active, inactive and hold grids, the selection, area select, the
// menus with their staging, and a parts loader without templates (every re-created part is a stand-in
// with its save's name, place and state). The test adds its undo history, then calls Start.
class BuildGridScene : public ::testing::Test {
public:
    BuildGridScene() {
        // Built in the body, once the driver and the rockets exist, and held in an optional so
        // that the destructor can take the rig down at a chosen moment.
        rig.emplace();
        engine::SceneObject* scene = engine::SceneObject::Create("Build Scene");
        buildScene = scene;
        grid = scene->AddComponent<BuildGrid>();
        grid->activeGrid = MakeGrid("Active Grid", "Parts");
        grid->inactiveGrid = MakeGrid("Inactive Grid", "Inactive Parts");
        grid->gridSize = rig->grid;
        selector = scene->AddComponent<BuildSelector>();
        grid->selector = selector;
        areaSelect = scene->AddComponent<AreaSelect>();
        menus = scene->AddComponent<BuildMenus>();
        menus->selector = selector;
        staging = scene->AddComponent<Staging>();
        menus->staging = staging;
        hold = engine::SceneObject::Create("Hold")->AddComponent<HoldGrid>();
        hold->holdGrid = MakeGrid("Hold Grid", "Hold");

        BuildSceneManager* manager = rig->manager;
        manager->buildGrid = grid;
        manager->selector = selector;
        manager->areaSelect = areaSelect;
        manager->buildMenus = menus;
        manager->holdGrid = hold;

        // The default log sink is silent just while the loader is added; it goes back on at once
        // so that later messages still show.
        engine::Log::SetDefaultSinkEnabled(false);
        Base::partsLoader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        engine::Log::SetDefaultSinkEnabled(true);
        Base::partsLoader->parts.clear();
    }
    ~BuildGridScene() override {
        // The static pointer outlives the test, so it is cleared before the scene goes; the next
        // test would otherwise start with a loader from this one.
        Base::partsLoader = nullptr;
        rig.reset();
    }

    // Kept apart from the constructor because a component that a derived fixture adds, such as its
    // undo history, has to be in the scene before the rig starts.
    void Start() {
        rig->Start();
        driver.Step();
    }

    // The grid and its holder share one scene object and so one transform, which is the parent a
    // test expects for the grid's parts.
    static PartGrid* MakeGrid(const char* name, const char* layer) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        auto* partGrid = object->AddComponent<PartGrid>();
        partGrid->partsHolder = object->AddComponent<PartHolder>();
        partGrid->selectedLayer = layer;
        return partGrid;
    }
    // A tank with a unit-square outline, as the hold grid carries it (no grid yet).
    static Part* Tank(engine::Vector2 position, bool mirrored = false) {
        Part* part = StandInRockets::MakePart("Tank");
        part->SetPosition(position);
        part->orientation->Initialize();
        // A mirrored tank reaches left from its origin: at x = 16 it covers 15 to 16, the image of
        // a tank at 4 covering 4 to 5 about the line x = 10.
        if (mirrored) part->orientation->orientation.SetValue(Orientation(-1, 1, 0));
        auto* outline =
            engine::SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
        outline->polygonVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        outline->Output();
        return part;
    }
    // The holder's live list, not a copy: it changes under the caller with the next placement or
    // removal.
    const std::vector<Part*>& ActiveParts() const { return grid->activeGrid->partsHolder->parts; }
    const std::vector<Part*>& InactiveParts() const { return grid->inactiveGrid->partsHolder->parts; }

    // Members are destroyed in reverse order, so the driver goes last. The raw pointers further
    // down own nothing.
    engine::HeadlessDriver driver;
    StandInRockets rockets;
    std::optional<BuildSceneRig> rig;
    engine::SceneObject* buildScene = nullptr;
    BuildGrid* grid = nullptr;
    BuildSelector* selector = nullptr;
    AreaSelect* areaSelect = nullptr;
    BuildMenus* menus = nullptr;
    Staging* staging = nullptr;
    HoldGrid* hold = nullptr;
};

}  // namespace Tavo::testing
