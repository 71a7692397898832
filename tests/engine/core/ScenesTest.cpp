/*
 * Checks that scene loads and unloads are queued and carried out one per frame, and what they do
 * to the active scene and to the scene clock. The fixture registers two scene builders and records
 * the loaded and unloaded events. A test makes a request, steps the driver and then reads the
 * returned operation, the event list or the probe trace. Nothing changes at the request itself, so
 * the step in between is essential.
 */
#include "LifecycleProbe.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Scene;
using engine::SceneObject;

namespace {

struct SceneFixture {
    // Declared before the driver: tearing the scenes down writes to them.
    std::vector<std::string> trace;
    std::vector<std::string> events;
    engine::HeadlessDriver driver;

    // The builders and handlers capture this, so the fixture has to stay at one address while its
    // driver lives. Registration order matters too: World comes second and is expected to have
    // build index 1.
    SceneFixture() {
        auto& scenes = driver.engine().scenes();
        scenes.Register("Home", [this](Scene&) {
            // No scene is passed on here: an object created inside a builder lands in the scene
            // being loaded, even though that scene is not the active one.
            SceneObject::Create("HomeRoot")->AddComponent<LifecycleProbe>(&trace);
        });
        scenes.Register("World", [this](Scene&) {
            SceneObject::Create("WorldRoot")->AddComponent<LifecycleProbe>(&trace);
        });
        // Both keys have the same owner and differ in their number, which keeps the two
        // subscriptions apart.
        scenes.sceneLoaded += engine::Handler<Scene*>::Keyed(
            engine::HandlerKey(this, 1), [this](Scene* s) { events.push_back("loaded " + s->name()); });
        scenes.sceneUnloaded += engine::Handler<Scene*>::Keyed(
            engine::HandlerKey(this, 2), [this](Scene* s) { events.push_back("unloaded " + s->name()); });
    }
    engine::Scenes& scenes() { return driver.engine().scenes(); }
};

}  // namespace

TEST(Scenes, LoadIsDoneOneFrameAfterTheRequest) {
    SceneFixture f;
    auto op = f.scenes().LoadAsync("World");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(f.scenes().FindLoaded("World"), nullptr);
    f.driver.Step();
    EXPECT_TRUE(op->isDone());
    Scene* world = f.scenes().FindLoaded("World");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->buildIndex(), 1);
    EXPECT_EQ(world->rootCount(), 1u);
    EXPECT_EQ(f.events, std::vector<std::string>{"loaded World"});
    EXPECT_EQ(f.scenes().activeScene(), &f.driver.scene())
        << "an additive load does not change the active scene";
    EXPECT_EQ(std::count(f.trace.begin(), f.trace.end(), "WorldRoot:Start"), 1)
        << "the new scene starts in the frame it loaded";
}

TEST(Scenes, RequestsAreCarriedOutOnePerFrameInOrder) {
    SceneFixture f;
    auto home = f.scenes().LoadAsync("Home");
    auto world = f.scenes().LoadAsync("World");
    // Both requests are already waiting, but this frame takes only the older one.
    f.driver.Step();
    EXPECT_TRUE(home->isDone());
    EXPECT_FALSE(world->isDone());
    f.driver.Step();
    EXPECT_TRUE(world->isDone());

    auto unload = f.scenes().UnloadAsync(f.scenes().FindLoaded("Home"));
    ASSERT_TRUE(unload);
    EXPECT_FALSE(unload->isDone());
    EXPECT_NE(f.scenes().FindLoaded("Home"), nullptr) << "still there until the next frame";
    f.driver.Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(f.scenes().FindLoaded("Home"), nullptr);
    EXPECT_EQ(f.events, (std::vector<std::string>{"loaded Home", "loaded World", "unloaded Home"}));
    EXPECT_NE(std::find(f.trace.begin(), f.trace.end(), "HomeRoot:Destroy"), f.trace.end());
    EXPECT_EQ(f.scenes().loadedCount(), 2u);  // the driver's scene and World
}

TEST(Scenes, ActiveSceneFallsBackWhenUnloaded) {
    SceneFixture f;
    f.scenes().LoadAsync("World");
    f.driver.Step();
    Scene* world = f.scenes().FindLoaded("World");
    EXPECT_TRUE(f.scenes().SetActiveScene(world));
    // A new object goes to the active scene, so its scene shows that the switch took effect.
    EXPECT_EQ(SceneObject::Create("made now")->scene(), world);
    f.scenes().UnloadAsync(world);
    f.driver.Step();
    EXPECT_EQ(f.scenes().activeScene(), &f.driver.scene());
}

TEST(Scenes, UnknownSceneOrSceneNotLoadedIsRefused) {
    SceneFixture f;
    // A refused request yields no operation at all, so callers have to test the result before
    // using it.
    EXPECT_EQ(f.scenes().LoadAsync("Nowhere"), nullptr);
    EXPECT_EQ(f.scenes().BuildIndexOf("Nowhere"), -1);
    f.scenes().LoadAsync("Home");
    f.driver.Step();
    Scene* home = f.scenes().FindLoaded("Home");
    ASSERT_TRUE(f.scenes().UnloadAsync(home));
    EXPECT_TRUE(f.scenes().UnloadAsync(home)) << "a second request before the first runs is accepted";
    // Two frames leave room for both requests at one per frame.
    f.driver.StepFrames(2);
    EXPECT_EQ(f.scenes().FindLoaded("Home"), nullptr);
}

TEST(Scenes, TimeSinceSceneLoadRestartsOnLoad) {
    SceneFixture f;
    // Lets the clock run first, so that a reading near zero after the load can only come from a
    // restart.
    f.driver.StepFrames(30);
    f.scenes().LoadAsync("Home");
    f.driver.Step();
    EXPECT_NEAR(engine::Time::timeSinceSceneLoad(), 0.0f, 1e-6f);
    f.driver.StepFrames(6);
    // Six frames of one sixtieth of a second add up to 0.1.
    EXPECT_NEAR(engine::Time::timeSinceSceneLoad(), 0.1f, 1e-4f);
}
