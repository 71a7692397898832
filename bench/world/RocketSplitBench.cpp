// The frame in which a 100- and a 500-part rocket splits in two at its middle joint (the pieces, the child
// rocket, both pieces' tank groups, the old groups gone at frame end), and one physics step of a running
// transfer; beside plain depth- and breadth-first walks over an adjacency list making the same pieces,
// layout and groups, and the same transfer arithmetic on two numbers.
#include "bench/world/CheckedMain.h"
#include "src/parts/PartFields.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/world/JointGroup.h"
#include "src/world/RocketResources.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/FuelNetwork.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using testing::FuelNetwork;
using testing::StandInRockets;

constexpr int kRun = 5;         // parts in a row: four tanks and a decoupler
constexpr double kRate = 10.0;  // units/s
// s; the engine keeps its fixed step as a float, and the transfer takes it as it is.
constexpr double kStep = static_cast<double>(0.02f);

bool IsTank(int part) {
    return part % kRun != kRun - 1;
}

// One column of parts, each joined to the one below it.
struct FlightRocket {
    std::vector<Part*> parts;
    Rocket* rocket = nullptr;

    FlightRocket(StandInRockets& rockets, int count, const std::shared_ptr<ResourceType>& fuel) {
        std::vector<std::pair<int, int>> joints;
        for (int i = 0; i < count; ++i) {
            const engine::Vector2 at{0.0f, static_cast<float>(i)};
            Part* part = IsTank(i) ? FuelNetwork::MakeTank("Tank " + std::to_string(i), fuel, 10.0, 0.5, at)
                                   : StandInRockets::MakePart("Decoupler " + std::to_string(i));
            if (!IsTank(i)) part->SetPosition(at);
            parts.push_back(part);
            if (i > 0) joints.push_back({i - 1, i});
        }
        rocket = rockets.MakeRocket(parts, joints);
        FuelNetwork::SetupResourceGroups(*rocket);
    }

    // Splits at the middle joint: the child's groups are made too.
    Rocket* Split() {
        bool split = false;
        Rocket* child = nullptr;
        const std::size_t middle = rocket->jointsGroup.joints.size() / 2;
        JointGroup::DestroyJoint(rocket->jointsGroup.joints[middle], *rocket, split, child);
        if (child && !child->resources) FuelNetwork::SetupResourceGroups(*child);
        return child;
    }
};

// The same rocket as numbers.
struct PlainRocket {
    struct Edge {
        int other;
        float anchor;  // y offset to the other part
    };
    std::vector<std::vector<Edge>> adjacency;
    std::vector<float> y;

    explicit PlainRocket(int count)
        : adjacency(static_cast<std::size_t>(count)), y(static_cast<std::size_t>(count)) {
        for (int i = 1; i < count; ++i) {
            adjacency[static_cast<std::size_t>(i - 1)].push_back({i, 1.0f});
            adjacency[static_cast<std::size_t>(i)].push_back({i - 1, -1.0f});
        }
        for (int i = 0; i < count; ++i) y[static_cast<std::size_t>(i)] = static_cast<float>(i);
    }

    struct Result {
        std::vector<std::vector<int>> pieces;      // parts in depth-first pop order
        std::vector<std::vector<int>> groupSizes;  // per piece, its tank groups' sizes
        std::vector<float> y;                      // laid out, each piece from its root
    };

