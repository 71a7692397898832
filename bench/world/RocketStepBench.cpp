// One physics step of a rocket of 100 and of 500 parts, as the rocket runs it: the location to every
// location receiver, the mass sum onto the body, the map heading from the engines, reaction torque with the
// turn input held, the RCS axis and the fuel pipes' flows. Beside it the same sums over flat arrays. The
// rocket is a column of 1 m parts; every tenth part starts a block of tank, pipe, tank, engine, control
// (first block only) and five plain parts, every part has a torque wheel and every fifth a location
// receiver. Tanks carry their fuel's mass, so the pipes change the mass every step. Checked once: mass,
// centre, heading, spin and every tank's fill after two steps.
#include "bench/world/CheckedMain.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/Part.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/modules/ControlModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/FuelPipeModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/parts/modules/TorqueModule.h"
#include "src/world/RocketResources.h"
#include "src/world/WorldFields.h"
#include "src/world/WorldLocation.h"
#include "tests/parts/modules/FuelNetwork.h"
#include "tests/world/RocketRig.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// Runs the same physics step on a live scene rocket and on plain arrays, so that the two timings
// can be compared. Game builds the rocket and lets the driver start it; MakeFlat then copies the
// started state into Flat, which must happen before either side steps. Check advances both in
// lockstep and compares them, while the two timed functions each build a Game of their own and
// share nothing. The layout of Game's column, the constants here and the sums in Flat::Step have
// to change together.
constexpr float kStep = 0.02f;
constexpr float kRadToDeg = 57.29578f;
// Torque of one part's wheel. It has to equal the "0.5" typed into each TorqueModule in Game,
// because MakeFlat multiplies it by the part count: 100 parts give 50.
constexpr float kTorque = 0.5f;
constexpr double kCapacity = 1e5;      // units: the pipes (0.1 a step) never run a tank dry while timed
constexpr double kResourceMass = 1.0;  // t per unit

// Calls PhysicsUpdate directly, so a timed step covers the rocket and not the driver's whole
// frame.
class StepRocket final : public Rocket {
public:
    void Step() { PhysicsUpdate(); }
};

// Takes the location, as a parachute does.
class LocationProbe final : public engine::Component, public Rocket::I_Location {
public:
    // Storing the location gives every receiver one real copy per step, which Flat::probes
    // repeats.
    Location seen;
    void SetLocation(const Location& location) override { seen = location; }
};

// Members are built in this order and destroyed in reverse, so the driver exists before the
// fixtures and outlives them. The raw pointers refer to scene components and are not deleted here.
struct Game {
    engine::HeadlessDriver driver{kStep};
    testing::SolarSystem system{testing::EarthAndMoon()};
    // One resource shared by every tank. Its 5.0 appears again in Flat::Step, where 0.02 * 5 gives
    // 0.1 units a step.
    std::shared_ptr<ResourceType> fuel = testing::FuelNetwork::MakeResource(kResourceMass, 5.0);
    testing::RocketRig rig;
    StepRocket* rocket = nullptr;
    std::vector<Part*> parts;
    std::vector<ResourceModule*> tanks;
    // Filled in MakeTank together with tanks, so the same index means the same tank in both.
    std::vector<int> tankParts;  // per tank, its part's index
    std::vector<EngineModule*> engines;

    // The index modulo ten picks the part, so 100 parts hold 20 tanks, 10 pipes and 10 engines.
    // Parts are stacked upwards by index, and the chain is set only when the list is complete.
    explicit Game(int count) {
        engine::Time::SetFixedDeltaTime(kStep);
        WorldFields::Register();
        rig = testing::RocketRig::Make<StepRocket>({"Rocket", false});
        rocket = static_cast<StepRocket*>(rig.rocket);
        rocket->resources = rocket->sceneObject()->AddComponent<RocketResources>();
        for (int i = 0; i < count; ++i) {
            const Vector2 at(0.0f, static_cast<float>(i));
            Part* part = nullptr;
            switch (i % 10) {
                case 0:
                    part = MakeTank(i, 0.75, at);
                    break;
                case 1:
                    part = testing::FuelNetwork::MakePipe("Pipe", at, true);
                    break;
                case 2:
                    part = MakeTank(i, 0.25, at);
                    break;
                case 3:
                    part = MakeEngine(at);
                    break;
                default:
                    part = testing::StandInRockets::MakePart("Plain");
                    part->SetPosition(at);
            }
            // Compares i itself, not i % 10, so a rocket of 500 parts still has a single control
            // module.
            if (i == 4) part->sceneObject()->AddComponent<ControlModule>()->hasControl.localValue = true;
            part->sceneObject()->AddComponent<TorqueModule>()->torque.input = "0.5";
            if (i % 5 == 0) part->sceneObject()->AddComponent<LocationProbe>();
            parts.push_back(part);
        }
        rig.SetChain(parts);
        Planet& earth = system["Earth"];
        rig.location->SetValue(Location(&earth, Double2(0.0, earth.Radius() + 20000.0), Double2(300.0, 0.0)));
        // Full turn input, the same value as Flat::turnInput; the spins agree only while both
        // match.
        rig.keys->turnAxis.SetValue(1.0f);
        driver.Step();  // everything starts
    }

