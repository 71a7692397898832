/*
 * Runs WorldParticles against a real world scene and checks the numbers it leaves on each
 * particle. Some tests call Simulate directly with a chosen time step, others step the engine
 * driver so that start-up, event subscription and time warp take part. The fixture's view decides
 * the height, and with it the gravity and air density, so a test moves the view before it
 * simulates. The later tests cover the copy a template spawns into, and how long that copy is used
 * as scenes come and go.
 */
#include "src/world_base/WorldParticles.h"

#include "src/app/GeneratedAssets.h"
#include "src/app/services/WorldTime.h"
#include "src/parts/PartFields.h"
#include "src/world/WorldView.h"
#include "tests/world/WorldSceneFixture.h"

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/particles/ParticleSystemRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {
namespace {

using engine::ParticleSystem;
using engine::Vector3;
using World::WorldParticles;

// Distance in metres from Earth's centre to the ground; ViewAt adds the height to it, so the 1000
// and 40000 used below are heights above the surface.
constexpr double kEarthRadius = 315000.0;

// Earth and Moon with the world view; particles are made by hand or from a template read from text.
class WorldParticlesTest : public WorldScene {
protected:
    // Starts each test at 1000 m, which is in the air. The log handler captures this, so the
    // destructor removes it under the same key before errors goes away.
    WorldParticlesTest() {
        PartFields::Register();
        BuildScene();
        ViewAt(1000.0);
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   if (type == engine::LogType::Error) errors.emplace_back(message);
                               });
    }
    ~WorldParticlesTest() override { engine::Log::Unsubscribe(engine::HandlerKey(this)); }

    // The view above Earth's surface at `height` metres, still.
    void ViewAt(double height) {
        view->SetViewLocation(
            Location(0.0, &system()["Earth"], Double2(0.0, kEarthRadius + height), Double2()));
    }

    // Builds the pair by hand, with the effect linked before anything runs. No driver step is
    // taken here, so a test that needs the component started must step the driver itself.
    WorldParticles* Make(float drag, bool gas) {
        auto* object = engine::SceneObject::Create("Particles");
        auto* effect = object->AddComponent<ParticleSystem>();
        auto* particles = object->AddComponent<WorldParticles>();
        particles->effect = effect;
        particles->drag = drag;
        particles->gas = gas;
        return particles;
    }

    // Emits exactly one particle, so the order of the Add calls is the order of the indices the
    // tests read back. The default lifetime of 10 s outlasts the short steps used here.
    static void Add(WorldParticles& particles, Vector3 position, Vector3 velocity, float lifetime = 10) {
        ParticleSystem::EmitParams params;
        params.position = position;
        params.velocity = velocity;
        params.startLifetime = lifetime;
        particles.effect->Emit(params, 1);
    }

    // The const view is for reading only. The result is a reference, so copy it when the value
    // from before a step is needed. At least one particle must be alive.
    static const ParticleSystem::Particle& First(const WorldParticles& particles) {
        return std::as_const(*particles.effect).particles()[0];
    }

    // Loads a template from text instead of from a shipped asset. Returns null when loading fails,
    // which is why callers assert on the result before they use it.
    WorldParticles* Template(const std::string& name = "Dust") {
        engine::SceneObject* root = engine::TemplateLoader::LoadText(R"({"components": [
            {"type": "ParticleSystem", "fields": {"maxParticles": 100}},
            {"type": "WorldParticles", "fields": {"effect": "", "drag": 0.1}}]})",
                                                                     name + ".template.json", name);
        return root ? root->GetComponent<WorldParticles>() : nullptr;
    }

    // Reads the view's present location, so call it after ViewAt; an earlier result belongs to the
    // old height.
    Double2 EarthGravityAtView() { return system()["Earth"].GetGravity(view->ViewLocation().position); }

    // Error messages in the order they were logged; other log types are left out.
    std::vector<std::string> errors;
};

