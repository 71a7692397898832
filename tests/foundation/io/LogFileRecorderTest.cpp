/*
 * Tests the component that writes the engine log to a file per run, rotating through five slots
 * picked by a counter file. Most tests go through Run, which plays one short game in a scoped data
 * folder and returns the log file's name; they then read the files back. The others drive the
 * frames themselves to pin down when entries reach the disk. LogCounter listens alongside, so a
 * test can also count what was logged.
 */
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/LogFileRecorder.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

class LogFileRecorderTest : public ::testing::Test {
protected:
    FolderPath Logs() const { return FileLocations::GetLogsFolder(); }
    FilePath Counter() const { return Logs().GetFile("counter.txt"); }
    std::vector<std::string> LogFileNames() const {
        std::vector<std::string> names;
        // The counter sits in the same folder as the logs, so it is skipped here to keep the count
        // to log files.
        for (const FilePath& file : Logs().GetFiles())
            if (file.FileName() != "counter.txt") names.push_back(file.FileName());
        return names;
    }
    // One run of the game: start, log a line, one frame, quit.
    std::string Run(const std::string& line) {
        // The driver is local, so returning from Run ends the game. Calling Run again is a new run
        // over the same data folder, which is what lets the slot advance.
        engine::HeadlessDriver driver;
        auto* recorder = engine::SceneObject::Create("Log")->AddComponent<LogFileRecorder>();
        EXPECT_TRUE(recorder->logFile());
        // An empty name stands for a recorder without a log file, so the caller can test for it
        // instead of dereferencing an empty optional.
        const std::string name = recorder->logFile() ? recorder->logFile()->FileName() : "";
        engine::Log::Info(line);
        driver.Step();
        return name;
    }

    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
};

TEST_F(LogFileRecorderTest, RunsRotateThroughFiveSlots) {
    // The month is matched by \S+ because it is a word in the device's language and may hold
    // non-ASCII bytes.
    const std::regex nameForm(R"(\d_\d\d_\d\d__\d\d_\S+_\d{4}\.txt)");
    std::vector<std::string> names;
    for (int run = 1; run <= 6; ++run) {
        const std::string name = Run("run " + std::to_string(run));
        names.push_back(name);
        // Runs 1 to 5 take slots 0 to 4, and run 6 gives 5 % 5 = 0 again.
        const int slot = (run - 1) % 5;
        EXPECT_EQ(name.substr(0, 2), std::to_string(slot) + "_") << "run " << run;
        EXPECT_TRUE(std::regex_match(name, nameForm)) << name;
        // The counter holds the slot number plus one: after run 5 it reads "5", which run 6 wraps
        // to slot 0 before leaving "1".
        EXPECT_EQ(Counter().ReadText(), std::to_string(slot + 1)) << "run " << run;
        EXPECT_EQ(LogFileNames().size(), static_cast<std::size_t>(std::min(run, 5))) << "run " << run;
    }
    // The sixth run took slot 0 again and removed the first run's file first.
    const std::string sixth = Logs().GetFile(names[5]).ReadText();
    EXPECT_NE(sixth.find("]: run 6\n"), std::string::npos) << sixth;
    EXPECT_EQ(sixth.find("run 1"), std::string::npos) << sixth;
    // Taking slot 0 again must leave the other slots alone, so run 2's file is still there with
    // its text.
    EXPECT_NE(Logs().GetFile(names[1]).ReadText().find("]: run 2\n"), std::string::npos);
}

// The month in the file name is the device's language's; without the locale installed it is English.
TEST_F(LogFileRecorderTest, TheFileNamesTheMonthInTheDevicesLanguage) {
    const MonthNames::Names german = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    struct Case {
        const char* name;
        MonthNames::Source source;
        const MonthNames::Names& expected;
    };
    const Case cases[] = {
        {"German", [&german] { return german; }, german},
        {"locale not installed", [] { return MonthNames::ForLocale("xx_XX.UTF-8"); }, MonthNames::English()},
    };
    // The source is static and shared by all recorders, so it is put back after the loop. The
    // checks in the loop are EXPECTs, so a failed one doesn't skip that.
    const MonthNames::Source saved = LogFileRecorder::monthNames;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogFileRecorder::monthNames = c.source;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const std::string name = Run("hello");
        // tm_mon counts from 0, as the name list does, so January is index 0 and no shift is
        // needed.
        const std::string month = c.expected[static_cast<size_t>(local.tm_mon)];
        EXPECT_NE(name.find("_" + month + "_"), std::string::npos) << name;
    }
    LogFileRecorder::monthNames = saved;
}

