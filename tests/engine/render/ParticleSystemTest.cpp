/*
 * Tests particles from emission to the quads that are drawn. The fixture puts a particle system
 * and its renderer on one object; the system holds and ages the particles, and the renderer builds
 * one mesh from their current state, four vertices each. Tests that check exact geometry set the
 * simulation speed to 0 and write the remaining lifetime by hand, since age alone drives the
 * colour and size curves. The last test loads a system from a template and checks that its clone
 * emits a burst each time it is enabled.
 */
#include "RenderTestScene.h"

#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/particles/ParticleSystemRenderer.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

class Particles : public RenderTestScene {
protected:
    // The object's name matters: DrawnNames reports it when the draws are checked.
    Particles() {
        auto* object = engine::SceneObject::Create("Particles");
        system = object->AddComponent<ParticleSystem>();
        renderer = object->AddComponent<engine::ParticleSystemRenderer>();
    }

    // Fields not set here keep the defaults of EmitParams; tests that depend on size, rotation or
    // colour set those themselves.
    static ParticleSystem::EmitParams At(Vector3 position, Vector3 velocity, float lifetime) {
        ParticleSystem::EmitParams params;
        params.position = position;
        params.velocity = velocity;
        params.startLifetime = lifetime;
        return params;
    }

    ParticleSystem* system = nullptr;
    engine::ParticleSystemRenderer* renderer = nullptr;
};