// Gas is held up wherever there is air, while dust ignores the air for gravity. With no drag set,
// any change of velocity here comes from gravity alone.
TEST_F(WorldParticlesTest, GasFloatsInTheAirAndFallsAboveItWhileDustFallsEverywhere) {
    struct Case {
        const char* what;
        double height;
        bool gas;
        bool falls;
    };
    const Case cases[] = {
        {"gas in the air", 1000.0, true, false},
        {"gas above the air", 40000.0, true, true},
        {"dust in the air", 1000.0, false, true},
        {"dust above the air", 40000.0, false, true},
    };
    for (const Case& c : cases) {
        ViewAt(c.height);
        WorldParticles* particles = Make(0.0f, c.gas);
        Add(*particles, {0, 0, 0}, {0, 0, 0});
        particles->Simulate(0.5f);
        const Vector3 v = First(*particles).velocity;
        if (c.falls) {
            // Velocity is gravity times the half second. The position then uses the new velocity,
            // not the average: a pull of -8 would give -4 for the velocity and -4 * 0.5 = -2 for
            // the position.
            const float expected = static_cast<float>(EarthGravityAtView().y) * 0.5f;
            EXPECT_FLOAT_EQ(v.y, expected) << c.what;
            // Guards against a gravity near zero, with which the comparison above would pass
            // without showing a fall.
            EXPECT_LT(v.y, -3.0f) << c.what;
            EXPECT_FLOAT_EQ(First(*particles).position.y, expected * 0.5f) << c.what;
            EXPECT_FLOAT_EQ(First(*particles).rotation, -90.0f) << c.what;  // points along its motion
        } else {
            EXPECT_EQ(v, Vector3(0, 0, 0)) << c.what;
        }
        // Lifetime runs down by the step in every case, falling or not: 10 - 0.5 = 9.5.
        EXPECT_FLOAT_EQ(First(*particles).remainingLifetime, 9.5f) << c.what;
    }
}

// Drag acts on the velocity through the air: the scene frame's velocity plus the particle's.
TEST_F(WorldParticlesTest, DragSlowsParticlesThroughTheAirButNotThoseAtRestInIt) {
    // The scene frame itself moves at 8 m/s, so a particle at -8 has an airspeed of 0 and one at
    // 12 has 20. Gas is used so that gravity does not disturb the velocities.
    view->velocityOffset.SetValue(Double2(8.0, 0.0));
    WorldParticles* particles = Make(0.01f, true);
    Add(*particles, {0, 0, 0}, {-8, 0, 0});  // still in the air
    Add(*particles, {0, 0, 0}, {12, 0, 0});  // 20 m/s through it
    particles->Simulate(0.1f);
    const auto all = std::as_const(*particles->effect).particles();
    EXPECT_EQ(all[0].velocity, Vector3(-8, 0, 0));
    const float density = static_cast<float>(system()["Earth"].GetAtmosphericDensity(1000.0));
    ASSERT_GT(density, 0.0f);
    // The loss grows with the square of the airspeed: step 0.1 * density * drag 0.01 * 20 * 20.
    // Using the particle's own 12 m/s instead would give 144 in place of 400.
    EXPECT_NEAR(all[1].velocity.x, 12.0f - 0.1f * density * 0.01f * 400.0f, 1e-5f);
    // Motion along +x is a rotation of 0, just as the straight fall in the test above is -90.
    EXPECT_FLOAT_EQ(all[1].rotation, 0.0f);
}

// A long step at speed would take off more than the airspeed; it stops at rest in the air instead.
TEST_F(WorldParticlesTest, ALongStepAtSpeedSlowsButNeverReverses) {
    // Strong drag, high speed and a long step together push the computed loss past the whole
    // airspeed, so the cap has to act. One particle moves in +x and one in -y to cover both axes.
    WorldParticles* particles = Make(0.5f, true);
    Add(*particles, {0, 0, 0}, {1000, 0, 0});
    Add(*particles, {0, 0, 0}, {0, -1000, 0});
    particles->Simulate(1.6f);
    const auto all = std::as_const(*particles->effect).particles();
    for (const ParticleSystem::Particle& p : all) {
        EXPECT_LT(p.velocity.Magnitude(), 1000.0f);
        EXPECT_GE(p.velocity.x, 0.0f);
        EXPECT_LE(p.velocity.y, 0.0f);
    }
    EXPECT_NEAR(all[0].velocity.x, 0.0f, 1e-3f);
    // The full 1000 * 1.6 is covered although the particle ends the step at rest, so the order is
    // move first, then drag.
    EXPECT_FLOAT_EQ(all[0].position.x, 1600.0f);  // moved before it was slowed
}

