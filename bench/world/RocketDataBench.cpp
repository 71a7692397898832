// The sharing service's rocket data of a 1000-part design (its JSON text to gzip to Base64, and back)
// beside bare zlib and a plain Base64 loop doing the same work on the same JSON text.
#include "bench/world/CheckedMain.h"
#include "bench/world/PlainGzipBase64.h"

#include "src/sharing/RocketData.h"

#include "src/foundation/io/JsonFiles.h"
#include "tests/sharing/SharingFixtures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace Tavo;

// Members are built in the order they are declared, so json must stay ahead of bytes, which copies
// from it. Both encodings are made in the body, once their inputs exist.
struct Design {
    Design() : json(JsonFiles::ToJson(testing::SharedDesign(1000))), bytes(json.begin(), json.end()) {
        encoded = RocketData::Encode(json);
        plainEncoded = bench::PlainBase64(bench::PlainGzip(bytes));
    }
    std::string json;
    std::vector<std::uint8_t> bytes;
    std::string encoded;
    std::string plainEncoded;
};

// Built on the first call and shared afterwards. The benchmarks fetch it before their loops, so
// building it is never timed.
const Design& TheDesign() {
    static const Design design;
    return design;
}

std::string PlainDecode(const std::string& text, std::size_t size) {
    const std::vector<std::uint8_t> plain = bench::PlainGunzip(bench::PlainUnbase64(text), size);
    return std::string(plain.begin(), plain.end());
}

void CheckSameResults() {
    const Design& design = TheDesign();
    // Each decoder reads both encodings, which shows that the two formats are interchangeable
    // without asking for identical text. A failed decode gives an empty optional, which never
    // equals the JSON and so counts as a mismatch.
    if (RocketData::Decode(design.encoded) != design.json ||
        RocketData::Decode(design.plainEncoded) != design.json) {
        std::fprintf(stderr, "the rocket data does not read back as the design's JSON\n");
        std::exit(1);
    }
    if (PlainDecode(design.encoded, design.json.size()) != design.json ||
        PlainDecode(design.plainEncoded, design.json.size()) != design.json) {
        std::fprintf(stderr, "the plain zlib and Base64 do not read back\n");
        std::exit(1);
    }
    // Goes to stderr, apart from the benchmark table that is written to stdout by default.
    std::fprintf(stderr, "JSON %zu bytes, rocket data %zu characters, plain %zu characters\n",
                 design.json.size(), design.encoded.size(), design.plainEncoded.size());
}

void SetBytes(benchmark::State& state) {
    // Counts the JSON size in both directions, not the Base64 length when decoding, so encoding
    // and decoding speeds can be compared directly. It is called after the loop, when the
    // iteration count is final.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheDesign().json.size()));
}

void RocketData_Encode(benchmark::State& state) {
    const std::string& json = TheDesign().json;
    for (auto _ : state) {
        std::string text = RocketData::Encode(json);
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}
BENCHMARK(RocketData_Encode)->Unit(benchmark::kMicrosecond);

void Reference_EncodeZlibAndBase64(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = TheDesign().bytes;
    for (auto _ : state) {
        std::string text = bench::PlainBase64(bench::PlainGzip(bytes));
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}
BENCHMARK(Reference_EncodeZlibAndBase64)->Unit(benchmark::kMicrosecond);

void RocketData_Decode(benchmark::State& state) {
    const std::string& encoded = TheDesign().encoded;
    for (auto _ : state) {
        std::optional<std::string> json = RocketData::Decode(encoded);
        // Dereferenced without a test, relying on CheckSameResults, which decodes this same text
        // and exits if that fails.
        benchmark::DoNotOptimize(json->data());
    }
    SetBytes(state);
}
BENCHMARK(RocketData_Decode)->Unit(benchmark::kMicrosecond);

// Told the size up front, which the game cannot trust from outside data.
void Reference_DecodeBase64AndZlib(benchmark::State& state) {
    const Design& design = TheDesign();
    for (auto _ : state) {
        std::string json = PlainDecode(design.encoded, design.json.size());
        benchmark::DoNotOptimize(json.data());
    }
    SetBytes(state);
}
BENCHMARK(Reference_DecodeBase64AndZlib)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
