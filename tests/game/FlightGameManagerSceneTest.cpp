// The flight scene's manager in a running game, over the built-in solar system and a world of its own:
// autosaves, launches and reverts, loads that cannot find a planet, saves read back, debris and the
// pause menu.
#include "tests/game/FlightManagerScene.h"

#include "src/world/saves/SaveBackups.h"
#include "src/world/Throttle.h"

#include "src/app/AppVersion.h"
#include "src/app/services/RemoteConfig.h"
#include "tests/app/services/RemoteValues.h"
#include "src/foundation/logging/NoLogger.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/MessageMenu.h"

#include "src/foundation/io/FileLocations.h"

#include "engine/core/Behaviour.h"

#include <algorithm>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// A career whose record never takes: a load fails half-way, after the scene was cleared.
class BrokenCareer final : public CareerManager {
public:
    // The throw comes out of the middle of a load, so steps the loader has left after handing over
    // the career are not reached. In the test that uses it, the saved rocket never appears in the
    // scene.
    void SetState(std::shared_ptr<CareerState>) override { throw std::runtime_error("career record rejected"); }
};

// Notes the rocket's name when it leaves the world.
class DisableOrder final : public engine::Behaviour {
public:
    // Borrowed, not owned: the vector is a local of the test. While this is null the component
    // notes nothing, so it has to be set back to null on a rocket that outlives the vector.
    std::vector<std::string>* order = nullptr;

protected:
    // The name is read at the moment of disabling from the Rocket on the same scene object, so
    // this component belongs on objects that carry one.
    void OnDisable() override {
        if (order) order->push_back(sceneObject()->GetComponent<Rocket>()->rocketName);
    }
};

class FlightGameManagerSceneTest : public testing::FlightManagerScene {
protected:
    // Finds the backups by probing for folders Backup_0 to Backup_20 on disk, so the numbers come
    // out ascending and a higher one would go unseen. Pending saves are waited for first; without
    // that a backup still being written could be missed.
    std::vector<int> Backups() {
        SavingCache::WaitForSaves();
        std::vector<int> numbers;
        const FolderPath folder = worldBase->paths->path.CloneAndExtend(SaveBackups::kFolderName);
        for (int n = 0; n <= 20; ++n)
            if (folder.CloneAndExtend("Backup_" + std::to_string(n)).FolderExists()) numbers.push_back(n);
        return numbers;
    }
    // The labels of the open options menu.
    static std::vector<std::string> MenuLabels() {
        // Labels keep the order of the buttons, so comparing the whole list checks the menu's
        // order as well as its contents.
        std::vector<std::string> labels;
        for (Button* button : OptionButtons()) labels.push_back(LabelOf(button));
        return labels;
    }
    // Returns the first button whose label matches exactly, or null when there is none; callers
    // check for null or already know the button is there.
    static Button* MenuButton(const std::string& label) {
        for (Button* button : OptionButtons())
            if (LabelOf(button) == label) return button;
        return nullptr;
    }
    // What a save keeps of the flight, minus the version.
    static std::string Stored(const WorldSave& save) {
        // Joins the JSON of each kept piece into one text, so two saves can be compared with a
        // single equality. Branches that are absent count as an empty map, so absent and empty
        // compare equal. The rockets and the career are dereferenced and must be set.
        return JsonFiles::ToJson(save.state) + JsonFiles::ToJson(*save.rockets) +
               JsonFiles::ToJson(save.branches.value_or(std::map<int, Branch>{})) +
               JsonFiles::ToJson(save.completeLogs) + JsonFiles::ToJson(save.completeChallenges) +
               JsonFiles::ToJson(*save.career);
    }
    // Matches a whole text of the menu, not a part of it, so the expected string must include its
    // line breaks.
    static bool MenuShows(const std::string& text) {
        const std::vector<std::string> texts = MenuTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static constexpr const char* kRevertWarning = "WARNING:\nThis will undo all progress since last launch";
    // Needs both signs: option buttons present and more than one screen on the stack. Buttons
    // found while a single screen is left do not count as an open menu.
    static bool MenuOpen() { return !OptionButtons().empty() && ScreenManager::main->GetStackCount() > 1; }
};

// Drives StepAutosave by hand with a fixed frame length and a chosen time speed, so the timer can
// be checked against plain arithmetic instead of real time.
TEST_F(FlightGameManagerSceneTest, AutosaveRunsOnUnscaledTimeWhileTheGameRuns) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    ASSERT_NO_FATAL_FAILURE(Start(false));
    manager->autosaveTimer = 0;

