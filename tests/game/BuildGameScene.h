#pragma once
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildState.h"
#include "src/builds/BuildStatsDrawer.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/UndoManager.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/world/PartPolygonHit.h"
#include "tests/builds/BuildGridScene.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/game/StackedPartSaves.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tavo::testing {

class CollectingLogger : public MsgLogger {
public:
    std::vector<std::string> messages;
    void Log(std::string_view text) override { messages.emplace_back(text); }
};

// The build grid's scene over the game's part templates, with the undo history, the build state, the
// statistics and the tips.
// Before anything loads a template: a template read without its fields stays bad for the run.
struct GameFields {
    GameFields() {
        GameLayers::RegisterFields();
        GeneratedAssets::AddResourceRoot();
    }
};

// The test's own data folder, made before the scene and gone after it: the tips save their counts as the
// engine ends, which would otherwise land in the player's folder.
struct OwnDataFolder {
    engine::testing::ScopedDataFolder data;
};

class BuildGameScene : protected OwnDataFolder, private GameFields, public BuildGridScene {
protected:
    BuildGameScene() {
        Base::partsLoader = engine::SceneObject::Create("Game Parts")->AddComponent<PartsLoader>();
        undo = buildScene->AddComponent<UndoManager>();
        state = buildScene->AddComponent<BuildState>();
        state->buildCamera = rig->buildCamera;
        state->buildMenus = menus;
        state->buildGrid = grid;
        state->selector = selector;
        stats = buildScene->AddComponent<BuildStatsDrawer>();
        stats->partHolder = grid->activeGrid->partsHolder;
        menus->statsDrawer = stats;
        tips = buildScene->AddComponent<BuildTutorialPopups>();
    }

    // Parts of the variants stacked bottom first at x, on the active grid.
    std::vector<Part*> Stack(const std::vector<std::string>& variants, float x) {
        std::vector<Part*> parts =
            Base::partsLoader
                ->CreateParts(testing::StackedPartSaves(variants, x), grid->activeGrid->transform(), "Parts",
                              PartCreationMode::Allow)
                .first;
        grid->AddParts(true, false, false, parts);
        return parts;
    }
    void Tap(Part* part, float secondsBefore) {
        driver.Step(secondsBefore);
        menus->OnPartClick(PartPolygonHit(part, nullptr));
    }
    std::vector<Part*> Selected() const { return selector->GetSelectedParts(); }

    UndoManager* undo = nullptr;
    BuildState* state = nullptr;
    BuildStatsDrawer* stats = nullptr;
    BuildTutorialPopups* tips = nullptr;
};

}  // namespace Tavo::testing
