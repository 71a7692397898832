/*
 * Carries out the quicksave list's actions for one world. Save settles on a name, asking the
 * player when it is taken, and SaveNow queues the write on the save worker. Load, Rename and
 * Delete first wait for queued saves, so they work on finished folders. New names pass through
 * CleanName before they become folder names.
 */
#include "src/world/saves/QuicksavesMenu.h"

#include "src/world/saves/SaveFolder.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"

#include "src/app/Base.h"
#include "src/career/CareerManager.h"
#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/logging/StringLog.h"
#include "src/input/ScreenManager.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/util/NameUtils.h"
#include "src/ui/widgets/MsgDrawer.h"

#include <memory>
#include <optional>
#include <utility>

namespace Tavo {
namespace {

Tavo_Translation& Texts() {
    return TranslationState::current();
}

std::string WithFiletype(const TranslationField& text) {
    return text.Inject(Texts().Quicksave(), "filetype").GetText();
}

void CloseScreens() {
    if (ScreenManager* screens = ScreenManager::main.Get()) screens->CloseStack();
}

}  // namespace

QuicksavesMenu::QuicksavesMenu(WorldReference world, SaveSource saveSource, LoadAction loadAction)
    : world_(std::move(world)), saveSource_(std::move(saveSource)), loadAction_(std::move(loadAction)) {}

std::string QuicksavesMenu::CleanName(std::string_view name) {
    // Typed by the player: never a path out of the quicksaves folder.
    std::string clean =
        NameUtils::ValidOrDefault(FilePath::SanitizeFileName(name), Texts().Unnamed_Quicksave().ToText());
    // Checked last, on the cleaned name, since the cleaning or the default could itself produce a
    // work name.
    if (SaveFolder::IsWorkName(clean)) clean += "_";
    return clean;
}

std::string QuicksavesMenu::Title() {
    return Texts().Quicksaves_Menu_Title().ToText();
}

std::string QuicksavesMenu::LoadButtonText() {
    return Texts().Load().ToText();
}

DisplayOrder QuicksavesMenu::GetDisplayOrder() {
    return world_.GetQuicksaveList();
}

void QuicksavesMenu::Save(const std::string& requested) {
    const std::string name = CleanName(requested);
    const std::vector<std::string> taken = GetDisplayOrder().GetOrderedNames();
    const std::string unique = NameUtils::MakeUnique(name, taken);
    // MakeUnique hands a free name back unchanged, so a different result means the name is taken.
    if (unique == name) {
        SaveNow(name);
        return;
    }
    // A second quicksave alike but for letter case would share the folder on some file systems.
    auto self = std::make_shared<QuicksavesMenu>(*this);
    // Both answers hold the shared copy `self`, so they still have a valid world and save source
    // if the player answers after this menu object is gone.
    MenuGenerator::OpenTwoOptions([] { return WithFiletype(Texts().File_Already_Exists()); },
                                  [] { return WithFiletype(Texts().Overwrite_File()); },
                                  [] { return WithFiletype(Texts().New_File()); },
                                  [self, name] { self->SaveNow(name); },
                                  [self, unique] { self->SaveNow(unique); });
}

void QuicksavesMenu::SaveNow(const std::string& name) {
    world_.quicksavesPath.CreateFolder();
    // The world is captured here, before queueing, and the job shares this constant copy. Play can
    // go on changing the world without altering what gets written.
    auto save = std::make_shared<const WorldSave>(SavingCache::CopyWorldSave(saveSource_()));
    // Read now as well: by the time the job runs, another world could be open.
    const bool isCareer = CareerManager::IsCareerWorld();
    SavingCache::SaveAsync([folder = world_.GetQuicksavePath(name), save, isCareer] {
        WorldSave::Save(folder, true, *save, isCareer, WorldSave::CacheCopy::Leave);
    });
    // Closes the screens without waiting for the write, which is why the message speaks of a save
    // in progress.
    CloseScreens();
    MsgDrawer::MainOrNone().Log(Texts().Saving_In_Progress().ToText());
}

void QuicksavesMenu::Load(const std::string& name) {
    // The chosen quicksave may still be in the queue; reading before it is written would find an
    // old or partial folder.
    SavingCache::WaitForSaves();
    StringLog log;
    std::optional<WorldSave> save;
    if (WorldSave::TryLoad(world_.GetQuicksavePath(name), true, log, save) && save) {
        if (!loadAction_) return;
        // Messages raised while loading go to the open menu if it can show them, otherwise to the
        // message drawer.
        if (MessageMenu* message = Menu::read.Get())
            loadAction_(std::move(*save), *message);
        else
            loadAction_(std::move(*save), MsgDrawer::MainOrNone());
        return;
    }
    MessageMenu::QueueMessage(log.Text());
}

void QuicksavesMenu::Rename(const std::string& oldName, const std::string& newName) {
    // Past this point the quicksave's own name would count as taken, and an unchanged name would
    // come back altered.
    if (oldName == newName) return;
    SavingCache::WaitForSaves();
    DisplayOrder order = GetDisplayOrder();
    const std::string target = NameUtils::GetUniqueName(CleanName(newName), order);
    // The list entry and the folder get the same target name; if they differed, the quicksave
    // would lose its place in the order.
    order.Rename(oldName, target);
    const FolderPath folder = world_.GetQuicksavePath(oldName);
    if (folder.FolderExists()) folder.Move(world_.GetQuicksavePath(target));
}

void QuicksavesMenu::Delete(const std::string& name) {
    // A write still queued for this name could otherwise bring the folder back after its deletion.
    SavingCache::WaitForSaves();
    world_.GetQuicksavePath(name).DeleteFolder();
    GetDisplayOrder().Remove(name);
}

}  // namespace Tavo