TEST_F(LogFileRecorderTest, TheCounterPicksTheSlot) {
    struct Case {
        const char* counter;  // null: no file
        int slot;
    };
    // A whole number is taken modulo 5, with spaces and a plus sign allowed: "12" gives 2, and
    // "-1" wraps up to 4 instead of going negative. Text that isn't wholly a number counts as 0,
    // so "2.5" gives 0 and not 2.
    const Case cases[] = {
        {nullptr, 0},
        {"1", 1},
        {"3", 3},
        {"5", 0},
        {"12", 2},
        {" 4\n", 4},
        {"+2", 2},
        {"abc", 0},
        {"", 0},
        {"2.5", 0},
        {"99999999999999999999", 0},  // past 64 bits
        {"-1", 4},                    // edited by hand: still a slot of 0..4
    };
    for (const Case& c : cases) {
        // Clears the counter and log left by the previous case; otherwise the null case would find
        // a file.
        Logs().DeleteFolder();
        if (c.counter) Counter().WriteText(c.counter);
        const std::string name = Run("x");
        EXPECT_EQ(name.substr(0, 2), std::to_string(c.slot) + "_") << (c.counter ? c.counter : "(missing)");
        // Unusable text is replaced, not kept: after "abc" the run takes slot 0 and the counter
        // reads "1".
        EXPECT_EQ(Counter().ReadText(), std::to_string(c.slot + 1)) << (c.counter ? c.counter : "(missing)");
    }
}

TEST_F(LogFileRecorderTest, AFolderInPlaceOfTheCounterCostsTheRotationNotTheLog) {
    // A directory at the counter's path can be neither read nor written as a file, so both runs
    // fall back to slot 0.
    std::filesystem::create_directories(Counter().ToPathString());
    for (int run = 1; run <= 2; ++run) {
        const int before = log.lines();
        const std::string name = Run("run " + std::to_string(run));
        // An ASSERT, because the file read below needs a real name.
        ASSERT_FALSE(name.empty()) << "run " << run << " has a log file";
        EXPECT_EQ(name.substr(0, 2), "0_") << "run " << run;
        EXPECT_EQ(log.lines() - before, 2) << "the run's own line and one about the counter";
        const std::string text = Logs().GetFile(name).ReadText();
        EXPECT_NE(text.find("]: run " + std::to_string(run) + "\n"), std::string::npos) << text;
        // The warning names the counter's own path, and is in the run's file too.
        EXPECT_NE(text.find("The log counter " + Counter().ToString() + " "), std::string::npos) << text;
    }
}

TEST_F(LogFileRecorderTest, EntriesAreWrittenAtTheEndOfTheFrameInArrivalOrder) {
    engine::HeadlessDriver driver;
    auto* recorder = engine::SceneObject::Create("Log")->AddComponent<LogFileRecorder>();
    ASSERT_TRUE(recorder->logFile());
    const FilePath file = *recorder->logFile();
    // A frame without messages must not create an empty file.
    driver.Step();
    EXPECT_FALSE(file.FileExists()) << "the file comes with the first message";

    engine::Log::Info("hello");
    engine::Log::Write(engine::LogType::Error, "bad", "at Stage.Separate\nat Rocket.Update");
    std::thread worker([] { engine::Log::Warning("from a worker"); });
    // Joining before the next Step fixes the arrival order: the worker's warning is third, and it
    // is already queued when the frame ends.
    worker.join();
    EXPECT_FALSE(file.FileExists()) << "nothing is written outside the frame";
    driver.Step();

    const std::string time = R"(\[\d\d:\d\d:\d\d )";
    // An entry is the time and type, the message, a newline, the stack trace and another newline.
    // "hello" has no trace, so a blank line follows it. regex_match has to cover the whole file,
    // so an extra or repeated entry fails too.
    const std::regex expected(time + R"(Log\]: hello\n\n)" + time +
                              R"(Error\]: bad\nat Stage\.Separate\nat Rocket\.Update\n)" + time +
                              R"(Warning\]: from a worker\n\n)");
    EXPECT_TRUE(std::regex_match(file.ReadText(), expected)) << file.ReadText();

    engine::Log::Exception(std::runtime_error("boom"));
    driver.Step();
    // The exception's type name stands where other entries have their stack trace.
    EXPECT_NE(file.ReadText().find(" Exception]: boom\nstd::runtime_error\n"), std::string::npos)
        << file.ReadText();
}

TEST_F(LogFileRecorderTest, TheLastFramesMessagesAreWrittenWhenTheGameQuits) {
    // Declared outside the block so that the path outlives the recorder it came from.
    std::optional<FilePath> file;
    {
        engine::HeadlessDriver driver;
        file = engine::SceneObject::Create("Log")->AddComponent<LogFileRecorder>()->logFile();
        // No Step follows, so the message can reach the file only while the driver is being torn
        // down.
        engine::Log::Info("last words");
    }
    ASSERT_TRUE(file);
    EXPECT_NE(file->ReadText().find("]: last words\n"), std::string::npos);
    engine::Log::Info("after the recorder is gone");  // reaches no file and nothing dangling
    EXPECT_EQ(file->ReadText().find("after"), std::string::npos);
}

}  // namespace
}  // namespace Tavo