    // Makes a tank whose mass is fuel alone, since its dry share is zero: 0.75 of 1e5 units is
    // 75,000 units, or 75,000 t.
    Part* MakeTank(int index, double percent, Vector2 at) {
        Part* part = testing::StandInRockets::MakePart("Tank " + std::to_string(index));
        tankParts.push_back(index);
        part->SetPosition(at);
        // This variable joins the two modules: the tank refers to it by name and the part's mass
        // expression reads it. That is how a change of fuel reaches the rocket's mass sum.
        part->variablesModule->doubleVariables.SetValue("mass", 0.0, {true, false});
        part->mass.input = "mass";
        // The edges of the part's 1 m cell. Tank 0's top lies at y = 1, where pipe 1 sits, and
        // tank 2's bottom at y = 2, one part further up.
        for (const auto& [face, a, b] : {std::tuple{"Top", Vector2(0, 1), Vector2(1, 1)},
                                         std::tuple{"Bottom", Vector2(0, 0), Vector2(1, 0)}}) {
            engine::SceneObject* object = engine::SceneObject::Create(face, part->transform());
            object->AddComponent<testing::FuelTestSurface>()->Set(a, b);
        }
        auto* tank = part->sceneObject()->AddComponent<ResourceModule>();
        tank->resourceType = fuel;
        tank->wetMass.SetValue(kCapacity);
        tank->dryMassPercent.SetValue(0.0);
        tank->resourcePercent.SetValue(percent);
        tank->setMass = true;
        tank->mass.variableName = "mass";
        tank->mass.referenceToVariables = part->variablesModule;
        tank->Initialize();
        tanks.push_back(tank);
        return part;
    }

    Part* MakeEngine(Vector2 at) {
        Part* part = testing::StandInRockets::MakePart("Engine");
        part->SetPosition(at);
        // Every engine gets the same tilt and thrust, so the direction of their sum does not
        // depend on how many there are.
        part->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -30));
        engine::SceneObject* object = engine::SceneObject::Create("Nozzle", part->transform());
        // The object stays inactive until the module's fields are set, so it is activated with its
        // thrust and ISP in place.
        object->SetActive(false);
        auto* module = object->AddComponent<EngineModule>();
        module->thrust.input = "2";
        module->ISP.input = "250";
        module->hasGimbal = false;
        object->SetActive(true);
        engines.push_back(module);
        return part;
    }
};

// The same step over flat arrays.
struct Flat {
    struct Pipe {
        // These index amount, not mass; tankPart leads from a tank to its part.
        int from, to;  // tank indexes
    };
    std::vector<float> mass;  // per part, t
    std::vector<Vector2> position;
    std::vector<int> tankPart;  // per tank, its part
    std::vector<double> amount;
    std::vector<Pipe> pipes;
    std::vector<Vector2> thrust;  // per engine, in the scene
    std::vector<bool> engineOn;
    std::vector<Location> probes;
    Location location;
    float torque = 0.0f;
    float bodyMass = 1.0f;
    Vector2 centre;
    float heading = 0.0f;
    float spin = 0.0f;
    Vector2 axis;
    float turnInput = 1.0f;

    // The order matters: masses are summed before the pipes run, so fuel moved in this step shifts
    // the centre only in the next one.
    void Step() {
        for (Location& probe : probes) probe = location;
        float total = 0.0f;
        Vector2 weighted;
        for (std::size_t i = 0; i < mass.size(); ++i) {
            total += mass[i];
            weighted += position[i] * mass[i];
        }
        // A zero total keeps the former body mass, which the spin below divides by.
        if (total > 0.0f) bodyMass = total;
        centre = total != 0.0f ? weighted / total : Vector2();
        Vector2 on, off;
        for (std::size_t i = 0; i < thrust.size(); ++i) (engineOn[i] ? on : off) += thrust[i];
        // Running engines set the heading unless their summed thrust is shorter than about 1e-5,
        // as when none runs or they cancel out; then the idle ones do.
        heading = std::atan2(on.SqrMagnitude() >= 9.9999994e-11f ? on.y : off.y,
                             on.SqrMagnitude() >= 9.9999994e-11f ? on.x : off.x) *
                  kRadToDeg;
        float t = torque;
        // Torque fades on bodies above 200 t. The tanks of 100 parts weigh 1,000,000 t, so the
        // divisor is about 5000^0.35 = 19.7 and a torque of 50 drops to about 2.5.
        if (bodyMass > 200.0f) t /= std::pow(bodyMass / 200.0f, 0.35f);
        // The minus sign makes a positive turn input lower the spin, which is kept in degrees per
        // second.
        spin += t * -kRadToDeg / bodyMass * turnInput * kStep;
        axis = Vector2(0, 0);
        const double step = static_cast<double>(kStep) * 5.0;
        for (const Pipe& pipe : pipes) {
            // The least of the pipe's rate, the fuel left in the source and the room left in the
            // target, so neither tank passes its limits.
            const double moved = std::min({step, amount[pipe.from], kCapacity - amount[pipe.to]});
            if (!(moved > 0.0)) continue;
            amount[pipe.from] -= moved;
            amount[pipe.to] += moved;
        }
        // Runs after all pipes, so each tank's mass is written once from its final amount.
        for (std::size_t k = 0; k < amount.size(); ++k)
            mass[static_cast<std::size_t>(tankPart[k])] = static_cast<float>(amount[k] * kResourceMass);
    }
};

