/*
 * Checks a string store kept as one JSON file in the data folder, going through the static
 * Preferences calls and, where damage is needed, writing the file directly. ScopedDataFolder gives
 * each test its own folder, so no values carry over between tests. Log messages are collected to
 * tell a reported problem from a silent fallback to the default.
 */
#include "engine/device/Preferences.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() {
        Log::Subscribe(HandlerKey(this), [this](std::string_view message, std::string_view, LogType) {
            logs.emplace_back(message);
        });
    }
    ~PreferencesTest() override { Log::Unsubscribe(HandlerKey(this)); }

    std::filesystem::path File() const { return folder.path() / "Preferences.json"; }
    void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // the folder and `logs` exist for as long as the log handler is subscribed.
    testing::ScopedDataFolder folder;
    std::vector<std::string> logs;
};

TEST_F(PreferencesTest, ValuesOutliveTheProcessAndKeepEachOther) {
    EXPECT_EQ(Preferences::GetString("local_sharing_id", "None"), "None");
    Preferences::SetString("local_sharing_id", "abc123");
    // Quotes and a line break have to be escaped in JSON, so this value shows that text survives
    // writing and reading.
    Preferences::SetString("other", "x \"quoted\"\nline");
    Preferences::SetString("local_sharing_id", "def456");
    EXPECT_EQ(Preferences::GetString("local_sharing_id", "None"), "def456");
    EXPECT_EQ(Preferences::GetString("other", ""), "x \"quoted\"\nline");
    EXPECT_TRUE(std::filesystem::exists(File()));
    // Only the file itself: the write's temporary was renamed into place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(PreferencesTest, DamagedFileCountsAsEmptyAndIsReplacedOnWrite) {
    // A cut-off object, an array, bytes that are not JSON, and a valid object whose value is a
    // number.
    for (const char* damaged : {"{\"a\": \"1\"", "[\"a\"]", "\x01\x02garbage", "{\"a\": 5}"}) {
        WriteFile(damaged);
        logs.clear();
        EXPECT_EQ(Preferences::GetString("a", "default"), "default") << damaged;
        Preferences::SetString("b", "2");
        EXPECT_EQ(Preferences::GetString("b", ""), "2") << damaged;
    }
    // The non-object and the broken texts are logged; a value that is not text is just absent.
    WriteFile("not json");
    // Drops the messages from the loop, so the single one counted below comes from this read.
    logs.clear();
    Preferences::GetString("a", "");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("preferences"), std::string::npos);
}

TEST_F(PreferencesTest, MissingDataFolderIsMadeOnWrite) {
    // Reading without the folder just gives the default; the write has to create the folder first.
    std::filesystem::remove_all(folder.path());
    EXPECT_EQ(Preferences::GetString("k", "d"), "d");
    Preferences::SetString("k", "v");
    EXPECT_EQ(Preferences::GetString("k", "d"), "v");
}

}  // namespace
}  // namespace engine
