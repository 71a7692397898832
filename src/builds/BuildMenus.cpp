/*
 * Connects clicks, key presses and selection changes in the build scene to the grids, the undo
 * manager and the menus. OnStart subscribes to the state the panels depend on and registers the
 * keys, then draws the opening state itself. Clicks go to the selector, or to the staging drawer
 * while a stage is being edited. Turning, flipping and deleting act on the held parts if there are
 * some, otherwise on the selection. The manager and its grids are looked up at each use, and
 * missing ones are skipped.
 */
#include "src/builds/BuildMenus.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/audio/SoundPlayer.h"
#include "src/builds/BuildFeature.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildOrientation.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/ExpandMenu.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/PickGrid.h"
#include "src/builds/SkinMenu.h"
#include "src/builds/UndoManager.h"
#include "src/foundation/util/MathUtility.h"
#include "src/input/GameInputScreen.h"
#include "src/input/KeybindingsPC.h"
#include "src/input/KeysNode.h"
#include "src/parts/Orientation.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/world/JointGroup.h"
#include "src/world/PartPolygonHit.h"
#include "src/world/RocketManager.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world/staging/StagingDrawer.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Tavo {

namespace {

BuildSceneManager* Manager() {
    return BuildSceneManager::main.Get();
}

HoldGrid* Hold() {
    BuildSceneManager* manager = Manager();
    return manager ? manager->holdGrid.Get() : nullptr;
}

BuildGrid* Grid() {
    BuildSceneManager* manager = Manager();
    return manager ? manager->buildGrid.Get() : nullptr;
}

bool Holding() {
    const HoldGrid* hold = Hold();
    return hold && hold->HasParts(false);
}

bool Unloading() {
    const SceneLoader* loader = Base::sceneLoader.Get();
    return loader && loader->isUnloading;
}

bool ScreenRotated() {
    const BuildOrientation* orientation = BuildOrientation::main.Get();
    return orientation && orientation->rotation != 0.0f;
}

void PlaySound(const std::shared_ptr<const SoundEffect> SoundPlayer::*which) {
    SoundPlayer* player = Base::sound.Get();
    if (player && player->*which) player->PlaySound_2D(*(player->*which), 1.0f);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(shown);
}

ExpandMenu* PickerCategories() {
    BuildSceneManager* manager = Manager();
    PickGrid* picker = manager ? manager->pickGrid.Get() : nullptr;
    PickCategoryMenu* menu = picker ? picker->categoriesMenu.Get() : nullptr;
    return menu ? menu->expandMenu.Get() : nullptr;
}

}  // namespace

// Staging mode alone is not enough: with no stage picked, clicks and area selection still act on
// the normal selection.
bool BuildMenus::IsEditingStage() const {
    const StagingDrawer* drawer = stagingDrawer.Get();
    return stagingMode.Value() && drawer && drawer->HasStageSelected();
}

void BuildMenus::OnStart() {
    showBuildMenus += engine::Handler<>::Bind(this, &BuildMenus::UpdateMenusVisibility);
    stagingMode += engine::Handler<>::Bind(this, &BuildMenus::UpdateMenusVisibility);
    if (BuildSelector* chosen = selector.Get()) {
        // The selector has a single callback slot, so the earlier callback is kept inside the new
        // one and runs first. The Ref goes null with this component, after which the chain merely
        // passes on to the earlier callback.
        const engine::Ref<BuildMenus> self = this;
        chosen->onSelectedChange = [self, previous = std::move(chosen->onSelectedChange)] {
            if (previous) previous();
            if (BuildMenus* menus = self.Get()) menus->OnSelectionChanged();
        };
    }
    subscribed_ = true;
    if (StagingDrawer* drawer = stagingDrawer.Get()) drawer->Initialize_Build();

    // The picker's popup and its category list never stand open together.
    if (BuildSceneManager* manager = Manager()) {
        if (PickGrid* picker = manager->pickGrid.Get()) {
            const engine::Ref<PickGrid> pickerRef = picker;
            // Keys 1 and 2 tell apart the two subscriptions made for the same owner. The category
            // menu is looked up when the popup opens, so it may still be missing now.
            picker->OnPartMenuOpen += engine::Handler<>::Owned(*this, engine::HandlerKey(this, 1), [] {
                if (ExpandMenu* categories = PickerCategories()) categories->Close();
            });
            if (PickCategoryMenu* menu = picker->categoriesMenu.Get())
                menu->onMenuOpen += engine::Handler<>::Owned(*this, engine::HandlerKey(this, 2), [pickerRef] {
                    if (PickGrid* grid = pickerRef.Get()) grid->partMenuState.Close();
                });
        }
    }

    if (BuildSceneManager* manager = Manager())
        if (GameInputScreen* input = manager->build_Input.Get()) AddKeys(input->keysNode);

    RedrawSkinMenus();
    UpdateMenusVisibility();
    ShowSelectMenus();
}

