#pragma once
#include "src/foundation/io/JsonField.h"

#include <tuple>
#include <vector>

namespace Tavo {

// The saved form of one stage: its id and the indexes of its parts, in use order, in the part list saved
// beside it (a rocket's or a blueprint's `parts`).
struct StageSave {
    int stageId = 0;
    std::vector<int> partIndexes;

    friend bool operator==(const StageSave&, const StageSave&) = default;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("stageId", &StageSave::stageId),
                          JsonField("partIndexes", &StageSave::partIndexes)};
    }
};

}  // namespace Tavo