    // Paused: the timer stands however long it is.
    for (int i = 0; i < 1200; ++i) manager->StepAutosave(kFrameSeconds, 0.0f);
    // The 1200 paused steps add up to 20 seconds, longer than the 16 that bring an autosave
    // further down, so a timer that ran during pause would show here.
    EXPECT_EQ(manager->autosaveTimer, 0.0f);
    // The slowest running speed counts.
    for (int i = 0; i < 60; ++i) manager->StepAutosave(kFrameSeconds, 0.01f);
    // Sixty steps at one hundredth speed give 1 second. Had the timer been scaled by the game's
    // speed it would stand at 0.01.
    EXPECT_NEAR(manager->autosaveTimer, 1.0f, 1e-4f);
    EXPECT_TRUE(Backups().empty());

    manager->autosaveTimer = 0;
    // A recognisable world time, read back from the written save to prove that the autosave stored
    // the current state and not an earlier one.
    clock->worldTime = 4242;
    // 960 steps are 16 seconds. The save falls due after about 15, the timer restarts, and the
    // remaining second is what it shows afterwards; a tolerance of 0.05 allows for three frames of
    // drift.
    for (int i = 0; i < 16 * 60; ++i) manager->StepAutosave(kFrameSeconds, 1.0f);
    EXPECT_EQ(Backups(), std::vector<int>{1}) << "one autosave, with its backup";
    EXPECT_NEAR(manager->autosaveTimer, 1.0f, 0.05f) << "the timer starts again at the save";
    // Backups() has already waited for pending saves, so the persistent folder can be read here
    // without another wait.
    std::optional<WorldSave> written;
    ASSERT_TRUE(WorldSave::TryLoad(worldBase->paths->worldPersistentPath, true, log, written)) << log.Text();
    EXPECT_EQ(written->state.worldTime, 4242);
}

// Follows a launch from the stored world and the stored blueprint to the scene: the pad is
// cleared, the new rocket is added after the ones that stay, and the revert save still holds the
// world from before the clearing.
TEST_F(FlightGameManagerSceneTest, ALaunchClearsThePadSpawnsTheBlueprintAndKeepsTheRevertSave) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
    // The three offsets probe the edges of the cleared area: (10, 150) lies on the pad, (-30,
    // -200) still counts as on it, and (40, 0) is outside and survives.
    save.rockets->push_back(RocketAt("On the pad", Double2(10, 150)));
    save.rockets->push_back(RocketAt("Beside it", Double2(40, 0)));
    save.rockets->push_back(RocketAt("On the corner", Double2(-30, -200)));
    // Values the launch has to replace. The camera distance goes from 900 to 32, and control moves
    // from the saved rocket, here the one named Beside it, to the newly launched one.
    save.state.cameraDistance = 900;
    save.state.playerAddress = "Rocket:1";
    StorePersistent(save);
    // The blueprint must be stored before the scene starts, because a launch takes its rocket from
    // this persistent build.
    cache->SaveBuildPersistent(Blueprint(Parts({"Probe_0_0"}), {}, 0, 0, true), false);

    ASSERT_NO_FATAL_FAILURE(Start(true));
    const std::vector<std::string> names = RocketNames();
    // Asserted, not just expected, because the lines below index into both rockets.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "Beside it") << "only the rocket away from the pad stays";
    EXPECT_EQ(GameManager::main->rockets[1]->partHolder->parts.size(), 1u) << "the blueprint on the pad";
    EXPECT_EQ(controller->cameraDistance.Value(), 32.0f);
    EXPECT_EQ(controller->player.Value().Get(), GameManager::main->rockets[1].Get());

    std::optional<WorldSave> revertSave;
    ASSERT_TRUE(cache->TryLoadRevertToLaunch(revertSave));
    // Three rockets, including the two cleared from the pad, show that this save was taken before
    // the clearing.
    EXPECT_EQ(revertSave->rockets->size(), 3u) << "the save as it was before the launch";
}

