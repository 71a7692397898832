// Height maps in their text form: read, sampled anywhere, and written as a height map file that must read
// back to the same points.
#include "fuzz/FuzzSupport.h"

#include "src/foundation/io/JsonFiles.h"
#include "src/world/terrain/HeightMap.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace Tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    const std::optional<HeightMap> map = HeightMap::ParseHeightMap(text);
    if (!map) return 0;
    FuzzCheck(map->points.size() >= 2, "a read map has two points at least");
    for (const double x : {0.0, 0.3, 1.0, -2.7, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()}) {
        (void)map->Sample(x);
        (void)map->SampleClamped(x);
    }
    const std::optional<HeightMap> again = JsonFiles::FromJson<HeightMap>(JsonFiles::ToJson(*map, true));
    FuzzCheck(again.has_value(), "a written map reads back");
    // Compared as bits: a map may hold NaN, which never equals itself.
    FuzzCheck(again->points.size() == map->points.size(), "a written map keeps its points");
    for (std::size_t i = 0; i < map->points.size(); ++i)
        FuzzCheck(
            std::isnan(map->points[i]) ? std::isnan(again->points[i]) : again->points[i] == map->points[i],
            "a written map keeps every point");
    return 0;
}
