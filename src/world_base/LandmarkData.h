#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/foundation/util/MathUtility.h"

#include <string>
#include <tuple>

namespace Tavo {

// One entry of "LANDMARKS" in a planet file: a named surface region. Angles in degrees.
struct LandmarkData {
    std::string name;
    float angle = 0.0f;  // marker position
    float startAngle = 0.0f;
    float endAngle = 0.0f;

    // Signed: a region drawn from 350 to 10 is 20 wide, from 10 to 350 it is -20.
    float AngularWidth() const {
        return static_cast<float>(MathUtility::NormalizeAngle180(static_cast<double>(endAngle) - startAngle));
    }
    // In [0, 360]; 360 itself stays.
    float Center() const {
        return static_cast<float>(MathUtility::NormalizeAngle360(startAngle + AngularWidth() * 0.5));
    }

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("name", &LandmarkData::name), JsonField("angle", &LandmarkData::angle),
                          JsonField("startAngle", &LandmarkData::startAngle),
                          JsonField("endAngle", &LandmarkData::endAngle)};
    }
};

}  // namespace Tavo
