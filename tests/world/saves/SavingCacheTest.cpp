/*
 * Checks the cache that stands between the game and the world's save folders. A save can be kept
 * in memory as well as queued for writing; a load answers from the kept copy when it suffices and
 * otherwise reads the disk after the queued work. The tests tell the two sources apart by deleting
 * folders, making writes fail or holding the queue back. WaitForSaves comes before direct looks at
 * the disk, since a write may still be pending.
 */
#include "src/world/saves/SavingCache.h"

#include "src/world/saves/Blueprint.h"
#include "src/world/saves/SaveFolder.h"
#include "src/world/saves/WorldSave.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/logging/StringLog.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/world/saves/OpenWorldFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

namespace fs = std::filesystem;

// Every file under the folder, by relative path, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            // Binary mode keeps line endings as they are, so the comparison really is byte for
            // byte.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // Relative paths with forward slashes let a folder be compared with its copy under
            // another name. Two equal maps mean no file is missing, added or changed.
            files[fs::relative(entry.path(), folder).generic_string()] = bytes.str();
        }
    return files;
}

class SavingCacheTest : public testing::OpenWorldFixture {
protected:
    // Goes straight to the disk past the cache; an empty result means the load failed. The local
    // log hides the member of the same name, so tests that expect the member to be empty are not
    // disturbed.
    std::optional<WorldSave> ReadPersistent() {
        StringLog log;
        std::optional<WorldSave> save;
        WorldSave::TryLoad(world().worldPersistentPath, true, log, save);
        return save;
    }
    StringLog log;
};

TEST_F(SavingCacheTest, AKeptSaveLoadsWithoutTheDisk) {
    // The first flag keeps a copy in memory beside the queued write.
    cache->SaveWorldPersistent(Numbered(5000, 2), true, true, false, false);
    // Without the wait, the pending write could put the folder back after it is deleted below.
    SavingCache::WaitForSaves();
    ASSERT_TRUE(world().worldPersistentPath.FolderExists());
    world().worldPersistentPath.DeleteFolder();

    // The last argument is false, so the kept copy survives this load and can still answer the
    // next one, although the folder is gone.
    const WorldSave loaded = cache->LoadWorldPersistent(log, true, false);
    EXPECT_EQ(loaded.state.worldTime, 5000);
    ASSERT_TRUE(loaded.rockets);
    EXPECT_EQ(loaded.rockets->size(), 2u);
    EXPECT_EQ(log.Text(), "");

    // Dropped with the load: the next one reads the disk, where nothing is, so a new world.
    cache->LoadWorldPersistent(log, true, true);
    EXPECT_EQ(cache->LoadWorldPersistent(log, true, true).state.worldTime,
              WorldSave::CreateNew("").state.worldTime);
}

TEST_F(SavingCacheTest, APreloadWithoutRocketsIsReadAgainWhenRocketsAreNeeded) {
    // Written directly, not through the cache, so nothing is kept yet and the preload has to read
    // the disk.
    WorldSave::Save(world().worldPersistentPath, true, Numbered(42, 3), false);
    cache->Preload_WorldPersistent(false);
    const WorldSave light = cache->LoadWorldPersistent(log, false, false);
    EXPECT_EQ(light.state.worldTime, 42);
    EXPECT_FALSE(light.rockets);

    // The kept save has no rockets and can't answer this call, so the folder is read again instead
    // of handing back a save that lacks them.
    const WorldSave full = cache->LoadWorldPersistent(log, true, false);
    ASSERT_TRUE(full.rockets) << "read again with rockets";
    EXPECT_EQ(full.rockets->size(), 3u);
    ASSERT_TRUE(full.branches);
}

TEST_F(SavingCacheTest, AMissingPersistentFolderIsANewWorld) {
    const WorldSave loaded = cache->LoadWorldPersistent(log, true, true);
    ASSERT_TRUE(loaded.rockets);
    EXPECT_TRUE(loaded.rockets->empty());
    // The time a new world starts at, which shows that nothing was read.
    EXPECT_EQ(loaded.state.worldTime, 1000000);
    EXPECT_EQ(log.Text(), "");

    // Nothing to keep aside: the first autosave writes the folder in place.
    cache->SaveWorldPersistent(Numbered(7), false, true, false, false);
    SavingCache::WaitForSaves();
    EXPECT_FALSE(world().path.CloneAndExtend("Persistent_Unreadable_1").FolderExists());
    ASSERT_TRUE(ReadPersistent());
    EXPECT_EQ(ReadPersistent()->state.worldTime, 7);
}