    Result Split() const {
        const int count = static_cast<int>(adjacency.size());
        const int a = count / 2;  // the middle joint joins a and a + 1... of the joint list
        std::vector<std::vector<Edge>> graph = adjacency;
        const auto cut = [&graph](int from, int to) {
            auto& edges = graph[static_cast<std::size_t>(from)];
            edges.erase(
                std::find_if(edges.begin(), edges.end(), [to](const Edge& e) { return e.other == to; }));
        };
        const int lower = (count - 1) / 2;
        cut(lower, lower + 1);
        cut(lower + 1, lower);
        (void)a;
        Result result;
        result.y = y;
        std::vector<char> marked(static_cast<std::size_t>(count), 0);
        std::vector<int> stack;
        for (int start = 0; start < count; ++start) {
            if (marked[static_cast<std::size_t>(start)]) continue;
            std::vector<int>& piece = result.pieces.emplace_back();
            marked[static_cast<std::size_t>(start)] = 1;
            stack.push_back(start);
            while (!stack.empty()) {
                const int part = stack.back();
                stack.pop_back();
                piece.push_back(part);
                for (const Edge& e : graph[static_cast<std::size_t>(part)])
                    if (!marked[static_cast<std::size_t>(e.other)]) {
                        marked[static_cast<std::size_t>(e.other)] = 1;
                        stack.push_back(e.other);
                    }
            }
        }
        for (const std::vector<int>& piece : result.pieces) {
            // Breadth-first layout from the root at 0.
            std::vector<int> queue{piece.front()};
            std::vector<char> placed(static_cast<std::size_t>(count), 0);
            placed[static_cast<std::size_t>(piece.front())] = 1;
            result.y[static_cast<std::size_t>(piece.front())] = 0.0f;
            for (std::size_t next = 0; next < queue.size(); ++next) {
                const int part = queue[next];
                for (const Edge& e : graph[static_cast<std::size_t>(part)])
                    if (!placed[static_cast<std::size_t>(e.other)]) {
                        placed[static_cast<std::size_t>(e.other)] = 1;
                        result.y[static_cast<std::size_t>(e.other)] =
                            result.y[static_cast<std::size_t>(part)] + e.anchor;
                        queue.push_back(e.other);
                    }
            }
            // Tank groups: depth-first through tanks only, in part order of the piece.
            std::vector<int> sorted = piece;
            std::vector<int>& sizes = result.groupSizes.emplace_back();
            std::vector<char> grouped(static_cast<std::size_t>(count), 0);
            for (int start : piece) {
                if (!IsTank(start) || grouped[static_cast<std::size_t>(start)]) continue;
                int size = 0;
                grouped[static_cast<std::size_t>(start)] = 1;
                stack.push_back(start);
                while (!stack.empty()) {
                    const int part = stack.back();
                    stack.pop_back();
                    ++size;
                    for (const Edge& e : graph[static_cast<std::size_t>(part)])
                        if (IsTank(e.other) && !grouped[static_cast<std::size_t>(e.other)]) {
                            grouped[static_cast<std::size_t>(e.other)] = 1;
                            stack.push_back(e.other);
                        }
                }
                sizes.push_back(size);
            }
        }
        return result;
    }
};

// Two numbers for two groups: the per-step transfer of the rocket, without the rocket.
double PlainTransfer(double& source, double& target, double capacity) {
    const double amount = std::min(kRate * kStep, std::min(source, capacity - target)) * 1.000001;
    const double moved = std::min(amount, source);
    source -= moved;
    target = std::min(capacity, target + amount);
    return moved;
}

// Counts the physics steps.
class StepCounter : public engine::Behaviour {
public:
    int count = 0;

protected:
    void PhysicsUpdate() override { ++count; }
};

struct Bench {
    engine::HeadlessDriver driver;
    StepCounter* steps = engine::SceneObject::Create("Steps")->AddComponent<StepCounter>();
    StandInRockets rockets;
    std::shared_ptr<ResourceType> fuel = FuelNetwork::MakeResource(1.0, kRate);

