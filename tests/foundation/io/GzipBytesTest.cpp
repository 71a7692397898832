/*
 * Checks that bytes survive being packed as gzip and unpacked again, and that bad input ends in a
 * GzipError. Compress() and Decompress() handle whole buffers, while GzipWriter takes the data in
 * pieces and completes the output in Finish(). Decompress() also takes the largest size the caller
 * accepts, and a larger result is an error, not a shortened one. The helpers make plain text,
 * incompressible bytes and joined buffers as input.
 */
#include "src/foundation/io/GzipBytes.h"

#include "src/foundation/io/GzipError.h"
#include "src/foundation/io/GzipWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMiB = 1024 * 1024;

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Bytes that don't compress, so the compressed form spans many output buffers.
Bytes Noise(std::size_t size) {
    Bytes bytes(size);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : bytes) {
        // The fixed start value gives the same bytes on every run. Unsigned overflow wraps, which
        // the generator relies on, and the top eight bits are taken because the low bits of such a
        // sequence repeat after few steps.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// `a` is taken by value, so the caller's buffer stays unchanged.
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(GzipBytes, CompressedBytesComeBackAsTheyWere) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"short text", Text("WorldSettings.txt\n{\"mode\":\"Sandbox\"}")},
        {"noise", Noise(kMiB + 7)},
        {"repeats", Bytes(3 * kMiB, 'a')},
    };
    for (const Case& c : cases) {
        const Bytes compressed = GzipBytes::Compress(c.bytes);
        // A gzip member: the magic, deflate, and the length modulo 2^32 last.
        ASSERT_GE(compressed.size(), 18u) << c.name;
        EXPECT_EQ(compressed[0], 0x1F) << c.name;
        EXPECT_EQ(compressed[1], 0x8B) << c.name;
        EXPECT_EQ(compressed[2], 8) << c.name;
        // An empty gzip member already needs a 10-byte header and an 8-byte trailer. The size
        // check above stops the test on anything shorter than 18 bytes, where the indexes below
        // could run out of range.
        const std::size_t n = compressed.size();
        // The length is stored lowest byte first: 1 MiB + 7 is 0x100007 and ends the data as 07 00
        // 10 00. The last byte is made unsigned before the shift, since 24 places could overflow
        // an int.
        const std::uint32_t length = compressed[n - 4] | compressed[n - 3] << 8 | compressed[n - 2] << 16 |
                                     static_cast<std::uint32_t>(compressed[n - 1]) << 24;
        EXPECT_EQ(length, c.bytes.size()) << c.name;
        // The bound equals the true size, so a result that just fits has to be accepted, including
        // 0 bytes for the empty case.
        EXPECT_EQ(GzipBytes::Decompress(compressed, c.bytes.size()), c.bytes) << c.name;
    }
}

TEST(GzipBytes, PiecesWrittenOneByOneMakeOneMember) {
    const Bytes noise = Noise(200 * 1024);
    Bytes compressed;
    // The writer appends to `compressed`, which is complete only after Finish().
    GzipWriter writer(compressed);
    writer.Write(std::string_view("head"));
    writer.Write(std::span(noise).first(1));
    writer.Write(std::span(noise).subspan(1));
    // An empty piece must neither add anything nor end the stream.
    writer.Write(Bytes{});
    writer.Finish();
    EXPECT_EQ(GzipBytes::Decompress(compressed, 10 * kMiB), Join(Text("head"), noise));
}

TEST(GzipBytes, MembersBackToBackDecompressInOrder) {
    // Decompress() must not stop after the first trailer: the bound and the result cover all
    // members together.
    const Bytes joined = Join(GzipBytes::Compress(Text("first ")), GzipBytes::Compress(Text("second")));
    EXPECT_EQ(GzipBytes::Decompress(joined, 100), Text("first second"));
}

TEST(GzipBytes, OutputBeyondTheBoundIsRefusedBeforeItIsAllMade) {
    // 64 MiB of zeros packs into about 64 KiB: a small download could claim any size.
    const Bytes bomb = GzipBytes::Compress(Bytes(64 * kMiB, 0));
    EXPECT_LT(bomb.size(), kMiB);
    EXPECT_THROW(GzipBytes::Decompress(bomb, kMiB), GzipError);
    // Tests the limit on both sides: 1000 bytes pass with a bound of 1000 and fail with 999.
    const Bytes exact = GzipBytes::Compress(Bytes(1000, 7));
    EXPECT_EQ(GzipBytes::Decompress(exact, 1000).size(), 1000u);
    EXPECT_THROW(GzipBytes::Decompress(exact, 999), GzipError);
}

TEST(GzipBytes, DamagedOrForeignDataThrows) {
    const Bytes good = GzipBytes::Compress(Noise(5000));
    // Flips the lowest bit of one byte in a copy; `good` itself stays usable for the other rows.
    auto changed = [&](std::size_t at) {
        Bytes bytes = good;
        bytes[at] ^= 0x01;
        return bytes;
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The last eight bytes are the checksum and then the length, four bytes each, so size - 8 hits
    // the first and size - 4 the second. Cutting off a single byte must be an error even though
    // all the data could be unpacked by then. "xyz" doesn't start with the gzip magic, so it can't
    // pass as another member.
    const Case cases[] = {
        {"empty", {}},
        {"plain text", Text("not compressed at all")},
        {"header only", Bytes(good.begin(), good.begin() + 10)},
        {"last byte missing", Bytes(good.begin(), good.end() - 1)},
        {"half missing", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"checksum wrong", changed(good.size() - 8)},
        {"length wrong", changed(good.size() - 4)},
        {"magic wrong", changed(0)},
        {"trailing bytes", Join(good, Text("xyz"))},
    };
    for (const Case& c : cases) EXPECT_THROW(GzipBytes::Decompress(c.bytes, 10 * kMiB), GzipError) << c.name;
}

}  // namespace
}  // namespace Tavo
