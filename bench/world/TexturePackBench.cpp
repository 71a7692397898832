// Loading a texture pack of 300 records (100 colour, 100 shadow and 100 shape textures over 10 pictures) as
// the game does, frame by frame with its reads on workers, beside a plain loop that reads, parses and
// decodes the same files in one go; and writing the example pack of every built-in texture beside a plain
// loop that encodes and writes the same pictures and records.
#include "bench/world/CheckedMain.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/GeneratedAssets.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonDocument.h"
#include "src/mods/CustomAssetLoader.h"
#include "src/mods/ModsFields.h"
#include "src/mods/ModsMenu.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/ShadowTexture.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/UIFields.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Tavo;
namespace fs = std::filesystem;

// Records of each of the three kinds, so one load handles 3 * 100 = 300 records, the item count
// given to the benchmark library.
constexpr int kPerKind = 100;
// Record numbers wrap over these pictures, so each picture serves ten records of every kind.
constexpr int kPictures = 10;

// Adds nothing to Behaviour: it is only a component on which LoadPack can start its routine.
class RoutineHost : public engine::Behaviour {};

// Wraps a routine so that a plain loop can see it end. The flag is held by reference and must
// outlive the routine; LoadPack keeps it on its stack and doesn't return before it is set.
engine::Routine Finish(engine::Routine routine, bool& done) {
    co_await std::move(routine);
    done = true;
}

std::string Picture(int i) {
    return "Picture_" + std::to_string(i) + ".png";
}

// The layer object shared by all three kinds of record. The index may run past the last picture,
// since it is wrapped here: Layer(101) names 101 % 10 = 1, Picture_1.png.
std::string Layer(int i) {
    return R"({"textures": [{"texture": ")" + Picture(i % kPictures) +
           R"(", "ideal": 1}], "border_Bottom": {"uvSize": 0.1, "sizeMode": 0, "size": 0.5}, "center": {"mode": 1,
           "sizeMode": 0, "size": 0.5, "logoHeightPercent": 0.5, "scaleLogoToFit": false}, "icon": null})";
}

