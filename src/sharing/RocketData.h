#pragma once
#include "src/foundation/io/JsonField.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Tavo {

// The sharing service's answer to a download: the encoded blueprint and the uploader's version (read,
// not used). The encoding is the blueprint's JSON text as UTF-8, gzip-compressed, as standard Base64.
struct RocketData {
    // Shared data comes from outside: more than this once decompressed is refused.
    static constexpr std::size_t kMaxDecodedBytes = 32u << 20;

    std::string data;
    std::string version;

    static std::string Encode(std::string_view json);
    // The JSON text, or none when the text is not canonical Base64 of gzip data within the bound.
    static std::optional<std::string> Decode(std::string_view encoded);

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("data", &RocketData::data), JsonField("version", &RocketData::version)};
    }
};

}  // namespace Tavo
