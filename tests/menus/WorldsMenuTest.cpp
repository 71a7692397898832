/*
 * Checks the text on a world's row and then the worlds menu itself, run headless over real folders
 * on disk. The fixture registers the UI fields and starts collecting warnings; each test then lays
 * down world folders and perhaps an order file, and only after that shows the menu, because
 * showing it builds the list from what is on disk. Later changes go through the menu's own calls,
 * or behind its back followed by a rebuild. Results are read from three sides that must agree: the
 * rows' labels, the folders, and the stored order.
 */
#include "src/menus/WorldsMenu.h"

#include "src/app/GeneratedAssets.h"
#include "src/app/TemplateCopy.h"
#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/util/LocalClock.h"
#include "src/menus/MenusFields.h"
#include "src/menus/WorldElement.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/Destroy.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// lastPlayed is in ticks and played in seconds, matching the two playtime fields; mixing them up
// would still compile.
WorldSettings Settings(WorldMode::Mode mode, bool quicksaves, DifficultyLevel level, std::int64_t lastPlayed,
                       double played) {
    WorldSettings settings;
    settings.mode.mode = mode;
    settings.mode.allowQuicksaves = quicksaves;
    settings.difficulty.difficulty = level;
    settings.playtime.lastPlayedTime_Ticks = lastPlayed;
    settings.playtime.totalPlayTime_Seconds = played;
    return settings;
}

// The current time is passed in as kNow, so the expected strings do not depend on the machine's
// clock.
TEST(WorldElementInfo, ShowsModeDifficultyTheQuicksaveLineOnlyWhenOffAndBothTimes) {
    constexpr std::int64_t kNow = 638'000'000'000'000'000;
    // An hour in ticks, the unit of the last-played time, so that kNow - 2 * kHour reads as "2h 0m
    // ago".
    constexpr std::int64_t kHour = 3600 * LocalClock::kTicksPerSecond;
    struct Case {
        const char* name;
        WorldSettings settings;
        const char* expected;
    };
    // In the second case 5400.9 s / 3600 is just over 1.5, shown as "1.5h"; whole hours carry no
    // decimals, as 36000 s gives "10h". A last-played time of 0 reads as "A moment ago", not as a
    // huge span.
    const Case cases[] = {
        {"fresh sandbox", Settings(WorldMode::Mode::Sandbox, true, DifficultyLevel::Normal, kNow, 0),
         "Mode: Sandbox\nDifficulty: Normal<size=25>\n\n</size>Last played: A moment ago\nPlaytime: 0h"},
        {"challenge without quicksaves",
         Settings(WorldMode::Mode::Challenge, false, DifficultyLevel::Hard, kNow - 2 * kHour, 5400.9),
         "Mode: Challenge\nDifficulty: Hard\nAllow Quicksaves: Off<size=25>\n\n</size>Last played: 2h 0m "
         "ago\nPlaytime: 1.5h"},
        {"no stored time counts as now",
         Settings(WorldMode::Mode::Career, true, DifficultyLevel::Realistic, 0, 36000),
         "Mode: Career\nDifficulty: Realistic<size=25>\n\n</size>Last played: A moment ago\nPlaytime: 10h"},
    };
    for (const Case& c : cases) EXPECT_EQ(WorldElement::InfoText(c.settings, kNow), c.expected) << c.name;
}

