// Writing and reading a world save of 100 rockets of 50 parts each, beside nlohmann-json dumping and
// parsing that save's "Rockets.txt" (with the same file write and read): how much the whole-folder
// replace, the other files and the record mapping cost over plain JSON text.
#include "bench/world/BigWorldSave.h"
#include "bench/world/CheckedMain.h"

#include "src/world/saves/WorldSave.h"

#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/logging/StringLog.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace Tavo;

// A temporary folder named after the process id, so runs at the same time do not share files. It
// is created on the first call, and main deletes it at the end.
const std::string& Root() {
    static const std::string root = [] {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("kestrel-worldsave-bench-" + std::to_string(::getpid())))
                                     .string();
        std::filesystem::create_directories(path);
        return path;
    }();
    return root;
}

const WorldSave& BigSave() {
    return BigWorldSave();
}

// The save gets a subfolder of its own, apart from the Reference folder that the plain JSON
// benchmark writes to.
FolderPath Folder() {
    return FolderPath(Root() + "/Persistent");
}

std::string RocketsText() {
    return JsonFiles::ToJson(*BigSave().rockets);
}

// Saves once, loads it back and compares the rockets as JSON text, which covers every field that
// is written out. The save stays on disk afterwards.
void CheckSameResults() {
    WorldSave::Save(Folder(), true, BigSave(), false);
    StringLog log;
    std::optional<WorldSave> read;
    // The load is tested first, so the result is only dereferenced when there is one.
    if (!WorldSave::TryLoad(Folder(), true, log, read) ||
        JsonFiles::ToJson(*read->rockets) != RocketsText()) {
        std::fprintf(stderr, "the save does not read back as written\n");
        std::exit(1);
    }
    // The reference reads the same file into the same document it writes.
    const nlohmann::json document = nlohmann::json::parse(Folder().GetFile("Rockets.txt").ReadText());
    // The size is tested before index 99 is used, since indexing a constant JSON array past its
    // end is undefined.
    if (document != nlohmann::json::parse(document.dump()) || document.size() != 100 ||
        document[99]["parts"].size() != 50) {
        std::fprintf(stderr, "the reference does not round-trip the rockets\n");
        std::exit(1);
    }
}

void WorldSave_Save(benchmark::State& state) {
    const FolderPath folder = Folder();
    for (auto _ : state) WorldSave::Save(folder, true, BigSave(), false);
}
BENCHMARK(WorldSave_Save)->Unit(benchmark::kMillisecond);

void Reference_DumpRockets(benchmark::State& state) {
    // Parsed before the loop, so that only the dump and the file write are timed.
    const nlohmann::json document = nlohmann::json::parse(RocketsText());
    const FilePath file(Root() + "/Reference/Rockets.txt");
    file.GetFolder().CreateFolder();
    for (auto _ : state) file.WriteText(document.dump());
}
BENCHMARK(Reference_DumpRockets)->Unit(benchmark::kMillisecond);

void WorldSave_TryLoad(benchmark::State& state) {
    const FolderPath folder = Folder();
    // Written outside the loop, so the benchmark has its own save to read and does not time the
    // writing.
    WorldSave::Save(folder, true, BigSave(), false);
    for (auto _ : state) {
        // A fresh log and result for each pass, so the time includes destroying the loaded save.
        StringLog log;
        std::optional<WorldSave> read;
        if (!WorldSave::TryLoad(folder, true, log, read)) state.SkipWithError("the save did not load");
        benchmark::DoNotOptimize(read->rockets->size());
    }
}
BENCHMARK(WorldSave_TryLoad)->Unit(benchmark::kMillisecond);

void Reference_ParseRockets(benchmark::State& state) {
    // Writes nothing itself: it needs the save left in this folder by the check or by an earlier
    // benchmark.
    const FilePath file = Folder().GetFile("Rockets.txt");
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(file.ReadText()).size());
}
BENCHMARK(Reference_ParseRockets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int result = Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
    // The result is held so that the folder can go after the last benchmark has used it and before
    // the process returns.
    std::filesystem::remove_all(Root());
    return result;
}