void BuildMenus::OnDestroy() {
    // OnStart may not have run, in which case there is nothing to take off. The other listeners
    // are tied to their owner or check their Ref.
    if (!subscribed_) return;
    showBuildMenus -= engine::Handler<>::Bind(this, &BuildMenus::UpdateMenusVisibility);
    stagingMode -= engine::Handler<>::Bind(this, &BuildMenus::UpdateMenusVisibility);
}

void BuildMenus::AddKeys(KeysNode& keys) {
    KeybindingsData& bindings = KeybindingsPC::keys();
    const engine::Ref<BuildMenus> self = this;
    // Each action runs only while this component lives.
    const auto on = [&keys, self](Key* key, void (BuildMenus::*action)()) {
        keys.AddOnKeyDown(key, [self, action] {
            if (BuildMenus* menus = self.Get()) (menus->*action)();
        });
    };
    const auto onManager = [&keys](Key* key, void (BuildSceneManager::*action)()) {
        keys.AddOnKeyDown(key, [action] {
            if (BuildSceneManager* manager = Manager()) (manager->*action)();
        });
    };
    onManager(&bindings.openMenu, &BuildSceneManager::OpenMenu);
    // Binding lists may be shorter than the actions, so the size is checked before an entry's
    // address is taken.
    if (bindings.saveLoad.size() >= 1) onManager(&bindings.saveLoad[0], &BuildSceneManager::OpenSaveMenu);
    if (bindings.saveLoad.size() >= 2) onManager(&bindings.saveLoad[1], &BuildSceneManager::OpenLoadMenu);
    if (bindings.rotatePart.size() >= 1) on(&bindings.rotatePart[0], &BuildMenus::RotateLeft);
    if (bindings.rotatePart.size() >= 2) on(&bindings.rotatePart[1], &BuildMenus::RotateRight);
    // W and S flip across the horizontal axis, A and D across the vertical one.
    for (std::size_t i = 0; i < bindings.flipPart.size() && i < 4; ++i)
        on(&bindings.flipPart[i], i % 2 == 0 ? &BuildMenus::FlipY : &BuildMenus::FlipX);
    if (bindings.copyPaste.size() >= 1) on(&bindings.copyPaste[0], &BuildMenus::CopySelected);
    if (bindings.copyPaste.size() >= 2) on(&bindings.copyPaste[1], &BuildMenus::Paste);
    on(&bindings.selectAll, &BuildMenus::SelectAll);
    keys.AddOnKeyDown(&bindings.duplicate, [] {
        if (BuildGrid* grid = Grid()) grid->Duplicate();
    });
    on(&bindings.delete_, &BuildMenus::DeleteSelected);
}

void BuildMenus::UpdateMenusVisibility() {
    // While the scene unloads its objects are going away, so they are left untouched.
    if (Unloading()) return;
    // Picker and staging drawer exclude each other: with showBuildMenus on, stagingMode decides
    // which one shows; with it off, both hide.
    const bool picker = showBuildMenus.Value() && !stagingMode.Value();
    SetShown(pickHolder_UICamera, picker);
    SetShown(pickHolder_UI, picker);
    if (StagingDrawer* drawer = stagingDrawer.Get())
        drawer->shown.SetValue(showBuildMenus.Value() && stagingMode.Value());
}