TEST_F(Particles, EmissionsPastTheLimitAreDropped) {
    system->maxParticles = 3;
    system->Emit(2);
    // Two particles are already there, so only one of these five fits under the limit of 3. It
    // lands at index 2 with the position given here.
    system->Emit(At({1, 2, 0}, {}, 1), 5);
    ASSERT_EQ(system->particleCount(), 3);
    EXPECT_EQ(system->particles()[2].position, Vector3(1, 2, 0));
    system->Emit(1);
    EXPECT_EQ(system->particleCount(), 3);

    // Room again once some are cleared; a negative limit holds none.
    system->Clear();
    system->Emit(4);
    EXPECT_EQ(system->particleCount(), 3);
    system->Clear();
    system->maxParticles = -1;
    system->Emit(2);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(Particles, DefaultEmissionsStartAtTheObjectWithinTheStartRanges) {
    system->transform()->SetPosition({4, -2, 0});
    system->startSpeed = {2, 3};
    system->startLifetime = {1, 1.5f};
    // A range with equal ends leaves nothing to chance, so the size can be compared exactly, the
    // same on all three axes.
    system->startSize = {0.5f, 0.5f};
    system->startRotation = {10, 20};
    system->startColor = Color(1, 0, 0, 1);
    system->Emit(50);
    for (const ParticleSystem::Particle& p : system->particles()) {
        EXPECT_EQ(p.position, Vector3(4, -2, 0));
        // Directions are random but stay in the xy plane, so only the length of the velocity can
        // be checked against the speed range, with a little room for rounding.
        EXPECT_FLOAT_EQ(p.velocity.z, 0.0f);
        EXPECT_GE(p.velocity.Magnitude(), 2.0f - 1e-5f);
        EXPECT_LE(p.velocity.Magnitude(), 3.0f + 1e-5f);
        EXPECT_GE(p.startLifetime, 1.0f);
        EXPECT_LE(p.startLifetime, 1.5f);
        EXPECT_FLOAT_EQ(p.remainingLifetime, p.startLifetime);
        EXPECT_EQ(p.startSize, Vector3(0.5f, 0.5f, 0.5f));
        EXPECT_GE(p.rotation, 10.0f);
        EXPECT_LE(p.rotation, 20.0f);
        EXPECT_EQ(p.startColor, Color(1, 0, 0, 1));
    }
}

// Four frames of 0.25 s at half speed age every particle by 0.5 s and move it half its velocity; those
// whose life runs out (to the last instant) go, the others keep their order.
TEST_F(Particles, ParticlesAgeAndMoveBySimulationSpeedAndDieWhenTheirLifeIsOver) {
    system->simulationSpeed = 0.5f;
    // Each frame ages a particle by 0.25 * 0.5 = 0.125 s. This one has 0.025 s left after three
    // frames and goes in the fourth.
    system->Emit(At({0, 0, 0}, {2, 0, 0}, 0.4f), 1);
    system->Emit(At({1, 1, 0}, {0, 4, 0}, 2.0f), 1);
    // Its life equals the 0.5 s simulated exactly, which pins down that a particle with nothing
    // left is removed rather than kept for one more frame.
    system->Emit(At({0, 0, 0}, {1, 1, 0}, 0.5f), 1);
    system->Emit(At({5, 0, 0}, {-2, 0, 0}, 3.0f), 1);
    for (int frame = 0; frame < 4; ++frame) driver.Step(0.25f);
    ASSERT_EQ(system->particleCount(), 2);
    // The elements refer to the system's own storage, so the velocity written through this
    // variable further down changes the live particle.
    const auto particles = system->particles();
    EXPECT_NEAR(particles[0].position.y, 1 + 4 * 0.5f, 1e-5f);
    EXPECT_NEAR(particles[0].remainingLifetime, 1.5f, 1e-5f);
    EXPECT_NEAR(particles[1].position.x, 5 - 2 * 0.5f, 1e-5f);
    EXPECT_NEAR(particles[1].remainingLifetime, 2.5f, 1e-5f);

    // Edited in place, the change holds.
    particles[0].velocity = {0, 0, 0};
    // This is 0.1 s of simulated time. At its old velocity of 4 the particle would rise from 3 to
    // 3.4; stopped, it stays at 3.
    driver.Step(0.2f);
    EXPECT_NEAR(system->particles()[0].position.y, 3.0f, 1e-5f);
}

// Three particles make three quads: each its size, turned about its centre by its rotation and tinted by
// its start colour times the colour of its age; the size follows its curve.
TEST_F(Particles, ThreeParticlesDrawAsThreeTurnedTintedQuads) {
    system->simulationSpeed = 0;  // frozen, so the ages below stay
    system->colorOverLifetime =
        engine::ColorGradient({{0, Color(1, 1, 1, 1)}, {1, Color(0, 0, 0, 1)}}, {{0, 1}, {1, 0}});
    // The curve is 1 at both ends with flat tangents, so each quad has exactly its start size and
    // the corners can be worked out by hand.
    system->sizeOverLifetime = engine::FloatCurve({{0, 1, 0, 0}, {1, 1, 0, 0}});
    struct Case {
        Vector3 position;
        float rotation;
        Vector3 size;
        Color color;
        float age;  // fraction of the life gone
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, {2, 1, 1}, Color(1, 0, 0, 1), 0},
        {{5, 5, 0}, 90, {2, 1, 1}, Color(0, 1, 0, 1), 0.5f},
        {{-3, 1, 2}, 45, {1, 1, 1}, Color(0, 0, 1, 0.5f), 0.25f},
    };
    for (const Case& c : cases) {
        ParticleSystem::EmitParams params = At(c.position, {1, 0, 0}, 4);
        params.rotation = c.rotation;
        params.startSize = c.size;
        params.startColor = c.color;
        system->Emit(params, 1);
        // Emission starts a particle at full life, so its age is set afterwards: with 4 s in all,
        // an age of 0.5 leaves 2 s.
        system->particles().back().remainingLifetime = 4 * (1 - c.age);
    }
    MakeCamera("Camera", 10);
    driver.Step();
    ASSERT_EQ(recorder->passes().size(), 1u);
    // A single name for three particles means that the whole system goes out as one draw.
    ASSERT_EQ(DrawnNames(), std::vector<std::string>{"Particles"});

    const engine::Mesh& mesh = renderer->mesh();
    ASSERT_EQ(mesh.vertexCount(), 12);
    ASSERT_EQ(mesh.subMesh(0).topology, engine::MeshTopology::Quads);
    ASSERT_EQ(mesh.subMesh(0).indices.size(), 12u);
    const auto& v = mesh.vertices();
    // Unturned: corners at ±1 across, ±0.5 up, from the lower left round.
    EXPECT_EQ(v[0], Vector3(-1, -0.5f, 0));
    EXPECT_EQ(v[1], Vector3(-1, 0.5f, 0));
    EXPECT_EQ(v[2], Vector3(1, 0.5f, 0));
    EXPECT_EQ(v[3], Vector3(1, -0.5f, 0));
    // A quarter turn counter-clockwise: the lower left corner goes to the lower right.
    EXPECT_EQ(v[4], Vector3(5.5f, 4, 0));
    // The upper right corner is (1, 0.5) from the centre; a quarter turn makes that (-0.5, 1), and
    // adding the centre (5, 5) gives (4.5, 6).
    EXPECT_EQ(v[6], Vector3(4.5f, 6, 0));
    // An eighth of a turn: the diagonal of a unit square lies along x, and the quad keeps the particle's
    // depth.
    EXPECT_EQ(v[8], Vector3(-3, 1 - 0.70710678f, 2));
    EXPECT_EQ(v[9], Vector3(-3 - 0.70710678f, 1, 2));
    // The box spans all three quads: the lowest x comes from the third, the lowest y from the
    // first. The highest x and y come from the second and the highest z from the third.
    EXPECT_EQ(mesh.bounds().min(), Vector3(-3.70710678f, -0.5f, 0));
    EXPECT_EQ(mesh.bounds().max(), Vector3(5.5f, 6, 2));

    const auto& colours = mesh.colors();
    ASSERT_EQ(colours.size(), 12u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(colours[k], Color(1, 0, 0, 1));
        // Half way through life the gradient gives grey 0.5 and alpha 0.5, which multiply green 1
        // and alpha 1.
        EXPECT_EQ(colours[4 + k], Color(0, 0.5f, 0, 0.5f));
        // A quarter gone leaves 0.75 of each: blue 1 * 0.75, and alpha 0.5 * 0.75 = 0.375.
        EXPECT_EQ(colours[8 + k], Color(0, 0, 0.75f, 0.375f));
    }
    EXPECT_EQ(mesh.uvs(0)[0], Vector3(0, 0, 1));
    EXPECT_EQ(mesh.uvs(0)[2], Vector3(1, 1, 1));
}