TEST_F(FlightGameManagerSceneTest, RevertToLaunchAsksTheFirstTimeThenRevertsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    cache->SaveBuildPersistent(Blueprint(Parts({"Probe_0_0"}), {}, 0, 0, true), false);
    ASSERT_NO_FATAL_FAILURE(Start(true));
    const double launched = clock->worldTime;
    ASSERT_EQ(RocketNames().size(), 1u);
    // Kept for comparing identity after the revert and not dereferenced again, since the revert
    // replaces the rocket.
    const Rocket* launchedRocket = GameManager::main->rockets[0].Get();

    // No flight time has passed, so the question here comes from the missing marker and not from
    // the flight's length.
    manager->RevertToLaunch(false);
    driver.StepFrames(2);
    EXPECT_TRUE(MenuOpen()) << "the first revert asks";
    EXPECT_NE(MenuButton("Revert To Launch"), nullptr);
    // Closes the question without answering it. Having been asked is enough: the next short revert
    // goes ahead without a menu.
    ScreenManager::main->CloseStack();
    driver.StepFrames(2);

    // Makes a backup so that its removal by the revert can be seen below.
    manager->SaveWorld(false, true, false);
    EXPECT_EQ(Backups(), std::vector<int>{1});
    clock->worldTime = launched + 10;
    manager->RevertToLaunch(false);
    driver.StepFrames(2);
    EXPECT_FALSE(MenuOpen()) << "after the first time a short flight reverts at once";
    EXPECT_EQ(clock->worldTime, launched);
    ASSERT_EQ(RocketNames().size(), 1u);
    EXPECT_NE(GameManager::main->rockets[0].Get(), launchedRocket) << "a new launch";
    EXPECT_TRUE(Backups().empty()) << "the backups go with the revert";

    // The revert put the clock back to the launch, so this is a flight of 16 seconds, one past the
    // longest that reverts without asking.
    clock->worldTime = launched + 16;
    manager->RevertToLaunch(false);
    driver.StepFrames(2);
    EXPECT_TRUE(MenuOpen()) << "a longer flight always asks";
    ScreenManager::main->CloseStack();
}

// Runs the combinations of marker and flight length in one scene. Every case ends in a revert, at
// once or after confirming, which puts the clock back to the launch time, so the next case starts
// from a fresh launch and the same baseline stays valid.
TEST_F(FlightGameManagerSceneTest, RevertToLaunchAsksByTheFlightsLengthAndTheOneTimeMarker) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    cache->SaveBuildPersistent(Blueprint(Parts({"Probe_0_0"}), {}, 0, 0, true), false);
    ASSERT_NO_FATAL_FAILURE(Start(true));
    const double launched = clock->worldTime;
    const std::string marker(World::FlightGameManager::kRevertMarker);

    struct Case {
        const char* what;
        bool markerBefore;
        double secondsFlown;
        bool asks;
        bool markerAfter;
    };
    // Up to 15 seconds the marker decides: absent, the menu opens and the marker is written;
    // present, the revert is immediate. Beyond that the menu opens either way and the marker is
    // left as it was, so the 600 second case ends without one.
    const Case cases[] = {
        {"the first short flight asks, once", false, 10, true, true},
        {"a later short flight goes at once", true, 10, false, true},
        {"fifteen seconds are still short", true, 15, false, true},
        {"a longer flight asks after the first time", true, 16, true, true},
        {"a longer flight asks and leaves the marker unwritten", false, 600, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.markerBefore)
            FileLocations::SetMarker(marker);
        else
            FileLocations::GetMarkerFile(marker).DeleteFile();
        // Taken anew in each case, because the previous case's revert replaced the rocket.
        const Rocket* flown = GameManager::main->rockets.at(0).Get();
        clock->worldTime = launched + c.secondsFlown;

        manager->RevertToLaunch(false);
        driver.StepFrames(2);
        EXPECT_EQ(FileLocations::HasMarker(marker), c.markerAfter);
        // Immediate reverts are finished here; the rest of the loop body needs an open menu to
        // click in.
        if (!c.asks) {
            EXPECT_FALSE(MenuOpen());
            EXPECT_EQ(clock->worldTime, launched);
            EXPECT_NE(GameManager::main->rockets.at(0).Get(), flown) << "a new launch";
            continue;
        }
        ASSERT_TRUE(MenuOpen());
        EXPECT_TRUE(MenuShows(kRevertWarning));
        EXPECT_EQ(clock->worldTime, launched + c.secondsFlown) << "nothing happens before the answer";
        Button* confirm = MenuButton("Revert To Launch");
        ASSERT_NE(confirm, nullptr);
        ClickOn(confirm->sceneObject());
        driver.StepFrames(2);
        EXPECT_FALSE(MenuOpen());
        EXPECT_EQ(clock->worldTime, launched) << "confirming reverts";
        ASSERT_EQ(RocketNames().size(), 1u);
        EXPECT_NE(GameManager::main->rockets[0].Get(), flown) << "a new launch";
    }
}

