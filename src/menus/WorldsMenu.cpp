/*
 * Runs the worlds list: it shows a row for each folder in the display order, tracks the selected
 * row, and opens, renames, deletes or reorders worlds. The folders on disk are the source of
 * truth, so changes end in RebuildList, which reads them again and replaces the rows. Reordering
 * is the exception, as the rows already stand in their new places. The selection survives a
 * rebuild by name, because the old rows are destroyed. Callbacks hold an engine Ref to the menu
 * and check it before use, as the menu may be gone when they run.
 */
#include "src/menus/WorldsMenu.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/app/TemplateCopy.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/input/BasicMenu.h"
#include "src/menus/CreateWorldMenu.h"
#include "src/menus/WorldElement.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/util/NameUtils.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/RadioButton.h"
#include "src/ui/widgets/RadioGroup.h"
#include "src/ui/widgets/ReorderingGroup.h"
#include "src/ui/widgets/ReorderingModule.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/world/saves/SavingCache.h"
#include "src/world_base/WorldReference.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Tavo {
namespace {

Tavo_Translation& Texts() {
    return TranslationState::current();
}

constexpr const char* kWho = "Worlds menu";

// The row's own buttons act on the selected world, which is the row showing them.
void OnClick(Button* button, WorldsMenu& menu, void (WorldsMenu::*action)()) {
    // A row template without this button simply gets no action.
    if (!button) return;
    const engine::Ref<WorldsMenu> self(&menu);
    // The action is a member pointer, called on the menu if it still exists at the time of the
    // click.
    button->onClick += engine::Handler<>::Owned(*button, engine::HandlerKey(button, 1), [self, action] {
        if (WorldsMenu* m = self.Get()) (m->*action)();
    });
}

}  // namespace

// Copies both templates under the parent and joins them. Returns the list's screen, or null when
// the template lacks the screen or the list. The list may sit on any child, while the dialog must
// be on its template's root.
BasicMenu* WorldsMenu::AddToHome(engine::Transform& parent) {
    engine::SceneObject* worlds = TemplateCopy::Make("Worlds Menu", &parent, kWho);
    engine::SceneObject* create = TemplateCopy::Make("Create World Menu", &parent, kWho);
    BasicMenu* screen = worlds ? worlds->GetComponent<BasicMenu>() : nullptr;
    WorldsMenu* list = worlds ? worlds->GetComponentInChildren<WorldsMenu>(true) : nullptr;
    CreateWorldMenu* dialog = create ? create->GetComponent<CreateWorldMenu>() : nullptr;
    if (!screen || !list) {
        engine::Log::Error("Worlds menu: the worlds menu template has no menu with a worlds list");
        return nullptr;
    }
    if (!dialog) {
        engine::Log::Error("Worlds menu: the create world template has no dialog on its root");
        // Without the dialog the list still works for existing worlds, so the screen is returned;
        // just the create button stays unconnected.
        return screen;
    }
    // Lets the dialog reach this list. From here on the worlds object is known to exist, since the
    // screen was found on it.
    dialog->worldsMenu = list;
    // The two come from separate templates: the list's create button is wired here.
    if (engine::SceneObject* found = worlds->Find("Holder/Panel/Bottom/Create World Button"))
        if (auto* button = found->GetComponent<Button>()) {
            const engine::Ref<CreateWorldMenu> target(dialog);
            button->onClick += engine::Handler<>::Owned(*button, engine::HandlerKey(button, 1), [target] {
                if (CreateWorldMenu* d = target.Get()) d->Open();
            });
        }
    return screen;
}

// Builds the order afresh from the folders present now. No worlds folder gives nullopt, which
// differs from an empty order: RebuildList then makes no rows, and OnReorder does nothing.
std::optional<DisplayOrder> WorldsMenu::GetOrdered() {
    const FolderPath folder = FileLocations::GetWorldsFolder();
    if (!folder.FolderExists()) return std::nullopt;
    std::vector<FolderPath::Entry> entries;
    for (const FolderPath& world : folder.GetFolders()) entries.emplace_back(world);
    return DisplayOrder(folder, entries);
}

// Guards the operations that move or delete a folder. The name must pass as an entry name before
// it is joined to the worlds path, and the folder must exist. The action text serves the log
// alone.
bool WorldsMenu::IsWorldName(std::string_view name, std::string_view action) {
    if (DisplayOrder::IsEntryName(name) &&
        FileLocations::GetWorldsFolder().CloneAndExtend(name).FolderExists())
        return true;
    engine::Log::Warning(std::string(action) + " of the world \"" + std::string(name) +
                         "\" refused: not a folder of the worlds folder");
    return false;
}

