/*
 * Checks the dust that EnvironmentManager::SpawnGroundParticles raises: its colour comes from the
 * terrain, and its scatter from the shared random generator. The fixture puts the view above a
 * one-coloured Earth and gives the manager a particle effect loaded from JSON text. The main test
 * seeds the shared generator, spawns, and replays the seed in a generator of its own, so the order
 * and number of draws are part of what is fixed.
 */
#include "src/parts/PartFields.h"
#include "src/world/environment/EnvironmentManager.h"
#include "src/world/WorldView.h"
#include "src/world_base/WorldParticles.h"
#include "tests/world/WorldSceneFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/math/Random.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Tavo::testing {
namespace {

using engine::Vector3;

// Dust raised over an Earth whose terrain is one brown.
class GroundDustTest : public WorldScene {
protected:
    GroundDustTest() {
        PartFields::Register();
        BuildScene();
        Planet& earth = system()["Earth"];
        // With one colour throughout, the place where the texture is sampled cannot change the
        // result.
        earth.planetTexture = engine::Texture::Create(4, 4, engine::Color32{200, 100, 50, 255});
        view->SetViewLocation(Location(0.0, &earth, Double2(0.0, earth.Radius() + 30.0), Double2()));
        engine::SceneObject* root = engine::TemplateLoader::LoadText(R"({"components": [
            {"type": "ParticleSystem", "fields": {}},
            {"type": "WorldParticles", "fields": {"effect": "", "drag": 0.5}}]})",
                                                                     "Dust.template.json", "Dust");
        manager = engine::SceneObject::Create("Environment")->AddComponent<EnvironmentManager>();
        manager->particle = root->GetComponent<World::WorldParticles>();
    }

    EnvironmentManager* manager = nullptr;
};

TEST_F(GroundDustTest, DustOfThreeTakesTheTerrainColourAndItsDrawsInOrder) {
    const Vector3 position(2, 3, 0);
    const Vector3 velocity(1, -1, 0);
    const Vector3 spread(4, 0.5f, 0);
    // Seeded directly before the spawn, as any other draw from the shared generator in between
    // would shift the replay.
    engine::Random::shared().SetSeed(51);
    manager->SpawnGroundParticles(position, velocity, spread, 3);

    World::WorldParticles* instance = manager->particle->GetInstance();
    ASSERT_NE(instance, nullptr);
    const auto dust = std::as_const(*instance->effect).particles();
    ASSERT_EQ(dust.size(), 3u);
    const engine::Color terrain =
        system()["Earth"].GetTerrainColor(WorldView::ToGlobalPosition(position.XY()));
    EXPECT_NEAR(terrain.r, 200.0f / 255, 1e-4f);

    // The same seed drawn by hand in the documented order gives the same cloud.
    engine::Random replay(51);
    for (const engine::ParticleSystem::Particle& p : dust) {
        // These draws must stay in this order for each particle. Swapping two, or adding one,
        // changes the values of the later draws too.
        const float k = replay.Range(0.8f, 1.1f);
        const float r = replay.Range(-1.0f, 1.0f);
        const engine::Vector2 u = replay.InsideUnitCircle();
        const float q = replay.Range(0.0f, 2.0f);
        const float w = replay.Range(0.5f, 1.0f);
        const float h = replay.Range(0.5f, 1.0f);
        const float o = replay.Range(0.05f, 0.25f);
        EXPECT_EQ(p.startColor, engine::Color(terrain.r * k, terrain.g * k, terrain.b * k, 1.0f));
        EXPECT_GE(k, 0.8f);
        EXPECT_LE(k, 1.1f);
        // One draw scales both axes, so the dust starts on a line through the position: r = 0.5
        // gives (2 + 2, 3 + 0.25).
        EXPECT_EQ(p.position, position + spread * r);
        EXPECT_EQ(p.velocity, velocity + Vector3(u.x, u.y, 0) * q);
        // Width and height are shares of one overall size, so they range from 0.5 * 0.05 = 0.025
        // to 0.25.
        EXPECT_EQ(p.startSize, Vector3(w * o, h * o, o));
    }
}

TEST_F(GroundDustTest, NoDustWithoutATemplateAPlanetOrACount) {
    manager->SpawnGroundParticles({}, {}, {}, 0);
    EXPECT_EQ(manager->particle->GetInstance()->effect->particleCount(), 0);
    // A default Location has no planet to take a colour from, so even a count of 5 adds nothing.
    view->SetViewLocation(Location());
    manager->SpawnGroundParticles({}, {}, {1, 0, 0}, 5);
    EXPECT_EQ(manager->particle->GetInstance()->effect->particleCount(), 0);
    manager->particle = nullptr;
    manager->SpawnGroundParticles({}, {}, {1, 0, 0}, 5);  // nothing to spawn through, and no crash
}

}  // namespace
}  // namespace Tavo::testing
