// Times one physics step of a 200-part rocket resting on terrain strips, once through the engine's physics
// components (a whole headless frame with one physics step: behaviours, transform sync, contact events)
// and once as the same shapes in a bare Box2D world. The ratio of the two is the wrapper's overhead.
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

#include <vector>

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 20;  // 200 parts
constexpr int kStrips = 6;
constexpr float kStripWidth = 10.0f;
constexpr float kStep = 0.02f;
constexpr float kBottom = 0.4f;  // just above the crests of the strips' wave
constexpr int kSettleSteps = 150;

void RocketThroughComponents(benchmark::State& state) {
    engine::HeadlessDriver driver(kStep);
    physics_test::MakeTerrain(kStrips, kStripWidth);
    auto rocket = physics_test::MakeRocket(kColumns, kRows, {0.0f, kBottom});
    rocket.object->AddComponent<physics_test::Gravity>(rocket.body);
    for (int i = 0; i < kSettleSteps; ++i) driver.Step(kStep);
    for (auto _ : state) driver.Step(kStep);
    engine::Collider* contacts[16];
    state.counters["strips_touching"] = rocket.body->GetContacts(contacts);
    state.counters["speed"] = rocket.body->velocity().Magnitude();
}
BENCHMARK(RocketThroughComponents)->Unit(benchmark::kMicrosecond);

void RocketInBareBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, 0.0f));
    std::vector<std::vector<engine::Vector2>> pieces;
    const float start = -0.5f * kStripWidth * kStrips;
    for (int i = 0; i < kStrips; ++i) {
        b2BodyDef def;
        b2Body* strip = world.CreateBody(&def);
        engine::PolygonDecomposition::Decompose(
            physics_test::TerrainStripOutline(start + kStripWidth * static_cast<float>(i), kStripWidth, 11,
                                              10000.0f),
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
    b2Body* rocket = world.CreateBody(&def);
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
    const float mass = kColumns * kRows;
    const float width = kColumns, height = kRows;
    b2MassData data;
    data.mass = mass;
    data.center.Set(0.0f, 0.5f * height);
    data.I = mass * (width * width + height * height) / 12.0f + mass * data.center.LengthSquared();
    rocket->SetMassData(&data);

    auto step = [&] {
        rocket->ApplyForceToCenter(b2Vec2(0.0f, -9.8f * mass), true);
        world.Step(kStep, 8, 3);
    };
    for (int i = 0; i < kSettleSteps; ++i) step();
    for (auto _ : state) step();
    int touching = 0;
    for (b2ContactEdge* edge = rocket->GetContactList(); edge; edge = edge->next)
        touching += edge->contact->IsTouching() ? 1 : 0;
    state.counters["fixture_contacts"] = touching;
    state.counters["speed"] = rocket->GetLinearVelocity().Length();
}
BENCHMARK(RocketInBareBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
