/*
 * Shows one staging as a column of rows and turns taps and keys into edits or uses of it. When
 * `stagingHolder` changes, OnStagingChanged rebuilds the rows; after that the staging's events
 * call AddRow and RemoveRow, so edits here change the staging and the rows follow. Dragging works
 * the other way: the rows' new order is handed to the staging. Initialize_Build or Initialize_Game
 * picks the staging to show, and both finish in CommonSetup. In flight, UseStage fires a stage's
 * parts and clears away what was spent, while LateUpdate keeps checking whether the list still
 * fits its window.
 */
#include "src/world/staging/StagingDrawer.h"

#include "src/world/Rocket.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/StageUI.h"
#include "src/ui/layout/SizesItself.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/WorldTime.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/GLDrawer.h"
#include "src/builds/UndoManager.h"
#include "src/input/KeybindingsPC.h"
#include "src/parts/CannotStageModule.h"
#include "src/parts/Part.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/ReorderingGroup.h"
#include "src/ui/widgets/ReorderingModule.h"
#include "src/ui/widgets/ScrollElement.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace Tavo {
namespace {

bool InBuildScene() {
    return static_cast<bool>(BuildManager::main);
}

// Without a world clock, time counts as real time.
bool RealtimePhysics() {
    return !WorldTime::main || WorldTime::main->realtimePhysics.Value();
}

void SetShown(engine::Transform* object, bool shown) {
    if (object && object->sceneObject()->activeSelf() != shown) object->sceneObject()->SetActive(shown);
}

// A missing component has height 0, so the scrolling sums need no checks of their own.
float HeightOf(const engine::Component* component) {
    const engine::RectTransform* rect =
        component ? engine::RectTransform::Of(*component->sceneObject()) : nullptr;
    return rect ? rect->size().y : 0.0f;
}

// Takes a pointer to a member so that the sound is read only once the player is known to exist; a
// missing player or an unset sound is silent.
void PlaySound(const std::shared_ptr<const SoundEffect> SoundPlayer::*which) {
    SoundPlayer* player = Base::sound.Get();
    if (player && player->*which) player->PlaySound_2D(*(player->*which), 1.0f);
}

}  // namespace

void StagingDrawer::OnCreate() {
    main = this;
}

void StagingDrawer::OnDestroy() {
    // Undoes the registration made in CommonSetup, and only if that ran.
    if (registered_) GLDrawer::Unregister(this);
    registered_ = false;
}

// Not a silent question: without a controller it logs a message for the player.
// UpdateButtonsEnabled therefore reads the controller's `hasControl` value instead.
bool StagingDrawer::HasControl() {
    if (InBuildScene()) return true;
    MsgLogger& logger = MsgDrawer::MainOrNone();
    if (World::PlayerController* controller = World::PlayerController::main.Get())
        return controller->HasControl(logger);
    logger.Log(TranslationState::current().No_Control_Msg().ToText());
    return false;
}

float StagingDrawer::Spacing() const {
    return stagesGroup ? stagesGroup->spacing() : 0.0f;
}

StageUI* StagingDrawer::RowOf(const Stage* stage) const {
    for (const engine::Ref<StageUI>& row : rows)
        if (row && row->stage.get() == stage) return row.Get();
    return nullptr;
}

void StagingDrawer::Initialize_Build() {
    BuildManager* build = BuildManager::main.Get();
    BuildMenus* menus = build ? build->buildMenus.Get() : nullptr;
    stagingHolder.SetValue(menus ? menus->staging : nullptr);
    CommonSetup();
}