// The worlds menu copied from its template over a data folder of its own, shown without a screen stack.
class WorldsMenuTest : public ::testing::Test {
protected:
    // The field registrations and the resource root have to be in place before Show copies the
    // template. The log handler captures this fixture, so TearDown must remove it under the same
    // key.
    void SetUp() override {
        engine::UIFields::Register();
        MenusFields::Register();
        GeneratedAssets::AddResourceRoot();
        engine::Log::Subscribe(logKey,
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   // Ordinary messages are dropped, so a test can demand an empty
                                   // list or an exact count of complaints.
                                   if (type == engine::LogType::Warning || type == engine::LogType::Error)
                                       warnings.emplace_back(message);
                               });
    }
    void TearDown() override { engine::Log::Unsubscribe(logKey); }

    // Fails fatally without a list.
    void Show() {
        // A failed ASSERT leaves only this function, not the test that called it; callers
        // therefore wrap Show in ASSERT_NO_FATAL_FAILURE, or they would go on with a null menu.
        engine::SceneObject* copy = TemplateCopy::Make("Worlds Menu", nullptr, "test");
        ASSERT_NE(copy, nullptr);
        menu = copy->GetComponentInChildren<WorldsMenu>(true);
        ASSERT_NE(menu, nullptr);
        menu->sceneObject()->SetActive(true);
        driver.StepFrames(2);
    }
    // The folder is made first because the settings are saved into it.
    static void MakeWorld(const std::string& name) {
        const WorldReference world(name);
        world.path.CreateFolder();
        world.SaveSettings(WorldSettings{});
    }
    // Takes raw JSON so a test can store names that the menu itself would not write. The temporary
    // stream closes at the end of the statement, so the file is complete before the menu reads it.
    static void WriteOrder(const std::string& json) {
        std::ofstream(FileLocations::GetWorldsFolder().GetFile(DisplayOrder::kFileName).ToString()) << json;
    }
    // The load's result is ignored: without a file the list stays empty, which the rename test
    // takes to mean that no order was written.
    static std::vector<std::string> StoredOrder() {
        std::vector<std::string> names;
        JsonFiles::TryLoad(FileLocations::GetWorldsFolder().GetFile(DisplayOrder::kFileName), names);
        return names;
    }
    // Reads the labels the player sees, in row order, rather than the names the rows hold.
    std::vector<std::string> Rows() const {
        std::vector<std::string> names;
        for (const engine::Ref<WorldElement>& row : menu->rows) names.push_back(row->worldNameText->Text());
        return names;
    }
    // Selects by rebuilding the list around the name, so the rows are also fresh from disk
    // afterwards.
    void Select(const std::string& name) {
        menu->RebuildList(name);
        ASSERT_TRUE(menu->selected) << name;
    }
    static bool Exists(const std::string& worldName) { return WorldReference(worldName).path.FolderExists(); }

    // Declared before the driver and so destroyed after it: the data folder outlives the engine
    // that uses it.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    WorldsMenu* menu = nullptr;
    engine::HandlerKey logKey{this};
    std::vector<std::string> warnings;
};

TEST_F(WorldsMenuTest, WithoutAWorldsFolderItIsMadeAndTheListIsEmptyWithTheWorldButtonsOff) {
    // Makes sure the folder checked for below is the menu's work and not left by the fixture.
    ASSERT_FALSE(FolderPath(data.str() + "/Saving/Worlds").FolderExists());
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_TRUE(FolderPath(data.str() + "/Saving/Worlds").FolderExists());
    EXPECT_TRUE(menu->rows.empty());
    EXPECT_FALSE(menu->selected);
    // Without this, the loop below would pass on an empty list of buttons and prove nothing.
    ASSERT_FALSE(menu->worldButtons.empty());
    for (const engine::Ref<Button>& button : menu->worldButtons) EXPECT_FALSE(button->isEnabled);
    EXPECT_FALSE(menu->worldElementPrefab->sceneObject()->activeSelf()) << "the row template shows";
}

// With ["B","A"] stored and A, B, C on disk the rows are B, A, C: C has no stored place and goes
// last.
TEST_F(WorldsMenuTest, TheStoredOrderComesFirstThenNewerWorldsAndAWorldGoneOutsideDrops) {
    for (const char* name : {"A", "B", "C"}) MakeWorld(name);
    WriteOrder(R"(["B","A"])");
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"B", "A", "C"}));

    // Removed on disk without the menu's knowledge, while the order file still names B; the
    // rebuild must skip it without a warning.
    WorldReference("B").path.DeleteFolder();
    menu->RebuildList(std::nullopt);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(WorldsMenuTest, SelectingARowShowsOnlyItsButtonsAndEnablesTheWorldButtons) {
    for (const char* name : {"A", "B"}) MakeWorld(name);
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_NO_FATAL_FAILURE(Select("B"));
    for (const engine::Ref<WorldElement>& row : menu->rows)
        EXPECT_EQ(row->buttonHolder->activeSelf(), row->Name() == "B") << row->Name();
    for (const engine::Ref<Button>& button : menu->worldButtons) EXPECT_TRUE(button->isEnabled);
    EXPECT_FALSE(menu->selected->resumeGameButton->isEnabled) << "a new world has no flight to resume";

    // A null row is the way to clear the selection, and the world buttons must go off with it.
    menu->OnSelectRow(nullptr);
    EXPECT_FALSE(menu->selected);
    for (const engine::Ref<WorldElement>& row : menu->rows) EXPECT_FALSE(row->buttonHolder->activeSelf());
    for (const engine::Ref<Button>& button : menu->worldButtons) EXPECT_FALSE(button->isEnabled);
}