TEST_F(SavingCacheTest, AnUnreadableSaveIsKeptWholeBesideTheNewWorld) {
    testing::LogCounter quiet;
    WorldSave::Save(world().worldPersistentPath, true, Numbered(42, 2), false);
    // Only the rockets file is damaged; the rest still reads. The load must refuse the save as a
    // whole instead of playing it without its rockets.
    world().worldPersistentPath.GetFile(WorldSave::kRocketsFile).WriteText("{ not rockets");
    // Taken after the damage, because the folder has to be kept exactly as it was found.
    const auto before = Contents(world().worldPersistentPath.ToString());

    const WorldSave loaded = cache->LoadWorldPersistent(log, true, true);
    EXPECT_TRUE(loaded.rockets && loaded.rockets->empty()) << "a new world is played";
    EXPECT_EQ(loaded.state.worldTime, 1000000);
    EXPECT_NE(log.Text().find("Persistent_Unreadable_1"), std::string::npos) << log.Text();

    // The dangerous moment: the game now plays a new world, and this autosave writes to the path
    // where the damaged save was. The old files must be found aside afterwards, unchanged.
    cache->SaveWorldPersistent(Numbered(9), false, true, true, false);
    SavingCache::WaitForSaves();
    const FolderPath aside = world().path.CloneAndExtend("Persistent_Unreadable_1");
    ASSERT_TRUE(aside.FolderExists());
    EXPECT_EQ(Contents(aside.ToString()), before) << "kept byte for byte";
    ASSERT_TRUE(ReadPersistent());
    EXPECT_EQ(ReadPersistent()->state.worldTime, 9);

    // Only the damaged save goes aside, once.
    cache->SaveWorldPersistent(Numbered(10), false, true, false, false);
    SavingCache::WaitForSaves();
    EXPECT_FALSE(world().path.CloneAndExtend("Persistent_Unreadable_2").FolderExists());
}

TEST_F(SavingCacheTest, SavesOfOneFolderRunInOrderAndEachLeavesAWholeSave) {
    std::atomic<int> whole{0};
    std::atomic<int> broken{0};
    for (int i = 1; i <= 20; ++i) {
        // Save i has time i and i rockets, so a folder mixed from two saves would disagree with
        // itself.
        cache->SaveWorldPersistent(Numbered(i, i), false, true, false, false);
        // Looks between this job and the next.
        SavingCache::SaveAsync([this, i, &whole, &broken] {
            StringLog quiet;
            std::optional<WorldSave> save;
            const bool read = WorldSave::TryLoad(world().worldPersistentPath, true, quiet, save);
            const bool ok = read && save && save->state.worldTime == i && save->rockets &&
                            static_cast<int>(save->rockets->size()) == i;
            (ok ? whole : broken)++;
        });
    }
    // Nothing waits explicitly here, yet the counts are checked right after, so the load must let
    // all forty queued jobs finish before it reads.
    const WorldSave loaded = cache->LoadWorldPersistent(log, true, true);
    EXPECT_EQ(loaded.state.worldTime, 20);
    ASSERT_TRUE(loaded.rockets);
    EXPECT_EQ(loaded.rockets->size(), 20u);
    EXPECT_EQ(whole.load(), 20);
    EXPECT_EQ(broken.load(), 0);
}

