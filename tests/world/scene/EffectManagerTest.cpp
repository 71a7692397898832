/*
 * Checks how scene effects are created, timed and removed, by stepping a headless engine in tenths
 * of a second. The static calls go through the EffectManager in the scene, which lists each effect
 * and runs a routine that removes it when its lifetime ends; explosions and overheat bursts also
 * shake the camera, which a recording controller captures. The fixture supplies manager, templates
 * and controller, and the last test does without a manager to show that the calls then do nothing.
 */
#include "src/world/scene/EffectManager.h"

#include "tests/world/scene/RecordingPlayerController.h"

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo::World {
namespace {

using engine::SceneObject;

struct Shake {
    float strength, duration, range;
    Double2 position;
};

class EffectManagerTest : public ::testing::Test {
protected:
    EffectManagerTest() {
        effectTemplate = SceneObject::Create("Smoke");
        effectTemplate->SetActive(false);
        SceneObject* scene = SceneObject::Create("Flight");
        manager = scene->AddComponent<EffectManager>();
        manager->explosionTemplate = SceneObject::Create("Explosion");
        manager->explosionSoundTemplate = SceneObject::Create("Burst");
        auto* controller = scene->AddComponent<testing::RecordingPlayerController>();
        controller->onShake = [this](float strength, float duration, float range, Double2 at) {
            shakes.push_back({strength, duration, range, at});
        };
    }
    // Runs before the members are destroyed, so the engine is still there. It takes away the
    // manager, which the test without one expects to be gone, and the controller whose lambda
    // points at this fixture.
    ~EffectManagerTest() override { engine::DestroyImmediate(manager->sceneObject()); }

    // Tenths keep the sums of game time exact enough to land on both sides of a lifetime.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest step count, since a float product can fall just short
        // of a whole number: 1.9 s gives 19 steps.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) driver.Step(0.1f);
    }
    bool Running(const std::shared_ptr<EffectManager::LiveEffect>& effect) {
        return driver.engine().routines().IsRunning(effect->removal);
    }

    engine::HeadlessDriver driver{0.1f};
    SceneObject* effectTemplate;
    EffectManager* manager;
    std::vector<Shake> shakes;
};

TEST_F(EffectManagerTest, AnEffectIsRemovedWhenItsLifetimeOfGameTimeHasPassed) {
    engine::Transform* effect = EffectManager::CreateEffect(effectTemplate, {1, 2, 3}, 2);
    ASSERT_NE(effect, nullptr);
    const engine::Ref<engine::Transform> ref(effect);
    EXPECT_EQ(effect->position(), engine::Vector3(1, 2, 3));
    ASSERT_EQ(manager->effects.size(), 1u) << "listed at once";
    // 19 steps stay below the lifetime of 2 s and two more pass it, so the effect must go between
    // 1.9 and 2.1 s.
    Run(1.9f);
    EXPECT_TRUE(ref);
    Run(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(manager->effects.empty());
    EXPECT_TRUE(shakes.empty()) << "plain effects do not shake";
}

// Both calls get the size 2.5 and must shake alike, but only the explosion's object is scaled by
// it.
TEST_F(EffectManagerTest, ExplosionsAndOverheatBurstsShakeTheCameraBySize) {
    EffectManager::CreateExplosion({100, -50, 0}, 2.5f);
    EffectManager::CreatePartOverheatEffect({7, 8, 0}, 2.5f);
    ASSERT_EQ(shakes.size(), 2u);
    for (const Shake& shake : shakes) {
        EXPECT_FLOAT_EQ(shake.strength, 0.075f);
        EXPECT_FLOAT_EQ(shake.duration, 0.5125f);
        EXPECT_FLOAT_EQ(shake.range, 5000);
    }
    EXPECT_EQ(shakes[0].position.x, 100);
    EXPECT_EQ(shakes[0].position.y, -50);
    ASSERT_EQ(manager->effects.size(), 2u);
    EXPECT_EQ(manager->effects[0]->transform->localScale(), engine::Vector3(2.5f, 2.5f, 2.5f));
    EXPECT_EQ(manager->effects[1]->transform->localScale(), engine::Vector3(1, 1, 1))
        << "a burst keeps its size";
    Run(7.9f);
    EXPECT_EQ(manager->effects.size(), 2u);
    Run(0.2f);
    EXPECT_TRUE(manager->effects.empty()) << "both live for 8 s";
}

TEST_F(EffectManagerTest, ClearingRemovesWaitingEffectsAtOnceAndStopsTheirRoutines) {
    EffectManager::CreateEffect(effectTemplate, {}, 2);
    EffectManager::CreateEffect(effectTemplate, {}, 5);
    // Copying the list keeps the entries alive after the manager drops them, so their routines and
    // transforms can still be examined.
    const std::vector<std::shared_ptr<EffectManager::LiveEffect>> live = manager->effects;
    EffectManager::ClearEffects();
    EXPECT_TRUE(manager->effects.empty());
    for (const auto& effect : live) EXPECT_FALSE(Running(effect));
    // List and routines are checked before this step and the scene objects after it, as the
    // objects may last until the frame has run.
    driver.Step();
    for (const auto& effect : live) EXPECT_FALSE(effect->transform);
}

// The entry outlives its object: its routine keeps waiting and ends at 1 s as usual. The checks
// fall at 0.5 and 1.1 s, and the removal must cope with an object that is already gone.
TEST_F(EffectManagerTest, AnEffectDestroyedElsewhereLeavesTheListWhenItsTimeIsUp) {
    engine::Transform* effect = EffectManager::CreateEffect(effectTemplate, {}, 1);
    engine::DestroyImmediate(effect->sceneObject());
    const auto live = manager->effects.front();
    Run(0.5f);
    EXPECT_EQ(manager->effects.size(), 1u);
    EXPECT_TRUE(Running(live));
    Run(0.6f);
    EXPECT_TRUE(manager->effects.empty());
}

// Uses TEST because the fixture would create a manager. The unchanged root count shows that no
// template was copied into the scene.
TEST(EffectManagerAbsent, EveryCallDoesNothingWithoutAManagerInTheScene) {
    engine::HeadlessDriver driver;
    ASSERT_FALSE(EffectManager::main);
    std::vector<float> shakes;
    auto* controller = SceneObject::Create("Controller")->AddComponent<testing::RecordingPlayerController>();
    controller->onShake = [&shakes](float strength, float, float, Double2) { shakes.push_back(strength); };
    SceneObject* smoke = SceneObject::Create("Smoke");
    const std::size_t roots = driver.scene().rootCount();

    EXPECT_EQ(EffectManager::CreateEffect(smoke, {}, 2), nullptr);
    EffectManager::CreateExplosion({}, 2.5f);
    EffectManager::CreatePartOverheatEffect({}, 2.5f);
    EffectManager::ClearEffects();
    EXPECT_TRUE(shakes.empty());
    EXPECT_EQ(driver.scene().rootCount(), roots);
}

}  // namespace
}  // namespace Tavo::World
