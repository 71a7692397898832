// The clipboard export of a 20 MB world (files read, framed, gzip-compressed, Base64 text on the
// clipboard) beside plain zlib and a plain Base64 loop over the same framed bytes, already in memory.
#include "bench/world/CheckedMain.h"
#include "bench/world/PlainGzipBase64.h"

#include "src/menus/ClipboardExport.h"
#include "src/world_base/WorldReference.h"

#include "src/foundation/io/Base64.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/GzipBytes.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/input/Clipboard.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Tavo;
using bench::PlainBase64;
using bench::PlainGzip;

// Both ways start from one 200-file world, built on the first call to World() and then kept for
// the whole run. The constructor writes the files to disk for the exporter and frames the same
// content in memory for the plain zlib and Base64 path. CheckSameResults unpacks what each path
// made and compares it with those framed bytes, which also pays for the setup before any timing.
// Throughput of both is counted in framed bytes, not in compressed ones.
constexpr int kFiles = 200;
constexpr std::size_t kFileSize = 100 * 1000;  // 200 files of 100 kB: 20 MB
const std::string kWorld = "Bench World";

// Writes the low 32 bits of the size, least significant byte first: 100000 (0x186A0) becomes A0 86
// 01 00. A size of 4 GiB or more would lose its high bits.
void AppendLength(std::vector<std::uint8_t>& out, std::size_t size) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
}

void AppendText(std::vector<std::uint8_t>& out, const std::string& text) {
    AppendLength(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

// Save-like text: JSON records with varying numbers, so it packs about as a real world does.
std::string FileText(int file) {
    std::string text;
    std::uint32_t state = 7919u * static_cast<std::uint32_t>(file + 1);
    while (text.size() < kFileSize) {
        // Unsigned arithmetic wraps modulo 2^32, so a file number gives the same text on every
        // run, while the seed differs from file to file.
        state = state * 1664525u + 1013904223u;
        text += "{\"n\":\"Fuel Tank\",\"p\":{\"x\":" + std::to_string(state % 2000) + "." +
                std::to_string((state >> 11) % 100) + ",\"y\":" + std::to_string((state >> 7) % 900) +
                "},\"t\":{\"fuel_percent\":" + std::to_string((state >> 3) % 1000) + "}},\n";
    }
    // The loop stops at or past 100000 bytes; cutting back makes the file sizes equal, and the
    // last record may end in the middle.
    text.resize(kFileSize);
    return text;
}

// A world folder in a temporary data folder, and the bytes the export frames, in the walk's order.
struct BenchWorld {
    BenchWorld() {
        // The member data is constructed before this body runs, so the worlds folder is looked up
        // with the temporary data folder already in place.
        const std::filesystem::path folder =
            std::filesystem::path(FileLocations::GetWorldsFolder().ToString()) / kWorld;
        std::vector<std::pair<std::string, std::string>> files;
        for (int i = 0; i < kFiles; ++i) {
            char name[64];
            // Zero padding makes name order agree with number order: 002 sorts before 010, as it
            // is framed below.
            std::snprintf(name, sizeof name, "Persistent/Rocket %03d.txt", i);
            files.emplace_back(name, FileText(i));
        }
        // Added last so that files.back() finds it below; the framing loop then stops one short to
        // avoid framing it twice. In all, framed holds 15 + 21 + 22 + 200 * 100033 = 20006658
        // bytes.
        files.emplace_back("WorldSettings.txt", "{\"mode\":\"Sandbox\"}");
        for (const auto& [name, text] : files) {
            std::filesystem::create_directories((folder / name).parent_path());
            // The temporary stream closes at the end of the statement, so the file is complete
            // before an export reads it.
            std::ofstream(folder / name, std::ios::binary) << text;
        }
        // The walk takes the world folder's own files before its sub-folder's.
        AppendText(framed, kWorld);
        AppendText(framed, files.back().first);
        AppendText(framed, files.back().second);
        for (std::size_t i = 0; i + 1 < files.size(); ++i) {
            AppendText(framed, files[i].first);
            AppendText(framed, files[i].second);
        }
    }
    engine::testing::ScopedDataFolder data;
    std::vector<std::uint8_t> framed;
};

BenchWorld& World() {
    static BenchWorld world;
    return world;
}

// Text that is not Base64 gives an empty result, which cannot equal the framed bytes and so fails
// the check.
std::vector<std::uint8_t> Unpacked(const std::string& text) {
    const auto compressed = Base64::Decode(text);
    if (!compressed) return {};
    return GzipBytes::Decompress(*compressed, 64u << 20);
}

void CheckSameResults() {
    const std::vector<std::uint8_t>& framed = World().framed;
    // The export has to run first, since it fills the clipboard read next. Unpacked bytes are
    // compared because two compressors may pack the same input differently.
    if (!ClipboardExport::ExportWorld(WorldReference(kWorld)) ||
        Unpacked(engine::Clipboard::GetText()) != framed) {
        std::fprintf(stderr, "the export does not read back as the framed world\n");
        std::exit(1);
    }
    if (Unpacked(PlainBase64(PlainGzip(framed))) != framed) {
        std::fprintf(stderr, "the plain zlib and Base64 do not read back\n");
        std::exit(1);
    }
    std::fprintf(stderr, "framed %zu bytes, export text %zu characters\n", framed.size(),
                 engine::Clipboard::GetText().size());
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * World().framed.size()));
}

void ClipboardExport_ExportWorld(benchmark::State& state) {
    const WorldReference world(kWorld);
    for (auto _ : state) benchmark::DoNotOptimize(ClipboardExport::ExportWorld(world));
    SetBytes(state);
}
BENCHMARK(ClipboardExport_ExportWorld)->Unit(benchmark::kMillisecond);

void Reference_ZlibAndBase64(benchmark::State& state) {
    const std::vector<std::uint8_t>& framed = World().framed;
    for (auto _ : state) {
        std::string text = PlainBase64(PlainGzip(framed));
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}
BENCHMARK(Reference_ZlibAndBase64)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
