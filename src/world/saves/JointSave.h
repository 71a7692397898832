#pragma once
#include "src/foundation/io/JsonField.h"

#include <tuple>

namespace Tavo {

// The saved form of one joint of a rocket: the indexes of its two parts in the rocket's saved `parts`.
struct JointSave {
    int partIndex_A = 0;
    int partIndex_B = 0;

    friend bool operator==(const JointSave&, const JointSave&) = default;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("a", &JointSave::partIndex_A), JsonField("b", &JointSave::partIndex_B)};
    }
};

}  // namespace Tavo