void StagingDrawer::Initialize_Game() {
    if (World::PlayerController* controller = World::PlayerController::main.Get()) {
        controller->player += engine::Handler<const engine::Ref<Player>&>::Owned(
            *this, engine::HandlerKey(this, 1), [this](const engine::Ref<Player>& player) {
                // A player that is not a rocket gives null here, which empties the holder and so
                // hides the menu.
                auto* rocket = dynamic_cast<Rocket*>(player.Get());
                stagingHolder.SetValue(rocket ? rocket->staging : nullptr);
            });
        controller->hasControl += engine::Handler<>::Bind(this, &StagingDrawer::UpdateButtonsEnabled);
    }
    if (WorldTime* time = WorldTime::main.Get())
        time->realtimePhysics += engine::Handler<>::Bind(this, &StagingDrawer::UpdateMenuVisible);
    for (const engine::Ref<Button>& button : useStageButtons)
        if (button) button->onClick += engine::Handler<>::Bind(this, &StagingDrawer::UseFirstStage);
    const engine::Ref<StagingDrawer> self = this;
    // The key and the use buttons share UseFirstStage. The key's action holds a handle, so a press
    // after the drawer is gone does nothing.
    GameManager::AddOnKeyDown(&KeybindingsPC::keys().activateStage, [self] {
        if (self) self->UseFirstStage();
    });
    CommonSetup();
}

void StagingDrawer::CommonSetup() {
    // The template only serves to be cloned; AddRow switches each clone on.
    if (stageUITemplate) stageUITemplate->sceneObject()->SetActive(false);
    stagingHolder += engine::Handler<const engine::Ref<Staging>&, const engine::Ref<Staging>&>::Bind(
        this, &StagingDrawer::OnStagingChanged);
    // The menu's visibility depends on the staging, on `shown` and, in flight, on real-time
    // physics, so a change of any of them leads to UpdateMenuVisible.
    stagingHolder += engine::Handler<>::Bind(this, &StagingDrawer::UpdateMenuVisible);
    overflow += engine::Handler<>::Bind(this, &StagingDrawer::ApplyOverflowLayout);
    shown += engine::Handler<>::Bind(this, &StagingDrawer::UpdateMenuVisible);
    if (ReorderingGroup* group = reorderingGroup.Get()) {
        const engine::Ref<StagingDrawer> self = this;
        group->onReorder = [self](ReorderingModule* moved) {
            if (self) self->OnRowsReordered(moved);
        };
    }
    // Two buttons for one action; ApplyOverflowLayout shows one of them at a time.
    for (Button* button : {addStageButton_Attached.Get(), addStageButton_Fixed.Get()})
        if (button) button->onClick += engine::Handler<>::Bind(this, &StagingDrawer::AddNewStage);
    if (!registered_) GLDrawer::Register(this);
    registered_ = true;
}

void StagingDrawer::OnStagingChanged(const engine::Ref<Staging>& old, const engine::Ref<Staging>& next) {
    // The rows belong to the staging shown so far, whether or not it is still there.
    SetSelected(nullptr);
    // A copy, because RemoveRow erases from `rows` during the walk. Going through RemoveRow also
    // takes each row off its stage's events, which matters since a stage can outlive its row.
    const std::vector<engine::Ref<StageUI>> shownRows = rows;
    for (const engine::Ref<StageUI>& row : shownRows)
        if (row) RemoveRow(row->stage);
    rows.clear();
    if (Staging* previous = old.Get()) {
        previous->onStageAdded -= engine::HandlerKey(this, &StagingDrawer::AddRow);
        previous->onStageRemoved -= engine::HandlerKey(this, &StagingDrawer::RemoveRow);
    }
    if (Staging* staging = next.Get()) {
        const std::vector<Staging::StagePtr> stages = staging->stages;
        // Each stage is appended in list order, so that row i stands for stage i before the events
        // take over.
        for (const Staging::StagePtr& stage : stages) AddRow(stage, -1);
        staging->onStageAdded +=
            engine::Handler<const Staging::StagePtr&, int>::Bind(this, &StagingDrawer::AddRow);
        staging->onStageRemoved +=
            engine::Handler<const Staging::StagePtr&>::Bind(this, &StagingDrawer::RemoveRow);
    }
}

