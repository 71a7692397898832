// The custom asset loader's part packs and its whole run: which files are read, what the report says, and
// that the load always finishes.
#include "src/mods/CustomAssetLoader.h"

#include "src/foundation/io/FileLocations.h"
#include "src/mods/AssetBundlePack.h"
#include "src/mods/ModsMenu.h"
#include "tests/app/services/RemoteValues.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/mods/ModsTestState.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "engine/core/Engine.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

namespace fs = std::filesystem;
using testing::RemoteValues;

// Builds valid JSON nested exactly `depth` levels, an object outside and arrays within: 1 gives
// {"a":1} and 3 gives {"a":[[1]]}. The closing loop counts down so that the brace comes last.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i == 0 ? "{\"a\":" : "[";
    text += "1";
    for (int i = depth - 1; i >= 0; --i) text += i == 0 ? "}" : "]";
    return text;
}

// A data folder of its own, the shared message box, and the remote switches as each test sets them.
class CustomAssetLoaderTest : public testing::MenuTestScene {
protected:
    // The loader's report and flags and the mods menu's entries are static, so what one test
    // leaves would reach the next; they are reset here and again in TearDown. Every log message is
    // kept, whatever its type.
    void SetUp() override {
        testing::ResetModsState();
        engine::UIFields::Register();
        BuildScreens(driver);
        BuildMenus();
        engine::Log::Subscribe(engine::HandlerKey(this), [this](std::string_view text, std::string_view,
                                                                engine::LogType) { log.emplace_back(text); });
    }
    // The log handler goes first, so nothing logged while the scene is taken down reaches this
    // fixture. The key is built anew from the same pointer and matches the one used to subscribe.
    void TearDown() override {
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        MenuTestScene::TearDown();
        testing::ResetModsState();
    }

    // Only names the path and creates nothing, so tests can check whether the loader made the
    // folder.
    fs::path PartsFolder() const { return data.path() / "Custom Assets" / "Parts"; }
    // Binary mode keeps the bytes as given, which matters for the pack whose size is measured
    // against the limit.
    void WritePack(const std::string& name, const std::string& text) {
        fs::create_directories(PartsFolder());
        std::ofstream(PartsFolder() / name, std::ios::binary) << text;
    }

