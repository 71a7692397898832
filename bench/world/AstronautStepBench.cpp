// One physics step of 100 EVA astronauts on a launch pad, each put back to the same start before the step:
// 90 walking on the pad (movement, the ground ray against the pad, the turn upright, standing on it) and 10
// flying the jet pack above it (levels, six thruster forces, fuel). The game side runs them through their
// physics components in a whole engine frame; beside it 100 bare Box2D bodies get the same ray cast and
// the same sums in a plain loop. Checked equal once: a walker's and a flyer's position and velocity, and
// the flyer's fuel.
#include "bench/world/CheckedMain.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/Arrowkeys.h"
#include "src/world/Physics.h"
#include "src/world/WorldFields.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world_base/Planet.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using World::Astronaut_EVA;

constexpr int kAstronauts = 100;
constexpr int kFlyers = 10;  // the last ten
constexpr float kStep = 0.02f;
constexpr double kRadius = 100000.0;
constexpr double kGravity = 9.8;
// The pad is a box one metre high whose centre sits at kPadTop - 0.5 = 0, so its top face lies at
// 0.5. Both sides place it from this constant.
constexpr float kPadTop = 0.5f;  // m above the terrain, in the scene (origin on the surface)
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A curve with a single key, for limits that should not depend on the gravity ratio they are
// evaluated at.
engine::FloatCurve Flat(float value) {
    return engine::FloatCurve({{0.0f, value}});
}
// Both sides read these same curves, so a changed limit reaches the astronauts and the bare bodies
// together.
const engine::FloatCurve kTopSpeed = Flat(2.5f), kRun = Flat(5.0f), kStop = Flat(10.0f), kJump = Flat(4.0f);

// Position and angle in the astronaut's own frame. The push goes opposite to the angle: the first
// mount, at x = -0.45 with 180 degrees, pushes along 360 degrees, towards +x, and the mounts at
// -90 push up.
struct Mount {
    Vector2 at;
    float degrees;
};
// As the astronaut template places them, in the order of Astronaut_EVA::thrusters.
constexpr std::array<Mount, Astronaut_EVA::ThrusterCount> kThrusters{{{{-0.45f, 1.3f}, 180},
                                                                      {{0.45f, 1.3f}, 0},
                                                                      {{-0.35f, 1.75f}, 90},
                                                                      {{0.35f, 1.75f}, 90},
                                                                      {{-0.35f, 0.45f}, -90},
                                                                      {{0.35f, 0.45f}, -90}}};

bool Flyer(int i) {
    return i >= kAstronauts - kFlyers;
}
// Where each one starts every step: centre of mass in the scene, velocity and input.
Vector2 StartCentre(int i) {
    // Starts run from x = -100 to 98, inside the pad's 150 m on either side, and the 2 m spacing
    // leaves room between boxes 0.9 m wide. A walker's centre starts at 1.6, exactly the standing
    // height of 1.1 above the pad top; a flyer's starts at 5.5.
    return {2.0f * static_cast<float>(i) - 100.0f, Flyer(i) ? kPadTop + 5.0f : kPadTop + 1.1f};
}
// Walkers start below the top speed of 2.5, so the step has to accelerate them and does not just
// hold a speed.
Vector2 StartVelocity(int i) {
    return Flyer(i) ? Vector2{0.0f, 0.0f} : Vector2{1.0f, 0.0f};
}
Vector2 Input(int i) {
    return Flyer(i) ? Vector2{-1.0f, 1.0f} : Vector2{1.0f, 0.0f};
}
// Zero marks an astronaut as standing and opens the walking branch. The flyers' full second has to
// exceed kJetPackDelay, which Check confirms on the game side after its step.
float StartAirtime(int i) {
    return Flyer(i) ? 1.0f : 0.0f;
}

// The game side: a headless engine with one planet, a view, the pad and the astronauts. The driver
// is declared first, so it is built before the solar system and the scene objects and destroyed
// after the other members.
struct Game {
    engine::HeadlessDriver driver{kStep};
    testing::SolarSystem system{
        {{"Earth", kRadius, kGravity, 20000.0, std::nullopt, 0, 0, 0, -1, std::nullopt}}};
    std::vector<Astronaut_EVA*> astronauts;

