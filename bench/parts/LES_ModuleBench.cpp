// A launch escape tower on top of a 200-part rocket: a core column of 100 parts under the tower and ten side
// branches of ten parts, each held by a side separator marked for the tower. One Activate fires the ten
// separators nearest first and shakes off every branch (breadth-first walks of the joint graph, joints
// broken, the rocket split each time). The reference does the same work over a plain adjacency list: the
// same breadth-first walks, the same edges removed, and after each firing the same split (every part given
// its piece by a walk, each piece's parts and joints listed anew); it must fire the separators in the same
// order and end with the same pieces.
#include "src/parts/PartFields.h"
#include "src/parts/modules/DetachModule.h"
#include "src/parts/modules/LES_Module.h"
#include "src/world/UsePartData.h"
#include "src/world/UsePartSharedData.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/SeparatorRig.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Tavo::DetachModule;
using Tavo::LES_Module;
using Tavo::Part;
using Tavo::Rocket;
using Tavo::testing::SeparatorRig;
using Tavo::testing::StandInRockets;

constexpr int kCore = 100;  // the tower is the top one
constexpr int kBranches = 10;
constexpr int kBranchParts = 10;  // the separator and nine more
constexpr int kParts = kCore + kBranches * kBranchParts;

// Every part and joint of the rocket, by index; joints as pairs of part indexes.
struct Layout {
    std::vector<std::pair<int, int>> joints;
    std::vector<int> separators;      // part indexes of the marked separators
    std::vector<int> separatorJoint;  // per separator, the index of its joint to the core
    static int CorePart(int branch) { return 5 + branch * 9; }

    Layout() {
        for (int i = 0; i + 1 < kCore; ++i) joints.emplace_back(i, i + 1);
        for (int b = 0; b < kBranches; ++b) {
            const int first = kCore + b * kBranchParts;
            separators.push_back(first);
            separatorJoint.push_back(static_cast<int>(joints.size()));
            joints.emplace_back(CorePart(b), first);
            for (int j = 1; j < kBranchParts; ++j) joints.emplace_back(first + j - 1, first + j);
        }
    }
};

struct Scene {
    engine::HeadlessDriver driver;
    StandInRockets rockets;
    Layout layout;
    std::vector<Part*> parts;
    LES_Module* tower = nullptr;
    std::vector<int> fired;

    Scene() {
        Tavo::PartFields::Register();
        for (int i = 0; i < kCore; ++i) {
            Part* part = SeparatorRig::MakePart("Core", {0, static_cast<float>(i)});
            SeparatorRig::AddSurface(*part, {{1, 0}, {1, 1}});  // its right side
            parts.push_back(part);
        }
        for (int b = 0; b < kBranches; ++b) {
            const float y = static_cast<float>(Layout::CorePart(b));
            Part* separator = SeparatorRig::MakePart("Separator", {1.25f, y});
            auto* surface = SeparatorRig::AddSurface(*separator, {{-0.25f, 0}, {-0.25f, 1}}, "Separation");
            surface->attachmentSurfaces = false;
            auto* module = separator->sceneObject()->AddComponent<DetachModule>();
            module->separationSurface = surface;
            module->activatedByLES = true;
            const int index = static_cast<int>(parts.size());
            module->onDetach += engine::Handler<>::Keyed(engine::HandlerKey(module),
                                                         [this, index] { fired.push_back(index); });
            parts.push_back(separator);
            for (int j = 1; j < kBranchParts; ++j)
                parts.push_back(SeparatorRig::MakePart("Branch", {1.5f + static_cast<float>(j), y}));
        }
        tower = parts[kCore - 1]->sceneObject()->AddComponent<LES_Module>();
        tower->autoDetach.SetValue(true);
    }

    // A whole rocket again: every part back in one fresh rocket, the pieces of the last firing removed.
    void Reassemble() {
        std::vector<Rocket*> old = std::move(rockets.rockets);
        rockets.rockets.clear();
        rockets.MakeRocket(parts, layout.joints);
        for (Rocket* rocket : old) engine::DestroyImmediate(rocket->sceneObject());
        fired.clear();
    }

    void Activate() {
        Tavo::UsePartData data(std::make_shared<Tavo::UsePartSharedData>(false), nullptr);
        tower->Activate(data);
    }
};

