#include "src/sharing/RocketData.h"

#include "src/foundation/io/Base64.h"
#include "src/foundation/io/GzipBytes.h"
#include "src/foundation/io/GzipError.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Tavo {

std::string RocketData::Encode(std::string_view json) {
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size());
    return Base64::Encode(GzipBytes::Compress(bytes));
}

std::optional<std::string> RocketData::Decode(std::string_view encoded) {
    const std::optional<std::vector<std::uint8_t>> compressed = Base64::Decode(encoded);
    if (!compressed) return std::nullopt;
    try {
        const std::vector<std::uint8_t> plain = GzipBytes::Decompress(*compressed, kMaxDecodedBytes);
        return std::string(plain.begin(), plain.end());
    } catch (const GzipError&) {
        return std::nullopt;
    }
}

}  // namespace Tavo
