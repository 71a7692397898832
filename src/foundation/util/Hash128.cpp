/*
 * Computes the MD5 digest of a byte span and prints it as hexadecimal. Digest feeds the whole
 * 64-byte blocks to State straight from the input, then one or two more from a padded copy of the
 * tail, and reads the result out of the four state words. Those words carry over from block to
 * block, so blocks must go in message order.
 */
#include "src/foundation/util/Hash128.h"

#include <bit>
#include <cstring>

namespace Tavo {
namespace {

// Per-round shift amounts and the sine-derived constants of the algorithm.
constexpr std::uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::uint32_t kTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Begins at the algorithm's initial values, so every digest needs a fresh State.
struct State {
    std::uint32_t a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;

    void Block(const std::uint8_t* block) {
        // Words are put together low byte first with shifts, so neither the host's byte order nor
        // the alignment of the block affects the digest.
        std::uint32_t words[16];
        for (int i = 0; i < 16; ++i)
            words[i] = std::uint32_t(block[i * 4]) | std::uint32_t(block[i * 4 + 1]) << 8 |
                       std::uint32_t(block[i * 4 + 2]) << 16 | std::uint32_t(block[i * 4 + 3]) << 24;
        std::uint32_t x = a, y = b, z = c, w = d;
        for (int i = 0; i < 64; ++i) {
            std::uint32_t f;
            int g;
            if (i < 16) {
                f = (y & z) | (~y & w);
                g = i;
            } else if (i < 32) {
                f = (w & y) | (~w & z);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = y ^ z ^ w;
                g = (3 * i + 5) % 16;
            } else {
                f = z ^ (y | ~w);
                g = (7 * i) % 16;
            }
            // The four values change places each round. The old w is set aside because w is
            // overwritten before x takes it, and z must take y before y changes.
            const std::uint32_t next = w;
            w = z;
            z = y;
            y = y + std::rotl(x + f + kTable[i] + words[g], static_cast<int>(kShift[i]));
            x = next;
        }
        // Adding onto the values the block began with chains it to the blocks before it.
        a += x;
        b += y;
        c += z;
        d += w;
    }
};

}  // namespace

std::array<std::uint8_t, 16> Hash128::Digest(std::span<const std::uint8_t> bytes) {
    State state;
    std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t at = 0; at < whole; at += 64) state.Block(bytes.data() + at);

    // The tail, a single 1 bit, zeros, and the message length in bits (little-endian, modulo 2^64).
    std::uint8_t tail[128] = {};
    const std::size_t left = bytes.size() - whole;
    // An empty span may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (left > 0) std::memcpy(tail, bytes.data() + whole, left);
    tail[left] = 0x80;
    // The 0x80 byte and the length need 9 bytes after the data: left = 55 exactly fills one block
    // (55 + 9 = 64), while left = 56 needs a second.
    const std::size_t tailSize = left < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8u;
    for (int i = 0; i < 8; ++i) tail[tailSize - 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    for (std::size_t at = 0; at < tailSize; at += 64) state.Block(tail + at);

    std::array<std::uint8_t, 16> digest{};
    const std::uint32_t words[4] = {state.a, state.b, state.c, state.d};
    for (int i = 0; i < 16; ++i) digest[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return digest;
}

std::string Hash128::Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (const std::uint8_t byte : Digest(bytes)) {
        // High half first, so byte 0x0a becomes "0a".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

std::string Hash128::Hex(std::string_view text) {
    return Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Tavo