void BuildMenus::ShowSelectMenus() {
    if (Unloading()) return;
    const BuildSelector* chosen = selector.Get();
    const bool anySelected = chosen && !chosen->GetSelectedParts().empty();
    // Held parts hide the select menu even when they are selected. The other menu then takes its
    // place, except in import mode, when both stay hidden.
    const bool selectShown = anySelected && !Holding();
    SetShown(selectMenu, selectShown);
    const HoldGrid* hold = Hold();
    SetShown(unselectMenu, !selectShown && !(hold && hold->importMode));
}

void BuildMenus::OnSelectionChanged() {
    if (UpdateSelectUI) UpdateSelectUI();
    RefreshAttachedPartsMenu();
    RedrawSkinMenus();
}

void BuildMenus::RedrawSkinMenus() {
    if (SkinMenu* menu = colorSkins.Get()) menu->DrawSkinButtons();
    if (SkinMenu* menu = shapeSkins.Get()) menu->DrawSkinButtons();
}

void BuildMenus::SelectAreaParts(const std::vector<Part*>& parts) {
    if (!IsEditingStage()) {
        // Select skips parts already selected, so repeats in the list do no harm.
        if (BuildSelector* chosen = selector.Get()) chosen->Select(parts);
        return;
    }
    if (UndoManager* undo = UndoManager::main.Get()) undo->CreateNewStep("Area select");
    // The drawer skips parts already in the stage and, silently, those that cannot be staged.
    if (StagingDrawer* drawer = stagingDrawer.Get())
        for (Part* part : parts) drawer->AddPartSelected(part, false, false);
}

void BuildMenus::OnPartClick(const PartPolygonHit& hit) {
    Part* part = hit.part;
    if (!part) return;
    if (IsEditingStage()) {
        ToggleStagePart(part);
        return;
    }
    if (BuildSelector* chosen = selector.Get()) chosen->ToggleSelected(part);
    PlaySound(&SoundPlayer::pickupSound);
    CheckDoubleClick(part);
}

// Selects or clears the joined group around a part clicked twice. OnPartClick toggles before
// calling this, so after two clicks the part is back in its first state. Starting from nothing
// selected, the group is not fully selected here and Select takes all of it; starting from a fully
// selected group, the second click has selected the part again and Deselect clears the group.
void BuildMenus::CheckDoubleClick(Part* part) {
    // Unscaled time keeps the interval independent of the game's speed; a negative lastClickTime
    // rules out a double click.
    const float now = engine::Time::unscaledTime();
    const bool doubleClick =
        lastClickTime >= 0.0f && now - lastClickTime < kDoubleClickTime && lastClickedPart.Get() == part;
    BuildGrid* grid = Grid();
    BuildSelector* chosen = selector.Get();
    if (doubleClick && grid && chosen && grid->activeGrid && grid->activeGrid->partsHolder) {
        const std::vector<Part*>& parts = grid->activeGrid->partsHolder->parts;
        // Joints are worked out afresh from the active parts, so the groups match the build as it
        // stands. A part outside the active grid is in no group and changes nothing.
        const JointGroup all(RocketManager::GenerateJoints(parts), parts);
        for (const JointGroup& group : all.SplitIntoGroups()) {
            if (std::find(group.parts.begin(), group.parts.end(), part) == group.parts.end()) continue;
            const bool allSelected = std::all_of(group.parts.begin(), group.parts.end(),
                                                 [chosen](const Part* p) { return chosen->IsSelected(p); });
            if (allSelected)
                chosen->Deselect(group.parts);
            else
                chosen->Select(group.parts);
            BuildTutorialPopups::MarkUsed(BuildFeature::DoubleClickSelect, true);
            break;
        }
    }
    // Stored after a double click too, so a third quick click on the part counts as another one.
    lastClickedPart = part;
    lastClickTime = now;
}

