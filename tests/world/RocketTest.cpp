#include "src/world/Rocket.h"

#include "src/world/JointGroup.h"
#include "src/world/RocketManager.h"
#include "src/world/scene/CheatsMenu.h"
#include "tests/world/PartIdentities.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tavo {
namespace {

class RocketTest : public ::testing::Test {
protected:
    Rocket* MakeRocket() { return engine::SceneObject::Create("Rocket")->AddComponent<Rocket>(); }

    engine::HeadlessDriver driver{0.25f};
};

TEST_F(RocketTest, CollisionImmunityCountsFromTheSceneTimeNow) {
    Rocket* rocket = MakeRocket();
    driver.StepFrames(8);
    ASSERT_FLOAT_EQ(engine::Time::timeSinceSceneLoad(), 2.0f);
    rocket->EnableCollisionImmunity(1.5f);
    EXPECT_FLOAT_EQ(rocket->collisionImmunity, 3.5f);
    // A later call replaces the time rather than adding to it.
    rocket->EnableCollisionImmunity(0.1f);
    EXPECT_FLOAT_EQ(rocket->collisionImmunity, 2.1f);
}

TEST_F(RocketTest, LocalPositionIsTheBodysWorldCentreOfMass) {
    Rocket* rocket = MakeRocket();
    engine::Transform* transform = rocket->transform();
    transform->SetPosition({10, 5, 0});
    transform->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    // Without a body yet: the object's own position.
    EXPECT_EQ(rocket->LocalPosition(), engine::Vector2(10, 5));

    auto* body = rocket->sceneObject()->AddComponent<engine::RigidBody>();
    rocket->rb2d = body;
    body->SetCenterOfMass({2, 0});  // turned a quarter left: two up
    const engine::Vector2 position = rocket->LocalPosition();
    EXPECT_NEAR(position.x, 10.0f, 1e-5f);
    EXPECT_NEAR(position.y, 7.0f, 1e-5f);
    EXPECT_EQ(position, body->worldCenterOfMass());
}

TEST_F(RocketTest, SplitHooksReportNothingUntilSplitsAreBuilt) {
    Rocket* rocket = MakeRocket();
    testing::PartIdentities<2> parts;
    const auto joint = std::make_shared<PartJoint>(parts[0], parts[1], engine::Vector2(0, 1));
    // Callers read the out values whatever happened.
    bool split = true;
    Rocket* firstChild = rocket;
    JointGroup::DestroyJoint(joint, *rocket, split, firstChild);
    EXPECT_FALSE(split);
    EXPECT_EQ(firstChild, nullptr);

    std::vector<Rocket*> children;
    EXPECT_TRUE(JointGroup::RecreateRockets(*rocket, children).empty());
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(RocketManager::CreateRocket_Child(JointGroup(), *rocket, {}), nullptr);
}

TEST(AbsentServices, WithoutTheCheatsMenuEveryCheatIsOff) {
    engine::HeadlessDriver driver;
    ASSERT_FALSE(World::CheatsMenu::main);
    const World::CheatSettings cheats = World::CheatsMenu::Current();
    for (bool on : {cheats.infiniteFuel, cheats.noAtmosphericDrag, cheats.unbreakableParts, cheats.noGravity,
                    cheats.noHeatDamage, cheats.noBurnMarks, cheats.infiniteBuildArea, cheats.partClipping})
        EXPECT_FALSE(on);
}

}  // namespace
}  // namespace Tavo
