// One physics step of fuel flow: 8 engines draining one global group of 30 tanks (six local groups of five)
// and 6 fuel pipes passing fuel round the local groups in a ring, through the tank tree; against the same
// shares taken from and added to a plain array of tank amounts.
#include "src/parts/PartFields.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/modules/FuelPipeModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/FuelNetwork.h"

#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Tavo::FlowModule;
using Tavo::ResourceModule;
using Tavo::testing::FuelNetwork;

// Steps a network of fuel tanks, engines and pipes through the game's modules and through plain
// arrays, and times both. A step drains the engines first and then moves fuel along the pipes, in
// that order on both sides. Shared() builds the network once and compares the two after one step
// from the same half-full start. The scene keeps its state between benchmark runs, while the plain
// tanks start anew in each.
constexpr int kGroups = 6;
constexpr int kTanksPerGroup = 5;
constexpr int kTanks = kGroups * kTanksPerGroup;
constexpr int kEngines = 8;
constexpr double kStep = 0.02;            // s
// Eight engines take 1.6e-5 a step from the 802.5 that the plain tanks start with, enough for
// about 50 million steps.
constexpr double kEngineMassFlow = 1e-4;  // t/s each, so the tanks last for every iteration run
// At most 0.1 units pass through one pipe in a step.
constexpr double kTransferRate = 5.0;     // units/s

// Runs from 10 for tank 0 to 97 for tank 29. No two tanks are alike, so the check would notice
// fuel going to the wrong one.
double Capacity(int tank) {
    return 10.0 + 3.0 * tank;
}

// The tanks as numbers: what the tree does, without the tree.
struct PlainTanks {
    std::array<double, kTanks> capacity{};
    std::array<double, kTanks> amount{};

    PlainTanks() {
        for (int i = 0; i < kTanks; ++i) {
            capacity[i] = Capacity(i);
            // The half-full start must match the 0.5 passed to MakeTank, or the check fails.
            amount[i] = capacity[i] * 0.5;
        }
    }

    // A group's tanks are consecutive: group 2 is tanks 10 to 14.
    double GroupAmount(int group) const {
        double sum = 0.0;
        for (int i = group * kTanksPerGroup; i < (group + 1) * kTanksPerGroup; ++i) sum += amount[i];
        return sum;
    }
    double GroupSpace(int group) const {
        double sum = 0.0;
        for (int i = group * kTanksPerGroup; i < (group + 1) * kTanksPerGroup; ++i)
            sum += capacity[i] - amount[i];
        return sum;
    }

    void Step() {
        for (int engine = 0; engine < kEngines; ++engine) {
            // Summed again for each engine, because the one before has already lowered the
            // amounts.
            double total = 0.0;
            for (const double a : amount) total += a;
            // Each tank loses the same fraction of its contents. The cap of 1 stops a draw larger
            // than the total from making amounts negative; with empty tanks the quotient is
            // infinite and the cap still gives 1.
            const double share = std::min(kEngineMassFlow * kStep / total, 1.0);
            for (double& a : amount) a -= share * a;
        }
        // Every group gives to the next one; each is the source of one pipe and the target of one.
        std::array<double, kGroups> allowedTake{};
        // The limits of all groups are taken before the first pipe moves anything, so fuel that
        // arrives during this step doesn't raise what a group may pass on.
        std::array<double, kGroups> allowedGive{};
        for (int g = 0; g < kGroups; ++g) {
            allowedTake[g] = GroupAmount(g);
            allowedGive[g] = GroupSpace(g);
        }
        for (int g = 0; g < kGroups; ++g) {
            // The last group gives to group 0, which closes the ring.
            const int target = (g + 1) % kGroups;
            const double moved = std::min({kTransferRate * kStep, allowedTake[g], allowedGive[target]});
            // Uses the present amount, unlike the limits. Ignoring the tiny engine draw, group 0
            // holds 40, so moving 0.1 scales its tanks by 0.9975; group 1 then holds 77.6 when its
            // own turn comes.
            const double factor = 1.0 - moved / GroupAmount(g);
            for (int i = g * kTanksPerGroup; i < (g + 1) * kTanksPerGroup; ++i) amount[i] *= factor;
            // Fuel is spread by free space: group 1 has room for 77.5, so 0.1 fills about 0.13% of
            // the space left in each of its tanks and can't overfill one.
            const double fraction = moved / GroupSpace(target);
            for (int i = target * kTanksPerGroup; i < (target + 1) * kTanksPerGroup; ++i)
                amount[i] += (capacity[i] - amount[i]) * fraction;
        }
    }
};