// Reverting to the build has no one-time question: with the marker already set, 16 seconds still
// asks and 15 does not. The path that goes ahead writes the launch save back as the persistent
// world and starts loading a scene.
TEST_F(FlightGameManagerSceneTest, RevertToBuildAsksOnlyAfterALongerFlightAndOpensTheBuildWithTheLaunchSave) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
    save.rockets->push_back(RocketAt("Parked", Double2(500, 0)));
    StorePersistent(save);
    cache->SaveBuildPersistent(Blueprint(Parts({"Probe_0_0"}), {}, 0, 0, true), false);
    ASSERT_NO_FATAL_FAILURE(Start(true));
    const double launched = clock->worldTime;
    ASSERT_EQ(RocketNames().size(), 2u);
    // The marker is only for reverting to the launch.
    FileLocations::SetMarker(World::FlightGameManager::kRevertMarker);

    clock->worldTime = launched + 16;
    manager->RevertToBuild(false);
    driver.StepFrames(2);
    ASSERT_TRUE(MenuOpen()) << "a longer flight asks";
    EXPECT_TRUE(MenuShows(kRevertWarning));
    EXPECT_NE(MenuButton("Revert To Build"), nullptr);
    EXPECT_FALSE(Base::sceneLoader->isLoading) << "nothing happens before the answer";
    // The cancel path comes first because it leaves the scene running, so the same flight can be
    // used for the immediate revert afterwards.
    Button* cancel = MenuButton("Cancel");
    ASSERT_NE(cancel, nullptr);
    ClickOn(cancel->sceneObject());
    driver.StepFrames(2);
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(Base::sceneLoader->isLoading);
    EXPECT_EQ(RocketNames().size(), 2u) << "cancelling keeps the flight";

    manager->SaveWorld(false, true, false);
    ASSERT_EQ(Backups(), std::vector<int>{1});
    clock->worldTime = launched + 15;
    manager->RevertToBuild(false);
    // Checked without stepping a frame, so the request to load is seen while it is still pending.
    EXPECT_TRUE(Base::sceneLoader->isLoading) << "a short flight goes at once";
    EXPECT_FALSE(Base::sceneLoader->sceneSettings.askBuildNew);
    SavingCache::WaitForSaves();
    std::optional<WorldSave> written;
    ASSERT_TRUE(WorldSave::TryLoad(worldBase->paths->worldPersistentPath, true, log, written)) << log.Text();
    // Parked stood 500 m from the pad, so the launch did not clear it, and the launched rocket was
    // not yet in the save taken at that moment.
    ASSERT_EQ(written->rockets->size(), 1u)
        << "the world as it was at the launch, without the launched rocket";
    EXPECT_EQ(written->rockets->at(0).rocketName, "Parked");
    EXPECT_EQ(written->state.worldTime, launched);
    EXPECT_TRUE(Backups().empty()) << "the backups go with the revert";
}

TEST_F(FlightGameManagerSceneTest, WithoutARevertSaveRevertingDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
    save.rockets->push_back(RocketAt("Parked", Double2(500, 0)));
    StorePersistent(save);
    // Started without a launch, so there is no launch save to revert to.
    ASSERT_NO_FATAL_FAILURE(Start(false));
    const Rocket* parked = GameManager::main->rockets.at(0).Get();

    manager->RevertToLaunch(false);
    manager->RevertToBuild(false);
    driver.StepFrames(2);
    EXPECT_FALSE(MenuOpen());
    // The same object, not just a rocket of the same name, shows that the scene was not reloaded.
    EXPECT_EQ(GameManager::main->rockets.at(0).Get(), parked);
    EXPECT_FALSE(Base::sceneLoader->isLoading);
}

