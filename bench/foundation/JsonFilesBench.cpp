// JsonFiles against the bare JSON library on the same ~5 MB record text: writing the record (the reference
// builds the library's ordered document from the same record by hand and dumps it, checked to give the
// same text), loading it from a file back into the record, and the library reading the same file into its
// own document. Dumping a ready document is shown alone for the share of writing that is the text.
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/JsonFiles.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/JsonTestRecords.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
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

// The plain way to the same text: the bare library's ordered document built member by member from the
// record, as hand-written saving code would, then dumped.
using Ordered = nlohmann::ordered_json;

Ordered NonFinite(double value) {
    return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
}
// Floats carry their shortest digits, as the game writes them.
Ordered Float(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double widened = value;
    std::from_chars(digits, written.ptr, widened);
    return widened;
}
Ordered Double(double value) {
    return std::isfinite(value) ? Ordered(value) : NonFinite(value);
}
Ordered Vector(engine::Vector2 v) {
    Ordered out = Ordered::object();
    out["x"] = Float(v.x);
    out["y"] = Float(v.y);
    return out;
}

Ordered PlainDocument(const EveryKind& r) {
    Ordered doc = Ordered::object();
    doc["enabled"] = r.enabled;
    doc["count"] = r.count;
    doc["big"] = r.big;
    doc["flags"] = r.flags;
    doc["volume"] = Float(r.volume);
    doc["mass"] = Double(r.mass);
    doc["title"] = r.title;
    if (r.note) doc["note"] = *r.note;
    doc["mode"] = static_cast<int>(r.mode);
    doc["position"] = Vector(r.position);
    Ordered& tint = doc["tint"] = Ordered::object();
    tint["r"] = Float(r.tint.r);
    tint["g"] = Float(r.tint.g);
    tint["b"] = Float(r.tint.b);
    tint["a"] = Float(r.tint.a);
    Ordered& velocity = doc["velocity"] = Ordered::object();
    velocity["x"] = Double(r.velocity.x);
    velocity["y"] = Double(r.velocity.y);
    Ordered& camera = doc["camera"] = Ordered::object();
    camera["x"] = Double(r.camera.x);
    camera["y"] = Double(r.camera.y);
    camera["z"] = Double(r.camera.z);
    Ordered& parts = doc["parts"] = Ordered::array();
    for (const auto& part : r.parts) {
        Ordered p = Ordered::object();
        p["n"] = part.name;
        p["p"] = Vector(part.position);
        p["t"] = Float(part.temperature);
        Ordered& numbers = p["N"] = Ordered::object();
        for (const auto& [name, value] : part.numbers) numbers[name] = Double(value);
        parts.push_back(std::move(p));
    }
    Ordered& joints = doc["joints"] = Ordered::array();
    for (const auto& joint : r.joints) {
        Ordered j = Ordered::object();
        j["a"] = joint.partA;
        j["b"] = joint.partB;
        joints.push_back(std::move(j));
    }
    Ordered& toggles = doc["toggles"] = Ordered::object();
    for (const auto& [name, on] : r.toggles) toggles[name] = on;
    Ordered& byIndex = doc["byIndex"] = Ordered::object();
    for (const auto& [index, text] : r.byIndex) byIndex[std::to_string(index)] = text;
    if (r.burned) {
        Ordered& burn = doc["burn"] = Ordered::object();
        burn["angle"] = Float(r.burn.angle);
        burn["top"] = r.burn.top;
    }
    doc["speed"] = Float(r.speed());
    return doc;
}

std::string PlainText(const EveryKind& record) {
    return PlainDocument(record).dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

void Nlohmann_BuildAndDumpOrdered(benchmark::State& state) {
    if (PlainText(Record()) != Text()) {
        state.SkipWithError("the document built by hand writes other text than the game");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(PlainText(Record()));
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
BENCHMARK(Nlohmann_BuildAndDumpOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_DumpOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonFiles_SaveJsonAndTryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