void StagingDrawer::AddRow(const std::shared_ptr<Stage>& stage, int index) {
    StageUI* original = stageUITemplate.Get();
    engine::RectTransform* holder = stagesHolder.Get();
    if (!original || !holder || !stage) return;
    StageUI* row = engine::CloneObject(*original, holder->transform());
    row->sceneObject()->SetActive(true);
    row->Initialize(stage);
    const int count = static_cast<int>(rows.size());
    // Resolves the index by the same rule as Staging::InsertStage, which passes it on unresolved:
    // with two rows, both -1 and 5 append.
    rows.insert(index >= 0 && index <= count ? rows.begin() + index : rows.end(), row);
    // The list shows bottom-up: the first stage lowest, just above what sits first in the holder.
    for (const engine::Ref<StageUI>& each : rows)
        if (each) each->transform()->SetSiblingIndex(1);

    const engine::Ref<StagingDrawer> self = this;
    const engine::Ref<StageUI> rowRef = row;
    // Ties a button to an action on this row. The action runs only while both the drawer and the
    // row still exist.
    const auto bind = [&](Button* button, auto action) {
        if (button)
            button->onClick +=
                engine::Handler<>::Owned(*row, engine::HandlerKey(row, 7), [self, rowRef, action] {
                    if (self && rowRef) action(*self, rowRef.Get());
                });
    };
    bind(row->button.Get(), [](StagingDrawer& drawer, StageUI* r) { drawer.OnRowClicked(r); });
    for (const engine::Ref<Button>& button : row->duplicateButtons)
        bind(button.Get(), [](StagingDrawer& drawer, StageUI* r) { drawer.DuplicateStage(r); });
    for (const engine::Ref<Button>& button : row->removeButtons)
        bind(button.Get(), [](StagingDrawer& drawer, StageUI* r) { drawer.RemoveStageRow(r); });
    for (const engine::Ref<Button>& button : row->useButtons)
        bind(button.Get(), [](StagingDrawer& drawer, StageUI* r) { drawer.UseStage(r->stage); });
    if (ScrollElement* scroll = scroller.Get(); scroll && row->button) {
        const engine::Ref<ReorderingGroup> group = reorderingGroup;
        // Dragging on a row scrolls the list unless a row is being held for reordering; without a
        // group it may always scroll.
        scroll->RegisterScrolling(row->button.Get(), [group] { return !group || !group->holding; });
    }
    if (ReorderingGroup* group = reorderingGroup.Get(); group && row->elementOrderModule)
        group->Add(row->elementOrderModule.Get());
    // Comes before the sizing below, because a row writes its number while it updates. A duplicate
    // arrives with id -1, which could otherwise show for a frame in the build.
    RenumberStages();
    // A row added by a tap starts only next frame: it sizes itself now, not a frame at its template's size.
    SizesItself::SizeAllNow(*row->sceneObject(), sizedNow_);
}

void StagingDrawer::RemoveRow(const std::shared_ptr<Stage>& stage) {
    StageUI* row = RowOf(stage.get());
    if (!row) return;
    if (selectedRow.Get() == row) SetSelected(nullptr);
    rows.erase(std::find(rows.begin(), rows.end(), engine::Ref<StageUI>(row)));
    if (ReorderingGroup* group = reorderingGroup.Get(); group && row->elementOrderModule)
        group->Remove(row->elementOrderModule.Get());
    // Measured before the row is destroyed. It is negative because the holder's size is taken to
    // include the row still: with a holder of 500, a row of 90 and spacing 10, the test below
    // compares the window with 400.
    const float extra = -(HeightOf(row) + Spacing());
    row->Destroy();
    UpdateOverflow(extra);
    if (overflow.Value()) ScrollIfRoom(extra);
    RenumberStages();
}

// In the build, numbers follow the place in the list. In flight they stay as they are, so once
// stage 1 is spent the next ones still read 2 and 3.
void StagingDrawer::RenumberStages() {
    if (!InBuildScene()) return;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->stage) rows[i]->stage->stageId = static_cast<int>(i) + 1;
}

// Reads the whole order afresh from the holder, so it doesn't matter which row moved. The same
// keys sort the rows and the staging, which keeps the two lists paired.
void StagingDrawer::OnRowsReordered(ReorderingModule* /*moved*/) {
    std::unordered_map<const Stage*, int> order;
    std::unordered_map<const StageUI*, int> keys;
    for (const engine::Ref<StageUI>& row : rows) {
        if (!row) continue;
        // The first stage is the last sibling, so the index is negated: siblings 3, 2, 1 for
        // stages 1, 2, 3 give the keys -3, -2, -1, which sort to 1, 2, 3.
        const int key = -static_cast<int>(row->transform()->GetSiblingIndex());
        keys[row.Get()] = key;
        if (row->stage) order[row->stage.get()] = key;
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [&keys](const engine::Ref<StageUI>& a, const engine::Ref<StageUI>& b) {
                         // A row that is gone has no key and gets 0 here, so it sorts behind the
                         // rows below sibling 0.
                         return keys[a.Get()] < keys[b.Get()];
                     });
    if (Staging* staging = stagingHolder.Value().Get()) staging->ApplyReorder(order);
    RenumberStages();
}