    Game() {
        // The fixed step equals the frame time passed to driver.Step, to match the single world
        // step the bare side takes.
        engine::Time::SetFixedDeltaTime(kStep);
        WorldFields::Register();
        Planet& earth = system["Earth"];
        auto* view = engine::SceneObject::Create("View")->AddComponent<WorldView>();
        WorldView::main = view;
        // The scene origin is put on the surface at the top of the planet: scene (x, y) stands for
        // global (x, y + 100000). Make converts start positions through WorldView, so the view is
        // set up before the astronauts.
        view->positionOffset.SetValue(Double2(0, kRadius));
        view->SetViewLocation(Location(&earth, {0, kRadius + 1}, {}));

        engine::SceneObject* pad = engine::SceneObject::Create("Pad");
        pad->transform()->SetPosition({0, kPadTop - 0.5f, 0});
        pad->AddComponent<engine::RigidBody>()->SetBodyType(engine::RigidBodyType::Static);
        pad->AddComponent<engine::BoxCollider>()->SetSize({300, 1});

        for (int i = 0; i < kAstronauts; ++i) astronauts.push_back(Make(earth, i));
        // One frame runs before anything is timed, so the first frame of the new objects stays out
        // of the measured steps.
        driver.Step(kStep);
    }
    // WorldView::main is global and would otherwise keep pointing at this game's view. Check and
    // the benchmark each build a Game of their own, one after the other.
    ~Game() { WorldView::main = nullptr; }

    // Builds one astronaut by hand. The object stays inactive while components are added and wired
    // to each other, and is switched on last, once its references and its location are set.
    static Astronaut_EVA* Make(Planet& earth, int i) {
        engine::SceneObject* object = engine::SceneObject::Create("Astronaut");
        object->SetActive(false);
        object->SetLayer(engine::Layers::Number("Astronaut"));
        auto* location = object->AddComponent<WorldLocation>();
        auto* body = object->AddComponent<engine::RigidBody>();
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({0.9f, 1.8f});
        // The box spans 0.05 to 1.85 above the astronaut's origin.
        box->SetOffset({0.0f, 0.95f});  // as in the template: clear of the ground it stands on
        auto* keys = object->AddComponent<Arrowkeys>();
        auto* physics = object->AddComponent<Physics>();
        auto* eva = object->AddComponent<Astronaut_EVA>();
        auto* resources = object->AddComponent<World::Astronaut_Resources>();
        physics->location = location;
        resources->astronaut = eva;
        eva->resources = resources;
        eva->location = location;
        eva->physics = physics;
        eva->rb2d = body;
        eva->arrowkeys = keys;
        eva->maxSpeed = kTopSpeed;
        eva->runAcceleration = kRun;
        eva->stopAcceleration = kStop;
        eva->jumpVelocity = kJump;
        eva->collisions = {"Default", "Celestial Body"};
        eva->sprite = engine::SceneObject::Create("Sprite", object->transform())->transform();
        // The slots follow the order of kThrusters, since the same index t picks both the slot and
        // its mount. A swapped pair would put the game's thrusters elsewhere than the bare side's
        // and change force and spin.
        engine::Ref<MoveModule>* slots[] = {&eva->thruster_Left,      &eva->thruster_Right,
                                            &eva->thruster_Up_Left,   &eva->thruster_Up_Right,
                                            &eva->thruster_Down_Left, &eva->thruster_Down_Right};
        for (int t = 0; t < Astronaut_EVA::ThrusterCount; ++t) {
            engine::SceneObject* thruster = engine::SceneObject::Create("Thruster", object->transform());
            const Mount& mount = kThrusters[static_cast<std::size_t>(t)];
            thruster->transform()->SetLocalPosition({mount.at.x, mount.at.y, 0.0f});
            thruster->transform()->SetLocalEulerAngles({0.0f, 0.0f, mount.degrees});
            *slots[t] = thruster->AddComponent<MoveModule>();
        }
        // The start is given in scene coordinates and stored as a planet location with zero
        // velocity; Reset sets the real velocity before each step.
        location->SetValue(Location(&earth, WorldView::ToGlobalPosition(StartCentre(i)), {}));
        object->SetActive(true);
        return eva;
    }

