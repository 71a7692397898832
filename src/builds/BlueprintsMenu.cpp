/*
 * Manages the saved blueprints, each a folder of its own under the blueprints folder, listed
 * through a DisplayOrder. Three callbacks supply the blueprint to save and receive a loaded or
 * imported one; the default constructor ties them to the build state and the hold grid. Saves are
 * written asynchronously through SavingCache, so Open, Rename and Delete wait for pending ones
 * before they touch a folder. Names typed by the player go through DefaultName, while existing
 * names must pass IsDesignName before they are opened, renamed or deleted.
 */
#include "src/builds/BlueprintsMenu.h"

#include "src/builds/BuildGrid.h"
#include "src/builds/BuildState.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/builds/UndoManager.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/SavingCache.h"

#include "src/app/AppVersion.h"
#include "src/app/services/BuildManager.h"
#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/foundation/logging/StringLog.h"
#include "src/input/ScreenManager.h"
#include "src/parts/PartHolder.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/util/NameUtils.h"
#include "src/ui/widgets/MsgDrawer.h"

#include "engine/core/Log.h"

#include <memory>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

Tavo_Translation& Texts() {
    return TranslationState::current();
}

std::string WithFiletype(const TranslationField& text) {
    return text.Inject(Texts().Blueprint(), "filetype").GetText();
}

// Names reach Delete and Rename from the display order's file, which anyone can edit: only a valid name
// of one folder directly inside "Blueprints" is acted on.
bool IsDesignName(std::string_view name, std::string_view action) {
    if (DisplayOrder::IsEntryName(name) && NameUtils::IsValidName(name)) return true;
    engine::Log::Warning(std::string(action) + " of the blueprint \"" + std::string(name) +
                         "\" refused: not a blueprint name");
    return false;
}

// The existing name equal to `name` ignoring case, if any (the name rules own the case folding).
const std::string* TakenIgnoringCase(const std::string& name, const std::vector<std::string>& taken) {
    // MakeUnique gets one existing name at a time: it alters `name` only when that one counts as
    // taken, so an altered result identifies the match.
    for (const std::string& existing : taken)
        if (NameUtils::MakeUnique(name, {existing}) != name) return &existing;
    return nullptr;
}

}  // namespace

// Each callback looks its target up when it runs, not when the menu is made. Without a target, the
// source yields an empty blueprint and the other two do nothing.
BlueprintsMenu::BlueprintsMenu()
    : BlueprintsMenu(
          [] {
              const BuildState* state = BuildState::main.Get();
              return state ? state->GetBlueprint(false) : Blueprint{};
          },
          [](Blueprint& blueprint, MsgLogger& logger) {
              if (BuildState* state = BuildState::main.Get())
                  state->LoadBlueprint(blueprint, logger, false, true, {0, 0}, nullptr);
          },
          [](Blueprint blueprint) {
              const BuildManager* build = BuildManager::main.Get();
              if (HoldGrid* hold = build ? build->holdGrid.Get() : nullptr)
                  hold->StartImport(blueprint, nullptr);
          }) {}

BlueprintsMenu::BlueprintsMenu(BlueprintSource source, LoadAction load, ImportAction import)
    : source_(std::move(source)), load_(std::move(load)), import_(std::move(import)) {}

// A name that is still not valid after sanitizing is replaced by the translated name for an
// unnamed blueprint.
std::string BlueprintsMenu::DefaultName(std::string_view name) {
    // Typed by the player: never a path out of the blueprints folder.
    return NameUtils::ValidOrDefault(FilePath::SanitizeFileName(name), Texts().Unnamed_Blueprint().ToText());
}

FolderPath BlueprintsMenu::GetBlueprintFolder(std::string_view name) {
    return FileLocations::GetBlueprintsFolder().CloneAndExtend(name);
}

std::string BlueprintsMenu::Title() {
    return Texts().Blueprints_Menu_Title().ToText();
}

std::string BlueprintsMenu::LoadButtonText() {
    return Texts().Load().ToText();
}

ImportMode BlueprintsMenu::GetImportMode() {
    return ImportMode::ButtonEnabled;
}

DisplayOrder BlueprintsMenu::GetDisplayOrder() {
    const FolderPath folder = FileLocations::GetBlueprintsFolder();
    // Created before the listing, so that the folder exists for both GetFolders and the
    // DisplayOrder.
    folder.CreateFolder();
    std::vector<FolderPath::Entry> entries;
    for (FolderPath design : folder.GetFolders()) entries.emplace_back(std::move(design));
    return DisplayOrder(folder, entries);
}

// Only parts on the active grid count. A missing link on the way to them is treated like an empty
// build: the player gets the message and nothing is saved.
bool BlueprintsMenu::CanSave(MsgLogger& logger) {
    const BuildManager* build = BuildManager::main.Get();
    const BuildGrid* grid = build ? build->buildGrid.Get() : nullptr;
    const PartGrid* active = grid ? grid->activeGrid.Get() : nullptr;
    const PartHolder* holder = active ? active->partsHolder.Get() : nullptr;
    if (holder && !holder->parts.empty()) return true;
    logger.Log(Texts().Cannot_Save_Empty_Build().ToText());
    return false;
}