void WorldsMenu::OnStart() {
    // The template stays as a hidden first child of the holder; clones are switched on one by one,
    // and OnReorder counts on its place.
    if (WorldElement* prefab = worldElementPrefab.Get()) prefab->sceneObject()->SetActive(false);
    order = GetOrdered();
    // The event runs the rebuild at once, so the list starts filled.
    TranslationState::onChange() += engine::Handler<>::Bind(this, &WorldsMenu::RebuildWithoutName);
    // Assigned after the first rebuild has run, so that rebuild cannot rely on this callback.
    // RebuildList calls OnSelectRow itself for this reason.
    if (RadioGroup* group = worldsGroup.Get())
        group->onSelectionChanged = [self = engine::Ref<WorldsMenu>(this)](RadioButton* radio) {
            if (WorldsMenu* menu = self.Get()) menu->OnSelectRow(radio);
        };
    if (ReorderingGroup* group = reorderingGroup.Get())
        group->onReorder = [self = engine::Ref<WorldsMenu>(this)](ReorderingModule* module) {
            if (WorldsMenu* menu = self.Get()) menu->OnReorder(module);
        };
    if (engine::RectMask* m = mask.Get()) m->SetEnabled(true);
    // Set last: until then OnEnable skips its rebuild and OnDestroy has no handler to take off.
    started_ = true;
}

// Each later showing reads the folders again, so worlds changed while the menu was hidden appear,
// with the same world selected if it still exists.
void WorldsMenu::OnEnable() {
    // Before the start the start's own rebuild comes.
    if (started_) RebuildList(selected ? std::optional<std::string>(selected->Name()) : std::nullopt);
}

// The handler is removed by binding the same object and method again, which must match the pair
// added in OnStart.
void WorldsMenu::OnDestroy() {
    if (started_)
        TranslationState::onChange() -= engine::Handler<>::Bind(this, &WorldsMenu::RebuildWithoutName);
    started_ = false;
    engine::Behaviour::OnDestroy();
}

void WorldsMenu::OnWorldCreated(const std::string& worldName) {
    order = GetOrdered();
    RebuildList(worldName);
}

// Replaces all rows and selects the world with the given name. With nullopt, or a name no row has,
// nothing ends up selected and the world buttons are disabled.
void WorldsMenu::RebuildList(std::optional<std::string> select) {
    for (engine::Ref<WorldElement>& row : rows)
        if (WorldElement* element = row.Get()) {
            // Out of the list at once, so indexes and lookups see only the new rows.
            element->sceneObject()->SetActive(false);
            element->transform()->SetParent(nullptr);
            engine::Destroy(element->sceneObject());
        }
    // Emptied before the group's selection is cleared, so a callback from the group meets no dying
    // rows.
    rows.clear();
    selected = nullptr;
    if (RadioGroup* group = worldsGroup.Get()) group->SetSelected(nullptr);

    order = GetOrdered();
    RadioButton* candidate = nullptr;
    const WorldElement* prefab = worldElementPrefab.Get();
    engine::RectTransform* holder = worldElementHolder.Get();
    if (order && prefab && holder) {
        for (const std::string& name : order->GetOrderedNames()) {
            auto* row = engine::CloneObject(*prefab, holder->transform());
            if (!row) continue;
            row->sceneObject()->SetActive(true);
            row->Setup(WorldReference(name));
            rows.emplace_back(row);
            // The radio button must know its group before Select is called on it further down.
            if (RadioButton* radio = row->radioButton.Get()) radio->group = worldsGroup;
            if (ReorderingGroup* group = reorderingGroup.Get())
                if (ReorderingModule* module = row->reorderingModule.Get()) group->Add(module);
            if (ScrollElement* scroll = scrollElement.Get())
                scroll->RegisterScrolling(row->button.Get(), [self = engine::Ref<WorldsMenu>(this)] {
                    // The Ref is tested first: once the menu is gone, the row reports that it
                    // cannot scroll.
                    return self && self->CanScroll();
                });
            OnClick(row->resumeGameButton.Get(), *this, &WorldsMenu::OpenWorld);
            OnClick(row->renameButton.Get(), *this, &WorldsMenu::RenameWorld);
            if (select && *select == name)
                if (RadioButton* radio = row->radioButton.Get()) {
                    radio->Select();
                    candidate = radio;
                }
        }
    }
    // Called even when the candidate is null, as this is what hides the new rows' own buttons and
    // sets the state of the world buttons.
    OnSelectRow(candidate);
}

// Makes the selection, the rows' buttons and the world buttons agree with the given radio button;
// null deselects.
void WorldsMenu::OnSelectRow(RadioButton* radioButton) {
    selected = nullptr;
    for (const engine::Ref<WorldElement>& row : rows) {
        WorldElement* element = row.Get();
        if (!element) continue;
        // The null test matters: a row without a radio button would otherwise equal a null
        // argument and count as chosen.
        const bool chosen = radioButton && element->radioButton.Get() == radioButton;
        if (chosen) selected = element;
        if (engine::SceneObject* buttons = element->buttonHolder.Get()) buttons->SetActive(chosen);
    }
    for (const engine::Ref<Button>& button : worldButtons)
        if (Button* b = button.Get()) b->SetEnabled(static_cast<bool>(selected));
}

