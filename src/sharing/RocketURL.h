#pragma once
#include "src/foundation/io/JsonField.h"

#include <string>
#include <tuple>

namespace Tavo {

// The sharing service's answer to an upload: the share link.
struct RocketURL {
    std::string URL;

    static constexpr auto JsonMembers() { return std::tuple{JsonField("URL", &RocketURL::URL)}; }
};

}  // namespace Tavo
