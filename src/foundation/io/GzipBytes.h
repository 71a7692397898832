#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Tavo {

// Whole-buffer gzip (RFC 1952) for data sent to or taken from outside the game: the sharing service's
// rocket data, the clipboard export.
class GzipBytes {
public:
    // One gzip member.
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes);
    // The bytes of every member, in order. Data from outside may claim any size, so the output is bounded:
    // more than `maxOutput` bytes, damaged or cut-short data, or anything but gzip members throw GzipError.
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> bytes, std::size_t maxOutput);
};

}  // namespace Tavo
