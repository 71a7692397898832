/*
 * Checks what a rocket's map component answers about its name, its trajectory and its use as a
 * navigation target. The fixture puts the rocket, its rigid body, its physics and the map
 * component on one object and links them by hand. The trajectory depends on whether the body is
 * simulated: off, it is the path stored in the physics; on, it is made from the current location.
 */
#include "src/world/maps/MapRocket.h"

#include "src/translations/TranslationState.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/Stationary.h"
#include "src/world/WorldLocation.h"
#include "src/world/scene/PlayerController.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tavo {
namespace {

class MapRocketTest : public ::testing::Test {
protected:
    // The rocket and its map component point at each other. The physics gets no location here,
    // which the trajectory test relies on for its case without a place.
    MapRocketTest() {
        engine::SceneObject* object = engine::SceneObject::Create("Rocket");
        rocket = object->AddComponent<Rocket>();
        rocket->rb2d = object->AddComponent<engine::RigidBody>();
        rocket->physics = object->AddComponent<Physics>();
        map = object->AddComponent<MapRocket>();
        map->rocket = rocket;
        rocket->mapPlayer = map;
    }
    // The controller pointer is static and would otherwise reach the next test.
    ~MapRocketTest() override { World::PlayerController::main = nullptr; }

    // As a member it is built before the constructor body runs, so the engine is up before the
    // first object is created.
    engine::HeadlessDriver driver;
    Rocket* rocket = nullptr;
    MapRocket* map = nullptr;
};

TEST_F(MapRocketTest, AnUnnamedRocketShowsTheDefaultNameAndRenamingToItClearsTheName) {
    const std::string fallback = TranslationState::current().Default_Rocket_Name().ToText();
    EXPECT_EQ(map->Select_DisplayName(), fallback);
    map->SetSelect_DisplayName("Kestrel I");
    EXPECT_EQ(rocket->rocketName, "Kestrel I");
    EXPECT_EQ(map->Select_DisplayName(), "Kestrel I");
    map->SetSelect_DisplayName(fallback);
    EXPECT_EQ(rocket->rocketName, "");
    EXPECT_EQ(map->Select_DisplayName(), fallback);
    EXPECT_EQ(map->Player(), rocket);
    EXPECT_EQ(map->EncounterText(), TranslationState::current().Rendezvous().ToText());
}

TEST_F(MapRocketTest, OnRailsTheTrajectoryIsThePhysicsPathSoWarpSeesItsEvents) {
    rocket->rb2d->SetSimulated(false);
    EXPECT_EQ(map->Trajectory(), nullptr) << "no path yet";
    rocket->physics->trajectory = Trajectory(std::make_shared<Stationary>(Location()));
    // Compares addresses: the map hands out the stored path itself, not a copy.
    EXPECT_EQ(map->Trajectory(), &*rocket->physics->trajectory);

    // In physics mode a path made from the motion, once it has a place.
    rocket->rb2d->SetSimulated(true);
    // The stored path is still there but is ignored while the body is simulated, and without a
    // location no other can be made.
    EXPECT_EQ(map->Trajectory(), nullptr);
    testing::SolarSystem planets{{testing::BareBody("Earth", 100000.0)}};
    auto* location = rocket->sceneObject()->AddComponent<WorldLocation>();
    location->SetValue(Location(&planets["Earth"], Double2(0, 200000), Double2(1000, 0)));
    rocket->physics->location = location;
    const Trajectory* fresh = map->Trajectory();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, &*rocket->physics->trajectory);
}

TEST_F(MapRocketTest, ThePlayersOwnRocketIsNoNavigationTarget) {
    auto* controller = engine::SceneObject::Create("Controller")->AddComponent<World::PlayerController>();
    EXPECT_TRUE(map->Select_CanNavigate());
    // The rocket was a valid target until it became the player, so this assignment alone causes
    // the refusal.
    controller->player.SetValue(rocket);
    EXPECT_FALSE(map->Select_CanNavigate());
    EXPECT_TRUE(map->Select_CanRename());
    EXPECT_TRUE(map->Select_CanFocus());
    EXPECT_DOUBLE_EQ(map->Navigation_Tolerance(), 2500.0);
}

}  // namespace
}  // namespace Tavo
