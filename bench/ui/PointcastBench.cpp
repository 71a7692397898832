// One hit test among 300 buttons ten levels deep on an overlay canvas, at a point that no button covers
// (the whole registry is walked down to the game screen). Three ways in the same run:
//  - Pointcast: the game's search, order kept between searches;
//  - SortPerSearch: the former search, which sorted the registry on every call with freshly built keys
//    (two key lists and a scene-name text per comparison);
//  - PlainLoop: the reference, a loop over the same buttons in the same order doing the same point test,
//    with nothing of the registry around it.
#include "src/app/SceneLoader.h"
#include "src/input/GameInputScreen.h"
#include "src/input/Pointcast.h"
#include "src/input/Touchable.h"
#include "src/input/TouchPosition.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tavo::Button;
using Tavo::Pointcast;
using Tavo::Touchable;
using Tavo::TouchPosition;

constexpr int kLevels = 10;
constexpr int kPerLevel = 30;

struct Scene {
    engine::HeadlessDriver driver;
    Tavo::GameInputScreen* game = nullptr;
    std::vector<Button*> topFirst;  // the registry's order once sorted
    TouchPosition miss{{5, 5}};     // bottom-left corner: no button there

    Scene() {
        engine::Display::SetSize(1920, 880);
        Pointcast::touchables.clear();
        auto* canvas = engine::SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
        engine::Transform* parent = canvas->transform();
        for (int level = 0; level < kLevels; ++level) {
            auto* holder = engine::SceneObject::Create("Level", parent);
            holder->AddComponent<engine::RectTransform>()->SetSizeDelta({1800, 800});
            for (int i = 0; i < kPerLevel; ++i) {
                auto* o = engine::SceneObject::Create("Button", holder->transform());
                auto* rect = o->AddComponent<engine::RectTransform>();
                rect->SetSizeDelta({50, 50});
                rect->SetAnchoredPosition({-870.0f + 60 * static_cast<float>(i), 0});
                o->AddComponent<Button>();
            }
            parent = holder->transform();
        }
        game = engine::SceneObject::Create("Game")->AddComponent<Tavo::GameInputScreen>();
        Pointcast::AddDirect(game);
        driver.Step();
        Pointcast::EnsureSorted();
        for (Touchable* t : Pointcast::touchables)
            if (auto* b = dynamic_cast<Button*>(t)) topFirst.push_back(b);
    }
};

// The former key: a scene-name text built on every call.
std::vector<int> OldKey(const engine::Transform* transform) {
    std::vector<int> key;
    const engine::Scene* scene = transform->sceneObject()->scene();
    if (scene && scene->name() == Tavo::SceneLoader::SceneName("Base"))
        key.push_back(Pointcast::kBaseSceneKey);
    else if (scene && scene->buildIndex() >= 0)
        key.push_back(scene->buildIndex());
    const size_t start = key.size();
    for (const engine::Transform* t = transform; t; t = t->parent())
        key.push_back(static_cast<int>(t->GetSiblingIndex()));
    std::reverse(key.begin() + static_cast<long>(start), key.end());
    return key;
}

std::vector<int> OldKeyOf(Touchable* t) {
    if (auto* b = dynamic_cast<Button*>(t)) return OldKey(b->transform());
    return t->GetPriority();
}

Touchable* SortPerSearch(std::vector<Touchable*>& list, const TouchPosition& p) {
    std::stable_sort(list.begin(), list.end(), [](Touchable* a, Touchable* b) {
        const auto* ba = dynamic_cast<Button*>(a);
        const auto* bb = dynamic_cast<Button*>(b);
        const int pa = ba ? ba->layoutPriority : 0, pb = bb ? bb->layoutPriority : 0;
        if (pa != pb) return pa > pb;
        return Pointcast::ComparePriority(OldKeyOf(a), OldKeyOf(b)) < 0;
    });
    for (Touchable* t : list)
        if (t->PointcastElement(p)) return t;
    return nullptr;
}

// The same point test a button makes (no border), on the same buttons in the same order.
Touchable* PlainLoop(const std::vector<Button*>& buttons, Touchable* fallback, const TouchPosition& p) {
    const engine::Vector3 point{p.pixel.x, p.pixel.y, 0};
    for (Button* b : buttons) {
        const engine::Transform* t = b->transform();
        const engine::Rect r = engine::RectTransform::Of(t)->rect();
        const engine::Vector3 local = t->InverseTransformPoint(point);
        if (r.xMin() <= local.x && local.x < r.xMax() && r.yMin() <= local.y && local.y < r.yMax()) return b;
    }
    return fallback;
}

Scene& TheScene() {
    static Scene* scene = [] {
        engine::Log::SetDefaultSinkEnabled(false);
        auto* s = new Scene();
        // Checked once, outside the timed loops: all three give the same answer, hit and miss.
        std::vector<Touchable*> copy = Pointcast::touchables;
        const TouchPosition hit{{960 - 870 + 60 * 29, 440}};
        for (const TouchPosition& p : {s->miss, hit}) {
            Touchable* ours = Pointcast::FindTouchable(p);
            if (ours != SortPerSearch(copy, p) || ours != PlainLoop(s->topFirst, s->game, p)) {
                std::fprintf(stderr, "PointcastBench: the searches disagree\n");
                std::abort();
            }
        }
        if (Pointcast::FindTouchable(s->miss) != s->game) std::abort();
        return s;
    }();
    return *scene;
}

void Pointcast_FindTouchable(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(Pointcast::FindTouchable(s.miss));
    state.counters["buttons"] = static_cast<double>(s.topFirst.size());
}

void Pointcast_SortPerSearch(benchmark::State& state) {
    Scene& s = TheScene();
    std::vector<Touchable*> list = Pointcast::touchables;
    for (auto _ : state) benchmark::DoNotOptimize(SortPerSearch(list, s.miss));
}

void Pointcast_PlainLoop(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(PlainLoop(s.topFirst, s.game, s.miss));
}

}  // namespace

BENCHMARK(Pointcast_FindTouchable)->Unit(benchmark::kMicrosecond);
BENCHMARK(Pointcast_SortPerSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(Pointcast_PlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