    // Restores everything a step changes, so each iteration does the same work. Without it walkers
    // would gain speed and leave their places, and flyers would climb and burn their fuel.
    void Reset() {
        for (int i = 0; i < kAstronauts; ++i) {
            Astronaut_EVA& eva = *astronauts[static_cast<std::size_t>(i)];
            eva.rb2d->SetRotation(0.0f);
            eva.rb2d->SetAngularVelocity(0.0f);
            // This position is the centre of mass, which Check compares with the bare body's world
            // centre. The rotation is cleared first because that centre lies off the body's
            // origin.
            eva.SetLocalPosition(StartCentre(i));
            eva.rb2d->SetVelocity(StartVelocity(i));
            eva.arrowkeys->rawArrowkeysAxis.SetValue(Input(i));
            eva.airtime = StartAirtime(i);
            eva.resources->fuelPercent.SetValue(1.0);
        }
    }
    // The reset is part of the timed step here and in Bare::Step, so both sides carry that cost.
    void Step() {
        Reset();
        driver.Step(kStep);
    }
};

// The same astronauts as bare Box2D bodies over the same pad; what the astronaut's step does, written out.
struct Bare {
    // Flyers use this type too. It holds the state Box2D has no place for: seconds since last
    // standing, and fuel as a share of 1.
    struct Walker {
        b2Body* body = nullptr;
        float airtime = 0;
        double fuel = 1;
    };
    // The world has no gravity of its own, because Step adds the planet's pull to each velocity by
    // hand. Gravity here would count it twice.
    b2World world{b2Vec2(0.0f, 0.0f)};
    b2Body* pad = nullptr;
    std::vector<Walker> walkers;
    // Not owned; the solar system holding the planet must outlive this object.
    Planet* earth = nullptr;

    explicit Bare(Planet& planet) : earth(&planet) {
        b2BodyDef padDef;
        padDef.position.Set(0.0f, kPadTop - 0.5f);
        pad = world.CreateBody(&padDef);
        b2PolygonShape slab;
        // SetAsBox takes half sizes, so this is the same 300 by 1 slab as the game's pad. A
        // default b2BodyDef is static, so the pad needs no type.
        slab.SetAsBox(150.0f, 0.5f);
        pad->CreateFixture(&slab, 0.0f);
        for (int i = 0; i < kAstronauts; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            // A sleeping body would be skipped by the world step and make later iterations
            // cheaper.
            def.allowSleep = false;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(0.45f, 0.9f, b2Vec2(0.0f, 0.95f), 0.0f);
            // Creating a fixture with density recomputes the body's mass from its shape, so the
            // SetMassData call below has to come after it.
            body->CreateFixture(&shape, 1.0f);
            // 0.2 spread evenly over the box, centred 1.1 up; Box2D takes the inertia about the origin.
            b2MassData mass;
            mass.mass = 0.2f;
            mass.center = b2Vec2(0.0f, 1.1f);
            // The first term is 0.2 * (0.3375 + 0.04) = 0.0755 about the centre; the second, 0.2 *
            // 1.1 * 1.1 = 0.242, moves it to the origin, 0.3175 in all. Box2D takes the second
            // term off again when it stores the value.
            mass.I = 0.2f * ((0.81f + 3.24f) / 12.0f + 0.04f) + 0.2f * 1.21f;
            body->SetMassData(&mass);
            walkers.push_back({body});
        }
    }

