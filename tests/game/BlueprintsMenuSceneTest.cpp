// The blueprints list of the build scene over the game's own saving folder: saving under names that clash
// in letter case, renaming, deleting (also names from a tampered order file), loading and importing.
#include "tests/builds/RecordingUndoManager.h"
#include "tests/game/GameTestScene.h"

#include "src/builds/BlueprintsMenu.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildState.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/SavingCache.h"

#include "src/app/services/BuildManager.h"
#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/input/ScreenManager.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/ui/menus/MessageMenu.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

// Exiting does nothing here, so a test can put a build manager in the scene and stay in that
// scene.
class StubBuildManager : public BuildManager {
public:
    void ExitToHome() override {}
};

// A build state that keeps how it was asked to clear: a load clears first.
class ClearLog : public BuildState {
public:
    std::vector<bool> clears;
    // The flag is noted first and then passed on, so the state still clears as it would without
    // the log.
    void Clear(bool recordUndo) override {
        clears.push_back(recordUndo);
        BuildState::Clear(recordUndo);
    }
};

// Each saved design is told apart by its rotation alone: a test sets a number, saves, and later
// looks for that number on disk or in the lists the menu's callbacks fill.
class BlueprintsMenuSceneTest : public testing::GameTestScene {
protected:
    void SetUp() override {
        // A fatal assertion inside a helper only leaves the helper. The macro makes SetUp return
        // as well, so nothing below runs on a half-started game.
        ASSERT_NO_FATAL_FAILURE(StartIntoHome());
        undo = engine::SceneObject::Create("Undo")->AddComponent<testing::RecordingUndoManager>();
        // Subscribed after the game has started, so messages from the start don't count as
        // warnings. The key is the fixture's address, and TearDown has to use the same one to
        // remove the handler.
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   // Everything but plain log lines is kept, so errors land here
                                   // too. The text is copied into a string because the view need
                                   // not outlive the call.
                                   if (type != engine::LogType::Log) warnings.emplace_back(message);
                               });
    }
    void TearDown() override {
        // The handler writes into this fixture, so it goes before the base class takes the game
        // down; messages logged during that teardown are not collected.
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        GameTestScene::TearDown();
    }

    // The three callbacks supply the design to save, receive a loaded one and receive an imported
    // one. They capture the fixture, so the menu must not outlive the test.
    BlueprintsMenu Menu() {
        return BlueprintsMenu(
            [this] {
                // The thread is noted because a save is finished elsewhere and has to be waited
                // for, while the design itself must be read on the thread that called Save.
                taken.push_back(std::this_thread::get_id());
                Blueprint blueprint;
                blueprint.rotation = nextRotation;
                return blueprint;
            },
            [this](Blueprint& blueprint, MsgLogger&) { loaded.push_back(blueprint.rotation); },
            [this](Blueprint blueprint) { imported.push_back(blueprint.rotation); });
    }

    // Saved and written; the next one a clock tick later, so the list orders them as a player's would.
    void SaveWritten(BlueprintsMenu& menu, const std::string& name, float rotation) {
        // Set before Save, since the menu's callback reads it when the design is taken.
        nextRotation = rotation;
        menu.Save(name);
        SavingCache::WaitForSaves();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // The rotation stored under the folder, or nothing when it doesn't read.
    static std::optional<float> StoredRotation(const std::string& name) {
        StringLog ignored;
        std::optional<Blueprint> blueprint;
        // An empty result compares unequal to any number, so a missing or unreadable design fails
        // an expectation instead of being dereferenced.
        if (!Blueprint::TryLoad(BlueprintsMenu::GetBlueprintFolder(name), ignored, blueprint)) return {};
        return blueprint->rotation;
    }

    // Gives an empty string when no message box is open, so a test can compare the text without
    // checking for the box first.
    static std::string Shown() {
        MessageMenu* box = Menu::read.Get();
        return box && box->text ? box->text->text() : "";
    }

    testing::RecordingUndoManager* undo = nullptr;
    float nextRotation = 0;
    std::vector<std::thread::id> taken;
    std::vector<float> loaded;
    std::vector<float> imported;
    std::vector<std::string> warnings;
};

