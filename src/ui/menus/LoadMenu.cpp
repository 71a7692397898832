/*
 * Shows the named saves of an installed implementation as selectable, reorderable rows and passes
 * the player's actions on to it. The rows mirror the implementation's display order: renaming and
 * deleting change the implementation first and then rebuild the rows, while a drag writes the
 * row's new place back into the order. The selection isn't stored here but looked up in the radio
 * group when needed, and Update polls it to switch the buttons. Callbacks that run later hold a
 * Ref to the menu and test it, since the menu may be gone by then.
 */
#include "src/ui/menus/LoadMenu.h"

#include "src/foundation/io/DisplayOrder.h"
#include "src/input/ScreenManager.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/I_LoadMenuImplementation.h"
#include "src/ui/menus/LoadMenuElement.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/RadioButton.h"
#include "src/ui/widgets/RadioGroup.h"
#include "src/ui/widgets/ReorderingGroup.h"
#include "src/ui/widgets/ReorderingModule.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <utility>

namespace Tavo {
namespace {

Tavo_Translation& Texts() {
    return TranslationState::current();
}

void CloseWholeStack() {
    if (ScreenManager* screens = ScreenManager::main.Get()) screens->CloseStack();
}

// Unscaled, so slowing or pausing game time doesn't stretch the quick-delete window.
double RealTimeSinceStart() {
    return static_cast<double>(engine::Time::unscaledTime());
}

}  // namespace

void LoadMenu::OnCreate() {
    // The template row only ever serves as the original of the rows.
    if (LoadMenuElement* prefab = elementPrefab.Get()) prefab->sceneObject()->SetActive(false);
    if (ReorderingGroup* group = reorderingGroup.Get()) {
        const engine::Ref<LoadMenu> self = this;
        group->onReorder = [self](ReorderingModule* module) {
            if (self) self->OnReorder(module);
        };
    }
}

void LoadMenu::OnOpen() {
    // RebuildList below clears the selection, so the import button starts out as it is without a
    // selected row.
    RefreshImportButton(false);
    if (holder) holder->sceneObject()->SetActive(true);
    if (implementation) {
        if (TextAdapter* t = title.Get()) t->SetText(implementation->Title());
        if (TextAdapter* t = loadButtonText.Get()) t->SetText(implementation->LoadButtonText());
    }
    // Rebuilt at each opening, because the implementation or its names may have changed while the
    // menu was closed.
    RebuildList();
}

void LoadMenu::OnClose() {
    if (holder) holder->sceneObject()->SetActive(false);
}

void LoadMenu::Update() {
    const bool selected = SelectedRow() != nullptr;
    // Compared first, so SetEnabled runs only when the state changes and not at every update.
    for (Button* button : {deleteButton.Get(), loadButton.Get(), renameButton.Get()})
        if (button && button->isEnabled != selected) button->SetEnabled(selected);
    RefreshImportButton(selected);
}

// NotAvailable hides the button, ButtonDisabled shows it but keeps it disabled, and any other mode
// lets it follow the selection. With ButtonDisabled and a selected row, for example, `shown` is
// true and `enabled` is false.
void LoadMenu::RefreshImportButton(bool rowSelected) {
    Button* button = importButton.Get();
    if (!button || !implementation) return;
    const ImportMode mode = implementation->GetImportMode();
    const bool shown = mode != ImportMode::NotAvailable;
    if (button->sceneObject()->activeSelf() != shown) button->sceneObject()->SetActive(shown);
    const bool enabled = mode != ImportMode::ButtonDisabled && rowSelected;
    if (button->isEnabled != enabled) button->SetEnabled(enabled);
}

LoadMenuElement* LoadMenu::SelectedRow() const {
    const RadioGroup* group = savesGroup.Get();
    const Button* selected = group ? group->SelectedButton() : nullptr;
    if (!selected) return nullptr;
    // Rows are matched by button identity, so two rows showing the same text can't be confused.
    for (const engine::Ref<LoadMenuElement>& row : rows)
        if (row && row->button.Get() == selected) return row.Get();
    return nullptr;
}

// A row without a text adapter counts as no selection, but an empty text is still a name: the
// result then holds an empty string and callers go ahead.
std::optional<std::string> LoadMenu::SelectedName() const {
    const LoadMenuElement* row = SelectedRow();
    if (!row || !row->text) return std::nullopt;
    return row->text->Text();
}

bool LoadMenu::CanScroll() const {
    const ReorderingGroup* group = reorderingGroup.Get();
    return !group || !group->holding;
}

void LoadMenu::RebuildList() {
    // The selection goes before the rows do, so the radio group isn't left pointing at a destroyed
    // button. For the same reason each row leaves the reordering group before its object is
    // destroyed.
    if (RadioGroup* group = savesGroup.Get()) group->SetSelected(nullptr);
    for (const engine::Ref<LoadMenuElement>& row : rows) {
        if (!row) continue;
        if (ReorderingGroup* group = reorderingGroup.Get(); group && row->reorderingModule)
            group->Remove(row->reorderingModule.Get());
        // Destroyed at once, so old rows take up no places in the holder when the new ones are
        // added; OnReorder reads those places as positions.
        engine::DestroyImmediate(row->sceneObject());
    }
    rows.clear();

    LoadMenuElement* prefab = elementPrefab.Get();
    engine::RectTransform* parent = loadFilesHolder.Get();
    // The old rows are already gone here, so a missing implementation leaves an empty list and not
    // a stale one.
    if (!implementation || !prefab || !parent) return;
    const engine::Ref<LoadMenu> self = this;
    for (const std::string& name : implementation->GetDisplayOrder().GetOrderedNames()) {
        LoadMenuElement* row = engine::CloneObject(*prefab, parent->transform());
        // OnCreate switched the template off, so its clone has to be switched on.
        row->sceneObject()->SetActive(true);
        if (TextAdapter* text = row->text.Get()) text->SetText(name);
        if (RadioButton* radio = row->radioButton.Get()) radio->group = savesGroup;
        rows.emplace_back(row);
        if (ScrollElement* scroll = scrollElement.Get(); scroll && row->button)
            scroll->RegisterScrolling(row->button.Get(), [self] { return self && self->CanScroll(); });
        if (ReorderingGroup* group = reorderingGroup.Get(); group && row->reorderingModule)
            group->Add(row->reorderingModule.Get());
    }
    engine::UI::RebuildLayoutNow(parent);
}

void LoadMenu::Load() {
    const std::optional<std::string> name = SelectedName();
    if (!name) return;
    MsgDrawer::MainOrNone().Log(Texts().Loading_In_Progress().ToText());
    // The name was copied out before the rows can go away with the screen. Closing comes before
    // the load, so a screen opened by the load isn't closed along with this one.
    CloseWholeStack();
    if (implementation) implementation->Load(*name);
}

void LoadMenu::Import() {
    const std::optional<std::string> name = SelectedName();
    if (!name) return;
    MsgDrawer::MainOrNone().Log(Texts().Importing_In_Progress().ToText());
    CloseWholeStack();
    if (implementation) implementation->Import(*name);
}

void LoadMenu::Rename() {
    const std::optional<std::string> name = SelectedName();
    TextInputMenu* prompt = Menu::textInput.Get();
    if (!name || !prompt) return;
    const engine::Ref<LoadMenu> self = this;
    prompt->Open(Texts().Cancel().ToText(), Texts().Rename().ToText(),
                 [self, oldName = *name](const std::vector<std::string>& texts) {
                     LoadMenu* menu = self.Get();
                     if (!menu || !menu->implementation) return;
                     // `oldName` was fixed when the prompt opened, so a later change of selection
                     // doesn't redirect the rename. Whether the new name is acceptable, even an
                     // empty one, is left to the implementation.
                     menu->implementation->Rename(oldName, texts.empty() ? std::string() : texts.front());
                     menu->RebuildList();
                 },
                 CloseMode::Current, {TextInputMenu::Element("", *name)});
}

// The kind of list is told by its title text, compared in the current language. Changing what an
// implementation returns from Title can therefore change the wording of the delete question.
const TranslationField& LoadMenu::FileType() const {
    const std::string shownTitle = implementation ? implementation->Title() : std::string();
    const bool blueprints = shownTitle == Texts().Blueprints_Menu_Title().ToText();
    return blueprints ? Texts().Blueprint() : Texts().Quicksave();
}

void LoadMenu::Delete() {
    const std::optional<std::string> name = SelectedName();
    if (!name) return;
    // The window runs from the latest deletion and each deletion renews it. After a confirmed
    // delete at 10 s, one at 14 s goes through unasked, and so does one at 18 s, being 4 s after
    // the last. Exactly 5 s still counts.
    if (lastDeletionTime && RealTimeSinceStart() - *lastDeletionTime <= kQuickDeleteSeconds) {
        DeleteNow(*name);
        return;
    }
    // The file type goes in first: a player's name is never searched for placeholders.
    const std::string question = Texts()
                                     .Delete_File_With_Type()
                                     .Inject(FileType(), "filetype")
                                     .InjectText(*name, "filename")
                                     .GetText() +
                                 "?";
    const engine::Ref<LoadMenu> self = this;
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, [question] { return question; }, [] { return Texts().Delete().ToText(); },
        [self, name = *name] {
            if (self) self->DeleteNow(name);
        },
        [] { return Texts().Cancel().ToText(); });
}

