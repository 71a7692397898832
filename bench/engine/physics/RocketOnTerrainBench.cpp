// Times one physics step of a 200-part rocket resting on terrain strips, once through the engine's physics
// components (a whole headless frame with one physics step: behaviours, transform sync, contact events)
// and once as the same shapes in a bare Box2D world. The ratio of the two is the wrapper's overhead. Before
// timing, both run the same steps and must end with the rocket at the same place and speed.
#include "bench/world/CheckedMain.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"
#include "tests/engine/physics/PhysicsBuilders.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 20;  // 200 parts
constexpr int kStrips = 6;
constexpr float kStripWidth = 10.0f;
constexpr float kStep = 0.02f;
constexpr float kBottom = 0.4f;  // just above the crests of the strips' wave
constexpr int kSettleSteps = 150;

// The rocket through the engine's components, settled on the strips.
struct ComponentRocket {
    engine::HeadlessDriver driver{kStep};
    physics_test::Rocket rocket;

    ComponentRocket() {
        physics_test::MakeTerrain(kStrips, kStripWidth);
        rocket = physics_test::MakeRocket(kColumns, kRows, {0.0f, kBottom});
        rocket.object->AddComponent<physics_test::Gravity>(rocket.body);
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
    void Step() { driver.Step(kStep); }
    engine::Vector2 Position() const { return rocket.body->worldCenterOfMass(); }
    engine::Vector2 Velocity() const { return rocket.body->velocity(); }
};

// The same shapes, mass and gravity in a bare Box2D world, settled the same way.
struct BareRocket {
    b2World world{b2Vec2(0.0f, 0.0f)};
    b2Body* rocket = nullptr;
    float mass = kColumns * kRows;

    BareRocket() {
        std::vector<std::vector<engine::Vector2>> pieces;
        const float start = -0.5f * kStripWidth * kStrips;
        for (int i = 0; i < kStrips; ++i) {
            b2BodyDef def;
            b2Body* strip = world.CreateBody(&def);
            engine::PolygonDecomposition::Decompose(
                physics_test::TerrainStripOutline(start + kStripWidth * static_cast<float>(i), kStripWidth,
                                                  11, 10000.0f),
                b2_maxPolygonVertices, pieces);
            for (const auto& piece : pieces) {
                b2Vec2 corners[b2_maxPolygonVertices];
                for (size_t k = 0; k < piece.size(); ++k) corners[k].Set(piece[k].x, piece[k].y);
                b2PolygonShape shape;
                shape.Set(corners, static_cast<int>(piece.size()));
                strip->CreateFixture(&shape, 0.0f);
            }
        }
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.allowSleep = false;
        def.position.Set(0.0f, kBottom);
        rocket = world.CreateBody(&def);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                b2PolygonShape box;
                const float x = static_cast<float>(column) - 0.5f * static_cast<float>(kColumns - 1);
                box.SetAsBox(0.5f, 0.5f, b2Vec2(x, static_cast<float>(row) + 0.5f), 0.0f);
                b2FixtureDef fixture;
                fixture.shape = &box;
                fixture.friction = 0.4f;
                rocket->CreateFixture(&fixture);
            }
        // The same mass data the components derive: 200 t of uniform sheet centred on the stack.
        const float width = kColumns, height = kRows;
        b2MassData data;
        data.mass = mass;
        data.center.Set(0.0f, 0.5f * height);
        data.I = mass * (width * width + height * height) / 12.0f + mass * data.center.LengthSquared();
        rocket->SetMassData(&data);
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
    void Step() {
        rocket->ApplyForceToCenter(b2Vec2(0.0f, -9.8f * mass), true);
        world.Step(kStep, 8, 3);
    }
    engine::Vector2 Position() const { return {rocket->GetWorldCenter().x, rocket->GetWorldCenter().y}; }
    engine::Vector2 Velocity() const {
        return {rocket->GetLinearVelocity().x, rocket->GetLinearVelocity().y};
    }
};

constexpr int kCheckSteps = 200;
constexpr float kTolerance = 1e-4f;  // m and m/s: float noise of two step orders, far below a part's size

// Both worlds run the same steps from the same start and end with the rocket at the same place and speed.
void CheckSameResults() {
    engine::Vector2 position, velocity;
    {
        ComponentRocket components;
        for (int i = 0; i < kCheckSteps; ++i) components.Step();
        position = components.Position();
        velocity = components.Velocity();
    }
    BareRocket bare;
    for (int i = 0; i < kCheckSteps; ++i) bare.Step();
    const engine::Vector2 p = bare.Position();
    const engine::Vector2 v = bare.Velocity();
    if (std::abs(p.x - position.x) > kTolerance || std::abs(p.y - position.y) > kTolerance ||
        std::abs(v.x - velocity.x) > kTolerance || std::abs(v.y - velocity.y) > kTolerance) {
        std::fprintf(stderr,
                     "the rocket differs: components at (%g, %g) moving (%g, %g), bare Box2D at (%g, %g) "
                     "moving (%g, %g)\n",
                     position.x, position.y, velocity.x, velocity.y, p.x, p.y, v.x, v.y);
        std::exit(1);
    }
}

void RocketThroughComponents(benchmark::State& state) {
    ComponentRocket scene;
    for (auto _ : state) scene.Step();
    state.counters["speed"] = scene.Velocity().Magnitude();
}
BENCHMARK(RocketThroughComponents)->Unit(benchmark::kMicrosecond);

void RocketInBareBox2D(benchmark::State& state) {
    BareRocket bare;
    for (auto _ : state) bare.Step();
    state.counters["speed"] = bare.Velocity().Magnitude();
}
BENCHMARK(RocketInBareBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