// The lost rocket sits between two good ones, so the test also shows that the load carries on past
// it. Since the scene then holds less than the folder did, the next save moves the old folder
// aside before writing its own.
TEST_F(FlightGameManagerSceneTest, ARocketOfAMissingPlanetKeepsTheOldFolderForTheNextSave) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
    save.rockets->push_back(RocketAt("Home", Double2(500, 0)));
    save.rockets->push_back(RocketAt("Lost", Double2(0, 0), {"Probe_0_0"}, "Vulcan"));
    save.rockets->push_back(RocketAt("Also home", Double2(900, 0)));
    StorePersistent(save);

    ASSERT_NO_FATAL_FAILURE(Start(false));
    EXPECT_EQ(RocketNames(), (std::vector<std::string>{"Home", "Also home"}));
    driver.StepFrames(2);
    // The message needs the frames stepped above before it is the current screen.
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), Menu::read.Get()) << "the player is told";

    // This save finds the folder that was not fully loaded and sets it aside under the unreadable
    // prefix with number 1; the persistent folder then gets the two rockets that are in the scene.
    manager->SaveWorld(false, false, false);
    SavingCache::WaitForSaves();
    const FolderPath aside =
        worldBase->paths->path.CloneAndExtend(std::string(SavingCache::kUnreadablePrefix) + "1");
    std::optional<WorldSave> kept;
    ASSERT_TRUE(WorldSave::TryLoad(aside, true, log, kept)) << log.Text();
    EXPECT_EQ(kept->rockets->size(), 3u) << "the old folder whole, the lost rocket too";
    std::optional<WorldSave> written;
    ASSERT_TRUE(WorldSave::TryLoad(worldBase->paths->worldPersistentPath, true, log, written)) << log.Text();
    EXPECT_EQ(written->rockets->size(), 2u);

    // Only the one save after the load moves the folder.
    manager->SaveWorld(false, false, false);
    SavingCache::WaitForSaves();
    EXPECT_FALSE(worldBase->paths->path.CloneAndExtend(std::string(SavingCache::kUnreadablePrefix) + "2")
                     .FolderExists());
}

// Differs from the missing planet in that the load itself is cut short by an exception. The start
// must survive it, and the next save must not overwrite a world that was never fully read.
TEST_F(FlightGameManagerSceneTest, ALoadThatFailsHalfWayKeepsTheOldFolderForTheNextSave) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
    save.rockets->push_back(RocketAt("Home", Double2(500, 0)));
    StorePersistent(save);
    // The flight objects are built ahead of the start so that the career can be exchanged before
    // the load uses it.
    BuildFlight();
    engine::DestroyImmediate(career);
    flight->AddComponent<BrokenCareer>();

    ASSERT_NO_FATAL_FAILURE(Start(false));
    EXPECT_TRUE(RocketNames().empty()) << "the scene goes on with what loaded";
    manager->SaveWorld(false, false, false);
    SavingCache::WaitForSaves();
    const FolderPath aside =
        worldBase->paths->path.CloneAndExtend(std::string(SavingCache::kUnreadablePrefix) + "1");
    std::optional<WorldSave> kept;
    ASSERT_TRUE(WorldSave::TryLoad(aside, true, log, kept)) << log.Text();
    EXPECT_EQ(kept->rockets->size(), 1u) << "the world as it was";
}

// Fills the save with values away from their defaults, loads it, and checks some of them directly.
// The scene is then saved, loaded over itself and saved again, and the two saves must give the
// same text.
TEST_F(FlightGameManagerSceneTest, ASceneSavedAndLoadedBackIsTheSameScene) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
    save.rockets->push_back(RocketAt("Tank", Double2(500, 0), {"Fuel Tank_0_0"}));
    // Three stacked parts make two joints, which the joint count below relies on.
    RocketSave lander = RocketAt("Lander", Double2(-800, 0), {"Fuel Tank_0_0", "Fuel Tank_0_0", "Probe_0_0"});
    lander.throttleOn = true;
    lander.throttlePercent = 0.4f;
    lander.branch = 3;
    save.rockets->push_back(lander);
    // Gives the lander's branch number 3 a record to refer to.
    save.branches->insert_or_assign(3, Branch{-1, -1, 10, {{"Liftoff"}}, {}, {}});
    save.completeLogs.insert({LogType::Landed, 0, "Moon"});
    save.completeChallenges.insert("Liftoff");
    save.state.worldTime = 2000000;
    save.state.playerAddress = "Rocket:1";
    save.state.cameraDistance = 150;
    save.state.mapView = true;
    save.state.mapAddress = "Planet:Moon";
    save.state.mapPosition = Double3(10, 20, 3e6);
    save.state.targetAddress = "Rocket:0";
    StorePersistent(save);

    ASSERT_NO_FATAL_FAILURE(Start(false));
    ASSERT_EQ(RocketNames(), (std::vector<std::string>{"Tank", "Lander"}));
    // The comparison starts from a save made by the scene, not from the hand-written one, so
    // details that loading fills in or changes do not count as differences.
    const WorldSave first = manager->CreateWorldSave();
    EXPECT_EQ(first.state.playerAddress, "Rocket:1");
    EXPECT_EQ(first.state.cameraDistance, 150);
    EXPECT_EQ(first.state.targetAddress, "Rocket:0");
    EXPECT_EQ(first.state.mapPosition.z, 3e6);
    EXPECT_EQ(first.rockets->at(1).joints.size(), 2u);
    EXPECT_EQ(first.rockets->at(1).branch, 3);

    NoLogger quiet;
    manager->LoadSave(first, false, quiet);
    EXPECT_EQ(Stored(manager->CreateWorldSave()), Stored(first));
}

