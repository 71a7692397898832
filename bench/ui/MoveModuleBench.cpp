// 200 animation players of four elements each, run for 100 frames through the engine's frame loop, against
// the same curve and gradient evaluations and the same writes done in a plain loop over the same objects
// (the reference steps the same engine frames, with the players switched off, and reads each player's own
// curves).
#include "src/ui/widgets/MoveModule.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using engine::FloatCurve;
using engine::SceneObject;
using Tavo::MoveData;
using Tavo::MoveModule;
using Tavo::MoveType;

// The players and the plain loop animate the same knobs, tracks and images, so only one of them
// may write at a time: Reset switches the players off, RunModules activates them, and RunPlain
// leaves them off. Shared builds the scene once and compares the values both ways leave behind
// before it hands the scene to a benchmark. The timed loops call Reset ahead of each run, so its
// cost counts on both sides.
constexpr int kModules = 200;
constexpr int kFrames = 100;
constexpr float kFrame = 1.0f / 60.0f;
// The run lasts 100 / 60, about 1.67 s.
constexpr float kAnimationTime = 2.0f;  // longer than the run: no player comes to rest

struct Switch {
    MoveModule* module;
    engine::Transform* knob;
    engine::Transform* track;
    engine::Image* image;
};

struct Scene {
    engine::HeadlessDriver driver{kFrame};
    std::vector<Switch> switches;
    FloatCurve x{{{0, -30, 60, 60}, {1, 30, 60, 60}}};
    FloatCurve y{{{0, 0, 0, 0}, {0.5f, 4, 0, 0}, {1, 0, 0, 0}}};
    FloatCurve scale{{{0, 1, 0, 0}, {1, 1.2f, 0, 0}}};
    FloatCurve turn{{{0, 0, 0, 0}, {1, 90, 0, 0}}};
    engine::ColorGradient tint{{{0, engine::Color(0.16f, 0.2f, 0.28f)}, {1, engine::Color(0.24f, 0.55f, 1)}},
                               {}};

    Scene() {
        for (int i = 0; i < kModules; ++i) {
            SceneObject* root = SceneObject::Create("Switch");
            SceneObject* track = SceneObject::Create("Track", root->transform());
            track->AddComponent<engine::RectTransform>();
            auto* image = track->AddComponent<engine::Image>();
            SceneObject* knob = SceneObject::Create("Knob", root->transform());
            auto* module = root->AddComponent<MoveModule>();
            module->animationTime = kAnimationTime;
            module->animationElements.resize(4);
            // Taken after the resize, which may move the elements. RunPlain reads these four by
            // index, so their order and types have to match the writes there.
            MoveData* e = module->animationElements.data();
            e[0].type = MoveType::Position;
            e[0].transform = knob->transform();
            e[0].X = x;
            e[0].Y = y;
            e[1].type = MoveType::Scale;
            e[1].transform = track->transform();
            e[1].X = scale;
            e[1].Y = scale;
            e[2].type = MoveType::RotationZ;
            e[2].transform = knob->transform();
            e[2].X = turn;
            e[3].type = MoveType::ImageColor;
            e[3].image = image;
            e[3].gradient = tint;
            switches.push_back({module, knob->transform(), track->transform(), image});
        }
        driver.Step();
    }

    // Every player back at time 0 and switched off.
    void Reset() {
        // Switching off matters to RunPlain: its driver steps would otherwise let the players
        // write to the same objects and add their cost. Time and target both return to 0 so that
        // nothing carries over from an earlier run.
        for (Switch& s : switches) {
            s.module->SetTime(0);
            s.module->SetTargetTime(0);
            s.module->SetEnabled(false);
        }
    }

    void RunModules() {
        for (Switch& s : switches) s.module->Activate();
        for (int f = 0; f < kFrames; ++f) driver.Step();
    }

    // The same stepping and the same writes, one switch after another.
    void RunPlain() {
        std::vector<float> times(switches.size(), 0.0f);
        for (int f = 0; f < kFrames; ++f) {
            driver.Step();
            // Read after the driver's step, so it belongs to the frame just run. At 1/60 s a step
            // is 1/120, and 100 frames end near 0.83.
            const float step = engine::Time::deltaTime() / kAnimationTime;
            for (size_t i = 0; i < switches.size(); ++i) {
                const float gap = 1.0f - times[i];
                // Lands exactly on 1 once the gap is no larger than a step: from 0.995, a step of
                // 0.0083 gives 1 and not 1.0033.
                times[i] = step >= std::fabs(gap) ? 1.0f : times[i] + step;
                const float t = times[i];
                const Switch& s = switches[i];
                // Each switch's own copies of the curves, as the players read them.
                const MoveData* e = s.module->animationElements.data();
                s.knob->SetLocalPosition({e[0].X.Evaluate(t), e[0].Y.Evaluate(t), 0});
                s.track->SetLocalScale({e[1].X.Evaluate(t), e[1].Y.Evaluate(t), 0});
                s.knob->SetLocalEulerAngles({0, 0, e[2].X.Evaluate(t)});
                s.image->SetColor(e[3].gradient.Evaluate(t));
            }
        }
    }

    // Eight numbers per switch, 1600 in all, taken from what the four elements animate. The z of
    // position and scale and the colour's alpha are not part of the comparison.
    std::vector<float> State() const {
        std::vector<float> out;
        for (const Switch& s : switches) {
            const engine::Vector3 p = s.knob->localPosition();
            const engine::Vector3 k = s.track->localScale();
            const engine::Color c = s.image->color();
            out.insert(out.end(), {p.x, p.y, k.x, k.y, s.knob->localEulerAngles().z, c.r, c.g, c.b});
        }
        return out;
    }
};

Scene& Shared() {
    static Scene scene;
    // A static initialiser, so the comparison runs once, on the first call and before that
    // benchmark's timed loop. The Reset between the two runs gives both the same start.
    static const bool checked = [] {
        scene.Reset();
        scene.RunModules();
        const std::vector<float> modules = scene.State();
        scene.Reset();
        scene.RunPlain();
        // Exact float equality: the plain loop has to do its arithmetic as the players do, since a
        // different rounding is enough to fail here.
        if (scene.State() != modules) {
            std::fprintf(stderr, "MoveModuleBench: the players and the plain loop disagree\n");
            std::abort();
        }
        return true;
    }();
    (void)checked;
    return scene;
}

void MoveModules(benchmark::State& state) {
    Scene& scene = Shared();
    for (auto _ : state) {
        scene.Reset();
        scene.RunModules();
    }
    // One item is one player for one frame: 200 × 100 = 20,000 per iteration.
    state.SetItemsProcessed(state.iterations() * kModules * kFrames);
}
BENCHMARK(MoveModules)->Unit(benchmark::kMillisecond);

// Steps the engine 100 times per run as MoveModules does, so the frame loop weighs on both and the
// difference comes from the players.
void PlainLoop(benchmark::State& state) {
    Scene& scene = Shared();
    for (auto _ : state) {
        scene.Reset();
        scene.RunPlain();
    }
    state.SetItemsProcessed(state.iterations() * kModules * kFrames);
}
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