void BuildMenus::ToggleStagePart(Part* part) {
    StagingDrawer* drawer = stagingDrawer.Get();
    if (!drawer) return;
    if (UndoManager* undo = UndoManager::main.Get()) undo->CreateNewStep("Toggle Stage Part");
    // Toggled first, so that the mirror is later compared with the part's new state.
    drawer->TogglePartSelected(part, true, false);
    const BuildSceneManager* manager = Manager();
    const BuildGrid* grid = Grid();
    if (!manager || !manager->symmetryMode || !grid) return;
    const std::vector<Part*> mirrors = grid->GetMirrorParts({part});
    // With two or more counterparts the choice would be unclear, so the mirror is followed when
    // there is exactly one and it is not the part itself.
    if (mirrors.size() != 1 || mirrors.front() == part) return;
    // Comparing states instead of toggling blindly matters when the mirror was staged on its own:
    // the part is added, the mirror is already in, and it is left there.
    Part* mirror = mirrors.front();
    // The mirror follows the part into the same state; refused silently when it cannot be staged.
    if (drawer->IsPartSelected(mirror) != drawer->IsPartSelected(part))
        drawer->TogglePartSelected(mirror, false, false);
}

void BuildMenus::OnEmptyClick() {
    if (BuildSelector* chosen = selector.Get()) chosen->DeselectAll();
    if (StagingDrawer* drawer = stagingDrawer.Get()) drawer->SetSelected(nullptr);
    if (World::PartDrawPopup* popup = partMenu.Get()) popup->Close();
    if (ExpandMenu* categories = PickerCategories()) categories->Close();
}

void BuildMenus::OpenAttachedPartsMenu() {
    const BuildSelector* chosen = selector.Get();
    // Works as a switch: a second call closes the popup, and so does an empty selection.
    if (!chosen || chosen->GetSelectedParts().empty() || attachedPartMenuState.isOpen()) {
        attachedPartMenuState.Close();
        return;
    }
    OpenSelectionPopup(false);
}

void BuildMenus::OpenSelectionPopup(bool skipAnimation) {
    World::PartDrawPopup* popup = partMenu.Get();
    const BuildSelector* chosen = selector.Get();
    if (!popup || !chosen) return;
    engine::Transform* at = partStatsPosition ? partStatsPosition->transform() : transform();
    attachedPartMenuState = popup->Open_DrawPart({}, chosen->GetSelectedParts(), PartDrawSettings::Build,
                                                 AttachWithArrow::FollowTransform(at, {0.0f, 0.0f}), false,
                                                 skipAnimation, {}, {});
}

void BuildMenus::RefreshAttachedPartsMenu() {
    if (!attachedPartMenuState.isOpen()) return;
    attachedPartMenuState.Close();
    const BuildSelector* chosen = selector.Get();
    // Reopens with the new parts, skipping the animation so that it does not replay at each
    // selection change; an emptied selection leaves the popup closed.
    if (chosen && !chosen->GetSelectedParts().empty()) OpenSelectionPopup(true);
}

void BuildMenus::Rotate(float angle) {
    // Held parts and the infinite area skip this test. Otherwise the selection's height is held
    // against the area's width of 20: 24 tall is refused with a sound, exactly 20 still turns.
    if (!Holding() && !World::CheatsMenu::Current().infiniteBuildArea) {
        const BuildGrid* grid = Grid();
        engine::Rect bounds;
        // Turned, a group taller than the area is wide would not fit.
        if (grid && PartGridUtility::GetBuildBounds(bounds, true, grid->GetSelectedParts()) &&
            bounds.height > BuildGridSize::GetBuildAreaSize(false).x) {
            PlaySound(&SoundPlayer::denySound);
            return;
        }
    }
    ApplyOrientationChange(Orientation(1.0f, 1.0f, angle), 0.5f);
}

void BuildMenus::FlipX() {
    // On a rotated screen the two flips trade axes, so this one negates y instead of x and FlipY
    // does the reverse.
    ApplyOrientationChange(ScreenRotated() ? Orientation(1, -1, 0) : Orientation(-1, 1, 0), 0.25f);
}

void BuildMenus::FlipY() {
    ApplyOrientationChange(ScreenRotated() ? Orientation(-1, 1, 0) : Orientation(1, -1, 0), 0.25f);
}