TEST_F(WorldParticlesTest, OnRailsAtSpeedAHundredParticlesRunAHundredFrameTimesAFrame) {
    ViewAt(40000.0);
    auto* clock = engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
    WorldParticles* particles = Make(0.0f, false);
    Add(*particles, {0, 0, 0}, {5, 0, 0}, 10);
    driver.Step();  // started, still in real time: one physics step of 0.02 s
    EXPECT_NEAR(First(*particles).remainingLifetime, 10 - 0.02f, 1e-4f);
    // Make does not set this speed; it is in place once the component has started. The particle
    // system's own clock then hardly moves the particles, and the lifetime checked above is the
    // component's work.
    EXPECT_FLOAT_EQ(particles->effect->simulationSpeed, 0.001f);

    clock->realtimePhysics.SetValue(false);
    clock->timewarpSpeed = 100;
    view->velocityOffset.SetValue(Double2(3.0, 0.0));
    // Taken by value, because the next step changes the particle in place.
    const ParticleSystem::Particle before = First(*particles);
    driver.Step();
    const ParticleSystem::Particle& after = First(*particles);
    // One frame on rails covers 0.02 * 100 = 2 s in a single step.
    const float dt = 0.02f * 100;
    const float vx = before.velocity.x + static_cast<float>(EarthGravityAtView().x) * dt;
    EXPECT_NEAR(after.remainingLifetime, before.remainingLifetime - dt, 1e-3f);
    // Gravity is added to the velocity first and the move uses the result. The frame's own 3 m/s
    // then adds another 3 * 2 = 6 m, which the particle's velocity does not include.
    EXPECT_NEAR(after.position.x, before.position.x + vx * dt + 3.0f * dt, 1e-3f);
    driver.Step();
    driver.Step();
    // The particle had 9.98 s when rails began, so four frames of 2 s leave 1.98 s. It must still
    // be there at this point.
    driver.Step();  // 8 s of its 10 gone; the fifth frame ends it
    EXPECT_EQ(particles->effect->particleCount(), 1);
    driver.Step();
    driver.Step();
    EXPECT_EQ(particles->effect->particleCount(), 0);
}

TEST_F(WorldParticlesTest, OriginAndFrameShiftsMoveEveryParticle) {
    WorldParticles* particles = Make(0.0f, false);
    Add(*particles, {1, 2, 0}, {3, 4, 0});
    Add(*particles, {-1, -2, 0}, {0, 0, 0});
    // Without this step the events below would have no listener from this component and the
    // particles would stay put.
    driver.Step();  // subscribed as it starts
    // A copy of the whole list, since the shifts below rewrite the particles in place and a view
    // of them would show the new values.
    const auto before =
        std::vector<ParticleSystem::Particle>(std::as_const(*particles->effect).particles().begin(),
                                              std::as_const(*particles->effect).particles().end());
    // A position shift leaves velocities alone and the other way round. The first particle's x
    // drops by 1000 and its y rises by 500, while z keeps its value because the offsets are flat.
    view->onPositionOffset.Invoke({-1000, 500});
    view->onVelocityOffset.Invoke({4, -4});
    const auto after = std::as_const(*particles->effect).particles();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].position, before[i].position + Vector3(-1000, 500, 0));
        EXPECT_EQ(after[i].velocity, before[i].velocity + Vector3(4, -4, 0));
    }

    // Gone, it no longer listens.
    const std::size_t positionListeners = view->onPositionOffset.Count();
    const std::size_t velocityListeners = view->onVelocityOffset.Count();
    engine::DestroyImmediate(particles->sceneObject());
    EXPECT_EQ(view->onPositionOffset.Count(), positionListeners - 1);
    EXPECT_EQ(view->onVelocityOffset.Count(), velocityListeners - 1);
}

