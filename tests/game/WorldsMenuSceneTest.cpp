// The home flow over an empty data folder, headless: Play opens the worlds menu, two worlds are created
// with the dialog's defaults, one renamed, the first row dragged below the second, one deleted; after each
// step the folders, the order file and the rows tell the same story.
#include "src/app/Base.h"
#include "src/foundation/io/DisplayOrder.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/input/BasicMenu.h"
#include "src/input/InputEndData.h"
#include "src/menus/CreateWorldMenu.h"
#include "src/menus/WorldElement.h"
#include "src/menus/WorldsMenu.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/widgets/ButtonSelectionGroup.h"
#include "src/ui/widgets/ToggleButton.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "engine/ui/TextLabel.h"
#include "src/ui/menus/TextInputElement.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/ReorderingModule.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/TextBox.h"
#include "tests/game/GameTestScene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// The info text of a fresh Sandbox world on Normal, just made.
constexpr const char* kFreshSandboxInfo =
    "Mode: Sandbox\nDifficulty: Normal<size=25>\n\n</size>Last played: A moment ago\nPlaytime: 0h";

// Drives the menus through their buttons' click events and then compares what is on disk with what
// is shown. Each test sets the worlds menu pointer itself after Play; the row helpers dereference
// it without a check.
class WorldsMenuSceneTest : public testing::GameTestScene {
protected:
    // Searches the roots of the active scene in order and returns the first match. The argument
    // true takes in inactive objects, so a menu can be found while it is closed.
    template <class T>
    T* InHome() {
        for (engine::SceneObject* root : driver.engine().scenes().activeScene()->GetRootObjects())
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    // Goes through the transforms to reach the objects below each root. When several share a name,
    // the first one found wins.
    engine::SceneObject* HomeObject(const std::string& name) {
        for (engine::SceneObject* root : driver.engine().scenes().activeScene()->GetRootObjects())
            for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
                if (t->sceneObject()->name() == name) return t->sceneObject();
        return nullptr;
    }
    // Looks among the option buttons on show for an exact label. The null it returns otherwise is
    // reported by Click.
    static Button* MenuButton(const std::string& label) {
        for (Button* button : OptionButtons())
            if (LabelOf(button) == label) return button;
        return nullptr;
    }
    // Invokes the click event directly, with no pointer position or hit test, and does not look at
    // whether the button is enabled; the tests check that separately. The two frames let the
    // effects of the click run. A fatal failure in here only leaves this function, so callers wrap
    // it to stop as well.
    void Click(Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke(InputEndData{InputType::MouseLeft, {}, true});
        driver.StepFrames(2);
    }
    // An object without a button passes null on, and the other overload reports it.
    void Click(const std::string& objectName) {
        engine::SceneObject* object = HomeObject(objectName);
        ASSERT_NE(object, nullptr) << objectName;
        Click(object->GetComponent<Button>());
    }

    static std::vector<std::string> Folders() {
        std::vector<std::string> names;
        for (const FolderPath& folder : FileLocations::GetWorldsFolder().GetFolders())
            names.push_back(folder.FolderName());
        // A directory listing has no order to rely on, so the names are sorted here and compared
        // with a sorted copy of the rows.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The stored order; none while the file is missing.
    static std::optional<std::vector<std::string>> OrderFile() {
        // An empty list in the file comes back as an empty vector, which differs from none.
        std::vector<std::string> names;
        if (!JsonFiles::TryLoad(FileLocations::GetWorldsFolder().GetFile(DisplayOrder::kFileName), names))
            return std::nullopt;
        return names;
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        // Takes the name from the displayed text and not from the world behind the row, so that a
        // row with a stale label is caught.
        for (const engine::Ref<WorldElement>& row : worlds->rows) names.push_back(row->worldNameText->Text());
        return names;
    }

    // The rows show the folders in the order the order file and the folders' ages give, each with the info
    // of its own settings, and the selection is `selected`.
    void ExpectAgree(const std::vector<std::string>& rows, const std::optional<std::string>& selected) {
        EXPECT_EQ(RowNames(), rows);
        // The rows are checked as shown first, then sorted, since the folders can only confirm
        // which worlds exist and not their sequence.
        std::vector<std::string> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(Folders(), sorted);
        EXPECT_EQ(WorldsMenu::GetOrdered()->GetOrderedNames(), rows);
        for (const engine::Ref<WorldElement>& row : worlds->rows) {
            EXPECT_EQ(row->World()->worldName, row->worldNameText->Text());
            // Fits only worlds made moments ago with the dialog's defaults. A test that picks
            // another mode or difficulty cannot use this helper.
            EXPECT_EQ(row->infoText->Text(), kFreshSandboxInfo) << row->Name();
            // Only the selected row shows its buttons: with "My World" and "Alpha" in the list and
            // "Alpha" selected, the holders must be inactive and active. The check on the optional
            // comes first, so none is never dereferenced.
            EXPECT_EQ(row->buttonHolder->activeSelf(), selected && row->Name() == *selected) << row->Name();
        }
        // Fatal, because the next step dereferences the menu's selection whenever one is expected.
        ASSERT_EQ(static_cast<bool>(worlds->selected), selected.has_value());
        if (selected) {
            EXPECT_EQ(worlds->selected->Name(), *selected);
        }
        // These buttons act on the selection, so they are enabled together with it and disabled
        // without it.
        for (const engine::Ref<Button>& button : worlds->worldButtons)
            EXPECT_EQ(button->isEnabled, selected.has_value()) << button->sceneObject()->name();
    }

    WorldsMenu* worlds = nullptr;
};

// Each step starts from the state the last one left, so the order of the steps matters, and every
// helper call is wrapped to stop the test at the first fatal failure.
TEST_F(WorldsMenuSceneTest, PlayCreateRenameDragAndDeleteKeepFoldersOrderAndRowsInStep) {
    ASSERT_NO_FATAL_FAILURE(StartIntoHome());
    ASSERT_NO_FATAL_FAILURE(Click("Play Button"));
    worlds = InHome<WorldsMenu>();
    ASSERT_NE(worlds, nullptr);
    ASSERT_TRUE(worlds->sceneObject()->activeInHierarchy()) << "Play opened no worlds menu";
    EXPECT_TRUE(FileLocations::GetWorldsFolder().FolderExists());
    ASSERT_NO_FATAL_FAILURE(ExpectAgree({}, std::nullopt));

    // Twice with the dialog's defaults: the second gets a number and its row is the one selected.
    auto* dialog = InHome<CreateWorldMenu>();
    ASSERT_NE(dialog, nullptr);
    for (const char* expected : {"My World", "My World 1"}) {  // the name each gets
        SCOPED_TRACE(expected);
        ASSERT_NO_FATAL_FAILURE(Click("Create World Button"));
        ASSERT_TRUE(dialog->menuHolder->activeInHierarchy());
        // The field offers the plain name both times; the number is added only on creating, when
        // the folder name is taken.
        EXPECT_EQ(dialog->worldNameField->Text(), "My World");
        ASSERT_NO_FATAL_FAILURE(Click(dialog->createWorldButton.Get()));
        EXPECT_FALSE(dialog->menuHolder->activeInHierarchy());
    }
    EXPECT_EQ(OrderFile(), std::nullopt) << "creating writes no order";
    // With no order file yet, the sequence comes from the folders' ages: the world made first
    // stands first.
    ASSERT_NO_FATAL_FAILURE(ExpectAgree({"My World", "My World 1"}, "My World 1"));

    // Rename through the row's button and the shared prompt.
    ASSERT_NO_FATAL_FAILURE(Click(worlds->selected->renameButton.Get()));
    TextInputMenu* prompt = Menu::textInput.Get();
    ASSERT_TRUE(prompt && prompt->IsCurrent());
    ASSERT_EQ(prompt->elements.size(), 1u);
    EXPECT_EQ(prompt->elements[0]->textBox->Text(), "My World 1");
    prompt->elements[0]->textBox->SetText("Alpha");
    // The new text takes effect only on confirming; the frames after it let the rename reach the
    // folder, the order file and the row.
    prompt->Confirm();
    driver.StepFrames(2);
    // The rename is what first writes the file, and it writes the whole list, with the new name in
    // the old one's place.
    EXPECT_EQ(OrderFile(), (std::vector<std::string>{"My World", "Alpha"}));
    ASSERT_NO_FATAL_FAILURE(ExpectAgree({"My World", "Alpha"}, "Alpha"));

    // The first row carried to below the list and dropped there.
    ReorderingModule* first = worlds->rows[0]->reorderingModule.Get();
    // A queued position needs a frame to become the current one, so the pointer is already near
    // the bottom edge of the screen when the row is picked up. The frames before the drop give the
    // row time to move there.
    engine::Input::QueueMousePosition({10, 1});
    driver.Step();
    first->PickUp();
    driver.StepFrames(3);
    first->OnDrop();
    driver.StepFrames(2);
    EXPECT_EQ(OrderFile(), (std::vector<std::string>{"Alpha", "My World"}));
    // The selection belongs to the world and not to the position: "Alpha" stays selected while it
    // moves from second to first.
    ASSERT_NO_FATAL_FAILURE(ExpectAgree({"Alpha", "My World"}, "Alpha"));

    // The selected world deleted after the question.
    ASSERT_NO_FATAL_FAILURE(Click("Delete Button"));
    // The answer is found by its label, which is taken from the current translation so that the
    // test does not depend on the wording.
    ASSERT_NO_FATAL_FAILURE(Click(MenuButton(TranslationState::current().Delete().ToText())));
    EXPECT_EQ(OrderFile(), (std::vector<std::string>{"My World"}));
    ASSERT_NO_FATAL_FAILURE(ExpectAgree({"My World"}, std::nullopt));

    // A world made later joins after the ordered ones.
    ASSERT_NO_FATAL_FAILURE(Click("Create World Button"));
    // Set after the opening, because each opening puts the default name back into the field.
    dialog->worldNameField->SetText("Zulu");
    ASSERT_NO_FATAL_FAILURE(Click(dialog->createWorldButton.Get()));
    // "Zulu" has no entry in the order file, which holds only "My World", and so it is placed
    // behind it.
    ASSERT_NO_FATAL_FAILURE(ExpectAgree({"My World", "Zulu"}, "Zulu"));
}

// Three worlds are made through the same dialog, so that whatever one opening leaves behind would
// show up in the next.
TEST_F(WorldsMenuSceneTest, TheDialogResetsEachOpeningAndOffersOnlyWhatItCanCreate) {
    ASSERT_NO_FATAL_FAILURE(StartIntoHome());
    Base::planetLoader->WaitForExampleExport();  // the game's own example system, written at start
    // The example's folder must be there for the check on the hidden selector to mean that the
    // example is not counted as a choice.
    ASSERT_TRUE(FileLocations::GetCustomSolarSystemsFolder().CloneAndExtend("Example").FolderExists());
    ASSERT_NO_FATAL_FAILURE(Click("Play Button"));
    worlds = InHome<WorldsMenu>();
    auto* dialog = InHome<CreateWorldMenu>();
    ASSERT_TRUE(worlds && dialog);
    Tavo_Translation& texts = TranslationState::current();

    // Challenge with the switch flipped off.
    ASSERT_NO_FATAL_FAILURE(Click("Create World Button"));
    EXPECT_FALSE(dialog->solarSystemSelectorHolder->activeSelf()) << "only the example is there";
    EXPECT_EQ(dialog->solarSystemButtonText->Text(), texts.Default_Solar_System().ToText());
    EXPECT_FALSE(dialog->togglesHolder->activeSelf());
    EXPECT_TRUE(dialog->createWorldButton->isEnabled);
    // Index 1 is Challenge, as the stored settings confirm below; index 0 is the mode each opening
    // starts with.
    ASSERT_NO_FATAL_FAILURE(Click(dialog->modeGroup->buttons[1].Get()));
    EXPECT_TRUE(dialog->togglesHolder->activeSelf());
    EXPECT_TRUE(dialog->allowQuicksaves);
    ASSERT_NO_FATAL_FAILURE(Click(dialog->quicksavesToggle.Get()));
    EXPECT_FALSE(dialog->allowQuicksaves);
    // An index of -1 leaves no difficulty selected, and without one the world cannot be created.
    // Set directly and not by a click, it needs a frame of its own before the button follows.
    dialog->difficultyGroup->SetSelectedIndex(-1);
    driver.Step();
    EXPECT_FALSE(dialog->createWorldButton->isEnabled);
    ASSERT_NO_FATAL_FAILURE(Click(dialog->difficultyGroup->buttons[2].Get()));
    EXPECT_TRUE(dialog->createWorldButton->isEnabled);
    dialog->worldNameField->SetText("Hard Way");
    ASSERT_NO_FATAL_FAILURE(Click(dialog->createWorldButton.Get()));
    // Read back from the world's folder, so the checks cover what was written and not what the
    // dialog still holds.
    WorldSettings settings = WorldReference("Hard Way").LoadSettings();
    EXPECT_EQ(settings.mode.mode, WorldMode::Mode::Challenge);
    EXPECT_FALSE(settings.mode.allowQuicksaves);
    EXPECT_EQ(settings.difficulty.difficulty, DifficultyLevel::Realistic);
    ASSERT_TRUE(worlds->selected);
    const std::string info = worlds->selected->infoText->Text();
    // Only the beginning is compared, which leaves out the times that follow. The quicksaves line
    // has no counterpart in the text of a Sandbox world.
    EXPECT_TRUE(info.starts_with("Mode: Challenge\nDifficulty: Realistic\nAllow Quicksaves: Off<size=25>"))
        << info;

    // The next opening starts over; a second custom system makes the choice appear.
    FileLocations::GetCustomSolarSystemsFolder().CloneAndExtend("Two").CreateFolder();
    ASSERT_NO_FATAL_FAILURE(Click("Create World Button"));
    // The last opening ended with mode 1, difficulty 2, quicksaves off and the name "Hard Way";
    // none of it may carry over.
    EXPECT_EQ(dialog->modeGroup->SelectedIndex(), 0);
    EXPECT_EQ(dialog->difficultyGroup->SelectedIndex(), 0);
    EXPECT_TRUE(dialog->allowQuicksaves);
    EXPECT_FALSE(dialog->togglesHolder->activeSelf());
    EXPECT_EQ(dialog->worldNameField->Text(), "My World");
    ASSERT_TRUE(dialog->solarSystemSelectorHolder->activeSelf());
    dialog->OpenSelectSolarSystemMenu();
    driver.StepFrames(2);
    std::vector<std::string> labels;
    for (Button* button : OptionButtons()) labels.push_back(LabelOf(button));
    // Cancel is an option button like the others and is taken out before comparing. What remains
    // must be the default system first, then the custom one, without the example.
    std::erase(labels, texts.Cancel().ToText());
    EXPECT_EQ(labels, (std::vector<std::string>{texts.Default_Solar_System().ToText(), "Two (Custom)"}));
    ASSERT_NO_FATAL_FAILURE(Click(MenuButton("Two (Custom)")));
    // The suffix belongs to the label in the list only; the dialog keeps the bare folder name,
    // which is later stored in the settings.
    EXPECT_EQ(dialog->solarSystemName, "Two");
    EXPECT_EQ(dialog->solarSystemButtonText->Text(), "Two");
    ASSERT_TRUE(dialog->menuHolder->activeInHierarchy()) << "the picker closed the dialog too";

    // The hidden career name, in capitals: a career world and the preview message.
    dialog->worldNameField->SetText("DEMO VOYAGE");
    // The mode group still stands at index 0, so the Career mode found below comes from the name
    // alone. The chosen solar system is kept.
    ASSERT_NO_FATAL_FAILURE(Click(dialog->createWorldButton.Get()));
    settings = WorldReference("DEMO VOYAGE").LoadSettings();
    EXPECT_EQ(settings.mode.mode, WorldMode::Mode::Career);
    EXPECT_EQ(settings.solarSystem.name, "Two");
    // Checked for null and for being open before its text is read.
    ASSERT_TRUE(Menu::read && Menu::read->holder->activeInHierarchy());
    EXPECT_EQ(Menu::read->text->text(), texts.Career_Preview_Message().ToText());
    // The message does not take the place of the usual result: the world is created and selected,
    // its name still in capitals.
    ASSERT_TRUE(worlds->selected);
    EXPECT_EQ(worlds->selected->Name(), "DEMO VOYAGE");
}

}  // namespace
}  // namespace Tavo