// Expects a Game whose constructor has finished: fills, body mass and spin are read after the
// driver's step, so both sides begin alike.
Flat MakeFlat(const Game& game) {
    Flat flat;
    for (Part* part : game.parts) {
        flat.mass.push_back(part->mass.Value());
        flat.position.push_back(part->Position());
    }
    flat.tankPart = game.tankParts;
    for (ResourceModule* tank : game.tanks) flat.amount.push_back(tank->ResourceAmount());
    // Tanks come in pairs, two to a block, so 20 tanks give pipes 0 to 1, 2 to 3, up to 18 to 19,
    // and none between blocks.
    for (std::size_t k = 0; k + 1 < game.tanks.size(); k += 2) flat.pipes.push_back({int(k), int(k + 1)});
    for (EngineModule* engine : game.engines) {
        flat.thrust.push_back(TransformUtility::LocalToWorldDirection(
            *engine->transform(), engine->thrustNormal.Value() * engine->thrust.Value()));
        flat.engineOn.push_back(engine->engineOn.Value());
    }
    // Rounds up to match the probes at every index divisible by five: 100 parts give 104 / 5 = 20.
    flat.probes.resize((game.parts.size() + 4) / 5);
    flat.location = game.rig.location->Value();
    flat.torque = kTorque * static_cast<float>(game.parts.size());
    flat.bodyMass = game.rig.body->mass();
    flat.spin = game.rig.body->angularVelocity();
    return flat;
}

// The tolerance is 1e-4 up to a magnitude of 1 and scales with b beyond it: 0.005 for b = 50. A
// NaN compares as not close.
bool Close(double a, double b) {
    return std::abs(a - b) <= 1e-4 * std::max(1.0, std::abs(b));
}

void Check() {
    for (int count : {100, 500}) {
        Game game(count);
        Flat flat = MakeFlat(game);
        for (int i = 0; i < 2; ++i) {
            game.rocket->Step();
            flat.Step();
        }
        bool same = Close(game.rig.body->mass(), flat.bodyMass) &&
                    Close(game.rig.body->centerOfMass().y, flat.centre.y) &&
                    Close(game.rocket->GetRotation(), flat.heading) &&
                    Close(game.rig.body->angularVelocity(), flat.spin);
        for (std::size_t k = 0; k < game.tanks.size(); ++k)
            same = same && Close(game.tanks[k]->ResourceAmount(), flat.amount[k]);
        // The test for empty pipes keeps two rockets without any flow from counting as a match.
        same = same && game.rocket->pipeFlows.size() == flat.pipes.size() && !flat.pipes.empty();
        if (!same) {
            std::fprintf(stderr,
                         "%d parts differ: mass %g / %g, centre %g / %g, heading %g / %g, spin %g / %g, "
                         "%zu / %zu flows\n",
                         count, game.rig.body->mass(), flat.bodyMass, game.rig.body->centerOfMass().y,
                         flat.centre.y, game.rocket->GetRotation(), flat.heading,
                         game.rig.body->angularVelocity(), flat.spin, game.rocket->pipeFlows.size(),
                         flat.pipes.size());
            std::exit(1);
        }
    }
}

// The rocket is built outside the timed loop, and its state carries on from one iteration to the
// next.
void RocketPhysicsStep(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game.rocket->Step();
        benchmark::DoNotOptimize(game.rig.body->angularVelocity());
    }
}

// Game serves only to seed the arrays; neither it nor MakeFlat is timed.
void FlatArraysStep(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    Flat flat = MakeFlat(game);
    for (auto _ : state) {
        flat.Step();
        benchmark::DoNotOptimize(flat.spin);
    }
}

BENCHMARK(RocketPhysicsStep)->Arg(100)->Arg(500);
BENCHMARK(FlatArraysStep)->Arg(100)->Arg(500);

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Tavo::Check);
}