TEST_F(BlueprintsMenuSceneTest, SavingUnderATakenNameAsksToOverwriteOrTakeAFreeName) {
    BlueprintsMenu menu = Menu();
    SaveWritten(menu, "Rocket", 1);
    ASSERT_EQ(menu.GetDisplayOrder().GetOrderedNames(), std::vector<std::string>{"Rocket"});
    EXPECT_EQ(taken, std::vector<std::thread::id>{std::this_thread::get_id()}) << "taken on the main thread";

    struct Case {
        const char* choice;
        int button;
        std::vector<std::string> names;
        float rocket;  // what "Rocket" holds afterwards
    };
    // The cases build on each other, with "Rocket" holding 1 at the start. The first saves 2 as
    // "rocket 1" and leaves 1 in place, the second writes 3 into "Rocket", and the third offers 4
    // but cancels, so 3 stays.
    const Case cases[] = {
        {"second option", 1, {"Rocket", "rocket 1"}, 1},
        {"overwrite, into the design already there", 0, {"Rocket", "rocket 1"}, 3},
        {"cancel", 2, {"Rocket", "rocket 1"}, 3},
    };
    float rotation = 2;
    for (const Case& c : cases) {
        nextRotation = rotation++;
        menu.Save("rocket");
        // The question is answered through on-screen buttons, so frames have to pass before they
        // are looked up.
        driver.StepFrames(2);
        const std::vector<Button*> buttons = OptionButtons();
        std::vector<std::string> labels;
        for (const Button* button : buttons) labels.push_back(LabelOf(button));
        // Fatal on a mismatch, because the labels also prove that there are three buttons before
        // one is picked by index.
        ASSERT_EQ(labels, (std::vector<std::string>{"Overwrite blueprint", "New blueprint", "Cancel"}))
            << c.choice;
        buttons[c.button]->onClick.Invoke(InputEndData{});
        SavingCache::WaitForSaves();
        driver.StepFrames(2);
        EXPECT_EQ(menu.GetDisplayOrder().GetOrderedNames(), c.names) << c.choice;
        EXPECT_EQ(StoredRotation("Rocket"), c.rocket) << c.choice;
        EXPECT_EQ(ScreenManager::main->GetStackCount(), 1) << c.choice << ": the screens closed";
    }
    EXPECT_EQ(StoredRotation("rocket 1"), 2.0f);
    // Overwriting keeps the folder and spelling already there; no second folder in lower case
    // appears beside it.
    EXPECT_FALSE(BlueprintsMenu::GetBlueprintFolder("rocket").FolderExists());

    // A name without a letter or digit saves under the default one, made unique on a clash.
    SaveWritten(menu, "  ../", 7);
    EXPECT_EQ(StoredRotation("Unnamed Blueprint"), 7.0f);
    EXPECT_EQ(menu.Title(), "Blueprints");
    EXPECT_EQ(menu.LoadButtonText(), "Load");
    EXPECT_EQ(menu.GetImportMode(), ImportMode::ButtonEnabled);
}

