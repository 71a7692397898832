#pragma once
#include "src/foundation/io/JsonField.h"

#include <string>
#include <tuple>

namespace Tavo {

// How rocks are scattered on a planet's finest terrain chunks.
struct RockData {
    std::string rockType;  // name of the rock template
    float rockDensity = 0.0f;
    float minSize = 0.0f;
    float maxSize = 0.0f;
    float powerCurve = 0.0f;
    float maxAngle = 0.0f;  // degrees of random tilt either way

    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonField("rockType", &RockData::rockType),     JsonField("rockDensity", &RockData::rockDensity),
            JsonField("minSize", &RockData::minSize),       JsonField("maxSize", &RockData::maxSize),
            JsonField("powerCurve", &RockData::powerCurve), JsonField("maxAngle", &RockData::maxAngle)};
    }
};

}  // namespace Tavo