TEST_F(SavingCacheTest, AFailedWriteIsLoggedAndLosesNothing) {
    testing::LogCounter logs;
    cache->SaveWorldPersistent(Numbered(1), false, true, false, false);
    SavingCache::WaitForSaves();

    const SaveFolder::Operations disk = cache->operations;
    // Only writing text fails; creating, renaming and removing still work, so the failed save can
    // be tidied away.
    cache->operations.writeText = [](const std::string&, const std::string&) {
        throw std::runtime_error("No space left on device");
    };
    const int linesBefore = logs.lines();
    // Kept as well as queued, so memory and disk part ways: the folder stays at 1 while the kept
    // copy says 2.
    cache->SaveWorldPersistent(Numbered(2), true, true, false, false);
    SavingCache::WaitForSaves();
    EXPECT_GT(logs.lines(), linesBefore);
    // The log line has to name both the folder and the cause, since the caller gets no error back
    // from a queued write.
    EXPECT_NE(logs.last().find(world().worldPersistentPath.ToString()), std::string::npos) << logs.last();
    EXPECT_NE(logs.last().find("No space left on device"), std::string::npos) << logs.last();
    ASSERT_TRUE(ReadPersistent());
    EXPECT_EQ(ReadPersistent()->state.worldTime, 1) << "the folder keeps its last whole save";
    EXPECT_EQ(cache->LoadWorldPersistent(log, true, false).state.worldTime, 2) << "the kept copy stays";

    // A failed job must not block the queue or leave anything in the way of the next save.
    cache->operations = disk;
    cache->SaveWorldPersistent(Numbered(3), false, true, false, false);
    SavingCache::WaitForSaves();
    EXPECT_EQ(ReadPersistent()->state.worldTime, 3) << "the next save goes through";
}

TEST_F(SavingCacheTest, CopiesShareTheRocketsButNotTheRosterOrTheCareer) {
    WorldSave save = Numbered(1, 1);
    save.astronauts.astronauts.push_back(std::make_shared<Astronauts::Data>(Astronauts::Data{"Ann", true}));
    save.career->unlocked_Parts = {"Probe_0_0"};
    const WorldSave copy = SavingCache::CopyWorldSave(save);
    // The rockets are shared with the original, unlike the roster and the career checked below.
    EXPECT_EQ(copy.rockets, save.rockets);
    ASSERT_EQ(copy.astronauts.astronauts.size(), 1u);
    EXPECT_NE(copy.astronauts.astronauts[0], save.astronauts.astronauts[0]);
    // Changed after copying: the copy must still show Ann alive and one unlocked part.
    save.astronauts.astronauts[0]->alive = false;
    save.career->unlocked_Parts.push_back("Fuel Tank_0_0");
    EXPECT_TRUE(copy.astronauts.astronauts[0]->alive);
    EXPECT_EQ(copy.career->unlocked_Parts.size(), 1u);
}

TEST_F(SavingCacheTest, TheCareerWriterUpdatesTheKeptSave) {
    cache->SaveWorldPersistent(Numbered(1), true, true, false, false);
    CareerState career;
    career.funds = 99;
    // The queued save may not have made the folder yet, and the career file needs one to go into.
    world().worldPersistentPath.CreateFolder();
    // The writer is given just a folder and a record, not the cache, yet the kept save has to
    // follow; otherwise the next load would bring back the old funds.
    WorldSave::SaveCareerState(world().worldPersistentPath, career);
    EXPECT_EQ(cache->LoadWorldPersistent(log, true, false).career->funds, 99);
}

// A queued write finishing after a newer save was published must not put its older career record back
// into the kept save; here the newer save's own write fails, so nothing would set it right again.
TEST_F(SavingCacheTest, AQueuedWriteLeavesANewerKeptCareerInPlace) {
    manager->settings->mode.mode = WorldMode::Mode::Career;
    std::atomic<bool> open{false};
    std::atomic<bool> failing{false};
    const SaveFolder::Operations disk = cache->operations;
    // The flag is read when a write happens, not when it is queued, so one queue can hold a write
    // that succeeds followed by one that fails.
    cache->operations.writeText = [disk, &failing](const std::string& path, const std::string& text) {
        if (failing) throw std::runtime_error("No space left on device");
        disk.writeText(path, text);
    };
    // Holds the queue until both saves are published. It then runs in order: write the older save,
    // switch failing on, fail the newer save.
    SavingCache::SaveAsync([&open] {
        while (!open) std::this_thread::yield();
    });
    WorldSave older = Numbered(1);
    older.career->funds = 10;
    cache->SaveWorldPersistent(older, true, true, false, false);
    SavingCache::SaveAsync([&failing] { failing = true; });
    WorldSave newer = Numbered(2);
    newer.career->funds = 0;
    newer.career->unlocked_Parts = {"Engine Valiant_0_0"};
    cache->SaveWorldPersistent(newer, true, true, false, false);
    // From here the older write finishes while the newer save is already the kept one. If it put
    // its own record back, funds would read 10 instead of 0.
    open = true;
    SavingCache::WaitForSaves();
    // The replaced operation refers to a local of this test, so it must not stay in the cache past
    // the end of the body.
    cache->operations = disk;

    const WorldSave kept = cache->LoadWorldPersistent(log, true, false);
    EXPECT_EQ(kept.state.worldTime, 2);
    EXPECT_EQ(kept.career->funds, 0);
    EXPECT_EQ(kept.career->unlocked_Parts, std::vector<std::string>{"Engine Valiant_0_0"});
}