    // The nearest pad hit below `origin` within `length`.
    struct PadRay final : b2RayCastCallback {
        const b2Body* pad = nullptr;
        bool hit = false;
        float fraction = 0;
        b2Vec2 normal;
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2& n, float f) override {
            // Returning -1 makes Box2D ignore this fixture and go on, so the astronauts' own boxes
            // do not count as ground. Returning the fraction below cuts the ray there, and later
            // reports can only be nearer.
            if (fixture->GetBody() != pad) return -1.0f;
            hit = true;
            fraction = f;
            normal = n;
            return f;
        }
    };

    void Reset() {
        for (int i = 0; i < kAstronauts; ++i) {
            Walker& w = walkers[static_cast<std::size_t>(i)];
            const Vector2 c = StartCentre(i);
            // The body's origin lies 1.1 below its centre of mass at angle 0: a walker's centre at
            // 1.6 puts the origin at 0.5, on the pad top.
            w.body->SetTransform(b2Vec2(c.x, c.y - 1.1f), 0.0f);
            w.body->SetAngularVelocity(0.0f);
            const Vector2 v = StartVelocity(i);
            w.body->SetLinearVelocity(b2Vec2(v.x, v.y));
            w.airtime = StartAirtime(i);
            w.fuel = 1.0;
        }
    }

    // For each body: find the ground, walk and turn if standing, settle on the ground or fall,
    // then fire the jet pack. The world is stepped once after all bodies are done, so the
    // velocities and forces set here are integrated together.
    void Step() {
        Reset();
        // Gravity relative to 9.8, the input of the movement curves; with kGravity at 9.8 it is 1.
        const double q = kGravity / 9.8;
        for (int i = 0; i < kAstronauts; ++i) {
            Walker& w = walkers[static_cast<std::size_t>(i)];
            b2Body* body = w.body;
            const Vector2 a = Input(i);
            const b2Vec2 centre = body->GetWorldCenter();
            const Double2 p0 = Double2(0, kRadius) + Double2(centre.x, centre.y);
            const Double2 dv = earth->GetGravity(p0) * kStep;
            const Double2 gravityStep(static_cast<float>(dv.x), static_cast<float>(dv.y));
            Double2 v(body->GetLinearVelocity().x, body->GetLinearVelocity().y);
            // The upright angle in degrees, 0 at the top of the planet. At x = -100 the position
            // angle is about 90.057, so upright is about 0.057.
            const float target = static_cast<float>(p0.AngleDegrees() - 90.0);

            // Ground: the terrain, or the pad when the ray from 10 m above finds it higher.
            double groundRadius = kRadius + earth->GetTerrainHeightAtAngle(p0.AngleRadians());
            // The returned vector is used as the direction along the ground: its angle is the
            // slope g directly, while the normal from the ray below is first turned back by 90
            // degrees.
            const Double2 along = earth->GetTerrainNormal(p0);
            double g = std::atan2(along.y, along.x);
            const Double2 up = p0 / p0.magnitude();
            const b2Vec2 from(centre.x + static_cast<float>(up.x * 10.0),
                              centre.y + static_cast<float>(up.y * 10.0));
            const b2Vec2 to(from.x - static_cast<float>(up.x) * 20.0f,
                            from.y - static_cast<float>(up.y) * 20.0f);
            PadRay ray;
            ray.pad = pad;
            world.RayCast(&ray, from, to);
            if (ray.hit) {
                // The ray is 20 m long and starts 10 m above the centre, so fraction * 20 - 10 is
                // the depth of the hit below the centre. For the walker at x = 0 the fraction is
                // 0.555, the depth 1.1 and the hit radius 100001.6 - 1.1 = 100000.5.
                const double hitRadius = p0.magnitude() - (static_cast<double>(ray.fraction * 20.0f) - 10.0);
                if (hitRadius > groundRadius) {
                    groundRadius = hitRadius;
                    g = std::atan2(ray.normal.y, ray.normal.x) - std::numbers::pi / 2;
                }
            }

            // Exact comparison works because standing stores exactly 0.0f below.
            if (w.airtime == 0.0f) {
                // Turned by -g, the velocity has x along the slope and y away from it, so only the
                // part along the ground is steered.
                const Double2 u = v.Rotate(-g);
                const double s = a.x * kTopSpeed.Evaluate(static_cast<float>(q));
                // Moving faster than the input asks for uses the stopping limit, which includes
                // released keys, where s is 0; otherwise the running limit applies.
                const double k = (std::abs(u.x) > std::abs(s) ? kStop : kRun).Evaluate(static_cast<float>(q));
                // The change is capped at k * kStep. A walker at 1 that wants 2.5 lacks 1.5, but
                // gets 5 * 0.02 = 0.1 and leaves at 1.1.
                v += Double2::CosSin(g) * std::clamp(s - u.x, -k * kStep, k * kStep);
                const float rotation = body->GetAngle() / kDegToRad;
                // At most 2 degrees per step towards upright.
                const float turn = std::clamp(target - rotation, -100.0f * kStep, 100.0f * kStep);
                const b2Vec2 keep = body->GetWorldCenter();
                const float angle = (rotation + turn) * kDegToRad;
                // SetTransform turns about the origin, so the origin is moved to keep the centre
                // of mass where it was.
                const b2Vec2 offset(-std::sin(angle) * 1.1f, std::cos(angle) * 1.1f);
                body->SetTransform(keep - offset, angle);
                body->SetAngularVelocity(0.0f);
            }
            const b2Vec2 c = body->GetWorldCenter();
            Double2 p = Double2(0, kRadius) + Double2(c.x, c.y);
            const Double2 outward = p.normalized();
            // The centre is drawn 0.00392 m towards the planet before the ground test. A walker at
            // exactly standing height thus counts as touching, and is lifted back to that height
            // below.
            p = outward * (p.magnitude() - kStep * kGravity * 0.02);
            const float rotation = body->GetAngle() / kDegToRad;
            const double lean = std::sin(static_cast<double>((rotation - target) * kDegToRad));
            // Standing height is 1.1 above the ground. Leaning counterclockwise from upright
            // lowers it by up to 0.6, to 0.5 when lying flat; leaning the other way does not lower
            // it.
            const double h = groundRadius + 1.1 - (lean >= 0.0 ? 0.6 * std::min(lean, 1.0) : 0.0);
            if (h >= p.magnitude()) {
                w.airtime = 0.0f;
                p = outward * h;
                Double2 u = v.Rotate(-g);
                // Dropping the part across the slope leaves the body sliding along the ground
                // only. Gravity is added in the other branch alone, so standing builds up no fall
                // speed.
                u.y = 0.0;
                v = u.Rotate(g);
            } else {
                w.airtime += kStep;
                v += gravityStep;
            }
            // The radius is subtracted in double before narrowing; near 100000 a float has steps
            // of about 0.008 m, far coarser than the tolerance in Check.
            const Vector2 local = (p - Double2(0, kRadius)).ToVector2();
            const float angle = body->GetAngle();
            body->SetTransform(b2Vec2(local.x + std::sin(angle) * 1.1f, local.y - std::cos(angle) * 1.1f),
                               angle);
            body->SetLinearVelocity(b2Vec2(static_cast<float>(v.x), static_cast<float>(v.y)));

            // Written as a negated comparison, the fuel test also stops on NaN.
            if (w.airtime <= Astronaut_EVA::kJetPackDelay || !(w.fuel > 0.0)) continue;
            Astronaut_EVA::JetPackInput input;
            input.axis = a;
            input.belowAscendRadius = p.magnitude() < earth->TimewarpRadius_Ascend();
            input.gravity = static_cast<float>(kGravity);
            input.angleError = target - angle / kDegToRad;
            input.angularVelocity = body->GetAngularVelocity() / kDegToRad;
            // The levels come from the game class itself; only the forces and fuel around them are
            // written out here.
            const Astronaut_EVA::ThrusterLevels levels = Astronaut_EVA::JetPackLevels(input);
            float total = 0.0f;
            for (int t = 0; t < Astronaut_EVA::ThrusterCount; ++t) {
                const float level = levels[static_cast<std::size_t>(t)];
                if (!(level > 0.0f)) continue;
                const Mount& mount = kThrusters[static_cast<std::size_t>(t)];
                const float push = (mount.degrees + 180.0f) * kDegToRad;
                const b2Vec2 force = (level * Astronaut_EVA::kThrusterForce) *
                                     body->GetWorldVector(b2Vec2(std::cos(push), std::sin(push)));
                // Pushing at the mount and not at the centre of mass also gives the body its spin.
                body->ApplyForce(force, body->GetWorldPoint(b2Vec2(mount.at.x, mount.at.y)), true);
                // Lengths are summed, not vectors, so thrusters that push against each other still
                // both burn fuel.
                total += force.Length();
            }
            w.fuel -= static_cast<double>(total * kStep * Astronaut_EVA::kFuelPerForceSecond);
        }
        world.Step(kStep, 8, 3);
    }
};