TEST_F(Particles, SizeFollowsItsCurveAndTheSpriteSetsImageAndCoordinates) {
    system->simulationSpeed = 0;
    system->sizeOverLifetime = engine::FloatCurve({{0, 2, -2, -2}, {1, 0, -2, -2}});  // a straight line
    ParticleSystem::EmitParams params = At({0, 0, 0}, {}, 2);
    params.startSize = Vector3(1, 1, 1);
    system->Emit(params, 1);
    // The age is 0, where the curve gives 2. The quad is 2 units wide, so its upper right corner
    // is 1 from the centre.
    system->particles()[0].remainingLifetime = 2;  // new: twice its size
    EXPECT_EQ(renderer->mesh().vertices()[2], Vector3(1, 1, 0));
    // With 0.5 of 2 s left the age is 0.75 and the curve gives 2 - 2 * 0.75 = 0.5, a half-width of
    // 0.25. No frame runs in between, so mesh() itself has to pick up the edited particle.
    system->particles()[0].remainingLifetime = 0.5f;  // three quarters gone: half its size
    EXPECT_EQ(renderer->mesh().vertices()[2], Vector3(0.25f, 0.25f, 0));

    auto texture = engine::Texture::Create(64, 32);
    renderer->SetSprite(engine::Sprite::Create(texture, {32, 0, 32, 32}));
    // The sprite begins at texel 32 of 64, so the left edge of the quad maps to u = 0.5 instead of
    // 0.
    EXPECT_FLOAT_EQ(renderer->mesh().uvs(0)[0].x, 0.5f);
    std::vector<engine::DrawCall> draws;
    renderer->CollectDraws(draws);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mainTexture, texture.get());
    EXPECT_EQ(draws[0].model, engine::Matrix4x4::Identity());

    // Nothing to draw once the particles are gone.
    system->Clear();
    // The list must be emptied first, or the draw collected above would still be in it and hide
    // the result.
    draws.clear();
    renderer->CollectDraws(draws);
    EXPECT_TRUE(draws.empty());
}

TEST(ParticleTemplates, TemplatesSetTheSystemAndItsCopiesBurstWhenEnabled) {
    engine::HeadlessDriver driver;
    engine::RenderFields::Register();
    std::vector<std::string> warnings;
    engine::SceneObject* original = engine::TemplateLoader::LoadText(R"({"components": [
        {"type": "ParticleSystem", "fields": {"maxParticles": 40, "startLifetime": [2, 3],
            "startSpeed": [0, 1], "startSize": [0.1, 0.2], "startRotation": [0, 90],
            "startColor": "#FF8000", "colorOverLifetime": {"alphas": [[0, 1], [1, 0]]},
            "sizeOverLifetime": [[0, 1], [1, 0.5]], "simulationSpeed": 0.001, "burstCount": 7}},
        {"type": "ParticleSystemRenderer", "fields": {"sortingOrder": 3, "sprite": null}}]})",
                                                                     "Dust.template.json", "Dust", &warnings);
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(warnings.empty());
    // The template itself never runs, so it holds none.
    EXPECT_EQ(original->GetComponent<ParticleSystem>()->particleCount(), 0);

    auto* copy = engine::CloneObject(*original)->GetComponent<ParticleSystem>();
    EXPECT_EQ(copy->maxParticles, 40);
    EXPECT_EQ(copy->startLifetime, engine::Vector2(2, 3));
    // The hex pair 80 is 128 of 255, not quite a half, so the expected green is written as that
    // fraction.
    EXPECT_EQ(copy->startColor, Color(1, 128.0f / 255, 0, 1));
    EXPECT_FLOAT_EQ(copy->colorOverLifetime.Evaluate(0.5f).a, 0.5f);
    EXPECT_FLOAT_EQ(copy->sizeOverLifetime.Evaluate(1), 0.5f);
    EXPECT_FLOAT_EQ(copy->simulationSpeed, 0.001f);
    EXPECT_EQ(copy->GetComponent<engine::ParticleSystemRenderer>()->sortingOrder(), 3);
    // The clone is enabled as it is made, and that alone emits the burst of 7; no frame has been
    // stepped.
    EXPECT_EQ(copy->particleCount(), 7);
    copy->SetEnabled(false);
    copy->SetEnabled(true);
    // Disabling keeps the particles and enabling adds another burst: 7 + 7 = 14, well under the
    // limit of 40.
    EXPECT_EQ(copy->particleCount(), 14);
}

}  // namespace
