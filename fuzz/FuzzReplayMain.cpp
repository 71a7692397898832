// Runs a fuzz target once on every file of the folders (and files) named on the command line, for builds
// without libFuzzer: CI replays every seed and regression input this way under the sanitizers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path named = argv[i];
        std::error_code error;
        if (fs::is_regular_file(named, error)) {
            inputs.push_back(named);
            continue;
        }
        // A target may have no regression inputs yet; git keeps no empty folders.
        if (!fs::is_directory(named, error)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(named))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs found: the seed folders are missing\n");
        return 1;
    }
    for (const fs::path& input : inputs) {
        std::fprintf(stderr, "%s\n", input.string().c_str());
        std::ifstream in(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // An empty file still gives a valid pointer, as libFuzzer does.
        static const std::uint8_t none = 0;
        LLVMFuzzerTestOneInput(bytes.empty() ? &none : reinterpret_cast<const std::uint8_t*>(bytes.data()),
                               bytes.size());
    }
    std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
    return 0;
}
