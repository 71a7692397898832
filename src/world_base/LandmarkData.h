#pragma once
#include "src/foundation/io/JsonField.h"

#include <string>
#include <tuple>

namespace Tavo {

// One entry of "LANDMARKS" in a planet file: a named surface region. Angles in degrees.
struct LandmarkData {
    std::string name;
    float angle = 0.0f;  // marker position
    float startAngle = 0.0f;
    float endAngle = 0.0f;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("name", &LandmarkData::name), JsonField("angle", &LandmarkData::angle),
                          JsonField("startAngle", &LandmarkData::startAngle),
                          JsonField("endAngle", &LandmarkData::endAngle)};
    }
};

}  // namespace Tavo
