// Start-up, headless: from a fresh engine to the moment the home scene is the active scene, the way
// `kestrel --headless` starts (the base scene with its managers, settings read from a data folder of its
// own, the interface sounds decoded, then the home scene). Quitting is not part of the figure. Then one
// headless frame of the home scene, and its canvases' drawing walk from the lists they keep beside the
// same walk searching each object's components by type.
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/audio/SoundClips.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Game {
    engine::Engine engine;
    engine::AudioMixer mixer{engine};
    engine::Graphics graphics{engine, std::make_unique<engine::HeadlessRenderDevice>()};
};

void Startup_ToHomeScene(benchmark::State& state) {
    engine::testing::ScopedDataFolder data;
    engine::Log::SetDefaultSinkEnabled(false);
    const std::string home = Tavo::SceneLoader::SceneName("Home");
    int frames = 0;
    for (auto _ : state) {
        // Every run decodes its clips again, as a fresh start of the game does.
        Tavo::SoundClips::ReleaseUnused();
        auto game = std::make_unique<Game>();
        Tavo::GameStartup::Start(game->engine);
        frames = 0;
        for (;;) {
            game->engine.RunFrame(1.0f / 60.0f);
            ++frames;
            const engine::Scene* active = game->engine.scenes().activeScene();
            if (active && active->name() == home) break;
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    engine::Log::SetDefaultSinkEnabled(true);
}

// The started game, standing in the home scene.
struct Started {
    engine::testing::ScopedDataFolder data;
    std::unique_ptr<Game> game = std::make_unique<Game>();

    Started() {
        Tavo::GameStartup::Start(game->engine);
        const std::string home = Tavo::SceneLoader::SceneName("Home");
        for (;;) {
            Frame();
            const engine::Scene* active = game->engine.scenes().activeScene();
            if (active && active->name() == home) break;
        }
        for (int i = 0; i < 10; ++i) Frame();  // anything started on arrival settles
    }
    void Frame() { game->engine.RunFrame(1.0f / 60.0f); }
};

// One headless frame of the home scene: input, behaviours, layout, the canvases' drawing walks.
void HomeScene_Frame(benchmark::State& state) {
    engine::Log::SetDefaultSinkEnabled(false);
    {
        Started started;
        for (auto _ : state) started.Frame();
    }
    engine::Log::SetDefaultSinkEnabled(true);
}

// The canvases' drawing walk of that frame, from their lists: ours.
std::vector<engine::Graphic*> ListedDraws() {
    std::vector<engine::Graphic*> out;
    for (engine::Canvas* canvas : engine::Canvas::rootCanvases()) {
        const std::vector<engine::Graphic*>& draws = canvas->PrepareDraws();
        out.insert(out.end(), draws.begin(), draws.end());
    }
    return out;
}

// The reference: the same walk over the hierarchy, finding each object's groups, graphics and masks by a
// type search as it goes.
void SearchWalk(engine::SceneObject& object, float alpha, std::vector<const engine::RectMask*>& masks,
                std::vector<engine::Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    const engine::RectTransform* rect = engine::RectTransform::Of(object);
    if (rect) rect->Sync();
    const auto& components = object.components();
    for (const auto& c : components)
        if (const auto* group = dynamic_cast<const engine::CanvasGroup*>(c.get());
            group && group->isActiveAndEnabled())
            alpha *= group->alpha();
    for (const auto& c : components)
        if (auto* graphic = dynamic_cast<engine::Graphic*>(c.get()); graphic && graphic->isActiveAndEnabled())
            if (graphic->PrepareForDraw(alpha, masks)) out.push_back(graphic);
    const engine::RectMask* mask = nullptr;
    for (const auto& c : components)
        if (const auto* m = dynamic_cast<const engine::RectMask*>(c.get());
            m && rect && m->isActiveAndEnabled())
            mask = m;
    if (mask) masks.push_back(mask);
    for (size_t i = 0; i < object.childCount(); ++i) SearchWalk(*object.GetChild(i), alpha, masks, out);
    if (mask) masks.pop_back();
}

std::vector<engine::Graphic*> SearchedDraws() {
    std::vector<engine::Graphic*> out;
    std::vector<const engine::RectMask*> masks;
    std::vector<engine::Canvas*> roots;
    for (engine::Canvas* canvas : engine::Canvas::rootCanvases()) roots.push_back(canvas);
    for (engine::Canvas* canvas : roots) SearchWalk(*canvas->sceneObject(), 1.0f, masks, out);
    return out;
}

template <std::vector<engine::Graphic*> (*Draws)()>
void CanvasWalk(benchmark::State& state) {
    engine::Log::SetDefaultSinkEnabled(false);
    {
        Started started;
        const std::vector<engine::Graphic*> ours = ListedDraws();
        if (ours != SearchedDraws()) {
            state.SkipWithError("the listed walk and the searching walk draw different graphics");
        } else {
            for (auto _ : state) benchmark::DoNotOptimize(Draws().data());
            state.counters["graphics"] = static_cast<double>(ours.size());
            state.counters["canvases"] = static_cast<double>(engine::Canvas::rootCanvases().size());
        }
    }
    engine::Log::SetDefaultSinkEnabled(true);
}
void HomeScene_CanvasDraws(benchmark::State& state) {
    CanvasWalk<&ListedDraws>(state);
}
void HomeScene_CanvasDrawsBySearch(benchmark::State& state) {
    CanvasWalk<&SearchedDraws>(state);
}

}  // namespace

BENCHMARK(Startup_ToHomeScene)->Unit(benchmark::kMillisecond);
BENCHMARK(HomeScene_Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(HomeScene_CanvasDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(HomeScene_CanvasDrawsBySearch)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
