// The game's saving cache in its base scene, fed by a stand-in flight scene: autosaves with backups, a
// quicksave and its load, leaving and coming back, from the cache and from the disk.
#include "tests/game/GameTestScene.h"

#include "src/world/saves/QuicksavesMenu.h"
#include "src/world/saves/SaveBackups.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/input/ScreenManager.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

// What the game stores of a save.
std::string Stored(const WorldSave& save) {
    return JsonFiles::ToJson(save.state) + (save.rockets ? JsonFiles::ToJson(*save.rockets) : "none") +
           JsonFiles::ToJson(save.branches.value_or(std::map<int, Branch>{}));
}

class SavingSceneTest : public testing::GameTestScene {
protected:
    void Start() {
        // New saves look at the launch pad of the built-in system.
        ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
        cache = Base::saver.Get();
        ASSERT_NE(cache, nullptr) << "the base scene holds the saving cache";
        manager = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
        ASSERT_NE(manager, nullptr);
        manager->paths = std::make_shared<WorldReference>("Fixture");
        manager->settings = std::make_shared<WorldSettings>();
        manager->paths->SaveSettings(*manager->settings);
        manager->insideWorld.SetValue(true);
    }

    // The stand-in flight scene: its state moves on between saves.
    WorldSave Flight() {
        WorldSave save = WorldSave::CreateNew("1.0");
        save.state.worldTime = time;
        RocketSave rocket;
        rocket.rocketName = "Kestrel " + std::to_string(static_cast<int>(time));
        save.rockets->push_back(rocket);
        save.branches->insert_or_assign(0, Branch{-1, -1, time, {}, {}, {}});
        return save;
    }
    void Autosave() {
        time += 15;
        cache->SaveWorldPersistent(Flight(), false, true, true, false);
    }
    std::vector<int> Backups() {
        SavingCache::WaitForSaves();
        std::vector<int> numbers;
        const FolderPath folder = manager->paths->path.CloneAndExtend(SaveBackups::kFolderName);
        for (int n = 0; n <= 20; ++n)
            if (folder.CloneAndExtend("Backup_" + std::to_string(n)).FolderExists()) numbers.push_back(n);
        return numbers;
    }
    QuicksavesMenu Quicksaves() {
        return QuicksavesMenu(
            *manager->paths, [this] { return Flight(); },
            [this](WorldSave save, MsgLogger&) {
                // As the flight scene loads one: the backups go, the world goes on from the save.
                SaveBackups::ClearAll();
                time = save.state.worldTime;
                loaded = Stored(save);
            });
    }

    SavingCache* cache = nullptr;
    WorldEntryManager* manager = nullptr;
    double time = 1000;
    std::string loaded;
};

TEST_F(SavingSceneTest, SavesSurviveQuicksavesLeavingAndComingBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int i = 0; i < 3; ++i) Autosave();
    EXPECT_EQ(Backups(), (std::vector<int>{1, 2, 3}));

    time += 5;
    const std::string quicksaved = Stored(Flight());
    QuicksavesMenu quicksaves = Quicksaves();
    quicksaves.Save("Before landing");
    SavingCache::WaitForSaves();
    EXPECT_EQ(quicksaves.GetDisplayOrder().GetOrderedNames(), std::vector<std::string>{"Before landing"});
    time += 100;
    quicksaves.Load("Before landing");
    EXPECT_EQ(loaded, quicksaved);
    EXPECT_TRUE(Backups().empty()) << "loading a quicksave clears the backups";

    for (int i = 0; i < 2; ++i) Autosave();
    EXPECT_EQ(Backups(), (std::vector<int>{1, 2})) << "numbered from 1 again";

    // Leaving for another scene keeps the save in the cache.
    time += 1;
    const std::string left = Stored(Flight());
    cache->SaveWorldPersistent(Flight(), true, true, false, false);
    StringLog log;
    EXPECT_EQ(Stored(cache->LoadWorldPersistent(log, true, true)), left) << "from the cache";

    cache->OnWorldExit();
    EXPECT_EQ(Stored(cache->LoadWorldPersistent(log, true, true)), left) << "from the disk";
    EXPECT_EQ(log.Text(), "");
}

TEST_F(SavingSceneTest, QuicksaveNamesStayApartAndInsideTheFolder) {
    ASSERT_NO_FATAL_FAILURE(Start());
    QuicksavesMenu quicksaves = Quicksaves();
    quicksaves.Save("Rocket");
    // New entries are listed by creation time, and folders made within one clock tick of the file
    // system tie in no particular order: let the second save come a tick later, as a player's would.
    SavingCache::WaitForSaves();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    quicksaves.Save("Orbit");
    SavingCache::WaitForSaves();

    // Another letter case asks first.
    quicksaves.Save("rocket");
    driver.StepFrames(2);
    std::vector<std::string> labels;
    for (Button* button : OptionButtons()) labels.push_back(LabelOf(button));
    EXPECT_EQ(labels, (std::vector<std::string>{"Overwrite quicksave", "New quicksave", "Cancel"}));
    ScreenManager::main->CloseStack();

    // Renaming onto a taken name makes it unique; work names and paths are no names.
    quicksaves.Rename("Orbit", "Rocket");
    quicksaves.Save("a.kosave");
    SavingCache::WaitForSaves();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    quicksaves.Save("../../Escape");
    SavingCache::WaitForSaves();
    const std::vector<std::string> names = quicksaves.GetDisplayOrder().GetOrderedNames();
    EXPECT_EQ(names, (std::vector<std::string>{"Rocket", "Rocket 1", "a.kosave_", ".._.._Escape"}));
    EXPECT_TRUE(manager->paths->GetQuicksavePath("Rocket 1").FolderExists());
    EXPECT_FALSE(manager->paths->GetQuicksavePath("Orbit").FolderExists());
    EXPECT_FALSE(manager->paths->path.CloneAndExtend("Escape").FolderExists());

    quicksaves.Delete("Rocket 1");
    EXPECT_EQ(quicksaves.GetDisplayOrder().GetOrderedNames(),
              (std::vector<std::string>{"Rocket", "a.kosave_", ".._.._Escape"}));
    EXPECT_EQ(quicksaves.GetImportMode(), ImportMode::NotAvailable);
    EXPECT_EQ(quicksaves.Title(), "Quicksaves");
}

}  // namespace
}  // namespace Tavo
