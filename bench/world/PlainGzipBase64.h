/*
 * Turns bytes into gzip data and Base64 text and back, with one function for each of the four
 * steps. Packing runs PlainGzip and then PlainBase64; unpacking runs PlainUnbase64 and then
 * PlainGunzip, which also needs the original size. The functions share no state, and each returns
 * a new buffer.
 */
#pragma once
// Plain references for the benchmarks of gzip-and-Base64 text: bare zlib and a simple Base64 loop.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo::bench {

inline std::vector<std::uint8_t> PlainGzip(const std::vector<std::uint8_t>& bytes) {
    z_stream stream{};
    // 15 is the largest window, and adding 16 asks zlib for a gzip header and trailer instead of
    // its own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can write
    // everything; the buffer is then cut to the bytes produced.
    std::vector<std::uint8_t> out(deflateBound(&stream, bytes.size()));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// One gzip member whose uncompressed size the caller knows.
inline std::vector<std::uint8_t> PlainGunzip(const std::vector<std::uint8_t>& bytes, std::size_t size) {
    z_stream stream{};
    inflateInit2(&stream, 15 + 16);
    // The size has to be at least the real one, since inflate gets one call and the buffer never
    // grows.
    std::vector<std::uint8_t> out(size);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

inline std::string PlainBase64(const std::vector<std::uint8_t>& bytes) {
    static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (n > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
        if (n > 2) group |= bytes[i + 2];
        // n bytes fill n + 1 digits and the rest is padding. The single byte 77 gives the digits
        // 19 and 16, so the text is "TQ==".
        for (std::size_t k = 0; k < 4; ++k) text += k <= n ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

// Well-formed text only: the reference checks nothing.
inline std::vector<std::uint8_t> PlainUnbase64(std::string_view text) {
    const auto value = [](char c) -> std::uint32_t {
        if (c >= 'A' && c <= 'Z') return static_cast<std::uint32_t>(c - 'A');
        if (c >= 'a' && c <= 'z') return static_cast<std::uint32_t>(c - 'a' + 26);
        if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0' + 52);
        return c == '+' ? 62u : 63u;
    };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    // Steps through whole groups of four; a shorter rest at the end is not read.
    for (std::size_t i = 0; i + 4 <= text.size(); i += 4) {
        std::uint32_t group = 0;
        int pads = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') ++pads;
            group = group << 6 | (c == '=' ? 0u : value(c));
        }
        // Padding counts as zero bits, and each pad drops one byte: "TQ==" has two, so just the
        // byte 77 comes out.
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (pads < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (pads < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

}  // namespace Tavo::bench
