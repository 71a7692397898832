#pragma once
#include "src/foundation/io/JsonField.h"

#include <string>
#include <tuple>

namespace Tavo {

// Which solar system a world uses: the folder name of a custom system, or "" for the built-in one.
struct SolarSystemReference {
    std::string name;

    static constexpr auto JsonMembers() { return std::tuple{JsonField("name", &SolarSystemReference::name)}; }
};

}  // namespace Tavo
