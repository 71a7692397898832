/*
 * Resets the new-world dialog on each opening, keeps its create button in step with the choices,
 * and turns those choices into a world folder with saved settings. Name, mode and difficulty stay
 * in their widgets until the create button reads them; solarSystemName and allowQuicksaves hold
 * the other two choices. The CreateWorld() without arguments checks the indexes, closes the dialog
 * and hands the values to the static CreateWorld(), which settles the name and writes the
 * settings. The static one needs no dialog, so other menus can call it directly.
 */
#include "src/menus/CreateWorldMenu.h"

#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/util/LocalClock.h"
#include "src/menus/WorldsMenu.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/layout/PanelScreenFit.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/CancelButtonMode.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuElementBuilder.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/SizeSyncBuilder.h"
#include "src/ui/menus/TextBuilder.h"
#include "src/ui/util/NameUtils.h"
#include "src/ui/util/SizeSyncMode.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ButtonSelectionGroup.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/TextBox.h"
#include "src/ui/widgets/ToggleButton.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <cctype>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

Tavo_Translation& Texts() {
    return TranslationState::current();
}

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a byte
// of a non-ASCII UTF-8 letter can be.
std::string AsciiLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The lower bound also turns away -1, the index of a group that is missing or has no choice.
template <class Table>
bool InTable(const Table& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size());
}

}  // namespace

// A failed listing leaves `names` empty, so Open() hides the selector just as it does with no
// custom systems.
std::vector<std::string> CreateWorldMenu::CustomSolarSystems() {
    std::vector<std::string> names;
    try {
        names = SolarSystemLoader::CustomSystemNames();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The custom solar systems could not be listed: ") + e.what());
    }
    std::erase(names, SolarSystemLoader::kExampleName);
    return names;
}

void CreateWorldMenu::OnCreate() {
    BasicMenu::OnCreate();
    if (engine::SceneObject* holder = menuHolder.Get()) holder->SetActive(false);
    if (ToggleButton* toggle = quicksavesToggle.Get()) {
        // The toggle's callbacks hold a Ref, not a bare `this`, so a press or a redraw after the
        // menu is gone does nothing or reads as off.
        const engine::Ref<CreateWorldMenu> self(this);
        toggle->Bind(
            [self] {
                if (CreateWorldMenu* menu = self.Get()) menu->allowQuicksaves = !menu->allowQuicksaves;
            },
            [self] { return self && self->allowQuicksaves; });
    }
}

void CreateWorldMenu::Open() {
    if (TextBox* field = worldNameField.Get()) field->SetText(Texts().Default_World_Name().ToText());
    if (engine::SceneObject* selector = solarSystemSelectorHolder.Get())
        selector->SetActive(!CustomSolarSystems().empty());
    SetSolarSystem("");
    if (ButtonSelectionGroup* modes = modeGroup.Get()) modes->SetSelectedIndex(0);
    allowQuicksaves = true;
    // allowQuicksaves was set directly and not by a press, so the toggle has to be told to redraw.
    if (ToggleButton* toggle = quicksavesToggle.Get()) toggle->UpdateUI(true);
    if (ButtonSelectionGroup* difficulties = difficultyGroup.Get()) difficulties->SetSelectedIndex(0);
    // The groups announce only once they have started; the dialog follows the choices either way.
    OnModeCycle();
    BasicMenu::Open();
    PanelScreenFit::ScaleHeldPanel(menuHolder.Get(), *transform());
}

void CreateWorldMenu::Close() {
    if (TextBox* field = worldNameField.Get()) field->Close();
    BasicMenu::Close();
}

void CreateWorldMenu::OpenSelectSolarSystemMenu() {
    const engine::Ref<CreateWorldMenu> self(this);
    // Builds a click handler that owns its copy of the name; choose("") goes back to the built-in
    // system.
    const auto choose = [self](std::string name) {
        return [self, name = std::move(name)] {
            if (CreateWorldMenu* menu = self.Get()) menu->SetSolarSystem(name);
        };
    };
    // Starts null and goes to SizeSyncBuilder before any button takes it. Braced initialisers are
    // evaluated left to right, so the order of the elements below is also the order of these
    // calls; keep the size sync ahead of the buttons.
    std::shared_ptr<SyncerHolder> syncer;
    std::vector<MenuElement> elements{
        MenuElementBuilder::ToElement(
            TextBuilder::Create([] { return Texts().Select_Solar_System().ToText(); })),
        ElementGenerator::VerticalSpace(50),
        MenuElementBuilder::ToElement(
            SizeSyncBuilder::Create(syncer)->SetHorizontalSync(SizeSyncMode::MaxChildSize)),
        MenuElementBuilder::ToElement(ButtonBuilder::Create(
            syncer, [] { return Texts().Default_Solar_System().ToText(); }, choose(""), CloseMode::Current)),
    };
    // The label is produced later, when the vector looped over here is gone, so it captures the
    // name by value.
    for (const std::string& name : CustomSolarSystems())
        elements.push_back(MenuElementBuilder::ToElement(ButtonBuilder::Create(
            syncer, [name] { return Texts().Custom_Solar_System().InjectText(name, "name").GetText(); },
            choose(name), CloseMode::Current)));
    MenuGenerator::OpenMenu(CancelButtonMode::Cancel, CloseMode::Current, std::move(elements));
}