bool StagingDrawer::HasStages() const {
    const Staging* staging = stagingHolder.Value().Get();
    return staging && !staging->stages.empty();
}

bool StagingDrawer::IsPartSelected(Part* part) const {
    const StageUI* row = selectedRow.Get();
    return row && row->stage && row->stage->HasPart(part);
}

void StagingDrawer::SetSelected(StageUI* row) {
    // The old mark goes off before the new one goes on, so selecting the same row again leaves it
    // marked.
    if (StageUI* old = selectedRow.Get()) SetShown(old->selectedMark.Get(), false);
    selectedRow = row;
    if (row) SetShown(row->selectedMark.Get(), true);
    // The build's part selection is dropped on every call, also when the row selection is only
    // cleared.
    if (BuildManager* build = BuildManager::main.Get())
        if (BuildMenus* menus = build->buildMenus.Get())
            if (BuildSelector* selector = menus->selector.Get()) selector->DeselectAll();
}

// A part qualifies if something listens for its use and no module forbids staging. The part must
// not be null; both callers here check that first.
bool StagingDrawer::CanBeStaged(Part* part, bool denySound) const {
    const bool stageable =
        part->onPartUsed.templateListenerCount() > 0 && !part->HasModule<CannotStageModule>();
    if (!stageable && denySound) PlaySound(&SoundPlayer::denySound);
    return stageable;
}

void StagingDrawer::AddPartSelected(Part* part, bool denySound, bool newStep) {
    StageUI* row = selectedRow.Get();
    // A part already in the stage ends here, before the check that could play the deny sound.
    if (!row || !row->stage || !part || row->stage->HasPart(part)) return;
    if (CanBeStaged(part, denySound)) row->stage->AddPart(part, true, newStep);
}

void StagingDrawer::TogglePartSelected(Part* part, bool denySound, bool newStep) {
    StageUI* row = selectedRow.Get();
    if (!row || !row->stage || !part) return;
    // A part that cannot be staged may still be taken out.
    if (!row->stage->HasPart(part) && !CanBeStaged(part, denySound)) return;
    row->stage->TogglePart(part, newStep);
    PlaySound(&SoundPlayer::pickupSound);
}

void StagingDrawer::ToggleEditMode() {
    if (Staging* staging = stagingHolder.Value().Get())
        staging->editMode.SetValue(!staging->editMode.Value());
}

void StagingDrawer::AddNewStage() {
    Staging* staging = stagingHolder.Value().Get();
    const bool build = InBuildScene();
    if (!build && !HasControl()) return;
    // The step opens before the insertion, so that the record made by InsertStage falls into it.
    if (build && UndoManager::main) UndoManager::main->CreateNewStep("Add Stage");
    if (!staging) return;
    int id = 1;
    if (!staging->stages.empty()) {
        // One above the largest number, not the count plus one, since numbers in flight can have
        // gaps: 2 and 5 lead to 6. In the build AddRow renumbers the stages anyway.
        int largest = staging->stages.front()->stageId;
        for (const Staging::StagePtr& stage : staging->stages) largest = std::max(largest, stage->stageId);
        id = largest + 1;
    }
    staging->InsertStage(std::make_shared<Stage>(id, std::vector<Part*>()), true, -1);
    if (rows.empty()) return;
    // The staging's event has already run AddRow, so the last row is the new one.
    SetSelected(rows.back().Get());
    const float height = HeightOf(rows.back().Get()) + Spacing();
    const bool wasOverflow = overflow.Value();
    UpdateOverflow(height);
    // When the list only now overflows, the attached button leaves it, and its height and spacing
    // come off the distance: a row of 100 and a button of 50 with spacing 10 give 110 - 60 = 50.
    // If it overflowed before, the button was already hidden and the full 110 counts.
    if (overflow.Value())
        ScrollRowsBy(height - (wasOverflow ? 0.0f : HeightOf(addStageButton_Attached.Get()) + Spacing()));
}

