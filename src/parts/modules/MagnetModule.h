#pragma once
#include "src/parts/modules/MagnetPoint.h"

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Tavo {

class Part;

// Snap points that make parts click together in the build scene. Points are looked up through square
// cells, so a query reads four cells around a position instead of every point.
class MagnetModule : public engine::Component {
public:
    using Cell = std::pair<std::int32_t, std::int32_t>;
    template <class T>
    using CellMap = std::map<Cell, std::vector<std::pair<engine::Vector2, T*>>>;

    std::vector<MagnetPoint> points;

    std::vector<engine::Vector2> GetSnapPointsWorld();

    // The cell holding a world position, or none for a position that is not finite or too far out.
    static std::optional<Cell> CellOf(engine::Vector2 position, float cellSize);
    // The four cells that hold every point within half a cell of `position` along each axis, in the order
    // (X-1, Y-1), (X, Y-1), (X-1, Y), (X, Y) with X, Y the position in cells rounded half to even. None
    // for a position that falls in no cell.
    static std::vector<Cell> GetDictionaryKeys(engine::Vector2 position, float cellSize);

    // Marks every snap point of the parts that lies within 0.05 of another one.
    static void UpdateOccupied(const std::vector<Part*>& parts);
    // Every offset that brings a moving snap point onto a free fixed one at most `maxDistance` away; the
    // same offset may appear more than once.
    static std::vector<engine::Vector2> GetAllSnapOffsets(const std::vector<MagnetModule*>& moving,
                                                          const std::vector<MagnetModule*>& fixed,
                                                          float maxDistance);

private:
    static CellMap<MagnetPoint> BuildMap(const std::vector<MagnetModule*>& modules);
};

}  // namespace Tavo
