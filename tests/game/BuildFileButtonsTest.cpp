// The build scene's file buttons over the game's own menus: "new" asks before it clears the build area as
// one undo step, "save" and "load" open the shared save list.
#include "src/builds/BuildFileButtons.h"

#include "src/builds/BuildState.h"
#include "src/builds/UndoManager.h"
#include "tests/game/GameTestScene.h"
#include "tests/game/ScreenBox.h"

#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/CloseMode.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/I_LoadMenuImplementation.h"
#include "src/ui/menus/LoadMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/TextInputMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Drives the build scene's file buttons with subclasses that record calls, so the checks read what
// was asked for and in which form, not what became of any parts. SetUp starts the game into its
// home, puts the recorders and the buttons on one scene object and steps a frame. The clearing
// test answers the confirmation with queued mouse input at the option's place on screen. The save
// list test gives the list an implementation of its own before it uses a button, and keeps a
// pointer to it to read the counter later.
class RecordingUndo : public UndoManager {
public:
    std::vector<std::string> steps;
    void CreateNewStep(const std::string& name) override { steps.push_back(name); }
};

// The clear itself is the build state's; here only that it is asked for, and how.
class RecordingState : public BuildState {
public:
    std::vector<bool> clears;
    // Keeps the flag of each call in order, so {true} reads as one clear that asked for undo
    // recording.
    void Clear(bool recordUndo) override { clears.push_back(recordUndo); }
};

// An empty list that can always save.
class NoSaves : public I_LoadMenuImplementation {
public:
    int canSaveAsked = 0;
    void Delete(const std::string&) override {}
    void Rename(const std::string&, const std::string&) override {}
    DisplayOrder GetDisplayOrder() override { return DisplayOrder(FileLocations::GetSavingFolder(), {}); }
    void Import(const std::string&) override {}
    void Save(const std::string&) override {}
    void Load(const std::string&) override {}
    // Counts before it compares, so the first call already answers true (1 > 0) and the counter
    // tells how often the question came.
    bool CanSave(MsgLogger&) override { return ++canSaveAsked > 0; }
    std::string LoadButtonText() override { return "Load"; }
    std::string Title() override { return "Saves"; }
    ImportMode GetImportMode() override { return ImportMode::NotAvailable; }
};

class BuildFileButtonsTest : public testing::GameTestScene {
protected:
    void SetUp() override {
        // A fatal assertion ends just the function it stands in; the wrapper makes SetUp stop as
        // well when the start fails.
        ASSERT_NO_FATAL_FAILURE(StartIntoHome());
        auto* scene = engine::SceneObject::Create("Build");
        undo = scene->AddComponent<RecordingUndo>();
        state = scene->AddComponent<RecordingState>();
        buttons = scene->AddComponent<BuildFileButtons>();
        driver.Step();
    }

    // The press and the release get a frame each, with the position queued again for both. Two
    // more frames let the effects of the click run before the test looks.
    void Click(const engine::SceneObject* object) {
        const engine::Vector2 at = testing::ScreenBox(object).centre();
        for (const bool down : {true, false}) {
            engine::Input::QueueMousePosition(at);
            engine::Input::QueueKey(engine::KeyCode::MouseLeft, down);
            driver.Step();
        }
        driver.StepFrames(2);
    }
    // Searches the options open at the time of the call and matches the whole label. No match
    // gives null, so callers assert before they click.
    Button* OptionLabelled(const std::string& label) {
        for (Button* button : OptionButtons())
            if (LabelOf(button) == label) return button;
        return nullptr;
    }

    RecordingUndo* undo = nullptr;
    RecordingState* state = nullptr;
    BuildFileButtons* buttons = nullptr;
};

TEST_F(BuildFileButtonsTest, NewAsksThenClearsAsOneUndoStep) {
    buttons->New();
    driver.StepFrames(2);
    EXPECT_TRUE(state->clears.empty()) << "nothing before the answer";
    Button* confirm = OptionLabelled("Clear");
    ASSERT_NE(confirm, nullptr) << "a confirmation with the clear button";
    Click(confirm->sceneObject());
    EXPECT_EQ(undo->steps, std::vector<std::string>{"clear"});
    EXPECT_EQ(state->clears, std::vector<bool>{true}) << "the removed parts go into that step";

    buttons->New();
    driver.StepFrames(2);
    Button* cancel = OptionLabelled("Cancel");
    ASSERT_NE(cancel, nullptr);
    Click(cancel->sceneObject());
    // The recorders are not reset between the two rounds: 1 is the count left by the confirmed
    // clear, and a step from cancelling would make it 2.
    EXPECT_EQ(undo->steps.size(), 1u) << "cancelling records nothing";
    EXPECT_EQ(state->clears.size(), 1u);
}

TEST_F(BuildFileButtonsTest, SaveAndLoadOpenTheSharedSaveList) {
    LoadMenu* list = Menu::load.Get();
    ASSERT_NE(list, nullptr);
    auto saves = std::make_shared<NoSaves>();
    list->implementation = saves;

    buttons->Load();
    driver.Step();
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), list) << "load opens the list";
    // Empties the screens so that the prompt checked next can't be mistaken for something left
    // over from loading.
    ScreenManager::main->CloseStack();

    // Save asks the list's implementation first, then prompts for the name; cancelling goes back by one.
    buttons->Save();
    driver.Step();
    // The counter has run since before Load, so a question asked while opening the list would show
    // up here as 2.
    EXPECT_EQ(saves->canSaveAsked, 1);
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), Menu::textInput.Get());
    EXPECT_EQ(Menu::textInput->cancelCloseMode, CloseMode::Current);
    ScreenManager::main->CloseStack();
}
}  // namespace
}  // namespace Tavo
