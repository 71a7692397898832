// A rocket of the game's template and parts in flight over the built-in solar system splits when a part
// goes: the first part's piece stays the rocket, the other becomes a rocket of the template that carries
// on where its parts were.
#include "src/world/JointGroup.h"

#include "src/app/services/RevertMenu.h"
#include "src/app/services/WorldTime.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/RocketManager.h"
#include "src/world/Throttle.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/scene/FlightWorldTime.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/terrain/TerrainColliderManager.h"
#include "src/world_base/SolarSystemLoader.h"
#include "tests/game/GameTestScene.h"
#include "tests/parts/modules/StandInFlightScene.h"

#include "src/app/services/GameManager.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

class RocketSplitSceneTest : public testing::GameTestScene {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
        world = engine::SceneObject::Create("World");
        world->SetActive(false);
        view = world->AddComponent<WorldView>();
        controller = world->AddComponent<World::PlayerController>();
        world->AddComponent<testing::StandInFlightScene>();
        world->AddComponent<World::FlightWorldTime>();
        auto* ground = engine::SceneObject::Create("Terrain Colliders");
        ground->SetLayer(engine::Layers::Number("Celestial Body"));
        ground->AddComponent<TerrainColliderManager>();
        revert = world->AddComponent<RevertMenu>();
        auto* manager = world->AddComponent<RocketManager>();
        manager->rocketTemplateObject = engine::Resources::Load<Rocket>("Rocket");
        ASSERT_TRUE(manager->rocketTemplateObject);
        world->SetActive(true);
        driver.Step();
    }

    // A design of the variants stacked bottom up, centred on x = 0.
    static Blueprint Stack(const std::vector<std::string>& variants) {
        std::vector<Part*> parts;
        float top = 0;
        for (const std::string& variant : variants) {
            Part* part = Base::partsLoader->CreatePart(Base::partsLoader->partVariants.at(variant), false);
            engine::Rect bounds;
            EXPECT_TRUE(PartGridUtility::GetBuildBounds(bounds, false, {part})) << variant;
            PartGridUtility::MoveParts({-bounds.center().x, top - bounds.yMin()}, false, {part});
            top += bounds.height;
            parts.push_back(part);
        }
        std::vector<PartSave> saves = PartSave::CreateSaves(parts);
        for (Part* part : parts) engine::DestroyImmediate(part->sceneObject());
        return Blueprint(std::move(saves), {}, 0, 0, true);
    }
    static std::vector<Rocket*> Rockets() {
        std::vector<Rocket*> rockets;
        for (const engine::Ref<Rocket>& rocket : GameManager::main->rockets)
            if (rocket) rockets.push_back(rocket.Get());
        return rockets;
    }
    void RunFor(float seconds) {
        const float end = engine::Time::fixedTime() + seconds;
        while (engine::Time::fixedTime() < end) driver.Step();
    }

    engine::SceneObject* world = nullptr;
    WorldView* view = nullptr;
    World::PlayerController* controller = nullptr;
    RevertMenu* revert = nullptr;
};

TEST_F(RocketSplitSceneTest, TheOtherPieceFliesOnAsARocketOfItsOwnWhereItsPartsWere) {
    RocketManager::SpawnBlueprint(Stack({"Fuel Tank_0_0", "Fuel Tank_0_0", "Probe_0_0"}));
    std::vector<Rocket*> rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    Rocket& rocket = *rockets[0];
    RunFor(2);
    ASSERT_TRUE(rocket.PhysicsMode());
    rocket.rocketName = "Kestrel";
    rocket.throttle->throttleOn.SetValue(true);
    rocket.throttle->throttlePercent.SetValue(0.7f);
    const std::vector<Part*> parts = rocket.partHolder->parts;
    ASSERT_EQ(parts.size(), 3u);
    std::vector<Vector2> before;
    for (const Part* part : parts) before.push_back(part->transform()->position().XY());
    const Double2 velocity = rocket.location->velocity.Value();

    // The middle tank goes: the lower tank keeps the rocket, the probe flies on as a new one.
    Part* middle = parts[1];
    JointGroup::DestroyPart(*middle, rocket, DestructionReason::Overheat);
    rockets = Rockets();
    ASSERT_EQ(rockets.size(), 2u);
    Rocket& child = *rockets[1];
    EXPECT_EQ(rocket.partHolder->parts, std::vector<Part*>{parts[0]});
    EXPECT_EQ(child.partHolder->parts, std::vector<Part*>{parts[2]});
    EXPECT_EQ(parts[0]->Position(), Vector2(0, 0));
    EXPECT_EQ(parts[2]->Position(), Vector2(0, 0));
    for (const std::size_t i : {std::size_t{0}, std::size_t{2}})
        EXPECT_NEAR((parts[i]->transform()->position().XY() - before[i]).Magnitude(), 0.0f, 1e-4f) << i;
    EXPECT_EQ(child.rocketName, "Kestrel");
    EXPECT_TRUE(child.throttle->throttleOn.Value());
    EXPECT_EQ(child.throttle->throttlePercent.Value(), 0.7f);
    EXPECT_TRUE(child.PhysicsMode());
    EXPECT_NEAR(child.collisionImmunity - engine::Time::timeSinceSceneLoad(), 0.1f, 1e-4f);
    EXPECT_NEAR((child.location->velocity.Value() - velocity).magnitude(), 0.0, 1e-6);
    EXPECT_EQ(rocket.rocketName, "Kestrel");

    // Only changed transforms sync, yet the probe's colliders ride the child's body from the next step.
    driver.Step();
    const std::vector<engine::Collider*> colliders =
        parts[2]->sceneObject()->GetComponentsInChildren<engine::Collider>(true);
    ASSERT_FALSE(colliders.empty());
    for (const engine::Collider* collider : colliders) {
        if (collider->enabled()) {
            EXPECT_EQ(collider->attachedRigidBody(), child.rb2d.Get());
        }
    }
}

}  // namespace
}  // namespace Tavo
