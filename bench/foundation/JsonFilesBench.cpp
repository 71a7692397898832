// JsonFiles against the bare JSON library on the same ~5 MB record text: writing the record, loading it
// from a file back into the record, and the library reading the same file into its own document.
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

// The decoded record must be the one written: encoding it again gives the same text.
bool Decoded(const EveryKind& read) {
    return read.parts.size() == kParts && Tavo::JsonFiles::ToJson(read) == Text();
}

void JsonFiles_TryLoad(benchmark::State& state) {
    engine::testing::ScopedDataFolder folder;
    const Tavo::FilePath file = Tavo::FolderPath(folder.str()).GetFile("Rockets.txt");
    Tavo::JsonFiles::SaveJson(file, Record());
    EveryKind once;
    if (!Tavo::JsonFiles::TryLoad(file, once) || !Decoded(once)) {
        state.SkipWithError("the loaded record differs from the one saved");
        return;
    }
    for (auto _ : state) {
        EveryKind read;
        benchmark::DoNotOptimize(Tavo::JsonFiles::TryLoad(file, read));
    }
    SetBytes(state);
}

// The same file through the bare library: read the text, parse it into an ordered document.
void Nlohmann_ReadFileAndParseOrdered(benchmark::State& state) {
    engine::testing::ScopedDataFolder folder;
    const Tavo::FilePath file = Tavo::FolderPath(folder.str()).GetFile("Rockets.txt");
    Tavo::JsonFiles::SaveJson(file, Record());
    const auto load = [&] { return nlohmann::ordered_json::parse(file.ReadText()); };
    if (load().dump() != Text()) {
        state.SkipWithError("the parsed document differs from the text saved");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(load());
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
    EveryKind read;
    for (auto _ : state) {
        Tavo::JsonFiles::SaveJson(file, Record());
        read = EveryKind();
        benchmark::DoNotOptimize(Tavo::JsonFiles::TryLoad(file, read));
    }
    if (!Decoded(read)) state.SkipWithError("the loaded record differs from the one saved");
    SetBytes(state);
}

}  // namespace

BENCHMARK(JsonFiles_ToJson)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonFiles_TryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_ReadFileAndParseOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_ParseOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_DumpOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonFiles_SaveJsonAndTryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