TEST_F(WorldsMenuTest, RenamingKeepsItsOwnNameNumbersACaseTwinAndFallsBackToTheDefaultName) {
    struct Case {
        const char* text;
        const char* expected;
        bool orderWritten;
    };
    const Case cases[] = {
        {"Alpha", "Alpha", false},     // its own name: nothing happens
        {"alpha", "alpha 1", true},    // its own folder holds the name in any case
        {"  . ", "My World 1", true},  // no letter or digit: the default, made unique
        {"Beta", "Beta 1", true},      // taken
        {"Gam/ma", "Gam_ma", true},    // not a file name as typed
    };
    // The first row of every case is Alpha's, and its new name must stay there: "My World 1" and
    // "Gam_ma" would come after "Beta" if the rows were merely sorted by name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new data folder for each pass; worlds renamed in an earlier case would otherwise take
        // names and shift the numbering.
        engine::testing::ScopedDataFolder caseData;
        for (const char* name : {"Alpha", "Beta", "My World"}) MakeWorld(name);
        ASSERT_NO_FATAL_FAILURE(Show());
        ASSERT_NO_FATAL_FAILURE(Select("Alpha"));
        menu->ApplyRename(c.text);
        EXPECT_TRUE(Exists(c.expected));
        EXPECT_EQ(Exists("Alpha"), std::string(c.expected) == "Alpha");
        ASSERT_TRUE(menu->selected);
        EXPECT_EQ(menu->selected->Name(), c.expected);
        EXPECT_EQ(Rows(), (std::vector<std::string>{c.expected, "Beta", "My World"})) << "kept its place";
        // The folder starts without an order file, so a stored list here can only come from the
        // rename.
        EXPECT_EQ(!StoredOrder().empty(), c.orderWritten);
        // Each pass shows a new copy, so the old one goes from its root down. The menu pointer
        // must not be used again until the next Show sets it.
        engine::DestroyImmediate(menu->transform()->root()->sceneObject());
    }
}

TEST_F(WorldsMenuTest, NamesFromATamperedOrderFileAreNeitherListedNorActedOn) {
    for (const char* name : {"W1", "W2"}) MakeWorld(name);
    // Lies beside the worlds folder, just where "../Other" leads. It has to exist, or the entry
    // could be dropped merely for being absent.
    const FolderPath outside = FileLocations::GetSavingFolder().CloneAndExtend("Other");
    outside.CreateFolder();
    WriteOrder(R"(["../Other","a/b","W2"])");
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"W2", "W1"}));

    // Deleting from a row takes that world's folder only.
    ASSERT_NO_FATAL_FAILURE(Select("W2"));
    menu->DeleteSelectedWorld();
    EXPECT_FALSE(Exists("W2"));
    EXPECT_TRUE(Exists("W1"));
    EXPECT_TRUE(outside.FolderExists());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"W1"}));
    EXPECT_FALSE(menu->selected);
    // Deleting rewrites the order from the listed worlds, so the two odd names are gone from the
    // file as well.
    EXPECT_EQ(StoredOrder(), (std::vector<std::string>{"W1"}));

    // A row whose name leads out of the worlds folder changes nothing, and says so once.
    ASSERT_NO_FATAL_FAILURE(Select("W1"));
    // Points the selected row outside by hand, bypassing the list's filter, so that the delete
    // itself has to refuse.
    menu->selected->Setup(WorldReference("../Other"));
    warnings.clear();
    menu->DeleteSelectedWorld();
    EXPECT_TRUE(outside.FolderExists());
    EXPECT_EQ(warnings.size(), 1u);
    // Rebuilds the list to get a row for the real W1 again before it is redirected for the rename.
    ASSERT_NO_FATAL_FAILURE(Select("W1"));
    menu->selected->Setup(WorldReference("../Other"));
    warnings.clear();
    menu->ApplyRename("Taken Over");
    EXPECT_TRUE(outside.FolderExists());
    EXPECT_FALSE(Exists("Taken Over"));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(Exists("W1"));
}

}  // namespace
}  // namespace Tavo
