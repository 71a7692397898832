// 200 box world objects near the view: one physics step and frame through their physics components
// (gravity, location publish, SOI checks) beside 200 bare Box2D bodies given the same gravity, each timed
// after 400 and after 10 000 steps; and 200 boxes on rails per frame beside 200 plain trajectory lookups.
#include "src/world/Trajectory.h"
#include "tests/world/PhysicsBox.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/app/services/WorldTime.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Tavo {
namespace {

constexpr int kBoxes = 200;
constexpr float kStep = 0.02f;
constexpr int kCheckSteps = 10000;

// Boxes in a grid 10 000 km from Earth's centre, spaced so none touch, moving up at 10 m/s. Gravity there
// is 0.01 m/s^2: in the 10 000 steps timed the boxes slow only to about 8 m/s, so every step does the same
// work (far below the 90 m/s at which the physics world splits steps, as Box2D moves a body at most 2 m a
// step; and fast enough that the broadphase follows them at the same pace throughout). Near the ground,
// with the view standing still while everything falls past it, each step would split in up to eight as
// the boxes gather speed.
constexpr double kStartSpeed = 10.0;  // m/s, up
Location GridPlace(Planet& earth, int i, Double2 velocity) {
    const double r = 1.0e7;
    return Location(0.0, &earth, Double2(3.0 * (i % 20) - 30.0, r + 3.0 * (i / 20)), velocity);
}

struct Scene {
    engine::HeadlessDriver driver{kStep};
    testing::SolarSystem system{testing::EarthAndMoon()};
    WorldView* view = nullptr;
    WorldTime* clock = nullptr;
    std::vector<testing::PhysicsBox> boxes;

