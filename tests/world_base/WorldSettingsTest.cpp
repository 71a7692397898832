// World folders: reading and writing their settings, entering and leaving a world, and its play time.
#include "src/world_base/WorldEntryManager.h"
#include "src/foundation/util/LocalClock.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "src/world/scene/CheatsMenu.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/Ticker.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace Tavo {
namespace {

using World::CheatSettings;
using World::CheatsMenu;

// Each test gets a data folder of its own. The folder is declared before the world reference, so
// it is set up first and outlives it.
class WorldSettingsTest : public ::testing::Test {
protected:
    engine::testing::ScopedDataFolder data;
    WorldReference world{"My World"};

    // Puts raw text in the settings file, so tests can store values or damage that SaveSettings
    // would not write. The folder has to exist first.
    void WriteSettings(const std::string& text) {
        world.path.CreateFolder();
        world.worldSettingsPath.WriteText(text);
    }
};

// Only 0, 1 and 2 name a difficulty. A number on either side of that range, an empty entry or a
// missing one reads as Normal, and the rest of the settings still load.
TEST_F(WorldSettingsTest, StoredDifficultiesAreKeptUnlessUnknown) {
    struct Case {
        const char* stored;
        DifficultyLevel read;
    };
    const Case cases[] = {
        {R"({"difficulty": {"difficulty": 0}})", DifficultyLevel::Normal},
        {R"({"difficulty": {"difficulty": 1}})", DifficultyLevel::Hard},
        {R"({"difficulty": {"difficulty": 2}})", DifficultyLevel::Realistic},
        {R"({"difficulty": {"difficulty": 7}})", DifficultyLevel::Normal},
        {R"({"difficulty": {"difficulty": -1}})", DifficultyLevel::Normal},
        {R"({"difficulty": {}})", DifficultyLevel::Normal},
        {R"({"solarSystem": {"name": "X"}})", DifficultyLevel::Normal},
    };
    // Every round overwrites the same file, so each case is read without traces of the one before.
    for (const Case& c : cases) {
        WriteSettings(c.stored);
        const WorldSettings settings = world.LoadSettings();
        EXPECT_EQ(settings.difficulty.difficulty, c.read) << c.stored;
        EXPECT_EQ(settings.mode.mode, WorldMode::Mode::Sandbox) << "a missing mode: " << c.stored;
        EXPECT_TRUE(settings.mode.allowQuicksaves) << c.stored;
    }
}

// Pins the exact text, including field order and the flags that are false. Renaming or reordering
// a field breaks this test, and a renamed one would no longer be found in worlds already saved.
TEST_F(WorldSettingsTest, SettingsReadBackInTheirOrder) {
    WorldSettings settings;
    settings.solarSystem.name = "Kepler";
    settings.mode = {WorldMode::Mode::Challenge, false};
    settings.difficulty = Difficulty::Hard();
    settings.playtime = {637000000000000000, 12.5};
    settings.cheats.noGravity = true;
    world.SaveSettings(settings);
    EXPECT_EQ(
        world.worldSettingsPath.ReadText(),
        R"({"solarSystem":{"name":"Kepler"},"mode":{"mode":2,"allowQuicksaves":false},"difficulty":{"difficulty":1},)"
        R"("playtime":{"lastPlayedTime_Ticks":637000000000000000,"totalPlayTime_Seconds":12.5},)"
        R"("cheats":{"infiniteFuel":false,"noAtmosphericDrag":false,"unbreakableParts":false,"noGravity":true,)"
        R"("noHeatDamage":false,"noBurnMarks":false,"infiniteBuildArea":false,"partClipping":false}})");
    // Reading back and writing again must give the same text, which compares each stored field
    // without needing an equality operator on the settings.
    const WorldSettings read = world.LoadSettings();
    EXPECT_EQ(JsonFiles::ToJson(read), JsonFiles::ToJson(settings));
    EXPECT_EQ(read.mode.GetModeName(), "Challenge");
    // A mode number outside the known ones has an empty name and is no error.
    const WorldMode unknown{static_cast<WorldMode::Mode>(5), true};
    EXPECT_EQ(unknown.GetModeName(), "");
}

// The older layout keeps the solar system and the play time in two separate files. Both are read
// when the single settings file is absent, and whatever they lack takes its default.
TEST_F(WorldSettingsTest, AFolderOfTheOlderLayoutOpensWithItsValuesAndStaysAsItIs) {
    world.path.CreateFolder();
    world.path.GetFile("Solar System.txt").WriteText(R"({"name": "Old System"})");
    world.path.GetFile("Playtime.txt")
        .WriteText(R"({"lastPlayedTime_Ticks": 5, "totalPlayTime_Seconds": 60})");
    const WorldSettings settings = world.LoadSettings();
    EXPECT_EQ(settings.solarSystem.name, "Old System");
    EXPECT_EQ(settings.playtime.lastPlayedTime_Ticks, 5);
    EXPECT_EQ(settings.playtime.totalPlayTime_Seconds, 60);
    EXPECT_EQ(settings.difficulty.difficulty, DifficultyLevel::Normal);
    EXPECT_EQ(settings.cheats, CheatSettings{});
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(world.path.ToString()))
        ++entries;
    // The two files written above and nothing more; converting the folder on load would make it
    // three.
    EXPECT_EQ(entries, 2) << "nothing is written";

