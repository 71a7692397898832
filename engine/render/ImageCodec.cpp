#include "engine/render/ImageCodec.h"

#include <fmt/format.h>
#include <spng.h>
#include <stb_image_write.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

static_assert(sizeof(Color32) == 4, "decoders write RGBA8 straight into the pixels");

// Ancillary chunks (text, colour profiles) may be compressed; this bounds what one may unpack to.
constexpr size_t kChunkLimit = size_t{64} << 20;

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool IsPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

bool IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

// Checked on the header's numbers before anything is allocated.
bool SizeAllowed(std::int64_t width, std::int64_t height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = fmt::format("image claims an empty size of {}x{} pixels", width, height);
        return false;
    }
    if (width > ImageCodec::kMaxSide || height > ImageCodec::kMaxSide ||
        width * height > ImageCodec::kMaxPixels) {
        error = fmt::format("image is {}x{} pixels, more than the {} on a side and {} in all the game reads",
                            width, height, ImageCodec::kMaxSide, ImageCodec::kMaxPixels);
        return false;
    }
    return true;
}

// Files store the top row first; ours is the last in memory. Swaps rows in place.
void FlipRows(std::vector<Color32>& pixels, int width, int height) {
    const auto w = static_cast<std::ptrdiff_t>(width);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + top * w, pixels.begin() + (top + 1) * w,
                         pixels.begin() + bottom * w);
}

std::uint32_t ReadBe32(std::span<const std::uint8_t> bytes, size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

// A chunk type as text for messages; a damaged one may hold any bytes.
std::string ChunkName(std::span<const std::uint8_t> type) {
    std::string name;
    for (const std::uint8_t c : type) name += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    return name;
}

// Every chunk's checksum, from the signature to the end chunk (bytes after it are not the image's). The
// decoder checks only some of them: it stops reading image data once the pixels are complete.
bool ChunksIntact(std::span<const std::uint8_t> bytes, std::string& error) {
    size_t at = 8;
    while (at < bytes.size()) {
        if (bytes.size() - at < 12) {
            error = fmt::format("the file is cut off in a chunk at byte {}", at);
            return false;
        }
        const std::uint32_t length = ReadBe32(bytes, at);
        const std::string name = ChunkName(bytes.subspan(at + 4, 4));
        if (length > 0x7fffffffu || bytes.size() - at - 12 < length) {
            error = fmt::format("the file is cut off in its \"{}\" chunk at byte {}", name, at);
            return false;
        }
        // The checksum covers the chunk's type and data.
        const auto* covered = bytes.data() + at + 4;
        const auto sum = static_cast<std::uint32_t>(crc32(0L, covered, length + 4u));
        if (sum != ReadBe32(bytes, at + 8 + length)) {
            error =
                fmt::format("the \"{}\" chunk at byte {} is damaged (its checksum does not match)", name, at);
            return false;
        }
        if (name == "IEND") return true;
        at += 12 + size_t{length};
    }
    return true;
}

bool DecodePng(std::span<const std::uint8_t> bytes, ImageCodec::Image& out, std::string& error) {
    // The size sits at a fixed place in the first chunk; checked here so that sizes the library
    // refuses on its own are reported in the same words.
    if (bytes.size() >= 24 && std::memcmp(&bytes[12], "IHDR", 4) == 0 &&
        !SizeAllowed(ReadBe32(bytes, 16), ReadBe32(bytes, 20), error))
        return false;
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(0), &spng_ctx_free);
    if (!context) {
        error = "out of memory";
        return false;
    }
    spng_ctx* png = context.get();
    spng_set_chunk_limits(png, kChunkLimit, kChunkLimit);
    spng_set_png_buffer(png, bytes.data(), bytes.size());
    // Reads the header alone: nothing sized by it is allocated yet.
    spng_ihdr header{};
    if (const int status = spng_get_ihdr(png, &header)) {
        error = spng_strerror(status);
        return false;
    }
    if (!SizeAllowed(header.width, header.height, error)) return false;
    if (!ChunksIntact(bytes, error)) return false;
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    size_t size = 0;
    if (const int status = spng_decoded_image_size(png, SPNG_FMT_RGBA8, &size)) {
        error = spng_strerror(status);
        return false;
    }
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (size != pixels.size() * sizeof(Color32)) {
        error = "unexpected decoded size";
        return false;
    }
    if (const int status = spng_decode_image(png, pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        error = spng_strerror(status);
        return false;
    }
    FlipRows(pixels, width, height);
    out.width = width;
    out.height = height;
    out.pixels = std::move(pixels);
    return true;
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, ImageCodec::Image& out, std::string& error) {
    const std::unique_ptr<void, decltype(&tjDestroy)> context(tjInitDecompress(), &tjDestroy);
    if (!context) {
        error = "out of memory";
        return false;
    }
    tjhandle jpeg = context.get();
    // TurboJPEG counts in unsigned long; a buffer bigger than that cannot be a texture we read anyway.
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(jpeg, bytes.data(), size, &width, &height, &subsampling, &colourSpace) != 0) {
        error = tjGetErrorStr2(jpeg);
        return false;
    }
    if (!SizeAllowed(width, height, error)) return false;
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Rows land bottom first, as textures keep them. Progressive files may not spin on endless scans.
    const int flags = TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS;
    if (tjDecompress2(jpeg, bytes.data(), size, reinterpret_cast<unsigned char*>(pixels.data()), width,
                      width * 4, height, TJPF_RGBA, flags) != 0 &&
        tjGetErrorCode(jpeg) != TJERR_WARNING) {
        // A warning (a damaged or cut-off scan) still leaves a whole image, as other viewers show it.
        error = tjGetErrorStr2(jpeg);
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels = std::move(pixels);
    return true;
}

}  // namespace

bool ImageCodec::Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error) {
    if (bytes.empty()) {
        error = "no image data";
        return false;
    }
    if (IsPng(bytes)) return DecodePng(bytes, out, error);
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, out, error);
    error = "neither a PNG nor a JPEG file";
    return false;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const Color32> pixels) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return out;
    // Files start with the top row; ours is the last one in memory.
    std::vector<Color32> flipped(pixels.size());
    const size_t w = static_cast<size_t>(width);
    for (int row = 0; row < height; ++row)
        std::memcpy(&flipped[static_cast<size_t>(row) * w],
                    &pixels[static_cast<size_t>(height - 1 - row) * w], w * sizeof(Color32));
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, flipped.data(), width * 4);
    return out;
}

}  // namespace engine