    // Runs the routine until `done` holds, stepping frames while the worker reads.
    void Run(engine::Routine routine, const std::function<bool()>& done) {
        // The loop waits for the routine to end and then asks `done` once, since ending alone does
        // not show that the work was completed. The short sleep gives the worker thread time; 3000
        // frames bound the wait, so a load that hangs becomes a failure instead of a stuck run.
        const engine::RoutineHandle handle = driver.engine().routines().Start(std::move(routine));
        for (int frame = 0; frame < 3000 && driver.engine().routines().IsRunning(handle); ++frame) {
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(driver.engine().routines().IsRunning(handle)) << "the load never ended";
        EXPECT_TRUE(done());
    }
    void RunPartPacks() {
        Run(CustomAssetLoader::LoadPartPacks(), [] { return CustomAssetLoader::partPacksDone; });
    }

    // Outlives the driver declared after it, as members are destroyed in reverse order.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    std::vector<std::string> log;
};

TEST_F(CustomAssetLoaderTest, WithTheRemoteSwitchOffNoFileIsReadAndTheFolderIsLeftAlone) {
    for (const char* value : {"", "false"}) {
        SCOPED_TRACE(std::string("Custom_Parts '") + value + "'");
        testing::ResetModsState();
        // Clears the folder before each pass, so that finding none afterwards speaks for this pass
        // alone.
        fs::remove_all(data.path() / "Custom Assets");
        // Where `value` is empty the key is left out of the set altogether; the other pass sets it
        // to "false".
        RemoteValues remote(*value ? RemoteValues::Values{{"Custom_Parts", value}} : RemoteValues::Values{});
        // Started directly instead of through RunPartPacks, which expects partPacksDone to be set.
        // No frame is stepped, so the routine must end within Start itself, before waiting for
        // anything.
        const engine::RoutineHandle handle =
            driver.engine().routines().Start(CustomAssetLoader::LoadPartPacks());
        EXPECT_FALSE(driver.engine().routines().IsRunning(handle)) << "ends at once";
        EXPECT_FALSE(CustomAssetLoader::partPacksDone);
        EXPECT_FALSE(fs::exists(PartsFolder()));
        EXPECT_TRUE(CustomAssetLoader::report.empty());
        EXPECT_TRUE(ModsMenu::entries.empty());
    }
}

// A file that can be read as a JSON object gets as far as the platform check and fails there;
// anything else fails as unreadable. The reason in the report thus tells how far each file came.
TEST_F(CustomAssetLoaderTest, EveryPackFileFailsWithItsReasonAndNoneGetsARow) {
    RemoteValues remote(RemoteValues::Values{{"Custom_Parts", "true"}});
    struct Case {
        const char* file;
        std::string text;
        const char* reason;
    };
    // Well-formed JSON that passes the limit by the 8 characters around the filler, so only its
    // size can be why it is refused.
    const std::string tooLarge = "{\"a\":\"" + std::string(AssetBundlePack::kMaxFileBytes, 'x') + "\"}";
    // The pair e and f marks the depth limit from both sides: kMaxDepth levels are still read, one
    // more is not. The last case has unclosed brackets inside a string, which must not spoil the
    // reading, and another extension, which does not exclude a file.
    const Case cases[] = {
        {"a.json", "this is not JSON", "Can't deserialize pack file"},
        {"b.json", R"({"Data": "AAEC", "name": "pack"})", "Pack doesn't support current runtime platform"},
        {"c.json", "[1, 2]", "Can't deserialize pack file"},
        {"d.json", tooLarge, "Can't deserialize pack file"},
        {"e.json", Nested(AssetBundlePack::kMaxDepth), "Pack doesn't support current runtime platform"},
        {"f.json", Nested(AssetBundlePack::kMaxDepth + 1), "Can't deserialize pack file"},
        {"g.pack", R"({"text": "[[[[[[[[[[[[ in a string"})",
         "Pack doesn't support current runtime platform"},
    };
    // The whole report is compared, order included: the cases are listed by file name and the
    // packs must be reported in that order. Each adds a line with the path, in forward slashes,
    // and a line with the reason.
    std::string expected;
    for (const Case& c : cases) {
        WritePack(c.file, c.text);
        expected += "Failed to load asset pack: " + (PartsFolder() / c.file).generic_string() + "\n" +
                    c.reason + "\n";
    }
    fs::create_directories(PartsFolder() / "Sub Folder");  // only files are packs
    RunPartPacks();
    EXPECT_EQ(CustomAssetLoader::report, expected);
    EXPECT_TRUE(ModsMenu::entries.empty());
    // The parser's own words are in the log.
    bool parserLogged = false;
    // Asks for the word in any one line, leaving the parser's exact wording open.
    for (const std::string& line : log) parserLogged |= line.find("JSON") != std::string::npos;
    EXPECT_TRUE(parserLogged);
}

TEST_F(CustomAssetLoaderTest, AnEmptyPartsFolderIsMadeAndTheLoadFinishesWithoutAReport) {
    RemoteValues remote(RemoteValues::Values{{"Custom_Parts", "true"}});
    Run(CustomAssetLoader::LoadAll(), [] { return CustomAssetLoader::loadingFinished; });
    EXPECT_TRUE(fs::is_directory(PartsFolder()));
    EXPECT_TRUE(CustomAssetLoader::report.empty());
    EXPECT_FALSE(message->holder->activeSelf()) << "nothing to report";

    // A second load of the same run reads nothing again.
    WritePack("late.json", "{}");
    // The flag is already set from the first load, so the condition is simply true. The evidence
    // is the report: had late.json been read, it would have left its lines there.
    Run(CustomAssetLoader::LoadPartPacks(), [] { return true; });
    EXPECT_TRUE(CustomAssetLoader::report.empty());
}

TEST_F(CustomAssetLoaderTest, TheReportIsShownOnceLoadingEnds) {
    RemoteValues remote(RemoteValues::Values{{"Custom_Parts", "true"}});
    // An object that is never closed, so this pack fails in parsing and gives the message box
    // something to show.
    WritePack("broken.json", "{");
    Run(CustomAssetLoader::LoadAll(), [] { return CustomAssetLoader::loadingFinished; });
    EXPECT_TRUE(message->holder->activeSelf());
    // Searches for parts of the text, because the full message also holds the path of this run's
    // data folder.
    EXPECT_NE(message->text->text().find("Can't deserialize pack file"), std::string::npos);
    EXPECT_NE(message->text->text().find("broken.json"), std::string::npos);
}

TEST_F(CustomAssetLoaderTest, AFolderThatCannotBeReadEndsTheLoadReportedAndFinished) {
    RemoteValues remote(RemoteValues::Values{{"Custom_Parts", "true"}});
    // A file where the "Parts" folder should be: the step fails as a whole.
    fs::create_directories(PartsFolder().parent_path());
    // Only the parent folder was created above, so this makes "Parts" a plain file, which can be
    // neither listed nor made into a folder.
    std::ofstream(PartsFolder()) << "in the way";
    Run(CustomAssetLoader::LoadAll(), [] { return CustomAssetLoader::loadingFinished; });
    // Position 0 means the report opens with the heading for the whole step, "asset packs" in the
    // plural, not the "asset pack:" line of a single file. What follows it is not compared.
    EXPECT_EQ(CustomAssetLoader::report.find("Failed to load asset packs:\n"), 0u)
        << CustomAssetLoader::report;
    EXPECT_TRUE(message->holder->activeSelf());
}

// Needs neither menu nor engine. Nothing here creates the folder beforehand, so asking for its
// path must be what makes it.
TEST(CustomAssetsFolder, IsMadeUnderTheBaseFolder) {
    engine::testing::ScopedDataFolder data;
    const FolderPath folder = CustomAssetLoader::GetCustomAssetsFolder();
    EXPECT_EQ(folder.FolderName(), "Custom Assets");
    EXPECT_TRUE(fs::is_directory(folder.ToPathString()));
    EXPECT_EQ(fs::path(folder.ToString()).parent_path(), fs::path(FileLocations::GetBaseFolder().ToString()));
}

}  // namespace
}  // namespace Tavo
