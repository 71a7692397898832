// Start-up, headless: from a fresh engine to the moment the home scene is the active scene, the way
// `kestrel --headless` starts (the base scene with its managers, settings read from a data folder of its
// own, the interface sounds decoded, then the home scene). Quitting is not part of the figure. Then one
// headless frame of the home scene.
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

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

}  // namespace

BENCHMARK(Startup_ToHomeScene)->Unit(benchmark::kMillisecond);
BENCHMARK(HomeScene_Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
