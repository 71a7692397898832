// The shared save list as the base menus make it from its template, over a list of folders of its own:
// which buttons show and work, the delete question and its quick-delete window, reordering by dragging,
// renaming, loading, importing and saving.
#include "tests/game/FolderList.h"
#include "tests/game/GameTestScene.h"
#include "tests/game/SaveListPlayer.h"

#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/ui/widgets/RadioGroup.h"
#include "src/ui/widgets/ReorderingGroup.h"
#include "src/ui/widgets/ReorderingModule.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using testing::FolderList;

// Runs the shared LoadMenu over a FolderList, which notes the calls it receives as text, so a test
// can compare what the screen shows with what the menu asked of its list. SetUp plugs the list
// into the menu; a test then makes folders, opens the menu and acts through the SaveListPlayer.
// Settings such as the title and the import mode are changed on the list before the menu is opened
// again.
class LoadMenuSceneTest : public testing::GameTestScene {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartIntoHome());
        ASSERT_NE(Menu::load.Get(), nullptr);
        list = std::make_shared<FolderList>();
        // The fixture and the menu refer to the same list, so a test can change its settings and
        // read its calls while the menu uses it.
        Menu::load->implementation = list;
    }

    // The two frames let the menu finish opening before a test reads its rows or clicks.
    void Open() {
        Menu::load->Open();
        driver.StepFrames(2);
    }
    LoadMenu& Screen() { return *Menu::load.Get(); }
    // Down and up go into separate steps, so the engine sees a press and then a release, and the
    // key is not left held for later steps.
    void PressEscape() {
        for (const bool down : {true, false}) {
            engine::Input::QueueKey(engine::KeyCode::Escape, down);
            driver.Step();
        }
    }
    // Takes the parents into account: a button that is active itself still counts as hidden when
    // something above it is inactive.
    static bool Shown(const Button* button) { return button->sceneObject()->activeInHierarchy(); }

    std::shared_ptr<FolderList> list;
    // Bound to the base class's driver, which is constructed before this member.
    testing::SaveListPlayer player{driver};
};

TEST_F(LoadMenuSceneTest, OpeningShowsTheListsRowsTitleAndLoadText) {
    FolderList::Make({"Orbit", "Moon", "Pad"});
    Open();
    EXPECT_TRUE(testing::SaveListPlayer::IsCurrent(&Screen()));
    EXPECT_TRUE(Screen().holder->sceneObject()->activeInHierarchy());
    EXPECT_EQ(player.RowTexts(), (std::vector<std::string>{"Orbit", "Moon", "Pad"}));
    EXPECT_EQ(Screen().title->Text(), "Quicksaves");
    EXPECT_EQ(Screen().loadButtonText->Text(), "Open");
    for (const engine::Ref<LoadMenuElement>& row : Screen().rows)
        EXPECT_EQ(row->transform()->parent(), Screen().loadFilesHolder->transform())
            << "the rows, and only they, sit in the rows' holder";
    EXPECT_EQ(Screen().loadFilesHolder->transform()->childCount(), 3u);

    // Rows stack downwards in order.
    const float first = testing::ScreenBox(player.Row("Orbit")->sceneObject()).centre().y;
    const float second = testing::ScreenBox(player.Row("Moon")->sceneObject()).centre().y;
    // Screen y grows upwards, so the row higher in the list has the larger value.
    EXPECT_GT(first, second);

    PressEscape();
    EXPECT_FALSE(testing::SaveListPlayer::IsCurrent(&Screen())) << "Escape closes the list alone";
    EXPECT_FALSE(Screen().holder->sceneObject()->activeInHierarchy());
}

TEST_F(LoadMenuSceneTest, ButtonsFollowTheSelectionAndTheListsImportMode) {
    FolderList::Make({"A", "B"});
    struct Case {
        ImportMode mode;
        bool importShown;
        bool importWithRow;  // enabled once a row is selected, when shown
    };
    // The middle case separates the two flags: the import button is visible but stays disabled
    // even when a row is selected.
    const Case cases[] = {
        {ImportMode::NotAvailable, false, false},
        {ImportMode::ButtonDisabled, true, false},
        {ImportMode::ButtonEnabled, true, true},
    };
    // Each pass sets the mode before opening and closes the menu at its end, so no selection or
    // button state is carried from one mode to the next.
    for (const Case& c : cases) {
        const int mode = static_cast<int>(c.mode);
        list->importMode = c.mode;
        Open();
        EXPECT_EQ(player.Selected(), "") << mode;
        EXPECT_EQ(Shown(Screen().importButton.Get()), c.importShown) << mode;
        // The import button must be disabled here in every mode, even the one that hides it.
        for (const Button* button : {Screen().deleteButton.Get(), Screen().loadButton.Get(),
                                     Screen().renameButton.Get(), Screen().importButton.Get()})
            EXPECT_FALSE(button->isEnabled) << mode << ": nothing selected";

        player.Select("B");
        EXPECT_EQ(player.Selected(), "B") << mode;
        for (const Button* button :
             {Screen().deleteButton.Get(), Screen().loadButton.Get(), Screen().renameButton.Get()})
            EXPECT_TRUE(button->isEnabled) << mode;
        if (c.importShown) {
            EXPECT_EQ(Screen().importButton->isEnabled, c.importWithRow) << mode;
        }

        // A click on the selected row leaves none selected.
        player.Select("B");
        EXPECT_EQ(player.Selected(), "") << mode;
        EXPECT_FALSE(Screen().loadButton->isEnabled) << mode;
        Screen().Close();
        driver.Step();
    }
}