TEST_F(SavingCacheTest, TheRevertSaveIsKeptOrReadFromItsFolder) {
    cache->SaveRevertToLaunch(Numbered(11, 2), true);
    std::optional<WorldSave> revert;
    ASSERT_TRUE(cache->TryLoadRevertToLaunch(revert));
    EXPECT_EQ(revert->state.worldTime, 11);

    // Leaving the world drops the kept copy, so the next load can only come from the folder.
    cache->OnWorldExit();
    ASSERT_TRUE(cache->TryLoadRevertToLaunch(revert)) << "read from RevertLaunch";
    EXPECT_EQ(revert->rockets->size(), 2u);

    // The load above may have left a copy in memory again, so it is dropped once more before the
    // folder goes.
    cache->OnWorldExit();
    world().revertLaunchPath.DeleteFolder();
    EXPECT_FALSE(cache->TryLoadRevertToLaunch(revert));
    // The optional still held the earlier save, so a failed load has to empty it.
    EXPECT_FALSE(revert);
}

TEST_F(SavingCacheTest, TheBuildIsWrittenAndReadBackOrKept) {
    Blueprint blueprint;
    blueprint.parts.resize(2);
    blueprint.parts[1].name = "Probe";
    blueprint.stages = {{1, {1, 0}}};
    blueprint.rotation = 90;
    // Not kept, so the load below reads the file, and must do so after the queued write.
    cache->SaveBuildPersistent(blueprint, false);
    std::optional<Blueprint> read;
    ASSERT_TRUE(cache->TryLoadBuildPersistent(log, read, true)) << log.Text();
    EXPECT_TRUE(std::isnan(read->center)) << "an unknown centre line stays unknown";
    EXPECT_EQ(read->parts.size(), 2u);
    EXPECT_EQ(read->parts[1].name, "Probe");
    EXPECT_EQ(read->stages, blueprint.stages);
    EXPECT_EQ(read->rotation, 90);
    // Never set above, so this is the default value coming back.
    EXPECT_TRUE(read->interiorView);

    blueprint.center = 10;
    cache->SaveBuildPersistent(blueprint, true);
    // The write must be done before the folder is deleted, or it would create it anew.
    SavingCache::WaitForSaves();
    world().buildPersistentPath.DeleteFolder();
    // Answered from the kept copy, which the last argument then drops; that leaves the next load
    // with neither copy nor folder.
    ASSERT_TRUE(cache->TryLoadBuildPersistent(log, read, true));
    EXPECT_EQ(read->center, 10);

    // Having no build is an ordinary case and leaves the log empty, while a file that is there but
    // does not parse is reported.
    EXPECT_FALSE(cache->TryLoadBuildPersistent(log, read, true)) << "no build yet";
    EXPECT_EQ(log.Text(), "");
    testing::LogCounter quiet;
    world().buildPersistentPath.CreateFolder().GetFile(Blueprint::kBlueprintFile).WriteText("{ broken");
    EXPECT_FALSE(cache->TryLoadBuildPersistent(log, read, true));
    EXPECT_FALSE(read);
    EXPECT_NE(log.Text().find("Could not load blueprint from"), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace Tavo
