// Reading a remote switch the way every caller does (the two-argument GetBool), against a plain lookup of
// the same keys in a std::map of bools, on the same keys in the same order. Offline (this build: the
// caller's default), and with loaded values served by a scripted service (a text per read, converted).
#include "src/app/services/RemoteConfig.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/testing/ScriptedRemoteConfigService.h"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

using Tavo::RemoteConfig;

// The switches the game reads, with the defaults its callers pass.
constexpr std::array<std::pair<std::string_view, bool>, 8> kSwitches{{{"Custom_Parts", false},
                                                                      {"Custom_Skins", false},
                                                                      {"Show_Development_Menu", false},
                                                                      {"Pick_Language_AB", true},
                                                                      {"Tut_Build_Popups", true},
                                                                      {"Example_Rockets", true},
                                                                      {"Video_Tutorials", true},
                                                                      {"Hard_Game_Msg", true}}};

// One run's world: an engine, the remote config component and a plain map with the same eight
// keys. The members are destroyed in reverse order, so the engine goes before the data folder it
// ran on.
struct Rig {
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    std::shared_ptr<engine::testing::ScriptedRemoteConfigService> service =
        std::make_shared<engine::testing::ScriptedRemoteConfigService>();
    // std::less<> lets find take a string_view as it is, so the plain lookup does not pay for
    // building a std::string per key.
    std::map<std::string, bool, std::less<>> plain;

    explicit Rig(bool loaded) {
        engine::Log::SetDefaultSinkEnabled(false);
        RemoteConfig* remote = engine::SceneObject::Create("Remote Config")->AddComponent<RemoteConfig>();
        std::map<std::string, std::string, std::less<>> active;
        for (const auto& [key, value] : kSwitches) {
            plain.emplace(std::string(key), value);
            active.emplace(std::string(key), value ? "true" : "false");
        }
        // Without this step the component keeps no service and no loaded values, and GetBool has
        // to fall back to the default passed in. With it, each answer comes from the texts "true"
        // and "false" handed to the service.
        if (loaded) {
            remote->config = service;
            service->SetActive(active);
            remote->valuesLoaded = true;
        }
    }
    ~Rig() { engine::Log::SetDefaultSinkEnabled(true); }

    // Counts the switches that are on, so that no read can be dropped as unused. Five of the eight
    // defaults are true, so the expected answer is 5 whether values are loaded or not.
    int ReadSwitches() const {
        int on = 0;
        for (const auto& [key, value] : kSwitches) on += RemoteConfig::GetBool(key, value) ? 1 : 0;
        return on;
    }
    int ReadPlain() const {
        int on = 0;
        for (const auto& [key, value] : kSwitches) {
            const auto found = plain.find(key);
            on += (found == plain.end() ? value : found->second) ? 1 : 0;
        }
        return on;
    }
};

// Compares both ways of reading before the loop, so a wrong answer is reported as an error instead
// of being timed. The flag `remote` then picks which of the two is measured.
void Run(benchmark::State& state, bool loaded, bool remote) {
    const Rig rig(loaded);
    if (rig.ReadSwitches() != rig.ReadPlain()) {
        state.SkipWithError("GetBool and the plain map disagree");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(remote ? rig.ReadSwitches() : rig.ReadPlain());
    // One iteration reads all eight switches, so the item rate is per single lookup.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSwitches.size()));
}

void RemoteConfig_GetBool_Offline(benchmark::State& state) {
    Run(state, false, true);
}
BENCHMARK(RemoteConfig_GetBool_Offline);

void RemoteConfig_GetBool_Loaded(benchmark::State& state) {
    Run(state, true, true);
}
BENCHMARK(RemoteConfig_GetBool_Loaded);

void PlainMap_Lookup(benchmark::State& state) {
    Run(state, true, false);
}
BENCHMARK(PlainMap_Lookup);

}  // namespace

BENCHMARK_MAIN();