TEST_F(LoadMenuSceneTest, DeletesInQuickSuccessionAskOnlyTheFirstTime) {
    FolderList::Make({"A", "B", "C", "D", "E"});
    Open();

    // The first asks, naming the save and the list's kind of file.
    player.Select("A");
    player.Click(Screen().deleteButton.Get());
    EXPECT_EQ(player.QuestionText(), "Delete A quicksave?");
    ASSERT_NE(player.QuestionButton("Cancel"), nullptr);
    player.Click(player.QuestionButton("Cancel"));
    EXPECT_TRUE(list->calls.empty()) << "cancelled";
    EXPECT_TRUE(testing::SaveListPlayer::IsCurrent(&Screen()));
    EXPECT_EQ(player.RowTexts().size(), 5u);

    // A cancelled question starts no quick-delete window, so the same delete straight afterwards
    // has to ask again.
    player.Select("A");
    player.Click(Screen().deleteButton.Get());
    ASSERT_NE(player.QuestionButton("Delete"), nullptr);
    player.Click(player.QuestionButton("Delete"));
    EXPECT_EQ(list->calls, std::vector<std::string>{"delete A"});
    EXPECT_EQ(player.RowTexts(), (std::vector<std::string>{"B", "C", "D", "E"}));
    EXPECT_EQ(player.Selected(), "") << "rebuilt";

    // The next two within 5 s go at once; so does one after closing and opening the list again.
    for (const char* name : {"B", "C"}) {
        // Each delete rebuilds the rows and drops the selection, so the next row must be selected
        // before the delete button works.
        player.Select(name);
        player.Click(Screen().deleteButton.Get());
        // An empty text stands for no question on the screen.
        EXPECT_EQ(player.QuestionText(), "") << name << ": asked again";
    }
    Screen().Close();
    Open();
    player.Select("D");
    player.Click(Screen().deleteButton.Get());
    EXPECT_EQ(player.QuestionText(), "");
    EXPECT_EQ(list->calls, (std::vector<std::string>{"delete A", "delete B", "delete C", "delete D"}));
    EXPECT_FALSE(FolderList::Folder().CloneAndExtend("C").FolderExists());

    // More than 5 s after the last one it asks again.
    driver.StepFrames(6 * 60);
    player.Select("E");
    player.Click(Screen().deleteButton.Get());
    EXPECT_EQ(player.QuestionText(), "Delete E quicksave?");
    // Still the four earlier deletes: asking alone removes nothing.
    EXPECT_EQ(list->calls.size(), 4u);
    // Dismisses the unanswered question, so that the list itself can be closed and reopened below.
    Menu::options->Close();
    driver.Step();

    // The blueprints list asks about a blueprint.
    list->title = "Blueprints";
    Screen().Close();
    Open();
    driver.StepFrames(6 * 60);
    player.Select("E");
    player.Click(Screen().deleteButton.Get());
    // The noun follows the list's title, in lower case and singular: "Quicksaves" gave "quicksave"
    // above, "Blueprints" gives "blueprint".
    EXPECT_EQ(player.QuestionText(), "Delete E blueprint?");
}