void BlueprintsMenu::Save(const std::string& requested) {
    const std::string name = DefaultName(requested);
    const std::vector<std::string> taken = GetDisplayOrder().GetOrderedNames();
    // With "Rocket" on disk and "rocket" typed, this points to "Rocket": overwriting goes to that
    // folder, and the new-file choice gets the altered name from MakeUnique.
    const std::string* existing = TakenIgnoringCase(name, taken);
    if (!existing) {
        SaveNow(name);
        return;
    }
    // Overwriting writes into the design already there: on a file system that tells letter case apart,
    // saving under the typed spelling would leave both side by side.
    const std::string unique = NameUtils::MakeUnique(name, taken);
    // The buttons run after this method has returned, so they share a copy of the menu, callbacks
    // included, and do not depend on this object's lifetime.
    auto self = std::make_shared<BlueprintsMenu>(*this);
    MenuGenerator::OpenTwoOptions([] { return WithFiletype(Texts().File_Already_Exists()); },
                                  [] { return WithFiletype(Texts().Overwrite_File()); },
                                  [] { return WithFiletype(Texts().New_File()); },
                                  [self, overwrite = *existing] { self->SaveNow(overwrite); },
                                  [self, unique] { self->SaveNow(unique); });
}

void BlueprintsMenu::SaveNow(const std::string& name) {
    // Without a source nothing is written and the open menus stay as they are.
    if (!source_) return;
    // Taken here, on the main thread; the worker only writes it.
    auto blueprint = std::make_shared<const Blueprint>(source_());
    // The task owns its folder path and a share of the blueprint, so it needs neither the menu nor
    // this call's locals while it writes.
    SavingCache::SaveAsync(
        [folder = GetBlueprintFolder(name), blueprint] { Blueprint::Save(folder, *blueprint, kAppVersion); });
    if (ScreenManager* screens = ScreenManager::main.Get()) screens->CloseStack();
    MsgDrawer::MainOrNone().Log(Texts().Saving_In_Progress().ToText());
}

std::optional<Blueprint> BlueprintsMenu::Open(const std::string& name) const {
    SavingCache::WaitForSaves();  // a design still being written reads whole
    StringLog log;
    std::optional<Blueprint> blueprint;
    // The name check comes first, so a refused name never reaches the disk.
    if (IsDesignName(name, "Opening") && Blueprint::TryLoad(GetBlueprintFolder(name), log, blueprint) &&
        blueprint)
        return blueprint;
    // A refused name leaves this log empty and so queues no message; its warning goes to the
    // engine log alone.
    if (!log.Text().empty()) MessageMenu::QueueMessage(log.Text());
    return std::nullopt;
}

void BlueprintsMenu::Load(const std::string& name) {
    std::optional<Blueprint> blueprint = Open(name);
    if (!blueprint || !load_) return;
    // Made after Open, so a blueprint that cannot be read leaves no undo step, and before load_,
    // so the step precedes the change to the build.
    if (UndoManager* undo = UndoManager::main.Get()) undo->CreateNewStep(std::string(kLoadStepName));
    // Messages from loading go to the message menu if there is one, otherwise to the message
    // drawer.
    if (MessageMenu* message = Menu::read.Get())
        load_(*blueprint, *message);
    else
        load_(*blueprint, MsgDrawer::MainOrNone());
}

void BlueprintsMenu::Import(const std::string& name) {
    std::optional<Blueprint> blueprint = Open(name);
    // In contrast to Load, no undo step is made here.
    if (blueprint && import_) import_(std::move(*blueprint));
}

void BlueprintsMenu::Rename(const std::string& oldName, const std::string& newName) {
    if (oldName == newName || !IsDesignName(oldName, "Renaming")) return;
    // A save still pending for the old name could otherwise write its folder again after the move.
    SavingCache::WaitForSaves();
    DisplayOrder order = GetDisplayOrder();
    // Made unique against the listed designs, so the move does not aim at the folder of another
    // one.
    const std::string target = NameUtils::GetUniqueName(DefaultName(newName), order);
    order.Rename(oldName, target);
    const FolderPath folder = GetBlueprintFolder(oldName);
    // An entry whose folder is gone is renamed in the order alone.
    if (folder.FolderExists()) folder.Move(GetBlueprintFolder(target));
}

void BlueprintsMenu::Delete(const std::string& name) {
    if (!IsDesignName(name, "Deleting")) return;
    // A pending save could otherwise bring the folder back after its deletion.
    SavingCache::WaitForSaves();
    GetBlueprintFolder(name).DeleteFolder();
    // The order is read again once the folder is gone, so the folder listing no longer contributes
    // this design when its entry is removed.
    GetDisplayOrder().Remove(name);
}

}  // namespace Tavo