TEST_F(BlueprintsMenuSceneTest, RenamingMovesTheFolderToAValidFreeName) {
    BlueprintsMenu menu = Menu();
    SaveWritten(menu, "Rocket", 1);
    SaveWritten(menu, "Lander", 2);
    SaveWritten(menu, "Unnamed Blueprint", 3);

    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> names;
    };
    // Run in order on one list. "lander" clashes with "Lander" despite the case and becomes
    // "lander 1" in Rocket's old place. "!!" has no letter or digit, so it falls back to the
    // default name, which is taken and gets a 1. "Gone" has no folder, so nothing changes.
    const Case cases[] = {
        {"Rocket", "Rocket", {"Rocket", "Lander", "Unnamed Blueprint"}},
        {"Rocket", "lander", {"lander 1", "Lander", "Unnamed Blueprint"}},
        {"Lander", "!!", {"lander 1", "Unnamed Blueprint 1", "Unnamed Blueprint"}},
        {"Gone", "Probe", {"lander 1", "Unnamed Blueprint 1", "Unnamed Blueprint"}},
    };
    for (const Case& c : cases) {
        menu.Rename(c.from, c.to);
        EXPECT_EQ(menu.GetDisplayOrder().GetOrderedNames(), c.names) << c.from << " -> " << c.to;
    }
    // The contents move with the name: 1 was saved as "Rocket" and 2 as "Lander".
    EXPECT_EQ(StoredRotation("lander 1"), 1.0f);
    EXPECT_EQ(StoredRotation("Unnamed Blueprint 1"), 2.0f);
    EXPECT_FALSE(BlueprintsMenu::GetBlueprintFolder("Probe").FolderExists());
    // Renaming a design that doesn't exist is passed over quietly, unlike the malformed names in
    // the delete test, which each log a line.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(BlueprintsMenuSceneTest, DeletingTouchesOnlyDesignFoldersInsideTheList) {
    BlueprintsMenu menu = Menu();
    SaveWritten(menu, "Rocket", 1);
    SaveWritten(menu, "Lander", 2);
    // The order is changed from its saved sequence, so the later checks also show that refused
    // calls leave the player's arrangement alone.
    DisplayOrder order = menu.GetDisplayOrder();
    order.Move("Lander", 0);

    // Beside the blueprints folder, where a tampered order file would point.
    const FolderPath outside = FileLocations::GetSavingFolder().CloneAndExtend("x");
    outside.CreateFolder();
    outside.GetFile("keep.txt").WriteText("mine");

    // A listed name without a folder only leaves the order.
    menu.Delete("Ghost");
    EXPECT_EQ(menu.GetDisplayOrder().GetOrderedNames(), (std::vector<std::string>{"Lander", "Rocket"}));
    EXPECT_TRUE(warnings.empty());

    // "../x" and "a/../../x" both lead to the folder made above, "..\\x" does so with a backslash,
    // ".." is the saving folder, and "." and the empty name are the blueprints folder itself. "!!"
    // stays inside but has no letter or digit.
    for (const char* name : {"../x", "..", ".", "", "a/../../x", "..\\x", "!!"}) {
        // Emptied for each name, so the counts are one after the delete and two after the rename.
        warnings.clear();
        menu.Delete(name);
        EXPECT_EQ(warnings.size(), 1u) << '"' << name << "\" refused with one line";
        menu.Rename(name, "Taken over");
        EXPECT_EQ(warnings.size(), 2u) << '"' << name << "\" refused as a rename too";
    }
    EXPECT_TRUE(outside.GetFile("keep.txt").FileExists());
    EXPECT_TRUE(FileLocations::GetBlueprintsFolder().FolderExists());
    EXPECT_FALSE(BlueprintsMenu::GetBlueprintFolder("Taken over").FolderExists());
    EXPECT_EQ(menu.GetDisplayOrder().GetOrderedNames(), (std::vector<std::string>{"Lander", "Rocket"}));

    // An ordinary delete still works, so the refusals above don't come from Delete doing nothing.
    menu.Delete("Lander");
    EXPECT_FALSE(BlueprintsMenu::GetBlueprintFolder("Lander").FolderExists());
    EXPECT_EQ(menu.GetDisplayOrder().GetOrderedNames(), std::vector<std::string>{"Rocket"});
}

