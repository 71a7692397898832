// JsonFiles against the bare JSON library on the same ~5 MB record text: writing the record, reading it
// back into the record, and (for scale) the library's own parse into its document.
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/JsonFiles.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/JsonTestRecords.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Tavo::testing::EveryKind;

constexpr std::size_t kParts = 37000;  // about 5 MB of compact text

const EveryKind& Record() {
    static const EveryKind record = Tavo::testing::LargeRecord(kParts);
    return record;
}

const std::string& Text() {
    static const std::string text = Tavo::JsonFiles::ToJson(Record());
    return text;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
    state.counters["text_MB"] = static_cast<double>(Text().size()) / 1e6;
}

void JsonFiles_ToJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Tavo::JsonFiles::ToJson(Record()));
    SetBytes(state);
}

void JsonFiles_FromJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Tavo::JsonFiles::FromJson<EveryKind>(Text()));
    SetBytes(state);
}

void Nlohmann_Parse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Text()));
    SetBytes(state);
}

void Nlohmann_ParseOrdered(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(Text()));
    SetBytes(state);
}

void Nlohmann_DumpOrdered(benchmark::State& state) {
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(Text());
    for (auto _ : state) benchmark::DoNotOptimize(document.dump());
    SetBytes(state);
}

// Through the disk, as a world save does: replace the file in one step, then load it.
void JsonFiles_SaveJsonAndTryLoad(benchmark::State& state) {
    engine::testing::ScopedDataFolder folder;
    const Tavo::FilePath file = Tavo::FolderPath(folder.str()).GetFile("Rockets.txt");
    for (auto _ : state) {
        Tavo::JsonFiles::SaveJson(file, Record());
        EveryKind read;
        benchmark::DoNotOptimize(Tavo::JsonFiles::TryLoad(file, read));
    }
    SetBytes(state);
}

}  // namespace

BENCHMARK(JsonFiles_ToJson)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonFiles_FromJson)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_ParseOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_DumpOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonFiles_SaveJsonAndTryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