void StagingDrawer::DuplicateStage(StageUI* row) {
    const bool build = InBuildScene();
    if (build && UndoManager::main) UndoManager::main->CreateNewStep("Duplicate Stage");
    Staging* staging = stagingHolder.Value().Get();
    if (!staging || !row || !row->stage) return;
    const int at = staging->IndexOf(row->stage.get());
    // The copy goes right after its original and holds the same parts, so a part can be in two
    // stages. Duplicating index 0 inserts at 1; a stage not found in the staging is appended. The
    // id -1 is replaced by renumbering in the build.
    staging->InsertStage(std::make_shared<Stage>(-1, row->stage->parts), true, at < 0 ? -1 : at + 1);
    RenumberStages();
}

void StagingDrawer::RemoveStageRow(StageUI* row) {
    if (InBuildScene() && UndoManager::main) UndoManager::main->CreateNewStep("Remove Stage");
    Staging* staging = stagingHolder.Value().Get();
    if (!staging || !row || !row->stage) return;
    // Removing the stage destroys the row and resets its pointer, so the stage is held here first.
    const std::shared_ptr<Stage> stage = row->stage;
    staging->RemoveStage(stage, true);
}

void StagingDrawer::OnRowClicked(StageUI* row) {
    if (!InBuildScene() && !HasControl()) return;
    // A click on the selected row clears the selection.
    SetSelected(selectedRow.Get() == row ? nullptr : row);
}

void StagingDrawer::UseFirstStage() {
    if (Staging* staging = stagingHolder.Value().Get(); staging && !staging->stages.empty())
        UseStage(staging->stages.front());
}

// Takes the stage by value: removing it from the staging also destroys its row, and the stage must
// last until this method is done.
void StagingDrawer::UseStage(std::shared_ptr<Stage> stage) {
    if (InBuildScene() || !stage) return;
    if (!HasControl() || !RealtimePhysics()) return;
    // Kept from before the firing, which may change the staging shown.
    const engine::Ref<Staging> shownStaging = stagingHolder.Value();
    if (!shownStaging) return;

    ++useCounter;
    // Stamped before the parts fire, because a split during the firing copies the number to the
    // child's stage, and the search below relies on it.
    stage->useStageIdentifier = useCounter;
    const bool hadParts = stage->PartCount() > 0;
    // Handles beside the raw pairs, because a part may be destroyed by the firing. Both lists keep
    // the stage's order, so record i belongs to part i.
    std::vector<engine::Ref<Part>> parts;
    std::vector<Rocket::UsePair> pairs;
    parts.reserve(stage->parts.size());
    pairs.reserve(stage->parts.size());
    for (Part* part : stage->parts) {
        parts.emplace_back(part);
        pairs.emplace_back(part, nullptr);
    }
    const std::vector<UsePartData> records = Rocket::UseParts(true, pairs);

    const std::size_t used = std::min(records.size(), parts.size());
    for (std::size_t i = 0; i < used; ++i) {
        Part* part = parts[i].Get();
        // A part that was not used stays in its stage: if only A of {A, B} works, the stage
        // remains with B and can be used again.
        if (!records[i].used || !part) continue;
        // After a split the part may sit on a child rocket, in the child's copy of this stage.
        Rocket* holder = part->rocket.Get();
        Staging* staging = holder ? holder->staging.Get() : nullptr;
        if (!staging) continue;
        // Every stage with this use's number gives up the part, whether it is the stage itself or
        // a split's copy; other stages holding the same part keep it.
        for (std::size_t j = staging->stages.size(); j-- > 0;) {
            const Staging::StagePtr& each = staging->stages[j];
            if (each->useStageIdentifier == useCounter) each->RemovePart(part, false);
        }
        // A staging without this very stage holds at most a copy of it, which the split's tidy drops.
        if (stage->PartCount() == 0 && staging->IndexOf(stage.get()) >= 0) staging->RemoveStage(stage, false);
    }
    // A stage empty from the start has no part for the loop to work on, so using it simply removes
    // it from the staging that was shown.
    if (!hadParts)
        if (Staging* staging = shownStaging.Get(); staging && staging->IndexOf(stage.get()) >= 0)
            staging->RemoveStage(stage, false);
    BuildTutorialPopups::MarkUsed(BuildFeature::Stages, true);
}

