// Decoding player images into textures: the game's decoders (libspng, TurboJPEG) against stb_image, the
// decoder it used before, plus the copy into the texture that stb needed. A 4096 x 4096 PNG, and a 738-byte
// JPEG whose header claims 240 x 65509 pixels, which the game refuses from the header. Peak memory of one
// decode is measured once per case in a child process and shown as peak_MB.
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Smooth colour with a little noise: compresses like a painted planet map, not like pure noise.
const Bytes& LargePng() {
    static const Bytes png = [] {
        constexpr int kSide = 4096;
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(kSide) * kSide);
        std::minstd_rand random(3);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                pixels[static_cast<std::size_t>(y) * kSide + x] = {
                    static_cast<std::uint8_t>(x / 16), static_cast<std::uint8_t>(y / 16),
                    static_cast<std::uint8_t>((x + y) / 32 + random() % 4), 255};
        return engine::ImageCodec::EncodePng(kSide, kSide, pixels);
    }();
    return png;
}

void Collect(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

const Bytes& TallJpeg() {
    static const Bytes jpeg = [] {
        std::vector<std::uint8_t> rgb(8 * 8 * 3);
        std::minstd_rand random(7);
        for (std::uint8_t& channel : rgb) channel = static_cast<std::uint8_t>(random());
        Bytes out;
        stbi_write_jpg_to_func(Collect, &out, 8, 8, 3, rgb.data(), 90);
        for (std::size_t i = 2; i + 8 < out.size(); ++i)
            if (out[i] == 0xff && out[i + 1] == 0xc0) {
                const std::uint16_t width = 240, height = 65509;
                out[i + 5] = height >> 8, out[i + 6] = height & 0xff;
                out[i + 7] = width >> 8, out[i + 8] = width & 0xff;
                break;
            }
        return out;
    }();
    return jpeg;
}

std::shared_ptr<engine::Texture> Ours(const Bytes& bytes) {
    return engine::Texture::Decode(bytes);
}

// What the game did before: stb's top-down image, flipped row by row into the texture's own buffer.
std::shared_ptr<engine::Texture> Reference(const Bytes& bytes) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) return nullptr;
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width)],
                    data + static_cast<std::size_t>(y) * row, row);
    stbi_image_free(data);
    return engine::Texture::FromPixels(width, height, std::move(pixels));
}

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The memory one decode adds at its peak, in MB, from a child process that does nothing else.
double PeakMb(const std::function<void()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return -1.0;
    const pid_t child = fork();
    if (child == 0) {
        const long before = ResidentKb();
        work();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double mb = static_cast<double>(usage.ru_maxrss - before) / 1024.0;
        if (write(channel[1], &mb, sizeof mb) != sizeof mb) _exit(1);
        _exit(0);
    }
    double mb = -1.0;
    if (read(channel[0], &mb, sizeof mb) != sizeof mb) mb = -1.0;
    close(channel[0]);
    close(channel[1]);
    waitpid(child, nullptr, 0);
    return mb;
}

// Both decoders must give the same image before anything is timed.
void CheckSameResults() {
    static const bool checked = [] {
        const auto ours = Ours(LargePng());
        const auto reference = Reference(LargePng());
        if (!ours || !reference || ours->pixels() != reference->pixels()) {
            std::fprintf(stderr, "the decoders disagree on the PNG\n");
            std::abort();
        }
        // The forged file: the game refuses it; stb decodes the whole claimed size.
        const auto forged = Reference(TallJpeg());
        if (Ours(TallJpeg()) || !forged || forged->height() != 65509) {
            std::fprintf(stderr, "the forged JPEG was not refused, or stb did not take it at its word\n");
            std::abort();
        }
        return true;
    }();
    (void)checked;
}

void Run(benchmark::State& state, const Bytes& bytes,
         std::shared_ptr<engine::Texture> (*decode)(const Bytes&)) {
    CheckSameResults();
    for (auto _ : state) benchmark::DoNotOptimize(decode(bytes));
    state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1024.0;
    state.counters["peak_MB"] = PeakMb([&] { benchmark::DoNotOptimize(decode(bytes)); });
}

void Png4096_Ours(benchmark::State& state) {
    Run(state, LargePng(), &Ours);
}
void Png4096_StbReference(benchmark::State& state) {
    Run(state, LargePng(), &Reference);
}
void ForgedJpeg240x65509_Ours(benchmark::State& state) {
    Run(state, TallJpeg(), &Ours);
}
void ForgedJpeg240x65509_StbReference(benchmark::State& state) {
    Run(state, TallJpeg(), &Reference);
}

}  // namespace

BENCHMARK(Png4096_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(Png4096_StbReference)->Unit(benchmark::kMillisecond);
BENCHMARK(ForgedJpeg240x65509_Ours)->Unit(benchmark::kMicrosecond);
// Seconds per run: once is enough to show it.
BENCHMARK(ForgedJpeg240x65509_StbReference)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