    // Without any file: the built-in system, played from now.
    const WorldReference empty("Empty");
    // Taken before loading, so that a last-played time set to the present can't be smaller.
    const std::int64_t before = LocalClock::NowTicks();
    const WorldSettings fresh = empty.LoadSettings();
    EXPECT_EQ(fresh.solarSystem.name, "");
    EXPECT_GE(fresh.playtime.lastPlayedTime_Ticks, before);
    EXPECT_EQ(fresh.playtime.totalPlayTime_Seconds, 0);
}

// A tick is 100 ns. The year 2100 begins 766644 days after the first day of year one, and at
// 864000000000 ticks a day that is about 662380416000000000, just above the upper bound.
TEST_F(WorldSettingsTest, NowIsInLocalTicksFromYearOne) {
    // After 2026-01-01 and before 2100-01-01 in such ticks.
    EXPECT_GT(LocalClock::NowTicks(), 639000000000000000);
    EXPECT_LT(LocalClock::NowTicks(), 662380000000000000);
}

TEST_F(WorldSettingsTest, QuicksavesListsNoHalfWrittenFolders) {
    // The two names with a suffix stand beside finished saves and must not be offered to the
    // player.
    for (const char* name : {"A", "B", "B.kosave", "C.koprev"}) world.GetQuicksavePath(name).CreateFolder();
    std::vector<std::string> names = world.GetQuicksaveList().GetOrderedNames();
    // Sorted here because this test is about which names are listed, not about their order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(world.GetQuicksavePath("A").ToString(), world.quicksavesPath.ToString() + "/A");
}

// Entering worlds through the game's manager, with the built-in solar system.
class WorldEntryTest : public WorldSettingsTest {
protected:
    // EnterWorld is called on the class and not on an object, so the shared Base pointers are set
    // before any test enters a world. The manager is added after the other components.
    void SetUp() override {
        engine::Resources::Clear();
        GeneratedAssets::AddResourceRoot();
        auto* base = engine::SceneObject::Create("Base", nullptr, &driver.scene());
        loader = base->AddComponent<SolarSystemLoader>();
        ticker = base->AddComponent<Ticker>();
        cheats = base->AddComponent<CheatsMenu>();
        manager = base->AddComponent<WorldEntryManager>();
        Base::planetLoader = loader;
        Base::worldBase = manager;
    }
    // Waits for the export while the loader still exists, then clears the shared pointers, which
    // would otherwise outlive the scene they point into.
    void TearDown() override {
        loader->WaitForExampleExport();
        Base::worldBase = nullptr;
        Base::planetLoader = nullptr;
    }

    // The callback writes to a local variable, so this relies on it running before EnterWorld
    // returns. False means that it was not called.
    bool Enter(const std::string& name) {
        bool entered = false;
        WorldBaseManager::EnterWorld(name, [&] { entered = true; });
        return entered;
    }

    // Declared in the derived class, so it is built after the data folder and destroyed before it.
    // The pointers below belong to objects in its scene.
    engine::HeadlessDriver driver;
    SolarSystemLoader* loader = nullptr;
    Ticker* ticker = nullptr;
    CheatsMenu* cheats = nullptr;
    WorldEntryManager* manager = nullptr;
};

