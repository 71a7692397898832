/*
 * Checks where the app's folders and files lie under its data folder, and when marker files are
 * written, kept or renewed. The fixture gives each test a data folder object of its own and turns
 * the default log sink off while the test runs. Expected paths are built by putting the data
 * folder in front of a relative text. The marker tests plant a file's text, call FileLocations and
 * read the file back. The last test puts leftovers on disk first and only then asks for a folder,
 * because that request sets off the tidying.
 */
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FolderMove.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/Log.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

namespace Tavo {
namespace {

namespace fs = std::filesystem;

class FileLocationsTest : public ::testing::Test {
protected:
    // The switch is static, not part of the fixture, so TearDown() has to turn it on again or
    // later tests in the same process would stay without log output.
    void SetUp() override { engine::Log::SetDefaultSinkEnabled(false); }
    void TearDown() override { engine::Log::SetDefaultSinkEnabled(true); }

    // Plain concatenation: `relative` is either empty, which gives the data folder itself, or
    // starts with "/".
    std::string Under(const std::string& relative) const { return data.str() + relative; }

    engine::testing::ScopedDataFolder data;
};

TEST_F(FileLocationsTest, LayoutUnderTheDataFolder) {
    EXPECT_FALSE(FileLocations::IsDesktop());
    // The base and saving folders are only named, never made.
    EXPECT_EQ(FileLocations::GetSavingFolder().ToString(), Under("/Saving"));
    // Has to be checked before the worlds and blueprints folders are asked for below, since
    // creating those makes /Saving as their parent.
    EXPECT_FALSE(FileLocations::GetSavingFolder().FolderExists());

    struct Case {
        const char* what;
        std::string path;
        std::string expected;
    };
    // The getters run while this array is built, so all these folders have been requested before
    // the loop looks at the first one.
    const Case cases[] = {
        {"base", FileLocations::GetBaseFolder().ToString(), ""},
        {"worlds", FileLocations::GetWorldsFolder().ToString(), "/Saving/Worlds"},
        {"blueprints", FileLocations::GetBlueprintsFolder().ToString(), "/Saving/Blueprints"},
        {"logs", FileLocations::GetLogsFolder().ToString(), "/Logs"},
        {"cache", FileLocations::GetCacheFolder().ToString(), "/Cache"},
        {"translations", FileLocations::GetCachedTranslationsFolder().ToString(), "/Cache/Translations"},
        {"custom translations", FileLocations::GetCustomTranslationsFolder().ToString(),
         "/Custom Translations"},
        {"solar systems", FileLocations::GetCustomSolarSystemsFolder().ToString(), "/Custom Solar Systems"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.path, Under(c.expected)) << c.what;
        EXPECT_TRUE(fs::is_directory(c.path)) << c.what << " is created when asked for";
    }

    const FilePath settings = FileLocations::GetSettingsFile("AudioSettings");
    EXPECT_EQ(settings.ToString(), Under("/Saving/Settings/AudioSettings.txt"));
    // The folder is made but the file is not, so a caller can write the file straight away;
    // WriteText() fails when the folder is missing.
    EXPECT_TRUE(settings.GetFolder().FolderExists());
    EXPECT_FALSE(settings.FileExists());

    // The slash in the marker's name becomes a sub-folder, and that sub-folder is created too.
    const FilePath marker = FileLocations::GetMarkerFile("TimeTracker/Playtime");
    EXPECT_EQ(marker.ToString(), Under("/Saving/Notifications/TimeTracker/Playtime.txt"));
    EXPECT_TRUE(marker.GetFolder().FolderExists());
    EXPECT_FALSE(marker.FileExists());
}

TEST_F(FileLocationsTest, MarkersAreWrittenOnceAndKeepTheirFirstText) {
    EXPECT_FALSE(FileLocations::HasMarker("Has_Ran_App"));
    FileLocations::SetMarker("Has_Ran_App");
    ASSERT_TRUE(FileLocations::HasMarker("Has_Ran_App"));
    // A marker holds the time of writing, a "|" and the number of the app start. The pattern has
    // to match the whole text, so a trailing line break would fail.
    const std::string text = FileLocations::GetMarkerFile("Has_Ran_App").ReadText();
    // The first start in a fresh data folder counts 1.
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\|1)"))) << text;

    // A text that SetMarker() would never write shows that the second call leaves the file alone.
    // Comparing two time stamps could pass by chance when both calls fall in the same second.
    FileLocations::GetMarkerFile("Has_Ran_App").WriteText("first");
    FileLocations::SetMarker("Has_Ran_App");
    EXPECT_EQ(FileLocations::GetMarkerFile("Has_Ran_App").ReadText(), "first");