// Both the confirmed and the unasked path end here, so both restart the window.
void LoadMenu::DeleteNow(const std::string& name) {
    lastDeletionTime = RealTimeSinceStart();
    if (implementation) implementation->Delete(name);
    RebuildList();
}

// The holder contains only rows, so a sibling index is a position in the order: a row dropped in
// third place moves its name to 2. `rows` keeps its former sequence, which is enough because it is
// searched and not indexed.
void LoadMenu::OnReorder(ReorderingModule* module) {
    LoadMenuElement* moved = nullptr;
    for (const engine::Ref<LoadMenuElement>& row : rows)
        if (row && row->reorderingModule.Get() == module) moved = row.Get();
    if (!moved || !moved->text || !implementation) return;
    // Moving a name the order doesn't hold leaves the order as it is.
    implementation->GetDisplayOrder().Move(moved->text->Text(),
                                           static_cast<int>(moved->transform()->GetSiblingIndex()));
}

void LoadMenu::OpenSaveMenu(CloseMode cancelMode) {
    if (!implementation) return;
    // Asked before the prompt opens, so no name is typed for a save that can't happen. A refusal
    // closes the whole stack, whatever `cancelMode` says.
    if (!implementation->CanSave(MsgDrawer::MainOrNone())) {
        CloseWholeStack();
        return;
    }
    TextInputMenu* prompt = Menu::textInput.Get();
    if (!prompt) return;
    const engine::Ref<LoadMenu> self = this;
    prompt->Open(Texts().Cancel().ToText(), Texts().Save().ToText(),
                 [self](const std::vector<std::string>& texts) {
                     if (self) self->OnSaveNameEntered(texts.empty() ? std::string() : texts.front());
                 },
                 CloseMode::Current, cancelMode, {TextInputMenu::Element("", "")});
}

// The implementation is read when the name arrives, so one installed while the prompt was open
// receives the save.
void LoadMenu::OnSaveNameEntered(const std::string& name) {
    if (implementation) implementation->Save(name);
}

}  // namespace Tavo