void StagingDrawer::LateUpdate() {
    // Rows set their heights in Update, so the test here sees this frame's sizes.
    UpdateOverflow(0);
}

// `extra` is a height change still to be counted: positive for an added row, negative for a
// removed one. A list exactly as high as the window does not overflow.
void StagingDrawer::UpdateOverflow(float extra) {
    const engine::RectTransform* window = stagesWindow.Get();
    const engine::RectTransform* holder = stagesHolder.Get();
    if (!window || !holder) return;
    overflow.SetValue(window->size().y < holder->size().y + extra);
}

void StagingDrawer::ApplyOverflowLayout() {
    const bool over = overflow.Value();
    if (addStageButton_Attached) SetShown(addStageButton_Attached->transform(), !over);
    if (addStageButton_Fixed) SetShown(addStageButton_Fixed->transform(), over);
    if (engine::RectTransform* window = stagesWindow.Get())
        window->SetOffsetMax({window->offsetMax().x, over ? kOverflowTopInset : 0.0f});
    // Once everything fits, the scroll offset is dropped; otherwise the list could stay shifted
    // with nothing left to scroll. The depth is kept.
    if (!over)
        if (engine::RectTransform* holder = stagesHolder.Get()) {
            const engine::Vector3 at = holder->transform()->localPosition();
            holder->transform()->SetLocalPosition({0, 0, at.z});
        }
}

void StagingDrawer::ScrollRowsBy(float extra) {
    const engine::RectTransform* window = stagesWindow.Get();
    engine::RectTransform* holder = stagesHolder.Get();
    if (!window || !holder) return;
    engine::Vector3 at = holder->transform()->localPosition();
    // Brings the list's top edge, its position plus its height, level with the window's top, where
    // the last stage shows. A window of 400, a holder of 550 and an extra of 50 give -200.
    at.y = window->size().y - (holder->size().y + extra);
    holder->transform()->SetLocalPosition(at);
}

void StagingDrawer::ScrollIfRoom(float extra) {
    const engine::RectTransform* window = stagesWindow.Get();
    const engine::RectTransform* holder = stagesHolder.Get();
    if (!window || !holder) return;
    // Scrolls only if the shorter list would leave a gap at the top. With a window of 400, a
    // holder of 600 at -150 and an extra of -100, the top edge falls to 350, so the list moves to
    // -100 and fills the window again.
    if (window->size().y > holder->transform()->localPosition().y + holder->size().y + extra)
        ScrollRowsBy(extra);
}

void StagingDrawer::UpdateMenuVisible() {
    // While a scene unloads the menu stays as it is, whatever happens to the values it depends on.
    if (Base::sceneLoader && Base::sceneLoader->isUnloading) return;
    const bool visible = stagingHolder.Value() && shown.Value() && (InBuildScene() || RealtimePhysics());
    SetShown(menuHolder.Get(), visible);
}

void StagingDrawer::UpdateButtonsEnabled() {
    World::PlayerController* controller = World::PlayerController::main.Get();
    // No controller counts as no control, so the buttons are disabled.
    const bool control = controller && controller->hasControl.Value();
    for (Button* button : {addStageButton_Attached.Get(), addStageButton_Fixed.Get()})
        if (button) button->SetEnabled(control);
    for (const engine::Ref<Button>& button : useStageButtons)
        if (button) button->SetEnabled(control);
}

void StagingDrawer::DrawSelectedOutlines() {
    const StageUI* row = selectedRow.Get();
    // Outlines follow the menu: a selection left in a hidden menu draws nothing.
    if (!row || !row->stage || !menuHolder || !menuHolder->sceneObject()->activeInHierarchy()) return;
    for (Part* part : row->stage->parts)
        BuildSelector::DrawRegionalOutline(part->GetClickPolygons(), false, outlineColor, outlineWidth, 1.0f);
}

}  // namespace Tavo