    Bench() {
        PartFields::Register();
        engine::Time::SetFixedDeltaTime(static_cast<float>(kStep));
    }
    // Drops every rocket made so far, outside the timing.
    void Clear() {
        for (Rocket* rocket : rockets.rockets) engine::Destroy(rocket->sceneObject());
        rockets.rockets.clear();
        driver.Step();
    }
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

int IndexOf(const FlightRocket& made, const Part* part) {
    return static_cast<int>(std::find(made.parts.begin(), made.parts.end(), part) - made.parts.begin());
}

void Check() {
    Bench& bench = Shared();
    bool same = true;
    for (int count : {100, 500}) {
        FlightRocket made(bench.rockets, count, bench.fuel);
        Rocket* child = made.Split();
        const PlainRocket::Result plain = PlainRocket(count).Split();
        const std::vector<Rocket*> pieces{made.rocket, child};
        same = same && child != nullptr && plain.pieces.size() == 2;
        for (std::size_t p = 0; same && p < 2; ++p) {
            const std::vector<Part*>& parts = pieces[p]->jointsGroup.parts;
            same = same && parts.size() == plain.pieces[p].size();
            for (std::size_t i = 0; same && i < parts.size(); ++i)
                same = IndexOf(made, parts[i]) == plain.pieces[p][i];
            const std::vector<ResourceModule*>& locals = pieces[p]->resources->localGroups;
            same = same && locals.size() == plain.groupSizes[p].size();
            for (std::size_t g = 0; same && g < locals.size(); ++g)
                same = static_cast<int>(locals[g]->children.size()) == plain.groupSizes[p][g];
        }
        // The old rocket's piece is laid out from its root; the child's parts keep their frame until laid
        // out.
        for (std::size_t i = 0; same && i < made.rocket->jointsGroup.parts.size(); ++i) {
            const Part* part = made.rocket->jointsGroup.parts[i];
            same =
                std::abs(part->Position().y - plain.y[static_cast<std::size_t>(IndexOf(made, part))]) < 1e-4f;
        }
        bench.Clear();
    }
    // A transfer step: the first group into the second.
    {
        FlightRocket made(bench.rockets, 100, bench.fuel);
        RocketResources& resources = *made.rocket->resources;
        ResourceModule* a = resources.localGroups[0];
        ResourceModule* b = resources.localGroups[1];
        resources.ToggleTransfer(made.parts[0], a);
        resources.ToggleTransfer(made.parts[kRun], b);
        double source = a->ResourceAmount();
        double target = b->ResourceAmount();
        const double capacity = b->TotalResourceCapacity();
        // However many physics steps the frame held, the plain numbers take as many.
        const int before = bench.steps->count;
        bench.driver.Step(static_cast<float>(kStep));
        for (int i = before; i < bench.steps->count; ++i) PlainTransfer(source, target, capacity);
        same = same && bench.steps->count > before && std::abs(a->ResourceAmount() - source) < 1e-9 &&
               std::abs(b->ResourceAmount() - target) < 1e-9;
        bench.Clear();
    }
    if (!same) {
        std::fprintf(stderr, "RocketSplitBench: the rockets and the plain walks disagree\n");
        std::exit(1);
    }
}

void RocketSplitFrame(benchmark::State& state) {
    Bench& bench = Shared();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench.Clear();
        FlightRocket made(bench.rockets, count, bench.fuel);
        state.ResumeTiming();
        benchmark::DoNotOptimize(made.Split());
        bench.driver.Step();  // the frame end takes the old groups
    }
}
BENCHMARK(RocketSplitFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void PlainSplit(benchmark::State& state) {
    const PlainRocket plain(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(plain.Split());
}
BENCHMARK(PlainSplit)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void TransferStep(benchmark::State& state) {
    Bench& bench = Shared();
    bench.Clear();
    FlightRocket made(bench.rockets, 100, bench.fuel);
    RocketResources& resources = *made.rocket->resources;
    // Huge groups, so the transfer runs for every iteration.
    for (ResourceModule* group : resources.localGroups) group->wetMass.SetValue(1e12);
    resources.ToggleTransfer(made.parts[0], resources.localGroups[0]);
    resources.ToggleTransfer(made.parts[kRun], resources.localGroups[1]);
    for (auto _ : state) bench.driver.Step(static_cast<float>(kStep));
    bench.Clear();
}
BENCHMARK(TransferStep)->Unit(benchmark::kMicrosecond);

void PlainTransferStep(benchmark::State& state) {
    double source = 5e11;
    double target = 5e11;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainTransfer(source, target, 1e12));
    }
}
BENCHMARK(PlainTransferStep);

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &Tavo::Check);
}