TEST_F(FlightGameManagerSceneTest, ClearingDebrisDestroysTheUncontrolledRocketsLastFirst) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
    save.rockets->push_back(RocketAt("Tank A", Double2(500, 0), {"Fuel Tank_0_0"}));
    save.rockets->push_back(RocketAt("Probe", Double2(900, 0)));
    save.rockets->push_back(RocketAt("Tank B", Double2(1300, 0), {"Fuel Tank_0_0"}));
    StorePersistent(save);
    ASSERT_NO_FATAL_FAILURE(Start(false));
    driver.Step();
    // Declared before the hooks that point to it. Each rocket gets a component that notes its name
    // here on leaving the world.
    std::vector<std::string> order;
    for (const engine::Ref<Rocket>& rocket : GameManager::main->rockets)
        rocket->sceneObject()->AddComponent<DisableOrder>()->order = &order;

    manager->ClearDebris();
    // No frame is stepped in between, so the rockets must be gone by the time the call returns.
    // The tanks have no probe and count as debris; Tank B, at index 2, goes before Tank A at index
    // 0.
    EXPECT_EQ(order, (std::vector<std::string>{"Tank B", "Tank A"}));
    EXPECT_EQ(RocketNames(), std::vector<std::string>{"Probe"});
    // The probe outlives this function's local vector, so its hook is disconnected before the
    // scene's teardown could disable it and write to a vector that no longer exists.
    GameManager::main->rockets[0]->sceneObject()->GetComponent<DisableOrder>()->order = nullptr;
}

TEST_F(FlightGameManagerSceneTest, ThePauseMenuShowsWhatTheWorldAllows) {
    struct Case {
        const char* name;
        bool quicksaves;
        bool videoTutorials;
        std::vector<std::string> labels;
    };
    // Forbidding quicksaves removes six entries in a row, from Create Quicksave to Revert 3 Min,
    // so the reverts go as well. Turning off the tutorials removes a single entry and leaves the
    // others in order.
    const Case cases[] = {
        {"everything",
         true,
         true,
         {"Create Quicksave", "Load Quicksave", "Revert To Launch", "Revert To Build", "Revert 30 Sec",
          "Revert 3 Min", "Build New Rocket", "Clear Debris", "Cheats", "Settings", "Video Tutorials",
          "Exit To Space Center"}},
        {"no quicksaves",
         false,
         true,
         {"Build New Rocket", "Clear Debris", "Cheats", "Settings", "Video Tutorials",
          "Exit To Space Center"}},
        {"no video tutorials",
         true,
         false,
         {"Create Quicksave", "Load Quicksave", "Revert To Launch", "Revert To Build", "Revert 30 Sec",
          "Revert 3 Min", "Build New Rocket", "Clear Debris", "Cheats", "Settings", "Exit To Space Center"}},
    };
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    ASSERT_NO_FATAL_FAILURE(Start(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worldBase->settings->mode.allowQuicksaves = c.quicksaves;
        // Holds the remote override for one case. It stays empty when tutorials are wanted, so
        // those cases use the values already in force.
        std::optional<testing::RemoteValues> remote;
        if (!c.videoTutorials) remote.emplace(testing::RemoteValues::Values{{"Video_Tutorials", "false"}});
        manager->OpenMenu();
        driver.StepFrames(2);
        EXPECT_EQ(MenuLabels(), c.labels);
        // Without quicksaves these two buttons do not exist and the lookup would return null, so
        // they are examined only when the world allows them.
        if (c.quicksaves) {
            EXPECT_FALSE(MenuButton("Revert 30 Sec")->isEnabled) << "no backups yet";
            EXPECT_FALSE(MenuButton("Revert 3 Min")->isEnabled);
        }
        // The menu is closed, and the frames stepped, before the next case, so its labels come
        // from a newly opened menu.
        ScreenManager::main->CloseStack();
        driver.StepFrames(2);
        // Ends the override before the next case begins.
        remote.reset();
    }
}

}  // namespace
}  // namespace Tavo