// The reference: an adjacency list of (neighbour, joint) per part and a flag per joint.
struct Plain {
    std::vector<std::vector<std::pair<int, int>>> neighbours;
    std::vector<char> alive;
    std::vector<char> marked;
    std::vector<int> jointOf;  // per part, the joint its separator breaks; -1 for no separator
    std::vector<char> visited;
    std::deque<int> queue;
    std::vector<int> fired;
    // The split after each firing: per part its piece, per piece its parts and joints.
    std::vector<int> pieceOf;
    std::vector<std::vector<int>> pieceParts;
    std::vector<std::vector<int>> pieceJoints;
    std::vector<int> stack;

    explicit Plain(const Layout& layout)
        : neighbours(kParts), marked(kParts, 0), jointOf(kParts, -1), visited(kParts, 0) {
        for (int j = 0; j < static_cast<int>(layout.joints.size()); ++j) {
            neighbours[layout.joints[j].first].emplace_back(layout.joints[j].second, j);
            neighbours[layout.joints[j].second].emplace_back(layout.joints[j].first, j);
        }
        for (std::size_t s = 0; s < layout.separators.size(); ++s) {
            marked[layout.separators[s]] = 1;
            jointOf[layout.separators[s]] = layout.separatorJoint[s];
        }
        alive.assign(layout.joints.size(), 1);
    }

    void Reset() {
        std::fill(alive.begin(), alive.end(), 1);
        fired.clear();
    }

    bool DetachNearest(int start) {
        std::fill(visited.begin(), visited.end(), 0);
        queue.clear();
        visited[start] = 1;
        queue.push_back(start);
        while (!queue.empty()) {
            const int current = queue.front();
            queue.pop_front();
            for (const auto& [other, joint] : neighbours[current]) {
                if (!alive[joint] || visited[other]) continue;
                visited[other] = 1;
                if (!marked[other]) {
                    queue.push_back(other);
                    continue;
                }
                alive[jointOf[other]] = 0;
                fired.push_back(other);
                Split();
                return true;
            }
        }
        return false;
    }

    // Every part's piece from scratch, in the order of the first part of each, as the rocket's split does.
    void Split() {
        pieceOf.assign(kParts, -1);
        pieceParts.clear();
        pieceJoints.clear();
        for (int start = 0; start < kParts; ++start) {
            if (pieceOf[start] >= 0) continue;
            const int piece = static_cast<int>(pieceParts.size());
            pieceParts.emplace_back();
            pieceJoints.emplace_back();
            pieceOf[start] = piece;
            stack.push_back(start);
            while (!stack.empty()) {
                const int part = stack.back();
                stack.pop_back();
                pieceParts[piece].push_back(part);
                for (const auto& [other, joint] : neighbours[part]) {
                    if (!alive[joint]) continue;
                    if (part < other) pieceJoints[piece].push_back(joint);
                    if (pieceOf[other] < 0) {
                        pieceOf[other] = piece;
                        stack.push_back(other);
                    }
                }
            }
        }
    }

    void Activate() {
        while (DetachNearest(kCore - 1)) {
        }
    }
};

Scene& Shared() {
    static Scene scene;
    static const bool checked = [] {
        scene.Reassemble();
        scene.Activate();
        Plain plain(scene.layout);
        plain.Activate();
        std::vector<std::size_t> sizes;
        for (const Rocket* rocket : scene.rockets.rockets) sizes.push_back(rocket->jointsGroup.parts.size());
        std::vector<std::size_t> plainSizes;
        for (const std::vector<int>& piece : plain.pieceParts) plainSizes.push_back(piece.size());
        std::sort(sizes.begin(), sizes.end());
        std::sort(plainSizes.begin(), plainSizes.end());
        return scene.fired.size() == kBranches && scene.fired == plain.fired &&
               scene.rockets.rockets.size() == kBranches + 1 && sizes == plainSizes;
    }();
    if (!checked) {
        std::fprintf(stderr, "LES_ModuleBench: the tower and the plain walks fired different separators\n");
        std::abort();
    }
    return scene;
}

void TowerActivate(benchmark::State& state) {
    Scene& scene = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reassemble();
        state.ResumeTiming();
        scene.Activate();
    }
    state.SetItemsProcessed(state.iterations() * kBranches);
}
BENCHMARK(TowerActivate)->Unit(benchmark::kMicrosecond);

void PlainWalks(benchmark::State& state) {
    Scene& scene = Shared();
    Plain plain(scene.layout);
    for (auto _ : state) {
        plain.Reset();
        plain.Activate();
        benchmark::DoNotOptimize(plain.fired.data());
    }
    state.SetItemsProcessed(state.iterations() * kBranches);
}
BENCHMARK(PlainWalks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