    // The call that finds no marker also makes it, so asking is enough to use up the first time.
    EXPECT_TRUE(FileLocations::TryMarkFirstTime("Tut_Launch"));
    EXPECT_FALSE(FileLocations::TryMarkFirstTime("Tut_Launch"));
    EXPECT_FALSE(FileLocations::TryMarkFirstTime("Tut_Launch"));
}

TEST_F(FileLocationsTest, TryRenewMarker) {
    using namespace std::chrono_literals;
    struct Case {
        const char* stored;  // null: no marker
        int allowance;
        bool resultIfDamaged;
        bool expected;
        bool rewritten;
    };
    // Either limit alone is enough to renew. The current start counts 1, so a stored 1 gives 1 - 1
    // = 0 starts passed, within 25, while a stored 0 with allowance 0 gives 1 - 0 = 1, which is
    // more than 0. Unreadable text is rewritten in any case, and resultIfDamaged decides only what
    // is returned.
    const Case cases[] = {
        {nullptr, 25, false, true, true},
        {"12/31/9999 23:59:59|1", 25, false, false, false},  // neither the time nor the starts have passed
        {"1/1/2000 0:00:00|1", 25, false, true, true},       // 15 days passed long ago
        {"12/31/9999 23:59:59|0", 0, false, true, true},     // one app start more than allowed
        {"12/31/9999 23:59:59| 1 \n", 25, false, false, false},
        {"garbage", 25, false, false, true},
        {"garbage", 25, true, true, true},
        {"12/25/2026 21:07:05", 25, true, true, true},      // no '|'
        {"13/01/2026 21:07:05|1", 25, true, true, true},    // month 13
        {"02/30/2026 21:07:05|1", 25, false, false, true},  // no 30 February
        {"12/25/2026 21:07:05|x", 25, true, true, true},
        {"12/25/2026 21:07:05|1|2", 25, true, true, true},
    };
    for (const Case& c : cases) {
        const FilePath file = FileLocations::GetMarkerFile("ask_notifications");
        // Removes the text of the previous row, so that a row with null really starts without a
        // marker.
        file.DeleteFile();
        if (c.stored) file.WriteText(c.stored);
        const std::string before = c.stored ? c.stored : "";
        EXPECT_EQ(FileLocations::TryRenewMarker("ask_notifications", std::chrono::days(15), c.allowance,
                                                c.resultIfDamaged),
                  c.expected)
            << (c.stored ? c.stored : "(missing)");
        // The file exists here in every row: either the row wrote it, or the missing marker has
        // just been created.
        const std::string after = file.ReadText();
        EXPECT_EQ(after != before, c.rewritten) << (c.stored ? c.stored : "(missing)") << " -> " << after;
        // Rows that keep their text are exempt, because a stored text with spaces around its
        // number doesn't fit the pattern.
        EXPECT_TRUE(std::regex_match(after, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\|1)")) ||
                    !c.rewritten)
            << after;
    }
}

TEST_F(FileLocationsTest, FirstUseTidiesWhatACrashedRunLeft) {
    const fs::path world = data.path() / "Saving" / "Worlds" / "W";
    fs::create_directories(world);
    // The number after the file name is a process id. This one belongs to no running process, so
    // the temporary counts as abandoned, while the one with our own id must survive.
    const std::string stale = ".Rockets.txt.999999999-4.kotmp";
    const std::string own = ".Rockets.txt." + std::to_string(getpid()) + "-4.kotmp";  // a write in progress
    for (const std::string& name : {stale, own, std::string("Rockets.txt")})
        FolderPath(world.string()).GetFile(name).WriteText("x");
    // There is no folder "Moved" beside it, so the set-aside copy is the only one and has to get
    // its plain name back with its contents.
    const fs::path setAside =
        data.path() / "Saving" / "Worlds" / (std::string("Moved") + FolderMove::kPremoveSuffix);
    fs::create_directories(setAside);
    FolderPath(setAside.string()).GetFile("WorldSettings.txt").WriteText("kept");
    const fs::path blocked =
        data.path() / "Saving" / "Worlds" / (std::string("W") + FolderMove::kPremoveSuffix);
    fs::create_directories(blocked);  // W exists, so this one can't go back: it stays

    // Called only for its side effect; the leftovers above have to be on disk before it runs.
    FileLocations::GetWorldsFolder();
    EXPECT_FALSE(fs::exists(world / stale));
    EXPECT_TRUE(fs::exists(world / own));
    EXPECT_TRUE(fs::exists(world / "Rockets.txt"));
    EXPECT_FALSE(fs::exists(setAside));
    EXPECT_EQ(FilePath((data.path() / "Saving/Worlds/Moved/WorldSettings.txt").string()).ReadText(), "kept");
    EXPECT_TRUE(fs::is_directory(blocked));
}

}  // namespace
}  // namespace Tavo