// Takes over a new place after a drag. The dragged row already stands there among its siblings, so
// its index is read from the scene.
void WorldsMenu::OnReorder(ReorderingModule* module) {
    if (!module || !order) return;
    for (const engine::Ref<WorldElement>& row : rows)
        if (WorldElement* element = row.Get(); element && element->reorderingModule.Get() == module) {
            // The hidden template is the first child.
            const int index = static_cast<int>(element->transform()->GetSiblingIndex()) - 1;
            // With the template at 0, a row at sibling index 3 is the third world and moves to
            // index 2 in the order.
            order->Move(element->Name(), index);
            // The rows stay in the order shown.
            std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
                return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
            });
            // Leaving here is required, not just quicker: the sort has shuffled the very vector
            // this loop walks.
            return;
        }
}

// While a row is held, the drag moves the row and must not scroll the list as well.
bool WorldsMenu::CanScroll() const {
    const ReorderingGroup* group = reorderingGroup.Get();
    return !group || !group->holding;
}

void WorldsMenu::OpenWorld() {
    if (!selected) return;
    const std::string name = selected->Name();
    // A world without this folder has nothing to resume, so the click does nothing.
    if (!WorldReference(name).worldPersistentPath.FolderExists()) return;
    // The callback captures nothing and looks up the loader when it runs, so it does not depend on
    // this menu.
    WorldBaseManager::EnterWorld(name, [] {
        if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadWorldScene(false);
    });
}

// Unlike OpenWorld, this does not ask for the persistent folder, so a world without one can still
// open its hub.
void WorldsMenu::OpenHub() {
    if (!selected) return;
    WorldBaseManager::EnterWorld(selected->Name(), [] {
        if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadHubScene();
    });
}

void WorldsMenu::RenameWorld() {
    TextInputMenu* input = Menu::textInput.Get();
    if (!selected || !input) return;
    const engine::Ref<WorldsMenu> self(this);
    input->Open(Texts().Cancel().ToText(), Texts().Rename().ToText(),
                [self](const std::vector<std::string>& texts) {
                    // An answer with no texts is treated as empty text. The selection is read
                    // again in ApplyRename, so the rename applies to whichever world is selected
                    // on confirming.
                    if (WorldsMenu* menu = self.Get())
                        menu->ApplyRename(texts.empty() ? std::string() : texts[0]);
                },
                CloseMode::Current,
                {TextInputMenu::Element(Texts().Create_World_Title().ToText(), selected->Name())});
}

void WorldsMenu::ApplyRename(const std::string& text) {
    if (!selected) return;
    const std::string oldName = selected->Name();
    if (!IsWorldName(oldName, "Renaming")) return;
    // The typed text is cleaned for use as a folder name first, then replaced by the translated
    // default name if it is not valid.
    const std::string name =
        NameUtils::ValidOrDefault(FilePath::SanitizeFileName(text), Texts().Default_World_Name().ToText());
    // Compared before the unique name is sought, because the world's own folder still stands under
    // the old name and would count as taken.
    if (name == oldName) return;
    const FolderPath worlds = FileLocations::GetWorldsFolder();
    const std::string target = NameUtils::GetUniqueName(name, worlds);
    try {
        // Saves must finish first, so that none is writing into the folder while it moves.
        SavingCache::WaitForSaves();
        // Read before the move, while the folder still has its old name, so that Rename below
        // finds the entry and keeps its place.
        std::optional<DisplayOrder> fresh = GetOrdered();
        // The folder first: a failed move leaves the order naming the world as it still is.
        worlds.CloneAndExtend(oldName).Move(worlds.CloneAndExtend(target));
        if (fresh) {
            fresh->Rename(oldName, target);
            order = std::move(fresh);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Renaming the world \"" + oldName + "\" failed: " + e.what());
        MsgDrawer::MainOrNone().Log(e.what());
    }
    // Runs after a failure too. The new name then normally matches no row, so the list comes back
    // with nothing selected.
    RebuildList(target);
}

void WorldsMenu::DeleteWorld() {
    if (!selected) return;
    const engine::Ref<WorldsMenu> self(this);
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, [] { return Texts().World_Delete().ToText(); },
        [] { return Texts().Delete().ToText(); },
        [self] {
            // The deletion happens on confirming alone, and cancelling leaves everything as it is.
            if (WorldsMenu* menu = self.Get()) menu->DeleteSelectedWorld();
        },
        [] { return Texts().Cancel().ToText(); });
}

void WorldsMenu::DeleteSelectedWorld() {
    if (!selected) return;
    // A copy, since it is needed after the folder is gone and for the error text.
    const std::string name = selected->Name();
    if (!IsWorldName(name, "Deleting")) return;
    try {
        SavingCache::WaitForSaves();
        WorldReference(name).path.DeleteFolder();
        // Read after the deletion, unlike in ApplyRename; Remove then drops the name from the
        // order. If deleting throws, this is skipped and the order is left alone.
        if (std::optional<DisplayOrder> fresh = GetOrdered()) {
            fresh->Remove(name);
            order = std::move(fresh);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Deleting the world \"" + name + "\" failed: " + e.what());
        MsgDrawer::MainOrNone().Log(e.what());
    }
    RebuildList(std::nullopt);
}

}  // namespace Tavo