void EvaAstronautsOnThePad(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.Step();
        benchmark::DoNotOptimize(game.astronauts.front()->LocalVelocity());
    }
}
BENCHMARK(EvaAstronautsOnThePad)->Unit(benchmark::kMicrosecond);

// There is no Game here, so the planet needs its own driver and solar system. They are declared
// before the bare world, which keeps a pointer to the planet, and so outlive it.
void BareBodiesOnThePad(benchmark::State& state) {
    engine::HeadlessDriver driver{kStep};
    testing::SolarSystem system{
        {{"Earth", kRadius, kGravity, 20000.0, std::nullopt, 0, 0, 0, -1, std::nullopt}}};
    Bare bare(system["Earth"]);
    for (auto _ : state) {
        bare.Step();
        benchmark::DoNotOptimize(bare.walkers.front().body->GetLinearVelocity());
    }
}
BENCHMARK(BareBodiesOnThePad)->Unit(benchmark::kMicrosecond);

// Prints both values and ends the process, so the first mismatch stops the run.
void Fail(const char* what, Vector2 game, b2Vec2 bare) {
    std::fprintf(stderr, "%s: astronaut (%g, %g), bare body (%g, %g)\n", what, game.x, game.y, bare.x,
                 bare.y);
    std::exit(1);
}

