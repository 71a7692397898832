/*
 * Finds snap points that touch or could be joined, using a grid of square cells. BuildMap files
 * each world position under the one cell that holds it, and a query reads the four cells
 * GetDictionaryKeys gives around a position. UpdateOccupied writes the occupied flags that
 * GetAllSnapOffsets reads, so it has to run first whenever parts have moved.
 */
#include "src/parts/modules/MagnetModule.h"

#include "src/parts/Part.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <limits>
#include <optional>

namespace Tavo {
namespace {

// Four cells reach at least half a cell, 0.5, along each axis, so a search distance must stay
// within that to find every point.
constexpr float kCellSize = 1.0f;
// Squared, to be compared with SqrMagnitude without a square root.
constexpr float kTouching = 0.05f * 0.05f;

// Cells far beyond any design still fit; a position past them, or not finite, falls in none.
constexpr float kCellLimit = 1.0e9f;

// The limit keeps the casts to int32 in range, including the cx - 1 and cy - 1 of the neighbouring
// cells.
bool FitsCell(float value) {
    return std::isfinite(value) && std::abs(value) < kCellLimit;
}

}  // namespace

std::vector<engine::Vector2> MagnetModule::GetSnapPointsWorld() {
    std::vector<engine::Vector2> out;
    out.reserve(points.size());
    for (MagnetPoint& point : points) {
        const engine::Vector2 local = point.position.Value();
        // One entry per point in the same order: callers use the index to get back to points[i].
        out.push_back(transform()->TransformPoint({local.x, local.y, 0.0f}).XY());
    }
    return out;
}

std::optional<MagnetModule::Cell> MagnetModule::CellOf(engine::Vector2 position, float cellSize) {
    // Floor rather than truncation: -0.3 belongs in cell -1, while truncating would put it in cell
    // 0 together with 0.3.
    const float x = std::floor(position.x / cellSize);
    const float y = std::floor(position.y / cellSize);
    if (!FitsCell(x) || !FitsCell(y)) return std::nullopt;
    return Cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

std::vector<MagnetModule::Cell> MagnetModule::GetDictionaryKeys(engine::Vector2 position, float cellSize) {
    // nearbyint rounds halves to even under the default rounding mode.
    const float x = std::nearbyint(position.x / cellSize);
    const float y = std::nearbyint(position.y / cellSize);
    if (!FitsCell(x) || !FitsCell(y)) return {};
    const auto cx = static_cast<std::int32_t>(x);
    const auto cy = static_cast<std::int32_t>(y);
    // Position (2.3, 0.6) with cell size 1 rounds to (2, 1) and gives cells 1 and 2 in x, 0 and 1
    // in y. They span 1 to 3 and 0 to 2, which covers 1.8 to 2.8 and 0.1 to 1.1.
    return {{cx - 1, cy - 1}, {cx, cy - 1}, {cx - 1, cy}, {cx, cy}};
}

// The map points into the modules' points vectors, so these must not be resized while it is in
// use.
MagnetModule::CellMap<MagnetPoint> MagnetModule::BuildMap(const std::vector<MagnetModule*>& modules) {
    CellMap<MagnetPoint> map;
    for (MagnetModule* module : modules) {
        const std::vector<engine::Vector2> world = module->GetSnapPointsWorld();
        for (std::size_t i = 0; i < world.size(); ++i)
            if (const std::optional<Cell> cell = CellOf(world[i], kCellSize))
                map[*cell].emplace_back(world[i], &module->points[i]);
    }
    return map;
}

void MagnetModule::UpdateOccupied(const std::vector<Part*>& parts) {
    std::vector<MagnetModule*> modules;
    for (Part* part : parts) {
        const std::vector<MagnetModule*>& own = part->GetModules<MagnetModule>();
        modules.insert(modules.end(), own.begin(), own.end());
    }
    const CellMap<MagnetPoint> map = BuildMap(modules);
    for (MagnetModule* module : modules) {
        const std::vector<engine::Vector2> world = module->GetSnapPointsWorld();
        for (std::size_t i = 0; i < world.size(); ++i) {
            // The map holds this point too, so it is skipped by address; another point at the very
            // same position still counts.
            MagnetPoint* self = &module->points[i];
            bool occupied = false;
            for (const Cell& cell : GetDictionaryKeys(world[i], kCellSize)) {
                const auto found = map.find(cell);
                if (found == map.end()) continue;
                for (const auto& [position, other] : found->second)
                    if (other != self && (position - world[i]).SqrMagnitude() < kTouching) occupied = true;
            }
            // Written for free points as well, which clears the flag of one whose neighbour has
            // moved away.
            self->occupied = occupied;
        }
    }
}

std::vector<engine::Vector2> MagnetModule::GetAllSnapOffsets(const std::vector<MagnetModule*>& moving,
                                                             const std::vector<MagnetModule*>& fixed,
                                                             float maxDistance) {
    const CellMap<MagnetPoint> map = BuildMap(fixed);
    const float maxSquared = maxDistance * maxDistance;
    std::vector<engine::Vector2> out;
    for (MagnetModule* module : moving) {
        for (const engine::Vector2 p : module->GetSnapPointsWorld()) {
            for (const Cell& cell : GetDictionaryKeys(p, kCellSize)) {
                const auto found = map.find(cell);
                if (found == map.end()) continue;
                for (const auto& [q, point] : found->second) {
                    if (point->occupied) continue;
                    // Added to the moving point, this lands it on the fixed one: from (1, 1) to
                    // (1.2, 1) it is (0.2, 0).
                    const engine::Vector2 offset = q - p;
                    if (offset.SqrMagnitude() <= maxSquared) out.push_back(offset);
                }
            }
        }
    }
    return out;
}

}  // namespace Tavo