void CreateWorldMenu::OnModeCycle() {
    const ButtonSelectionGroup* modes = modeGroup.Get();
    const int index = modes ? modes->SelectedIndex() : -1;
    // Only Challenge shows the quicksaves switch: a Sandbox world gets quicksaves whatever the
    // switch says, see the static CreateWorld().
    if (engine::SceneObject* toggles = togglesHolder.Get())
        toggles->SetActive(InTable(Modes, index) && Modes[index] == WorldMode::Mode::Challenge);
    RefreshCreateButton();
}

void CreateWorldMenu::OnDifficultyCycle() {
    RefreshCreateButton();
}

void CreateWorldMenu::RefreshCreateButton() {
    const ButtonSelectionGroup* modes = modeGroup.Get();
    const ButtonSelectionGroup* difficulties = difficultyGroup.Get();
    // A missing group counts as no choice, so the button stays disabled.
    const bool ready =
        modes && difficulties && modes->SelectedIndex() != -1 && difficulties->SelectedIndex() != -1;
    if (Button* create = createWorldButton.Get()) create->SetEnabled(ready);
}

void CreateWorldMenu::SetSolarSystem(const std::string& folderName) {
    solarSystemName = folderName;
    if (TextAdapter* text = solarSystemButtonText.Get())
        text->SetText(folderName.empty() ? Texts().Default_Solar_System().ToText() : folderName);
}

void CreateWorldMenu::CreateWorld() {
    const ButtonSelectionGroup* modes = modeGroup.Get();
    const ButtonSelectionGroup* difficulties = difficultyGroup.Get();
    const int modeIndex = modes ? modes->SelectedIndex() : -1;
    const int difficultyIndex = difficulties ? difficulties->SelectedIndex() : -1;
    // The button is disabled without both choices; a press that gets through anyway does nothing.
    if (!InTable(Modes, modeIndex) || !InTable(Difficulties, difficultyIndex)) return;

    FileLocations::GetWorldsFolder();  // created when missing
    std::string name;
    if (TextBox* field = worldNameField.Get()) name = field->Text().value_or("");
    if (name.empty()) name = Texts().Default_World_Name().ToText();
    WorldMode mode;
    mode.mode = Modes[modeIndex];
    const DifficultyLevel difficulty = Difficulties[difficultyIndex];
    // The widgets are read before this call, but solarSystemName and allowQuicksaves are read
    // after it. Close() must therefore leave those two alone; resetting them is Open()'s work.
    Close();
    const std::string used = CreateWorld(name, solarSystemName, difficulty, mode, allowQuicksaves);
    // The name the world got: with the typed one already taken the list would select the older world.
    if (used.empty()) return;
    if (WorldsMenu* list = worldsMenu.Get()) list->OnWorldCreated(used);
}

std::string CreateWorldMenu::CreateWorld(const std::string& name, const std::string& solarSystem,
                                         std::optional<DifficultyLevel> difficulty,
                                         std::optional<WorldMode> mode, bool allowQuicksaves) {
    WorldMode chosen = mode.value_or(WorldMode{});
    const FolderPath worlds = FileLocations::GetWorldsFolder();
    // The order matters: the name is first stripped of what a file name can't hold, then replaced
    // by the default if unusable, and made unique last, so that the default name can't land on an
    // existing world either.
    const std::string finalName = NameUtils::GetUniqueName(
        NameUtils::ValidOrDefault(FilePath::SanitizeFileName(name), Texts().Default_World_Name().ToText()),
        worlds);

    const WorldReference world(finalName);
    // Settled before the career name can replace the mode: a career world started from Sandbox has
    // quicksaves on, one started from Challenge follows the switch.
    chosen.allowQuicksaves = chosen.mode == WorldMode::Mode::Sandbox || allowQuicksaves;
    // Tests the final name, not the typed one. "Demo Voyage" matches, but when that name is taken
    // and a different one is given out, the world keeps the chosen mode.
    const bool career = AsciiLower(finalName) == kHiddenCareerName;
    if (career) chosen.mode = WorldMode::Mode::Career;

    WorldSettings settings;
    settings.solarSystem.name = solarSystem;
    settings.difficulty.difficulty = difficulty.value_or(DifficultyLevel::Normal);
    settings.mode = chosen;
    settings.playtime.lastPlayedTime_Ticks = LocalClock::NowTicks();
    settings.playtime.totalPlayTime_Seconds = 0;
    try {
        world.path.CreateFolder();
        world.SaveSettings(settings);
    } catch (const std::exception& e) {
        // A name the file system refuses (too long in bytes, say): no world, and the player is told.
        engine::Log::Error("Creating the world \"" + finalName + "\" failed: " + e.what());
        MsgDrawer::MainOrNone().Log(e.what());
        // Callers take the empty name as failure: the dialog selects nothing in the list, and the
        // first-play path stays on the home screen.
        return {};
    }

    if (career)
        if (MessageMenu* message = Menu::read.Get())
            message->Open([] { return Texts().Career_Preview_Message().ToText(); }, CloseMode::Current, true,
                          true);
    return finalName;
}

}  // namespace Tavo
