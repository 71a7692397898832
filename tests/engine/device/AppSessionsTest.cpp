/*
 * Checks the count of application starts kept in a text file in the data folder. The fixture gives
 * each test a data folder and counts logged warnings through a subscription. The tests then
 * compare the returned count, the file's new content and the number of warnings.
 */
#include "engine/device/AppSessions.h"
#include "engine/device/DeviceFile.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class AppSessionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetDefaultSinkEnabled(false);
        // The handler captures this, so TearDown has to unsubscribe with the same key before the
        // fixture goes away.
        Log::Subscribe(HandlerKey(this), [this](std::string_view, std::string_view, LogType type) {
            if (type == LogType::Warning) ++warnings;
        });
    }
    void TearDown() override {
        Log::Unsubscribe(HandlerKey(this));
        Log::SetDefaultSinkEnabled(true);
    }

    fs::path CountFile() const { return folder.path() / ".device" / "app_starts.txt"; }

    int warnings = 0;
    testing::ScopedDataFolder folder;
};

TEST_F(AppSessionsTest, FirstRunCountsOneOnceAndStoresIt) {
    AppSessions::RecordStart();
    EXPECT_EQ(AppSessions::Count(), 1);
    EXPECT_EQ(AppSessions::Count(), 1);  // one run counts once
    EXPECT_EQ(DeviceFile::ReadAll(CountFile()), "1");
}

TEST_F(AppSessionsTest, ContinuesTheStoredCountOrRestartsFromDamage) {
    struct Case {
        const char* stored;
        int expected;
        int warnings;
    };
    // A number continues, so "41" gives 42, and a trailing line break is accepted, so "7\n" gives
    // 8. Text, a negative number and an empty file each restart at 1 with one warning.
    const Case cases[] = {{"41", 42, 0}, {"7\n", 8, 0}, {"many", 1, 1}, {"-3", 1, 1}, {"", 1, 1}};
    for (const Case& c : cases) {
        testing::ScopedDataFolder run;  // a data folder of its own, so this run counts anew
        fs::create_directories(run.path() / ".device");
        DeviceFile::WriteWhole(run.path() / ".device" / "app_starts.txt", c.stored);
        // The subscription adds up across the loop, so each case starts from zero.
        warnings = 0;
        // RecordStart is not called here: Count must itself read the file, count this start and
        // store the result.
        EXPECT_EQ(AppSessions::Count(), c.expected) << "stored \"" << c.stored << "\"";
        EXPECT_EQ(warnings, c.warnings) << "stored \"" << c.stored << "\"";
        EXPECT_EQ(DeviceFile::ReadAll(run.path() / ".device" / "app_starts.txt"), std::to_string(c.expected));
    }
}

}  // namespace
}  // namespace engine