// Steps both sides once from the same start, on the same planet object, and compares walker 7 and
// flyer 97. The tolerance of 1e-4 allows for the rounding of two different float paths.
void Check() {
    Game game;
    Bare bare(game.system["Earth"]);
    game.Step();
    bare.Step();
    for (int i : {7, kAstronauts - 3}) {
        const Astronaut_EVA& eva = *game.astronauts[static_cast<std::size_t>(i)];
        const b2Body& body = *bare.walkers[static_cast<std::size_t>(i)].body;
        const Vector2 v = eva.LocalVelocity();
        const b2Vec2 bv = body.GetLinearVelocity();
        if (std::abs(v.x - bv.x) > 1e-4f || std::abs(v.y - bv.y) > 1e-4f) Fail("velocities differ", v, bv);
        const Vector2 p = eva.LocalPosition();
        const b2Vec2 bp = body.GetWorldCenter();
        if (std::abs(p.x - bp.x) > 1e-4f || std::abs(p.y - bp.y) > 1e-4f) Fail("positions differ", p, bp);
    }
    if (game.astronauts[kAstronauts - 3]->airtime <= Astronaut_EVA::kJetPackDelay) {
        std::fprintf(stderr, "the flyer is not flying\n");
        std::exit(1);
    }
    const double fuel = game.astronauts[kAstronauts - 3]->resources->fuelPercent.Value();
    const double bareFuel = bare.walkers[kAstronauts - 3].fuel;
    // Fuel must really have gone down, or two idle jet packs would pass as equal.
    if (!(fuel < 1.0) || std::abs(fuel - bareFuel) > 1e-9) {
        std::fprintf(stderr, "fuel: astronaut %.12g, bare body %.12g\n", fuel, bareFuel);
        std::exit(1);
    }
}

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Tavo::Check);
}