TEST_F(WorldParticlesTest, SpawnsShareOneSystemPerTemplateUntilASceneUnloads) {
    engine::Scenes& scenes = driver.engine().scenes();
    engine::Scene& flight = scenes.CreateScene("Flight");
    // The copy is created in whichever scene is active at the first spawn, so Flight must be
    // active before that.
    ASSERT_TRUE(scenes.SetActiveScene(&flight));
    WorldParticles* dust = Template();
    ASSERT_NE(dust, nullptr);

    ParticleSystem::EmitParams one;
    one.position = Vector3(1, 1, 0);
    const std::vector<ParticleSystem::EmitParams> two(2, one);
    dust->Spawn(two);
    WorldParticles* instance = dust->GetInstance();
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance, dust);
    dust->Spawn(std::vector<ParticleSystem::EmitParams>(1, one));
    EXPECT_EQ(dust->GetInstance(), instance);
    // Two from the first spawn and one from the second, in the same system.
    EXPECT_EQ(instance->effect->particleCount(), 3);
    EXPECT_EQ(instance->sceneObject()->scene(), &flight);
    EXPECT_EQ(dust->effect->particleCount(), 0);  // the template holds none

    // Positions and velocities, the velocities a step faster while physics runs in real time.
    const std::vector<WorldParticles::PositionAndVelocity> pairs = {{{5, 6, 0}, {10, 0, 0}}};
    dust->Spawn(pairs);
    const ParticleSystem::Particle& last = std::as_const(*instance->effect).particles().back();
    EXPECT_EQ(last.position, Vector3(5, 6, 0));
    EXPECT_FLOAT_EQ(last.velocity.x, 10.0f * (1.0f + engine::Time::fixedDeltaTime()));

    // Spawning from the instance is refused with an error, and nothing spawns.
    instance->Spawn(two);
    // The whole list is compared, so this also shows that the spawns above logged no error.
    ASSERT_EQ(errors, std::vector<std::string>{"Your trying to clone a instance"});
    EXPECT_EQ(instance->GetInstance(), nullptr);
    EXPECT_EQ(instance->effect->particleCount(), 4);

    // Unloading the scene takes the instance with it; the next spawn makes a new one.
    ASSERT_TRUE(scenes.SetActiveScene(&driver.scene()));
    scenes.UnloadAsync(&flight);
    driver.StepFrames(3);
    ASSERT_EQ(scenes.FindLoaded("Flight"), nullptr);
    dust->Spawn(two);
    WorldParticles* fresh = dust->GetInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->sceneObject()->scene(), &driver.scene());
    // Only the two new particles; the four in the old copy are gone with it.
    EXPECT_EQ(fresh->effect->particleCount(), 2);
}

// An unload elsewhere also ends the instance's role: the live copy stays, a new one is made.
TEST_F(WorldParticlesTest, AnyUnloadDropsTheInstanceEvenWhenItLivesOn) {
    WorldParticles* dust = Template("Smoke");
    ASSERT_NE(dust, nullptr);
    WorldParticles* first = dust->GetInstance();
    ASSERT_NE(first, nullptr);
    engine::Scenes& scenes = driver.engine().scenes();
    // The first copy existed before this scene did, so it is not part of what gets unloaded.
    scenes.UnloadAsync(&scenes.CreateScene("Menu"));
    driver.StepFrames(3);
    WorldParticles* second = dust->GetInstance();
    EXPECT_NE(second, first);
    EXPECT_NE(second, nullptr);
}

// The shipped dust is slowed by the air and falls in it (drag, not gas), drawn with the painted dot.
TEST_F(WorldParticlesTest, TheGroundDustTemplateDragsFallsAndIsDrawnWithTheDot) {
    // Empties the cache on both sides of the test, so the asset is loaded anew here and does not
    // stay loaded for later tests.
    engine::Resources::Clear();
    GeneratedAssets::AddResourceRoot();
    WorldParticles* dust = engine::Resources::Load<WorldParticles>("Ground Dust");
    ASSERT_NE(dust, nullptr);
    EXPECT_GT(dust->drag, 0.0f);
    EXPECT_FALSE(dust->gas);
    // The effect named in the template must resolve to the particle system on the same object.
    EXPECT_EQ(dust->effect.Get(), dust->GetComponent<ParticleSystem>());
    const auto* renderer = dust->GetComponent<engine::ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sprite(), nullptr);
    EXPECT_EQ(renderer->sprite()->name(), "Dust_Dot");

    // One particle with default parameters. The view is still at 1000 m, so a single step is
    // enough to show that it falls in the air.
    const std::vector<ParticleSystem::EmitParams> one(1);
    dust->Spawn(one);
    driver.Step();
    const WorldParticles* instance = dust->GetInstance();
    ASSERT_EQ(instance->effect->particleCount(), 1);
    EXPECT_LT(std::as_const(*instance->effect).particles()[0].velocity.y, 0.0f);
    engine::Resources::Clear();
}

}  // namespace
}  // namespace Tavo::testing
