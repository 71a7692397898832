/*
 * Converts the design between live parts in the build grids and a Blueprint, and passes it to and
 * from SavingCache. GetBlueprint gathers the active grid, stages, centre, rotation and interior
 * view; LoadBlueprint clears the grids and then rebuilds from such a record. Loading depends on
 * its order: clear, create, move, refresh colliders, rotate, frame the camera, then load the
 * stages. Stages find their parts by position in the list, so that list keeps the blueprint's
 * order throughout.
 */
#include "src/builds/BuildState.h"

#include "src/app/Base.h"
#include "src/builds/BuildCamera.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildOrientation.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/PartGrid.h"
#include "src/builds/UndoManager.h"
#include "src/app/services/CameraManager.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/InteriorView.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/staging/StageSave.h"
#include "src/world/staging/Staging.h"

#include <cmath>
#include <memory>
#include <numeric>
#include <optional>

namespace Tavo {

void BuildState::OnCreate() {
    main = this;
}

void BuildState::OnDestroy() {
    // Clears the shared reference only while it still points here, so an instance that has since
    // taken over stays in place.
    if (main.Get() == this) main = nullptr;
    engine::Behaviour::OnDestroy();
}

// Captures only the active grid; parts in the inactive grid are left out. The same parts list goes
// to the part saves and the stage saves, which keeps stage indexes in step with the saved parts.
// Missing scene objects fall back to defaults: half the standard area width for the centre, no
// rotation, interior view on.
Blueprint BuildState::GetBlueprint(bool resetRotation) const {
    const BuildGrid* grid = buildGrid.Get();
    const std::vector<Part*> parts = grid ? PartGrid::PartsOf(grid->activeGrid) : std::vector<Part*>{};
    const BuildMenus* menus = buildMenus.Get();
    const Staging* staging = menus ? menus->staging.Get() : nullptr;
    const BuildGridSize* size = grid ? grid->gridSize.Get() : nullptr;
    const BuildOrientation* orientation = BuildOrientation::main.Get();
    const InteriorView* view = InteriorView::main.Get();
    return Blueprint(PartSave::CreateSaves(parts),
                     staging ? StageSave::CreateSaves(*staging, parts) : std::vector<StageSave>{},
                     size ? size->centerX : BuildGridSize::kAreaSize.x / 2,
                     resetRotation || !orientation ? 0.0f : orientation->rotation,
                     view ? view->interiorView.Value() : true);
}

void BuildState::UpdatePersistent(bool resetRotation) {
    if (SavingCache* cache = SavingCache::main.Get())
        cache->SaveBuildPersistent(GetBlueprint(resetRotation), true);
}

void BuildState::UpdatePersistent_NoCache() {
    if (SavingCache* cache = SavingCache::main.Get()) cache->SaveBuildPersistent(GetBlueprint(false), false);
}

void BuildState::LoadPersistent() {
    // Puts the camera at its default place first, so it has a sensible position even when there is
    // no saved build to load.
    CenterCameraOnParts({});
    SavingCache* cache = SavingCache::main.Get();
    if (!cache) return;
    std::optional<Blueprint> blueprint;
    if (!cache->TryLoadBuildPersistent(MsgDrawer::MainOrNone(), blueprint, true) || !blueprint) return;
    LoadBlueprint(*blueprint, MessageMenu::ReadOrNone(), false, false, {0, 0}, nullptr);
}

// Replaces the current design. The blueprint passed in is changed, because its own offset is added
// into its part positions, so loading the same object a second time would shift it again.
void BuildState::LoadBlueprint(Blueprint& blueprint, MsgLogger& logger, bool centerInArea, bool recordUndo,
                               engine::Vector2 offset, const std::function<void()>& onLoaded) {
    Clear(recordUndo);
    // Compares the squared length, so offsets shorter than 0.00001 are skipped.
    if (blueprint.offset.SqrMagnitude() >= 1e-10f)
        for (PartSave& part : blueprint.parts) part.position = part.position + blueprint.offset;

    // In blueprint order for the stage indexes; the moves take only the parts that were made.
    const std::vector<Part*> parts = CreateAndAddParts(blueprint, recordUndo, logger);
    std::vector<Part*> made = parts;
    std::erase(made, nullptr);

    BuildGrid* grid = buildGrid.Get();
    if (centerInArea) {
        PartGridUtility::CenterPartsInArea(made, BuildGridSize::GetBuildAreaSize(true));
    } else {
        const BuildGridSize* size = grid ? grid->gridSize.Get() : nullptr;
        const float centerX = size ? size->centerX : BuildGridSize::kAreaSize.x / 2;
        // A blueprint without a centre holds NaN here; using the current centre makes the
        // correction zero, leaving only the caller's offset. Otherwise the design moves by the
        // difference: saved around 10 in an area centred on 12, it shifts 2 to the right.
        const float savedCenter = std::isnan(blueprint.center) ? centerX : blueprint.center;
        PartGridUtility::MoveParts({offset.x + centerX - savedCenter, offset.y}, false, made);
    }
    // Outlines signal only when made anew: the snapping cache takes the moved pieces again.
    if (grid) grid->RefreshBuildColliders(made);

    // Turned first, so the framing fits the design across the view as it will be drawn.
    if (BuildOrientation* orientation = BuildOrientation::main.Get())
        orientation->SetOrientation(blueprint.rotation, false);
    CenterCameraOnParts(made);
    BuildMenus* menus = buildMenus.Get();
    // Staging gets the list with its null entries, not the filtered one: dropping a null would
    // move every later part down an index and attach it to the wrong stage.
    if (Staging* staging = menus ? menus->staging.Get() : nullptr)
        staging->Load(blueprint.stages, parts, recordUndo);
    if (onLoaded) onLoaded();
}

// Returns one entry for each created slot, null where no part was made. The list is empty when the
// build grid, its active grid or the loader is missing, and then the interior view is left alone
// too.
std::vector<Part*> BuildState::CreateAndAddParts(const Blueprint& blueprint, bool recordUndo,
                                                 MsgLogger& logger) {
    BuildGrid* grid = buildGrid.Get();
    PartGrid* active = grid ? grid->activeGrid.Get() : nullptr;
    PartsLoader* loader = Base::partsLoader.Get();
    std::vector<Part*> parts;
    if (!grid || !active || !loader) return parts;

    auto [created, states] = loader->CreateParts(blueprint.parts, active->transform(), active->selectedLayer,
                                                 PartCreationMode::Allow);
    std::vector<Part*> unlocked;
    std::vector<Part*> others;
    bool someLocked = false;
    // Splits the parts by ownership while keeping the full list. If A is unlocked, the second slot
    // failed and B is locked, parts is {A, null, B}, unlocked is {A} and others is {B}.
    for (std::size_t i = 0; i < created.size(); ++i) {
        parts.push_back(created[i]);
        if (!created[i]) continue;
        const bool isUnlocked = states[i] == OwnershipState::OwnedAndUnlocked;
        someLocked = someLocked || !isUnlocked;
        (isUnlocked ? unlocked : others).push_back(created[i]);
    }
    grid->AddParts(true, false, recordUndo, unlocked);
    grid->AddParts(false, false, recordUndo, others);
    // Logged once per load, however many parts are locked.
    if (someLocked) logger.Log(kNotAllUnlocked);

    if (InteriorView* view = InteriorView::main.Get()) view->interiorView.SetValue(blueprint.interiorView);
    return parts;
}

// Empties both grids and the stages. Seats are cleared while the crew modules still exist, and the
// selection is dropped before its parts are destroyed.
void BuildState::Clear(bool recordUndo) {
    BuildGrid* grid = buildGrid.Get();
    const engine::Ref<PartGrid> grids[] = {grid ? grid->activeGrid : engine::Ref<PartGrid>(),
                                           grid ? grid->inactiveGrid : engine::Ref<PartGrid>()};
    for (const engine::Ref<PartGrid>& partGrid : grids)
        for (Part* part : PartGrid::PartsOf(partGrid))
            for (CrewModule* crew : part->GetModules<CrewModule>())
                for (Seat& seat : crew->seats) crew->ClearAstronaut(seat);

    // The step is opened before anything is recorded, so that the stage clearing and the part
    // removals both fall under it.
    UndoManager* undo = recordUndo ? UndoManager::main.Get() : nullptr;
    if (undo) undo->CreateNewStep("Clear");
    BuildMenus* menus = buildMenus.Get();
    if (Staging* staging = menus ? menus->staging.Get() : nullptr) staging->ClearStages(recordUndo);
    if (BuildSelector* selection = selector.Get()) selection->DeselectAll();

    if (undo) {
        const UndoManager::GridType types[] = {UndoManager::GridType::ActiveGrid,
                                               UndoManager::GridType::InactiveGrid};
        // The grids and types arrays are paired by index, so their order must match.
        for (int g = 0; g < 2; ++g) {
            const std::vector<Part*>& parts = PartGrid::PartsOf(grids[g]);
            if (parts.empty()) continue;
            std::vector<int> indexes(parts.size());
            // Records each part's place in its grid's list: three parts give 0, 1, 2. This has to
            // happen before DestroyParts, while the lists are still full.
            std::iota(indexes.begin(), indexes.end(), 0);
            undo->RecordPartAction(
                std::make_shared<UndoManager::AddPart>(parts, std::move(indexes), false, types[g]), false);
        }
    }
    for (const engine::Ref<PartGrid>& partGrid : grids)
        if (PartGrid* held = partGrid.Get()) held->DestroyParts();
}

// Frames the parts at a distance proportional to the height of their bounds. With no parts, or
// when no bounds can be found, it falls back to a fixed view of the area: one 20 wide and 30 high
// puts the camera at (10, 19.5). Does nothing without a camera manager.
void BuildState::CenterCameraOnParts(const std::vector<Part*>& parts) {
    BuildCamera* camera = buildCamera.Get();
    Cameras::CameraManager* manager = camera ? camera->cameraManager.Get() : nullptr;
    if (!manager) return;
    engine::Rect bounds;
    if (!parts.empty() && PartGridUtility::GetBuildBounds(bounds, true, parts)) {
        camera->FrameInFreeArea(bounds, bounds.height * kCameraDistancePerHeight);
        return;
    }
    const BuildGrid* grid = buildGrid.Get();
    const BuildGridSize* size = grid ? grid->gridSize.Get() : nullptr;
    const engine::Vector2 area = size ? size->size.Value() : BuildGridSize::kAreaSize;
    manager->position.SetValue({area.x * 0.5f, area.y * 0.65f});
    manager->distance.SetValue(kDefaultCameraDistance);
}

}  // namespace Tavo