// The engine, the built-in textures, and a pack written into a data folder of its own.
struct Bench {
    Bench() {
        engine::UIFields::Register();
        PartFields::Register();
        ModsFields::Register();
        GeneratedAssets::AddResourceRoot();
        // The bare parts loader: templates that need the flight scene's components only log.
        engine::Log::SetDefaultSinkEnabled(false);
        // No frame is stepped between this and the copies below, so they hold what the loader has
        // put in its tables by the time AddComponent returns.
        Base::partsLoader =
            engine::SceneObject::Create("Parts", nullptr, &driver.scene())->AddComponent<PartsLoader>();
        engine::Log::SetDefaultSinkEnabled(true);
        host = engine::SceneObject::Create("Host", nullptr, &driver.scene())->AddComponent<RoutineHost>();
        // These are copies of the maps, but their values are shared pointers, so Reset can put the
        // built-in tables back without making a texture again.
        colors = Base::partsLoader->colorTextures;
        shapes = Base::partsLoader->shapeTextures;
        shadows = GameIcons::GetNamedFiles_Dictionary<ShadowTexture>("");
        packs = fs::path(FileLocations::GetBaseFolder().ToString()) / "Custom Assets" / "Texture Packs";
        pack = packs / "Bench Pack";
        // The parent folders are made along the way. They must exist before the writes below,
        // because an ofstream doesn't create folders and would write nothing.
        for (const char* folder : {"Textures", "Color Textures", "Shadow Textures", "Shape Textures"})
            fs::create_directories(pack / folder);
        for (int i = 0; i < kPictures; ++i) {
            // The red value runs from 0 to 20 * 9 = 180, which fits a byte and gives each picture
            // its own colour.
            const auto texture =
                engine::Texture::Create(128, 128, {static_cast<std::uint8_t>(20 * i), 120, 200, 255});
            for (int y = 0; y < 128; ++y) texture->SetPixel(i, y, {255, 255, 255, 255});
            const std::vector<std::uint8_t> png = texture->EncodeToPng();
            std::ofstream(pack / "Textures" / Picture(i), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        // The three kinds start at shifted pictures, so records with the same number use different
        // ones: number 7 takes pictures 7, 8 and 9, and number 9 takes 9, 0 and 1.
        for (int i = 0; i < kPerKind; ++i) {
            const std::string n = std::to_string(i);
            Write("Color Textures", "Paint_" + n,
                  R"({"name": "Paint_)" + n + R"(", "hideFlags": 0, "colorTex": )" + Layer(i) +
                      R"(, "tags": ["Tank", "Fuselage"], "multiple": false, "segments": []})");
            Write("Shadow Textures", "Shadow_" + n,
                  R"({"name": "Shadow_)" + n + R"(", "hideFlags": 0, "texture": )" + Layer(i + 1) + "}");
            // Shape n names shadow n of the same pack, so the load also has references between
            // records to resolve; Check follows one of them.
            Write("Shape Textures", "Shape_" + n,
                  R"({"name": "Shape_)" + n + R"(", "hideFlags": 0, "shapeTex": )" + Layer(i + 2) +
                      R"(, "shadowTex": "Shadow_)" + n + R"(", "tags": ["Tank"]})");
        }
    }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next one is begun. Binary mode keeps the bytes as given on every platform.
    void Write(const char* folder, const std::string& name, const std::string& text) {
        std::ofstream(pack / folder / (name + ".txt"), std::ios::binary) << text;
    }

    // The tables as the parts loader filled them, and the loader's run-wide state fresh.
    void Reset() {
        // Call this before each load. Otherwise the pack's 300 names would still be in the tables
        // from the last run, and the load would no longer start from the built-in textures alone.
        Base::partsLoader->colorTextures = colors;
        Base::partsLoader->shapeTextures = shapes;
        CustomAssetLoader::shadowTextures = shadows;
        CustomAssetLoader::report.clear();
        CustomAssetLoader::texturePackFailure = nullptr;
        ModsMenu::entries.clear();
    }

    // Starts the load and steps whole frames until it has ended, so the time measured includes the
    // frames spent waiting for reads.
    void LoadPack() {
        bool done = false;
        host->StartRoutine(Finish(CustomAssetLoader::LoadTexturePack(FolderPath(pack.string())), done));
        while (!done) driver.Step();
    }

    // Members are built in the order they are declared: the data folder comes before the driver,
    // and both are there before the constructor body asks for the base folder.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    RoutineHost* host = nullptr;
    std::map<std::string, std::shared_ptr<const ColorTexture>> colors;
    std::map<std::string, std::shared_ptr<const ShapeTexture>> shapes;
    std::map<std::string, std::shared_ptr<const ShadowTexture>> shadows;
    fs::path packs;
    fs::path pack;
};

// Built on the first call and shared by the check and all benchmarks, so the pack is written once.
// It is never deleted, so no engine destructor runs among the static ones at exit.
Bench& TheBench() {
    static Bench* bench = new Bench;
    return *bench;
}

// Gives the whole file unchanged, and an empty string if it can't be opened.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same files read, parsed and their pictures decoded, in one loop: how many records parsed and
// pictures decoded.
std::pair<int, int> PlainLoad(const fs::path& pack) {
    int records = 0;
    int pictures = 0;
    for (const char* folder : {"Color Textures", "Shadow Textures", "Shape Textures"})
        for (const auto& entry : fs::directory_iterator(pack / folder)) {
            const JsonDocument document = JsonDocument::Parse(ReadAll(entry.path()));
            const JsonNode root = document.Root();
            // A record of this pack has just one of these keys at its top level, depending on its
            // kind, so a full run counts as many pictures as records.
            for (const char* layer : {"colorTex", "texture", "shapeTex"})
                if (const auto found = root.Find(layer)) {
                    // The picture is read and decoded anew for each record that names it: 300
                    // decodes from ten files, with nothing kept between records.
                    const std::string bytes = ReadAll(
                        pack / "Textures" / found->Find("textures")->Element(0).Find("texture")->AsString());
                    // The span only views the string's memory, so the bytes must stay alive until
                    // Decode returns.
                    const auto texture = engine::Texture::Decode(
                        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
                    if (texture) ++pictures;
                }
            ++records;
        }
    return {records, pictures};
}

// Every built-in texture's pictures encoded and written, and a record text per texture written.
int PlainExample(const fs::path& folder) {
    // Files from an earlier run are overwritten in place, so this can be repeated on the same
    // folder without clearing it.
    fs::create_directories(folder / "Textures");
    int files = 0;
    const auto writeLayer = [&](const PartTexture& layer) {
        for (const PerValueTexture& image : layer.textures) {
            const std::vector<std::uint8_t> png = image.texture->texture()->EncodeToPng();
            std::ofstream(folder / "Textures" / (image.texture->texture()->name() + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
    };
    const auto writeRecord = [&](const std::string& name, const TextureAssetBase& texture) {
        writeLayer(texture.Texture());
        // Segments have layers of their own, whose pictures are written as well.
        for (const TextureAssetBase::Segment& segment : texture.segments) writeLayer(segment.texture);
        std::ofstream(folder / (name + ".txt"))
            << "{\"name\": \"" << name << "\", \"multiple\": " << texture.multiple << "}";
        // Counts record texts, not pictures, so the result should equal the sizes of the three
        // tables added up.
        ++files;
    };
    // Reads the saved tables, not the loader's current ones, so a pack loaded before doesn't
    // change the work.
    const Bench& bench = TheBench();
    for (const auto& [name, texture] : bench.colors) writeRecord(name, *texture);
    for (const auto& [name, texture] : bench.shapes) writeRecord(name, *texture);
    for (const auto& [name, texture] : bench.shadows) writeRecord(name, *texture);
    return files;
}

void Fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(1);
}

void Check() {
    Bench& bench = TheBench();
    // The size checks below would hold for empty tables too (0 + 100 = 100), so missing built-in
    // textures have to be caught here.
    if (bench.colors.empty() || bench.shadows.empty()) Fail("the built-in textures are not there");
    bench.Reset();
    bench.LoadPack();
    if (!CustomAssetLoader::report.empty()) Fail(CustomAssetLoader::report.c_str());
    // A pack name equal to a built-in one would add no new key and leave a table short, so these
    // sums also show that the names don't collide.
    if (Base::partsLoader->colorTextures.size() != bench.colors.size() + kPerKind ||
        Base::partsLoader->shapeTextures.size() != bench.shapes.size() + kPerKind ||
        CustomAssetLoader::shadowTextures.size() != bench.shadows.size() + kPerKind)
        Fail("the pack's textures are not all loaded");
    // Compares pointers: the shape must share the very shadow object in the table, not hold an
    // equal one.
    if (Base::partsLoader->shapeTextures.at("Shape_7")->shadowTex !=
        CustomAssetLoader::shadowTextures.at("Shadow_7"))
        Fail("a shape's shadow is not resolved");
    if (PlainLoad(bench.pack) != std::pair{3 * kPerKind, 3 * kPerKind}) Fail("the plain load missed files");

    // Takes the pack's records out of the tables again, so the example can be measured against the
    // built-in count.
    bench.Reset();
    // Leftovers of an earlier example would add to the file count below. A folder that doesn't
    // exist is no error here.
    fs::remove_all(bench.packs / "Example");
    CustomAssetLoader::WriteExamplePack(FolderPath(bench.packs.string()));
    const int written = static_cast<int>(std::distance(
        fs::directory_iterator(bench.packs / "Example" / "Color Textures"), fs::directory_iterator()));
    if (written != static_cast<int>(bench.colors.size())) Fail("the example misses colour records");
    if (PlainExample(bench.packs / "Plain Example") !=
        static_cast<int>(bench.colors.size() + bench.shapes.size() + bench.shadows.size()))
        Fail("the plain example missed records");
}

void LoadTexturePack(benchmark::State& state) {
    Bench& bench = TheBench();
    for (auto _ : state) {
        // Putting the tables back is needed before every load but isn't part of it, so the clock
        // stands still meanwhile.
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        bench.LoadPack();
    }
    state.SetItemsProcessed(state.iterations() * 3 * kPerKind);
}
// Wall time is used because the reads run on workers, whose work and waiting the main thread's CPU
// time wouldn't show.
BENCHMARK(LoadTexturePack)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlainLoadOfTheSameFiles(benchmark::State& state) {
    // PlainLoad leaves the loader's tables alone, so no reset is needed between iterations.
    const Bench& bench = TheBench();
    for (auto _ : state) benchmark::DoNotOptimize(PlainLoad(bench.pack));
    state.SetItemsProcessed(state.iterations() * 3 * kPerKind);
}
BENCHMARK(PlainLoadOfTheSameFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void WriteExamplePack(benchmark::State& state) {
    Bench& bench = TheBench();
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        // Every iteration writes into a folder that isn't there yet, and the removal stays outside
        // the timing.
        fs::remove_all(bench.packs / "Example");
        state.ResumeTiming();
        CustomAssetLoader::WriteExamplePack(FolderPath(bench.packs.string()));
    }
}
BENCHMARK(WriteExamplePack)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlainWriteOfTheSamePictures(benchmark::State& state) {
    const Bench& bench = TheBench();
    for (auto _ : state) benchmark::DoNotOptimize(PlainExample(bench.packs / "Plain Example"));
}
BENCHMARK(PlainWriteOfTheSamePictures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Check);
}