TEST_F(LoadMenuSceneTest, ARowDroppedAtTheTopGoesFirstInTheStoredOrder) {
    FolderList::Make({"A", "B", "C"});
    Open();
    ReorderingModule* carried = player.Row("C")->reorderingModule.Get();
    ASSERT_NE(carried, nullptr);
    // Picking up and dropping are called directly on the row's module; only the pointer's position
    // goes through the input queue.
    carried->PickUp();
    EXPECT_FALSE(Screen().CanScroll()) << "no scrolling while a row is carried";
    const testing::Box top = testing::ScreenBox(player.Row("A")->sceneObject());
    // Ten pixels above the top edge of row A and level with its middle sideways, so the carried
    // row belongs before A.
    engine::Input::QueueMousePosition({top.centre().x, top.max.y + 10});
    // The queued position takes effect only as frames are stepped, so this must come before the
    // drop.
    driver.StepFrames(3);
    carried->OnDrop();
    driver.StepFrames(2);
    EXPECT_TRUE(Screen().CanScroll());

    EXPECT_EQ(list->GetDisplayOrder().names(), (std::vector<std::string>{"C", "A", "B"})) << "stored";
    std::vector<std::string> stored;
    // Reads the order file itself, so the new order is proven to be on disk and not merely held by
    // the list.
    ASSERT_TRUE(JsonFiles::TryLoad(FolderList::Folder().GetFile(DisplayOrder::kFileName), stored));
    EXPECT_EQ(stored.front(), "C");
    // Reopening shows that the rows are built in the stored order, rather than just left where the
    // drag put them.
    Screen().Close();
    Open();
    EXPECT_EQ(player.RowTexts(), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(LoadMenuSceneTest, RenamingPromptsWithTheNameAndRebuildsUnselected) {
    FolderList::Make({"A", "B"});
    Open();
    player.Select("B");
    player.Click(Screen().renameButton.Get());
    ASSERT_TRUE(player.PromptOpen());
    EXPECT_EQ(player.PromptText(), "B");
    EXPECT_EQ(Menu::textInput->confirmButtonText->Text(), "Rename");
    EXPECT_EQ(Menu::textInput->cancelButtonText->Text(), "Cancel");
    player.Enter("Orbit");
    // The old name comes first, then the new one.
    EXPECT_EQ(list->calls, std::vector<std::string>{"rename B Orbit"});
    EXPECT_TRUE(testing::SaveListPlayer::IsCurrent(&Screen())) << "back on the list";
    EXPECT_EQ(player.RowTexts(), (std::vector<std::string>{"A", "Orbit"}));
    EXPECT_EQ(player.Selected(), "");
    EXPECT_FALSE(Screen().renameButton->isEnabled);
}

TEST_F(LoadMenuSceneTest, LoadAndImportToastCloseEveryScreenThenAct) {
    FolderList::Make({"A", "B"});
    list->importMode = ImportMode::ButtonEnabled;
    struct Case {
        // A pointer to member, because the button is looked up on the current menu in each pass.
        engine::Ref<Button> LoadMenu::*button;
        const char* toast;
        const char* call;
    };
    const Case cases[] = {
        {&LoadMenu::loadButton, "Loading...", "load B"},
        {&LoadMenu::importButton, "Importing...", "import B"},
    };
    for (const Case& c : cases) {
        // Both records are emptied so that each pass can expect exactly one entry.
        list->calls.clear();
        list->stackCounts.clear();
        // Opened anew in each pass, as loading or importing closes the list.
        Open();
        player.Select("B");
        player.Click((Screen().*c.button).Get());
        EXPECT_EQ(list->calls, std::vector<std::string>{c.call});
        // One is the count left when every screen is closed, as the saving test also expects, so
        // the list was called after the closing and not before.
        EXPECT_EQ(list->stackCounts, std::vector<int>{1}) << c.call << ": the screens closed first";
        EXPECT_EQ(player.Toast(), c.toast);
    }
}

TEST_F(LoadMenuSceneTest, SavingAsksForANameOrShowsWhyItCannot) {
    // Not possible now: the reason as a toast, every screen closed, no prompt.
    list->canSave = false;
    Open();
    Screen().OpenSaveMenu();
    driver.StepFrames(2);
    EXPECT_EQ(player.Toast(), "Nothing to save");
    EXPECT_EQ(ScreenManager::main->GetStackCount(), 1);
    EXPECT_FALSE(player.PromptOpen());

    // Possible: an empty prompt; confirming saves under the name typed.
    list->canSave = true;
    // The refusal above closed the list as well, so this prompt opens without the list beneath it.
    Screen().OpenSaveMenu();
    driver.StepFrames(2);
    ASSERT_TRUE(player.PromptOpen());
    EXPECT_EQ(player.PromptText(), "");
    EXPECT_EQ(Menu::textInput->confirmButtonText->Text(), "Save");
    player.Enter("Orbit");
    EXPECT_EQ(list->calls, std::vector<std::string>{"save Orbit"});

    // Cancelling closes by the mode given: from the list, the whole stack or the prompt alone.
    for (const CloseMode mode : {CloseMode::Stack, CloseMode::Current}) {
        Open();
        Screen().OpenSaveMenu(mode);
        driver.StepFrames(2);
        Menu::textInput->CancelTextInputMenu();
        driver.StepFrames(2);
        // One comparison covers both modes: the list must be current for Current and must not be
        // for Stack.
        EXPECT_EQ(testing::SaveListPlayer::IsCurrent(&Screen()), mode == CloseMode::Current);
        // Clears what Current leaves open, so the next pass or the end of the test starts from
        // closed screens.
        ScreenManager::main->CloseStack();
        driver.Step();
    }
    // The single call is the earlier save of Orbit; neither cancelled prompt reached the list.
    EXPECT_EQ(list->calls.size(), 1u);
}

}  // namespace
}  // namespace Tavo