// The same cheats are stored in both worlds, so the mode alone explains the difference.
TEST_F(WorldEntryTest, CheatsFollowTheWorldsMode) {
    WorldSettings stored;
    stored.cheats.infiniteFuel = true;
    stored.cheats.partClipping = true;
    stored.mode.mode = WorldMode::Mode::Career;
    WorldReference("Career").SaveSettings(stored);
    stored.mode.mode = WorldMode::Mode::Sandbox;
    WorldReference("Sandbox").SaveSettings(stored);

    ASSERT_TRUE(Enter("Career"));
    EXPECT_TRUE(manager->insideWorld.Value());
    EXPECT_TRUE(manager->IsCareer());
    EXPECT_FALSE(manager->AllowsCheats());
    // The stored cheats are dropped from the loaded settings as well as from the menu, so no code
    // reading either one sees them in a career.
    EXPECT_EQ(manager->settings->cheats, CheatSettings{});
    EXPECT_EQ(cheats->settings, CheatSettings{});
    manager->ExitWorld();

    ASSERT_TRUE(Enter("Sandbox"));
    EXPECT_FALSE(manager->IsCareer());
    EXPECT_FALSE(manager->IsChallenge());
    EXPECT_TRUE(manager->AllowsCheats());
    EXPECT_EQ(cheats->settings, stored.cheats);
    EXPECT_EQ(manager->paths->worldName, "Sandbox");
    manager->ExitWorld();
    EXPECT_FALSE(manager->insideWorld.Value());
    EXPECT_EQ(manager->paths, nullptr);
    EXPECT_EQ(manager->settings, nullptr);
    // Leaving must clear the menu too, or the sandbox cheats would carry over into the next world.
    EXPECT_EQ(cheats->settings, CheatSettings{});
}

TEST_F(WorldEntryTest, PlayTimeIsCountedAndSavedEveryTenSeconds) {
    WorldSettings stored;
    stored.playtime = {1, 100};
    WorldReference("Timed").SaveSettings(stored);
    ASSERT_TRUE(Enter("Timed"));
    // The stored time is 1, so a later value at or above this one proves that the save updated it.
    const std::int64_t before = LocalClock::NowTicks();
    // The event is raised by hand in place of waiting. Each call counts as 10 s, so 100 becomes
    // 120.
    ticker->on_10000Ms.Invoke();
    ticker->on_10000Ms.Invoke();
    const WorldSettings saved = WorldReference("Timed").LoadSettings();
    EXPECT_EQ(saved.playtime.totalPlayTime_Seconds, 120);
    EXPECT_GE(saved.playtime.lastPlayedTime_Ticks, before);

    // The ticker goes on after the exit; the manager must ignore it then and leave the file alone.
    manager->ExitWorld();
    ticker->on_10000Ms.Invoke();
    EXPECT_EQ(WorldReference("Timed").LoadSettings().playtime.totalPlayTime_Seconds, 120)
        << "not counted outside";
}

TEST_F(WorldEntryTest, AnUnreadableSettingsFileIsKeptBesideTheNextOne) {
    WriteSettings("{ broken");
    // The first number is already taken, so the damaged file has to move to number 2 and must not
    // overwrite this one.
    world.path.GetFile("WorldSettings_Unreadable_1.txt").WriteText("older damage");
    testing::LogCounter quiet;
    ASSERT_TRUE(Enter("My World"));
    EXPECT_EQ(world.worldSettingsPath.ReadText(), "{ broken") << "entering writes nothing";
    // The first save is what moves the damaged file aside, since saving would otherwise replace
    // it.
    ticker->on_10000Ms.Invoke();
    EXPECT_EQ(world.path.GetFile("WorldSettings_Unreadable_2.txt").ReadText(), "{ broken");
    EXPECT_EQ(world.path.GetFile("WorldSettings_Unreadable_1.txt").ReadText(), "older damage");
    // Unreadable settings count as new ones with no play time, so one tick gives 10.
    EXPECT_EQ(world.LoadSettings().playtime.totalPlayTime_Seconds, 10);
    manager->ExitWorld();
}

TEST_F(WorldEntryTest, AWorldThatCannotLoadIsNotEntered) {
    WorldSettings stored;
    // Names a system that does not exist in this test's data folder, so loading fails after the
    // settings themselves were read.
    stored.solarSystem.name = "Missing System";
    WorldReference("Lost").SaveSettings(stored);
    testing::LogCounter quiet;
    EXPECT_FALSE(Enter("Lost"));
    EXPECT_FALSE(manager->insideWorld.Value());
    // A failed entry leaves nothing half set: the manager looks the same as before the attempt.
    EXPECT_EQ(manager->settings, nullptr);
}

}  // namespace
}  // namespace Tavo