    explicit Scene(bool realtime) {
        auto* world = engine::SceneObject::Create("World");
        view = world->AddComponent<WorldView>();
        clock = world->AddComponent<WorldTime>();
        clock->realtimePhysics.SetValue(realtime);
        view->SetViewLocation(GridPlace(system["Earth"], 110, Double2()));
        for (int i = 0; i < kBoxes; ++i) {
            // Far enough that falling never takes a box out of loading range while it is timed.
            boxes.push_back(testing::MakePhysicsBox({.loadDistance = 1e7, .loaded = true}));
            boxes.back().physics->SetLocationAndState(
                GridPlace(system["Earth"], i, Double2(0.0, kStartSpeed)), realtime);
        }
        driver.Step(kStep);
    }
};

// Timed after `state.range(0)` steps: the cost of a step must not grow with the time the scene has run.
// `fastest` is the top box speed then (m/s).
void BoxesInPhysicsMode(benchmark::State& state) {
    Scene scene(true);
    for (int64_t i = 0; i < state.range(0); ++i) scene.driver.Step(kStep);
    float fastest = 0.0f;
    for (const auto& box : scene.boxes) fastest = std::max(fastest, box.body->velocity().Magnitude());
    state.counters["fastest"] = fastest;
    for (auto _ : state) scene.driver.Step(kStep);
    state.counters["physics"] = scene.boxes.front().physics->PhysicsMode();
}
BENCHMARK(BoxesInPhysicsMode)->Arg(400)->Arg(10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The same boxes as bodies of a bare Box2D world, given the planet's gravity before each step.
struct BareWorld {
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<b2Body*> bodies;
    Double2 centre;
    Planet* earth = nullptr;

    explicit BareWorld(Planet& planet) : earth(&planet) {
        centre = GridPlace(planet, 110, Double2()).position;
        for (int i = 0; i < kBoxes; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.allowSleep = false;
            const Double2 p = GridPlace(planet, i, Double2()).position - centre;
            def.position.Set(static_cast<float>(p.x), static_cast<float>(p.y));
            def.linearVelocity.Set(0.0f, static_cast<float>(kStartSpeed));
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(0.5f, 0.5f);
            body->CreateFixture(&shape, 1.0f);
            bodies.push_back(body);
        }
    }
    void Step() {
        for (b2Body* body : bodies) {
            const b2Vec2 p = body->GetPosition();
            const Double2 g = earth->GetGravity(centre + Double2(p.x, p.y));
            body->SetLinearVelocity(body->GetLinearVelocity() +
                                    b2Vec2(static_cast<float>(g.x) * kStep, static_cast<float>(g.y) * kStep));
        }
        world.Step(kStep, 8, 3);
    }
};

void BareBox2DBodies(benchmark::State& state) {
    engine::HeadlessDriver driver{kStep};
    testing::SolarSystem system{testing::EarthAndMoon()};
    BareWorld bare(system["Earth"]);
    for (int64_t i = 0; i < state.range(0); ++i) bare.Step();
    for (auto _ : state) {
        bare.Step();
        benchmark::DoNotOptimize(bare.bodies.front()->GetPosition());
    }
}
BENCHMARK(BareBox2DBodies)->Arg(400)->Arg(10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The rails boxes follow the first seconds of their fall over and over: run on, they would land and be
// destroyed, and later repetitions would time less work.
constexpr int kRailsPhaseSteps = 500;  // 10 s, a few hundred metres of fall
double RailsTime(int64_t step) {
    return kStep * static_cast<double>(step % kRailsPhaseSteps);
}

void BoxesOnRails(benchmark::State& state) {
    Scene scene(false);
    int64_t step = 0;
    for (auto _ : state) {
        scene.clock->worldTime = RailsTime(++step);
        scene.driver.Step(kStep);
    }
    state.counters["on_rails"] = scene.boxes.front().physics->trajectory.has_value();
}
BENCHMARK(BoxesOnRails)->Unit(benchmark::kMicrosecond);

void PlainTrajectoryLookups(benchmark::State& state) {
    engine::HeadlessDriver driver{kStep};
    testing::SolarSystem system{testing::EarthAndMoon()};
    std::vector<Trajectory> trajectories;
    for (int i = 0; i < kBoxes; ++i)
        trajectories.push_back(
            Trajectory::CreateTrajectory(GridPlace(system["Earth"], i, Double2(0.0, kStartSpeed))));
    int64_t step = 0;
    for (auto _ : state) {
        const double t = RailsTime(++step);
        for (Trajectory& trajectory : trajectories) benchmark::DoNotOptimize(trajectory.GetLocation(t));
    }
}
BENCHMARK(PlainTrajectoryLookups)->Unit(benchmark::kMicrosecond);

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// Both sides of each pair do the same work: the boxes fall as the bare bodies do, and the rails boxes
// publish what plain lookups give.
void CheckSameResults() {
    {
        Scene scene(true);
        BareWorld bare(scene.system["Earth"]);
        bare.Step();  // the scene's first frame took one step already
        // As long as the timed runs: bare Box2D caps a body at 2 m a step, so boxes that got faster than
        // that would part from the bare bodies here.
        for (int i = 0; i < kCheckSteps; ++i) {
            scene.driver.Step(kStep);
            bare.Step();
        }
        const b2Vec2 v = bare.bodies[7]->GetLinearVelocity();
        const Double2 box = WorldView::ToGlobalVelocity(scene.boxes[7].player->LocalVelocity());
        const double tolerance = 1e-3 * (1.0 + std::hypot(v.x, v.y));
        if (!scene.boxes[7].physics->PhysicsMode() || std::abs(box.x - v.x) > tolerance ||
            std::abs(box.y - v.y) > tolerance) {
            std::fprintf(stderr, "box moving (%g, %g), bare body (%g, %g)\n", box.x, box.y, v.x, v.y);
            Fail("physics boxes and bare bodies differ");
        }
    }
    Scene scene(false);
    Trajectory plain =
        Trajectory::CreateTrajectory(GridPlace(scene.system["Earth"], 7, Double2(0.0, kStartSpeed)));
    scene.clock->worldTime = 5.0;
    scene.driver.Step(kStep);
    const Double2 a = scene.boxes[7].location->position.Value();
    const Double2 b = plain.GetLocation(5.0).position;
    if ((a - b).magnitude() > 1e-6) Fail("rails and plain lookups differ");
}

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    Tavo::CheckSameResults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