TEST_F(BlueprintsMenuSceneTest, OpeningLoadsOrImportsAReadableDesignAndShowsWhyAnotherFails) {
    BlueprintsMenu menu = Menu();
    SaveWritten(menu, "Rocket", 5);
    const FolderPath broken = BlueprintsMenu::GetBlueprintFolder("Broken");
    broken.CreateFolder();
    broken.GetFile(std::string(Blueprint::kBlueprintFile)).WriteText("{ not a design");
    StringLog readerLog;
    std::optional<Blueprint> none;
    // The reader's own message becomes the expected text, so the test doesn't depend on its
    // wording.
    ASSERT_FALSE(Blueprint::TryLoad(broken, readerLog, none));
    ASSERT_FALSE(readerLog.Text().empty());

    menu.Load("Broken");
    menu.Import("Broken");
    driver.StepFrames(2);
    EXPECT_EQ(Shown(), readerLog.Text());
    EXPECT_TRUE(loaded.empty() && imported.empty()) << "the build is left alone";
    // No undo step is opened for a design that can't be read, so reading has to come before the
    // step.
    EXPECT_TRUE(undo->steps.empty());
    Menu::read->Close();

    menu.Load("Rocket");
    EXPECT_EQ(loaded, std::vector<float>{5});
    EXPECT_EQ(undo->steps, std::vector<std::string>{"Load blueprint"});
    menu.Import("Rocket");
    EXPECT_EQ(imported, std::vector<float>{5});
    EXPECT_EQ(undo->steps.size(), 1u) << "placing the import is what the history records";
}

TEST_F(BlueprintsMenuSceneTest, OnlyABuildWithActivePartsCanBeSaved) {
    BlueprintsMenu menu = Menu();
    // With no build manager in the scene yet, the answer is no. Each check gets its own log, so
    // one message can't show up in the next comparison.
    StringLog noBuild;
    EXPECT_FALSE(menu.CanSave(noBuild));

    auto* manager = engine::SceneObject::Create("Build")->AddComponent<StubBuildManager>();
    manager->buildGrid = engine::SceneObject::Create("Grids")->AddComponent<BuildGrid>();
    engine::SceneObject* active = engine::SceneObject::Create("Active");
    manager->buildGrid->activeGrid = active->AddComponent<PartGrid>();
    manager->buildGrid->activeGrid->partsHolder = active->AddComponent<PartHolder>();
    manager->buildGrid->inactiveGrid = engine::SceneObject::Create("Inactive")->AddComponent<PartGrid>();

    StringLog empty;
    EXPECT_FALSE(menu.CanSave(empty));
    EXPECT_EQ(empty.Text(), "Cannot save an empty build\n");

    // A bare part in the active grid is enough to turn the answer; the inactive grid stays empty
    // throughout.
    manager->buildGrid->activeGrid->partsHolder->parts.push_back(
        engine::SceneObject::Create("Tank")->AddComponent<Part>());
    StringLog withPart;
    EXPECT_TRUE(menu.CanSave(withPart));
    EXPECT_EQ(withPart.Text(), "");
}

TEST_F(BlueprintsMenuSceneTest, OverTheBuildSceneDesignsComeFromAndGoToItsBuildStateAndHoldGrid) {
    auto* state = engine::SceneObject::Create("Build State")->AddComponent<ClearLog>();
    auto* manager = engine::SceneObject::Create("Build")->AddComponent<StubBuildManager>();
    manager->holdGrid = engine::SceneObject::Create("Hold")->AddComponent<HoldGrid>();
    std::vector<std::string> carried;
    // Stands in for the hold grid's import and never calls the placed callback. Designs are kept
    // as JSON so that whole designs can be compared as text.
    manager->holdGrid->StartImport = [&carried](const Blueprint& blueprint, HoldGrid::PlacedCallback) {
        carried.push_back(JsonFiles::ToJson(blueprint));
    };
    // Built without callbacks, so it works on the build state and hold grid found in the scene.
    BlueprintsMenu menu;
    // Taken before the save, so the import below must bring back the same design after its trip
    // through the disk.
    const std::string build = JsonFiles::ToJson(state->GetBlueprint(false));

    menu.Save("Design");
    SavingCache::WaitForSaves();
    menu.Import("Design");
    EXPECT_EQ(carried, std::vector<std::string>{build});

    menu.Load("Design");
    // Fatal when empty, since the next line reads the first element.
    ASSERT_FALSE(undo->steps.empty());
    EXPECT_EQ(undo->steps.front(), "Load blueprint") << "opened before the build state loads";
    EXPECT_EQ(state->clears, std::vector<bool>{true}) << "loaded with undo";
}

}  // namespace
}  // namespace Tavo
