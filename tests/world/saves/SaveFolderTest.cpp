// A save folder is replaced whole: whichever file-system step fails, or wherever the game is stopped, the
// next read finds the old save or the new one, never a mix of both and never a default world.
#include "src/world/saves/SaveFolder.h"

#include "src/world/saves/WorldSave.h"

#include "src/foundation/io/FolderPath.h"
#include "src/foundation/logging/StringLog.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Tavo {
namespace {

namespace fs = std::filesystem;

// The save of generation `n`: every file it writes carries n.
WorldSave Generation(int n) {
    WorldSave save = WorldSave::CreateNew("v" + std::to_string(n));
    save.state.worldTime = n;
    save.completeChallenges = {"c" + std::to_string(n)};
    RocketSave rocket;
    rocket.rocketName = "r" + std::to_string(n);
    save.rockets->push_back(rocket);
    save.branches->insert_or_assign(n, Branch{});
    return save;
}

// The file-system steps, each counted; from step `failAt` on, every step throws (a stop), or only that one
// does (a failure).
struct CountedOperations {
    int failAt = -1;
    bool stopped = false;  // every later step fails too: nothing cleans up after a crash
    bool stop = false;
    int steps = 0;

    SaveFolder::Operations Make() {
        SaveFolder::Operations real = SaveFolder::FileSystem();
        SaveFolder::Operations counted = real;
        auto check = [this] {
            if (stopped) throw std::runtime_error("stopped");
            if (steps++ == failAt) {
                if (stop) stopped = true;
                throw std::runtime_error("step failed");
            }
        };
        counted.createFolder = [=](const std::string& a) { check(), real.createFolder(a); };
        counted.copy = [=](const std::string& a, const std::string& b) { check(), real.copy(a, b); };
        counted.writeText = [=](const std::string& a, const std::string& b) {
            check(), real.writeText(a, b);
        };
        counted.rename = [=](const std::string& a, const std::string& b) { check(), real.rename(a, b); };
        counted.removeAll = [=](const std::string& a) { check(), real.removeAll(a); };
        counted.exists = [=, this](const std::string& a) {
            if (stopped) throw std::runtime_error("stopped");
            return real.exists(a);
        };
        counted.list = [=, this](const std::string& a) {
            if (stopped) throw std::runtime_error("stopped");
            return real.list(a);
        };
        return counted;
    }
};

class SaveFolderTest : public ::testing::Test {
protected:
    engine::testing::ScopedDataFolder data;
    FolderPath folder{data.str() + "/World/Persistent"};

    // Generation 1 in place, with a file of the player's that no save writes.
    void SetUp() override {
        WorldSave::Save(folder, true, Generation(1), false);
        folder.GetFile("Notes.txt").WriteText("mine");
    }

    // Which generation the folder holds, read as the game reads it; -1 for a mix or a failed load.
    int ReadGeneration() {
        StringLog log;
        std::optional<WorldSave> save;
        if (!WorldSave::TryLoad(folder, true, log, save)) return -1;
        const int n = static_cast<int>(save->state.worldTime);
        const std::string tag = std::to_string(n);
        const bool whole = save->version == "v" + tag &&
                           save->completeChallenges == std::set<std::string>{"c" + tag} &&
                           save->rockets->size() == 1 && (*save->rockets)[0].rocketName == "r" + tag &&
                           save->branches->contains(n) && save->branches->size() == 1 &&
                           folder.GetFile("Notes.txt").FileExists();
        return whole ? n : -1;
    }

    // Nothing of a replace is left beside the folder.
    void ExpectNoLeftovers() {
        EXPECT_FALSE(fs::exists(folder.ToString() + ".kosave"));
        EXPECT_FALSE(fs::exists(folder.ToString() + ".koprev"));
    }

    int StepsOfOneSave() {
        CountedOperations counting;
        WorldSave::Save(folder, true, Generation(2), false, counting.Make());
        EXPECT_EQ(ReadGeneration(), 2);
        WorldSave::Save(folder, true, Generation(1), false);
        return counting.steps;
    }
};

TEST_F(SaveFolderTest, AFailingStepLeavesTheOldSave) {
    const int steps = StepsOfOneSave();
    ASSERT_GT(steps, 8);
    testing::LogCounter quiet;
    for (int failAt = 0; failAt < steps; ++failAt) {
        CountedOperations failing{failAt};
        bool threw = false;
        try {
            WorldSave::Save(folder, true, Generation(2), false, failing.Make());
        } catch (const std::exception&) {
            threw = true;
        }
        const int found = ReadGeneration();
        // Only deleting the replaced folder may fail after the new save is in place; that is no failure.
        EXPECT_TRUE(threw ? found == 1 : found == 2) << "step " << failAt << " gave generation " << found;
        ExpectNoLeftovers();
        WorldSave::Save(folder, true, Generation(1), false);
    }
}

TEST_F(SaveFolderTest, AStopBeforeAnyStepIsRecoveredOnTheNextRead) {
    const int steps = StepsOfOneSave();
    bool sawNew = false;
    for (int stopAt = 0; stopAt <= steps; ++stopAt) {
        CountedOperations stopping{stopAt, false, true};
        try {
            WorldSave::Save(folder, true, Generation(2), false, stopping.Make());
        } catch (const std::exception&) {
        }
        const int found = ReadGeneration();
        EXPECT_TRUE(found == 1 || found == 2) << "stopped before step " << stopAt << ": generation " << found;
        sawNew |= found == 2;
        ExpectNoLeftovers();
        WorldSave::Save(folder, true, Generation(1), false);
    }
    EXPECT_TRUE(sawNew);
}

TEST_F(SaveFolderTest, AStoppedFirstSaveLeavesNoSave) {
    const FolderPath fresh(data.str() + "/Fresh");
    for (int stopAt = 0; stopAt < 6; ++stopAt) {
        CountedOperations stopping{stopAt, false, true};
        try {
            WorldSave::Save(fresh, true, Generation(3), false, stopping.Make());
        } catch (const std::exception&) {
        }
        StringLog log;
        std::optional<WorldSave> save;
        const bool loaded = WorldSave::TryLoad(fresh, true, log, save);
        EXPECT_TRUE(!loaded || save->state.worldTime == 3) << "stop " << stopAt;
        EXPECT_FALSE(fs::exists(fresh.ToString() + ".kosave"));
        fresh.DeleteFolder();
    }
}

}  // namespace
}  // namespace Tavo
