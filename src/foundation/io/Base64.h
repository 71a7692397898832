#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

// Standard Base64 (RFC 4648: the "+/" alphabet, "=" padding, no line breaks), for binary data carried
// as text: the clipboard export and the sharing service's rocket data.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // None unless the text is canonical Base64: a multiple of 4 characters of the alphabet, padding only
    // at the end and the bits it leaves over zero. So Encode gives back exactly the text decoded.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace Tavo
