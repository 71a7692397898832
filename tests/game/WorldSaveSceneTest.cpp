// The game started headless into its home scene, then a world entered through the base scene's own
// world manager with the built-in solar system: its save written and read back, and the world left.
#include "tests/game/GameTestScene.h"

#include "src/world/saves/WorldSave.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "src/career/challenges/Challenge.h"
#include "src/foundation/io/JsonFiles.h"

#include "engine/core/SceneObject.h"

namespace Tavo {
namespace {

using WorldSaveSceneTest = testing::GameTestScene;

// One world is carried through its whole life: settings on disk, entry, a save written and read
// back, and the exit. The steps depend on each other, since the save goes to the folder that entry
// puts into the manager's paths, and the exit checks are only telling after entry has filled the
// same fields.
TEST_F(WorldSaveSceneTest, EnterSaveReadAndLeaveAWorld) {
    StartIntoHome();
    auto* manager = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
    ASSERT_NE(manager, nullptr) << "the game's layers put their own world manager into the base scene";
    // Made before entry, because its settings are compared twice: after entering, when the stored
    // cheats must have arrived, and after leaving.
    auto* cheats = engine::SceneObject::Create("Cheats")->AddComponent<World::CheatsMenu>();

    // Entry is given only the world's name, so the settings have to be on disk under that name
    // beforehand.
    WorldSettings stored;
    stored.mode = {WorldMode::Mode::Sandbox, true};
    stored.difficulty = Difficulty::Hard();
    stored.cheats.noGravity = true;
    WorldReference("Fixture").SaveSettings(stored);

    bool entered = false;
    WorldBaseManager::EnterWorld("Fixture", [&] { entered = true; });
    // Entry may take several frames; the loop stops at the callback or after ten. The callback
    // writes to a local of this test, so it has to run while the test is still here.
    for (int i = 0; i < 10 && !entered; ++i) driver.Step();
    ASSERT_TRUE(entered);
    EXPECT_TRUE(manager->insideWorld.Value());
    ASSERT_TRUE(manager->paths && manager->settings);
    EXPECT_EQ(manager->paths->worldName, "Fixture");
    // Comparing the JSON covers the serialised fields in one go.
    EXPECT_EQ(JsonFiles::ToJson(*manager->settings), JsonFiles::ToJson(stored));
    EXPECT_TRUE(cheats->settings.noGravity) << "a sandbox world hands its cheats on";
    EXPECT_TRUE(WorldBaseManager::CheatsAllowed());
    EXPECT_EQ(manager->challenges.size(), manager->challengesArray.size());
    EXPECT_TRUE(manager->challenges.contains("Liftoff_0")) << "entering builds the system's challenges";
    ASSERT_TRUE(Base::planetLoader->planets.Find("Earth"));

    // A new save inside the world looks at the launch pad.
    WorldSave save = WorldSave::CreateNew("1.5.3");
    EXPECT_EQ(save.state.mapAddress, "Planet:Earth");
    EXPECT_EQ(save.state.mapPosition.z, 30000);
    EXPECT_NE(save.state.mapPosition.y, 0);
    RocketSave rocket;
    rocket.rocketName = "Kestrel I";
    rocket.location = {"Earth", Double2(0, 6.4e6), Double2(1, 0)};
    PartSave part;
    // One part, one rocket, one branch, one log and one challenge: with empty lists, a save that
    // dropped them would still compare equal.
    part.name = "Capsule";
    rocket.parts.push_back(part);
    save.rockets->push_back(rocket);
    save.branches->insert_or_assign(0, Branch{});
    save.completeLogs.insert({LogType::Landed, 0, "Earth"});
    save.completeChallenges.insert("Liftoff");
    save.state.playerAddress = "Rocket:0";
    WorldSave::Save(manager->paths->worldPersistentPath, true, save, manager->IsCareer());

    std::optional<WorldSave> read;
    // Fatal on failure, as the lines below dereference what was read.
    ASSERT_TRUE(WorldSave::TryLoad(manager->paths->worldPersistentPath, true, log, read)) << log.Text();
    EXPECT_EQ(JsonFiles::ToJson(read->state), JsonFiles::ToJson(save.state));
    EXPECT_EQ(JsonFiles::ToJson(*read->rockets), JsonFiles::ToJson(*save.rockets));
    EXPECT_EQ(JsonFiles::ToJson(*read->branches), JsonFiles::ToJson(*save.branches));
    EXPECT_EQ(read->completeLogs, save.completeLogs);
    EXPECT_EQ(read->completeChallenges, save.completeChallenges);
    EXPECT_EQ(read->version, "1.5.3");
    EXPECT_TRUE(manager->paths->HasPlayer());

    // From here paths and settings are null, so nothing below may go through them.
    manager->ExitWorld();
    EXPECT_FALSE(manager->insideWorld.Value());
    EXPECT_EQ(manager->paths, nullptr);
    EXPECT_EQ(manager->settings, nullptr);
    EXPECT_TRUE(manager->challenges.empty());
    EXPECT_TRUE(manager->challengesArray.empty());
    EXPECT_EQ(cheats->settings, World::CheatSettings{});
    EXPECT_FALSE(WorldBaseManager::CheatsAllowed());
    EXPECT_FALSE(WorldSave::CreateNew("x").state.mapAddress.has_value()) << "outside a world: no map target";
}

}  // namespace
}  // namespace Tavo
