#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Tavo {

// A fixed 128-bit digest of bytes (MD5, RFC 1321), for stable identifiers derived from device data. Not
// for anything that must resist an attacker. Its output must never change between versions: servers key
// players by it.
class Hash128 {
public:
    static std::array<std::uint8_t, 16> Digest(std::span<const std::uint8_t> bytes);
    // The digest as 32 lower-case hexadecimal digits.
    static std::string Hex(std::span<const std::uint8_t> bytes);
    static std::string Hex(std::string_view text);
};

}  // namespace Tavo