struct Scene {
    engine::HeadlessDriver driver;
    Tavo::testing::StandInRockets rockets;
    std::vector<ResourceModule*> tanks;
    std::vector<FlowModule*> engines;
    std::vector<Tavo::Rocket::PipeFlow> pipeFlows;

    Scene() {
        Tavo::PartFields::Register();
        // Sets the engine's fixed step to the same 0.02 s that the drain and the plain step use.
        engine::Time::SetFixedDeltaTime(static_cast<float>(kStep));
        const auto fuel = FuelNetwork::MakeResource(1.0, kTransferRate);
        std::vector<Tavo::Part*> parts;
        std::vector<std::pair<int, int>> joints;
        for (int i = 0; i < kTanks; ++i) {
            const int group = i / kTanksPerGroup;
            const int row = i % kTanksPerGroup;
            parts.push_back(
                FuelNetwork::MakeTank("Tank " + std::to_string(i), fuel, Capacity(i), 0.5,
                                      {2.0f * static_cast<float>(group), static_cast<float>(row)}));
            // Joins a tank to the one below it in its group only. The first tank of a group gets
            // no joint, which leaves six separate columns.
            if (row > 0) joints.push_back({i - 1, i});
        }
        for (int i = 0; i < kEngines; ++i)
            parts.push_back(FuelNetwork::MakeConsumer(
                "Engine " + std::to_string(i),
                {{fuel, Tavo::SourceSearchMode::Global, Tavo::FlowType::Negative, 1.0f}},
                {2.0f * static_cast<float>(i), -1.0f}));
        // Tanks were added to parts before engines, so parts 0 to 29 are tanks and 30 to 37
        // engines; the loops below index by that.
        Tavo::Rocket* rocket = rockets.MakeRocket(parts, joints);
        FuelNetwork::Rebuild(*rocket);
        for (int i = 0; i < kTanks; ++i) tanks.push_back(&FuelNetwork::TankOf(*parts[i]));
        for (int i = 0; i < kEngines; ++i) {
            FlowModule& module = FuelNetwork::FlowOf(*parts[kTanks + i]);
            module.SetMassFlow(kEngineMassFlow);
            engines.push_back(&module);
        }
        const std::vector<ResourceModule*>& locals = rocket->resources->localGroups;
        // Pipe g leads from local group g to the next, as in the plain step. The comparison
        // depends on the local groups being listed in tank order.
        for (int g = 0; g < kGroups; ++g) pipeFlows.push_back({{locals[g]}, locals[(g + 1) % kGroups]});
    }

    void Step() {
        for (FlowModule* module : engines)
            for (Tavo::Flow& flow : module->sources) flow.Drain(kStep);
        // Runs after all drains, since the plain step also works out the pipe limits from the
        // drained amounts.
        Tavo::FuelPipeModule::PipeFlowStep(pipeFlows);
        // What the engine does once every behaviour's physics update has run.
        ResourceModule::SettleStep();
    }
};

Scene& Shared() {
    static Scene scene;
    static const bool checked = [] {
        // One step of each from the same start agrees, tank by tank.
        PlainTanks plain;
        const bool ready = scene.tanks.size() == kTanks && scene.engines.size() == kEngines &&
                           scene.pipeFlows.size() == kGroups && scene.engines[0]->isActiveAndEnabled();
        scene.Step();
        plain.Step();
        // Starting from ready means that a wrong tank count ends the test before tanks[i] is read.
        bool same = ready;
        for (int i = 0; i < kTanks; ++i)
            same = same && std::abs(scene.tanks[i]->ResourceAmount() - plain.amount[i]) < 1e-9;
        return same;
    }();
    if (!checked) {
        std::fprintf(stderr, "FuelFlowBench: the tank tree and the plain array disagree\n");
        std::abort();
    }
    return scene;
}

void TankTreeStep(benchmark::State& state) {
    // The scene is already one step on from its start, because the check has stepped it.
    Scene& scene = Shared();
    for (auto _ : state) {
        scene.Step();
        benchmark::DoNotOptimize(scene.tanks.front());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TankTreeStep);

void PlainArrayStep(benchmark::State& state) {
    // Called only for the check; the scene itself is not used here.
    Shared();
    PlainTanks plain;
    for (auto _ : state) {
        plain.Step();
        benchmark::DoNotOptimize(plain.amount.data());
    }
    // One item is one whole physics step, on both sides.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlainArrayStep);

}  // namespace

BENCHMARK_MAIN();