void BuildMenus::ApplyOrientationChange(const Orientation& change, float pivotStep) {
    HoldGrid* hold = Hold();
    // Parts in hand are turned without an undo step; for parts on the grid BuildGrid opens one.
    if (hold && hold->HasParts(false)) {
        const std::vector<Part*> held = hold->HeldParts();
        engine::Rect bounds;
        if (!PartGridUtility::GetBuildBounds(bounds, true, held)) return;
        const engine::Vector2 centre = bounds.center();
        const engine::Vector2 rounded{MathUtility::RoundToStep(centre.x, pivotStep),
                                      MathUtility::RoundToStep(centre.y, pivotStep)};
        const PartGrid* grid = hold->holdGrid.Get();
        // Held parts are placed relative to the hold grid, so the pivot is brought into its local
        // space. Rounding comes before that, to put the pivot on the world's steps: with 0.25 a
        // centre at 3.3 gives 3.25.
        const engine::Vector3 local =
            grid ? grid->transform()->InverseTransformPoint({rounded.x, rounded.y, 0.0f})
                 : engine::Vector3{rounded.x, rounded.y, 0.0f};
        PartGridUtility::ApplyOrientation(change, {local.x, local.y}, held);
        return;
    }
    if (BuildGrid* grid = Grid()) grid->ApplyOrientationChange_BuildGrid(change, {pivotStep, pivotStep});
}

void BuildMenus::DeleteSelected() {
    HoldGrid* hold = Hold();
    if (hold && hold->HasParts(false)) {
        hold->EndHold(true);
        return;
    }
    BuildGrid* grid = Grid();
    if (!grid) return;
    if (UndoManager* undo = UndoManager::main.Get()) undo->CreateNewStep("Delete");
    const std::vector<Part*> parts = grid->GetSelectedParts();
    // Listeners are told while the parts are still on the grid and selected. Removal then records
    // them for undo and fetches back what they covered, and destruction comes last because the
    // earlier steps still use the parts.
    for (Part* part : parts) part->aboutToDestroy.Invoke(*part);
    grid->RemoveParts(true, true, parts);
    if (BuildSelector* chosen = selector.Get()) chosen->Deselect(parts);
    for (Part* part : parts) part->DestroyPart(false, false, DestructionReason::Intentional);
}

void BuildMenus::CopySelected() {
    const BuildGrid* grid = Grid();
    const std::vector<Part*> parts = grid ? grid->GetSelectedParts() : std::vector<Part*>{};
    // An empty selection leaves the earlier clipboard and its offset as they are.
    if (parts.empty()) return;
    std::vector<PartSave> saves = PartSave::CreateSaves(parts);
    // Burns are dropped from the saves, so pasted parts come out without them.
    for (PartSave& save : saves) save.burns.reset();
    clipboard = std::move(saves);
    pasteOffset = kPasteStep;
}

void BuildMenus::Paste() {
    if (!clipboard) return;
    PartsLoader* loader = Base::partsLoader.Get();
    HoldGrid* hold = Hold();
    if (!loader || !hold) return;
    const PartGrid* holdParts = hold->holdGrid.Get();
    // Parts not unlocked are not made at all and take no part in the paste.
    std::vector<Part*> parts =
        loader
            ->CreateParts(*clipboard, nullptr, holdParts ? holdParts->selectedLayer : std::string(),
                          PartCreationMode::Delete)
            .first;
    // Refused parts leave null entries, which the loop below would read through.
    std::erase(parts, nullptr);
    // Each paste lands one step further than the last: the first at kPasteStep, the second at
    // twice that, until a new copy starts over. On a rotated screen x runs the other way.
    const engine::Vector2 offset{ScreenRotated() ? -pasteOffset : pasteOffset, pasteOffset};
    for (Part* part : parts) part->SetPosition(part->Position() + offset);
    if (BuildSelector* chosen = selector.Get()) chosen->DeselectAll();
    if (hold->StartImportOrDuplicate) hold->StartImportOrDuplicate(parts, true, true, nullptr);
    pasteOffset += kPasteStep;
}

void BuildMenus::SelectAll() {
    const BuildGrid* grid = Grid();
    BuildSelector* chosen = selector.Get();
    // Adds the active grid's parts to the selection; inactive parts are left out.
    if (grid && chosen && grid->activeGrid && grid->activeGrid->partsHolder)
        chosen->Select(grid->activeGrid->partsHolder->parts);
}

}  // namespace Tavo
