#pragma once
#include "src/world/staging/StageSave.h"

#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonValueTypes.h"
#include "src/parts/PartSave.h"

#include "engine/math/Vector2.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Tavo {

class FolderPath;
class MsgLogger;

// The saved form of a rocket design: its parts, its staging, the build area's centre line it was built
// against, the build screen's rotation and the interior-view switch. Kept in a folder of its own
// ("Version.txt" and "Blueprint.txt").
struct Blueprint {
    static constexpr std::string_view kVersionFile = "Version.txt";
    static constexpr std::string_view kBlueprintFile = "Blueprint.txt";

    float center = std::numeric_limits<float>::quiet_NaN();  // x of the centre line; NaN = unknown
    std::vector<PartSave> parts;
    std::vector<StageSave> stages;  // part indexes into `parts`
    float rotation = 0;             // degrees; not 0 is a sideways build
    engine::Vector2 offset{0, 0};   // added to every part position on load
    bool interiorView = true;

    Blueprint() = default;
    Blueprint(std::vector<PartSave> parts, std::vector<StageSave> stages, float center, float rotation,
              bool interiorView);

    // "Version.txt", then "Blueprint.txt" (indented); the folder is made when missing. Any thread.
    static void Save(const FolderPath& folder, const Blueprint& blueprint, std::string_view version);
    // False, with no blueprint and "Load_Failed" logged, when the folder or its "Blueprint.txt" is missing
    // or doesn't read.
    static bool TryLoad(const FolderPath& folder, MsgLogger& logger, std::optional<Blueprint>& blueprint);

    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonField("center", &Blueprint::center), JsonField("parts", &Blueprint::parts),
            JsonField("stages", &Blueprint::stages), JsonField("rotation", &Blueprint::rotation),
            JsonField("offset", &Blueprint::offset), JsonField("interiorView", &Blueprint::interiorView)};
    }
};

}  // namespace Tavo
