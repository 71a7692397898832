// The shared save list over the scenes that install it: blueprints in the build scene of a fixture world,
// the world's quicksaves in its flight. Each is saved, renamed, deleted and loaded through Menu::load the
// way a player clicks through it.
#include "tests/game/BuildSceneGame.h"
#include "tests/game/FlightManagerScene.h"
#include "tests/game/SaveListPlayer.h"

#include "src/builds/BlueprintsMenu.h"
#include "src/world/saves/QuicksavesMenu.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

// Runs the same sequence against two users of the shared list: save two entries, rename the first,
// delete the second, then load the renamed one. The base fixtures open the scene and own the
// driver, while SaveListPlayer does the clicking and reading. Each step relies on the entries left
// by the one before, so their order matters. Results are checked both in the rows shown and in the
// folders on disk, and the final load is checked by what it brings back.
class BlueprintListSceneTest : public testing::BuildSceneGame {
protected:
    // The driver belongs to the base class, which is constructed first, so the reference taken
    // here is already valid.
    testing::SaveListPlayer player{driver};
};

TEST_F(BlueprintListSceneTest, DesignsAreSavedRenamedDeletedAndLoadedThroughTheList) {
    // Two parts, saved below as Kestrel; the last check counts on that number.
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, {"Fuel Tank_0_0", "Probe_0_0"}));
    LoadMenu& list = testing::SaveListPlayer::List();
    ASSERT_NE(dynamic_cast<BlueprintsMenu*>(list.implementation.get()), nullptr)
        << "the build scene lists blueprints";

    // A fatal ASSERT only leaves the lambda, not the test, which is why the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE.
    const auto save = [&](const std::string& name) {
        manager->OpenSaveMenu();
        driver.StepFrames(2);
        ASSERT_TRUE(player.PromptOpen()) << name;
        player.Enter(name);
        // Pending saves must finish before the test looks for the entry's folder or lists it.
        SavingCache::WaitForSaves();
        EXPECT_EQ(ScreenManager::main->GetStackCount(), 1) << name << ": saving closes the screens";
        // New entries list oldest first: the next one a clock tick later.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    ASSERT_NO_FATAL_FAILURE(save("Kestrel"));
    // Swaps the build for a single part after Kestrel is saved, so the two entries differ and the
    // later load has something visible to change.
    Design({"Probe_0_0"});
    ASSERT_NO_FATAL_FAILURE(save("Lander"));
    EXPECT_TRUE(BlueprintsMenu::GetBlueprintFolder("Kestrel").FolderExists());

    manager->OpenLoadMenu();
    driver.StepFrames(2);
    EXPECT_EQ(list.title->Text(), "Blueprints");
    EXPECT_TRUE(list.importButton->sceneObject()->activeInHierarchy());
    EXPECT_EQ(player.RowTexts(), (std::vector<std::string>{"Kestrel", "Lander"}));

    // Rename acts on the selected row, so the row is clicked first; Enter then fills in the prompt
    // that the button opened.
    player.Select("Kestrel");
    player.Click(list.renameButton.Get());
    player.Enter("Heron");
    EXPECT_EQ(player.RowTexts(), (std::vector<std::string>{"Heron", "Lander"}));
    EXPECT_TRUE(BlueprintsMenu::GetBlueprintFolder("Heron").FolderExists());
    EXPECT_FALSE(BlueprintsMenu::GetBlueprintFolder("Kestrel").FolderExists());

    player.Select("Lander");
    // The button only asks. The row and folder go once the question's own Delete is clicked.
    player.Click(list.deleteButton.Get());
    EXPECT_EQ(player.QuestionText(), "Delete Lander blueprint?");
    player.Click(player.QuestionButton("Delete"));
    EXPECT_EQ(player.RowTexts(), std::vector<std::string>{"Heron"});
    EXPECT_FALSE(BlueprintsMenu::GetBlueprintFolder("Lander").FolderExists());

    // The one-part design in the build gives way to the saved two-part one.
    ASSERT_EQ(ActiveParts().size(), 1u);
    // Heron is the renamed Kestrel, so loading it takes the build from one part to two.
    player.Select("Heron");
    player.Click(list.loadButton.Get());
    EXPECT_EQ(ScreenManager::main->GetStackCount(), 1);
    EXPECT_EQ(ActiveParts().size(), 2u);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

class QuicksaveListSceneTest : public testing::FlightManagerScene {
protected:
    // Looked up afresh on each call, since loading a quicksave may replace the rocket. Null when
    // the controlled player is not a Rocket.
    static Rocket* Player() {
        return dynamic_cast<Rocket*>(World::PlayerController::main->player.Value().Get());
    }

    testing::SaveListPlayer player{driver};
};

TEST_F(QuicksaveListSceneTest, QuicksavesAreSavedRenamedDeletedAndLoadedThroughTheList) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // The two-part build is stored before the flight scene loads, and the test then requires a
    // player rocket in that flight.
    cache->SaveBuildPersistent(Blueprint(Parts({"Fuel Tank_0_0", "Probe_0_0"}), {}, 0, 0, true), true);
    ASSERT_NO_FATAL_FAILURE(LoadFlightScene(true));
    World::FlightGameManager* flight = World::FlightGameManager::main.Get();
    ASSERT_NE(flight, nullptr);
    LoadMenu& list = testing::SaveListPlayer::List();
    ASSERT_NE(dynamic_cast<QuicksavesMenu*>(list.implementation.get()), nullptr)
        << "the flight lists the world's quicksaves";
    ASSERT_NE(Player(), nullptr);

    const auto save = [&](const std::string& name) {
        flight->OpenSave();
        driver.StepFrames(2);
        ASSERT_TRUE(player.PromptOpen()) << name;
        player.Enter(name);
        SavingCache::WaitForSaves();
        EXPECT_EQ(ScreenManager::main->GetStackCount(), 1) << name << ": saving closes the screens";
        // New entries list oldest first: the next one a clock tick later.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    // The name serves as a marker of the saved state: Orbit is saved with Kestrel, Spare with
    // Changed.
    Player()->rocketName = "Kestrel";
    ASSERT_NO_FATAL_FAILURE(save("Orbit"));
    Player()->rocketName = "Changed";
    ASSERT_NO_FATAL_FAILURE(save("Spare"));
    EXPECT_TRUE(worldBase->paths->GetQuicksavePath("Orbit").FolderExists());

    flight->OpenLoad();
    driver.StepFrames(2);
    EXPECT_EQ(list.title->Text(), "Quicksaves");
    EXPECT_FALSE(list.importButton->sceneObject()->activeInHierarchy()) << "quicksaves import nothing";
    EXPECT_EQ(player.RowTexts(), (std::vector<std::string>{"Orbit", "Spare"}));

    // From here the entry saved as Orbit goes by High orbit, with its folder moved along with the
    // name.
    player.Select("Orbit");
    player.Click(list.renameButton.Get());
    player.Enter("High orbit");
    EXPECT_EQ(player.RowTexts(), (std::vector<std::string>{"High orbit", "Spare"}));
    EXPECT_TRUE(worldBase->paths->GetQuicksavePath("High orbit").FolderExists());
    EXPECT_FALSE(worldBase->paths->GetQuicksavePath("Orbit").FolderExists());

    player.Select("Spare");
    player.Click(list.deleteButton.Get());
    EXPECT_EQ(player.QuestionText(), "Delete Spare quicksave?");
    player.Click(player.QuestionButton("Delete"));
    EXPECT_EQ(player.RowTexts(), std::vector<std::string>{"High orbit"});
    EXPECT_FALSE(worldBase->paths->GetQuicksavePath("Spare").FolderExists());

    // The live rocket is still called Changed at this point. High orbit was saved while it was
    // Kestrel, so reading Kestrel afterwards can only come from the loaded quicksave.
    player.Select("High orbit");
    player.Click(list.loadButton.Get());
    driver.Step();
    EXPECT_EQ(ScreenManager::main->GetStackCount(), 1);
    // Checked again because the load may have put another rocket in the player's place.
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->rocketName, "Kestrel") << "the flight goes on from the quicksave";
}

}  // namespace
}  // namespace Tavo
