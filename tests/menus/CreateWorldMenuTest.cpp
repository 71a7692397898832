/*
 * Creates worlds through CreateWorldMenu::CreateWorld in scratch data folders and loads their
 * settings back from disk. The name that CreateWorld returns is the link between the two: it may
 * differ from the name asked for, and the tests use it to find the world. Other tests cover how
 * names are made usable and unique, what a refused folder name leaves behind, and which solar
 * systems are offered.
 */
#include "src/menus/CreateWorldMenu.h"

#include "src/foundation/io/FileLocations.h"
#include "src/foundation/util/LocalClock.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Mode = WorldMode::Mode;

// Sets the mode alone; the other fields keep their defaults, so the quicksave rule in the result
// has to come from CreateWorld.
WorldMode ModeOf(Mode mode) {
    WorldMode m;
    m.mode = mode;
    return m;
}

TEST(CreateWorld, WritesTheChosenSettingsWithQuicksavesAlwaysOnInSandbox) {
    struct Case {
        const char* name;
        // nullopt here and in `mode` stands for a choice the player did not make.
        std::optional<DifficultyLevel> difficulty;
        std::optional<WorldMode> mode;
        bool switchOn;
        DifficultyLevel expectedDifficulty;
        Mode expectedMode;
        bool expectedQuicksaves;
    };
    // The switch decides only in challenge mode. With nothing chosen the world is a normal
    // sandbox, so its quicksaves are on although the switch is off.
    const Case cases[] = {
        {"sandbox, switch off", DifficultyLevel::Normal, ModeOf(Mode::Sandbox), false,
         DifficultyLevel::Normal, Mode::Sandbox, true},
        {"challenge, switch off", DifficultyLevel::Hard, ModeOf(Mode::Challenge), false,
         DifficultyLevel::Hard, Mode::Challenge, false},
        {"challenge, switch on", DifficultyLevel::Hard, ModeOf(Mode::Challenge), true, DifficultyLevel::Hard,
         Mode::Challenge, true},
        {"realistic", DifficultyLevel::Realistic, ModeOf(Mode::Sandbox), true, DifficultyLevel::Realistic,
         Mode::Sandbox, true},
        {"nothing chosen", std::nullopt, std::nullopt, false, DifficultyLevel::Normal, Mode::Sandbox, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own folder: in a shared one the second "Orbit" would be renamed and
        // the name check below would fail.
        engine::testing::ScopedDataFolder data;
        // Taken before the call so that, with the second reading below, it brackets the stored
        // time without a fixed clock.
        const std::int64_t before = LocalClock::NowTicks();
        const std::string used =
            CreateWorldMenu::CreateWorld("Orbit", "Two", c.difficulty, c.mode, c.switchOn);
        EXPECT_EQ(used, "Orbit");
        const WorldReference world(used);
        ASSERT_TRUE(world.worldSettingsPath.FileExists());
        const WorldSettings settings = world.LoadSettings();
        EXPECT_EQ(settings.difficulty.difficulty, c.expectedDifficulty);
        EXPECT_EQ(settings.mode.mode, c.expectedMode);
        EXPECT_EQ(settings.mode.allowQuicksaves, c.expectedQuicksaves);
        EXPECT_EQ(settings.solarSystem.name, "Two");
        EXPECT_GE(settings.playtime.lastPlayedTime_Ticks, before);
        EXPECT_LE(settings.playtime.lastPlayedTime_Ticks, LocalClock::NowTicks());
        EXPECT_EQ(settings.playtime.totalPlayTime_Seconds, 0.0);
        EXPECT_FALSE(settings.cheats.infiniteFuel);
    }
}

TEST(CreateWorld, ReturnsTheUsableUniqueNameItUsed) {
    engine::testing::ScopedDataFolder data;
    const auto create = [](const std::string& name) {
        return CreateWorldMenu::CreateWorld(name, "", std::nullopt, std::nullopt, true);
    };
    EXPECT_EQ(create("My World"), "My World");
    EXPECT_EQ(create("My World"), "My World 1");
    // Letter case is ignored when looking for a clash but kept in the result. "MY WORLD" and "MY
    // WORLD 1" both count as taken, so 2 is the first free number.
    EXPECT_EQ(create("MY WORLD"), "MY WORLD 2") << "taken in another letter case";
    EXPECT_EQ(create("   "), "My World 3") << "no letter or digit";
    // The slash is replaced, so the name stays one folder and not a folder inside another.
    EXPECT_EQ(create("Moon/Base"), "Moon_Base");
    // Like the blanks above, ".." has no letter or digit and falls back to "My World", where 1 to
    // 3 are already in use.
    EXPECT_EQ(create(".."), "My World 4");
    for (const char* name : {"My World", "My World 1", "MY WORLD 2", "My World 3", "Moon_Base", "My World 4"})
        EXPECT_TRUE(WorldReference(name).worldSettingsPath.FileExists()) << name;
}

TEST(CreateWorld, ANameTheFileSystemRefusesMakesNoWorldAndGivesNoName) {
    engine::testing::ScopedDataFolder data;
    // A hundred characters fit the name box but not a folder name: 300 bytes of UTF-8.
    std::string name;
    // One character of three UTF-8 bytes; common file systems allow 255 bytes in a name, so 85 of
    // them would still fit.
    for (int i = 0; i < 100; ++i) name += "\u4e16";
    EXPECT_EQ(CreateWorldMenu::CreateWorld(name, "", std::nullopt, std::nullopt, true), "");
    // The failed attempt leaves no half-made folder behind, and the next line shows that it does
    // not block later worlds.
    EXPECT_TRUE(FileLocations::GetWorldsFolder().GetFolders().ToVector().empty());
    EXPECT_EQ(CreateWorldMenu::CreateWorld("Fine", "", std::nullopt, std::nullopt, true), "Fine");
}

TEST(CreateWorld, TheHiddenNameInAnyCaseMakesACareerWorldOnlyWhileItIsFree) {
    engine::testing::ScopedDataFolder data;
    // Challenge with the switch off is chosen on purpose: the name overrides the mode, while
    // quicksaves stay off as the challenge rule has it.
    const std::string first = CreateWorldMenu::CreateWorld("Demo VOYAGE", "", DifficultyLevel::Hard,
                                                           ModeOf(Mode::Challenge), false);
    ASSERT_EQ(first, "Demo VOYAGE");
    WorldSettings settings = WorldReference(first).LoadSettings();
    EXPECT_EQ(settings.mode.mode, Mode::Career);
    EXPECT_FALSE(settings.mode.allowQuicksaves) << "the chosen mode's quicksave rule stays";

    // The name is taken, letter case aside, so the world becomes "demo voyage 1". That is no
    // longer the hidden name, and the usual defaults apply.
    const std::string second =
        CreateWorldMenu::CreateWorld("demo voyage", "", std::nullopt, std::nullopt, false);
    ASSERT_EQ(second, "demo voyage 1");
    settings = WorldReference(second).LoadSettings();
    EXPECT_EQ(settings.mode.mode, Mode::Sandbox);
    EXPECT_TRUE(settings.mode.allowQuicksaves);
}

TEST(CreateWorld, TheExampleSolarSystemIsNoChoice) {
    struct Case {
        std::vector<const char*> folders;
        std::vector<std::string> expected;
    };
    // Both the finished example and its folder under construction are filtered out, so a list can
    // be empty although folders exist.
    const Case cases[] = {
        {{}, {}},
        {{"Example"}, {}},
        {{".Example_Writing", "Example"}, {}},  // the example being written
        {{"Example", "Two"}, {"Two"}},
    };
    for (const Case& c : cases) {
        engine::testing::ScopedDataFolder data;
        for (const char* folder : c.folders)
            FileLocations::GetCustomSolarSystemsFolder().CloneAndExtend(folder).CreateFolder();
        EXPECT_EQ(CreateWorldMenu::CustomSolarSystems(), c.expected) << c.folders.size();
    }
}

}  // namespace
}  // namespace Tavo
