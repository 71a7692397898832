/*
 * Evaluates a planet's compiled formulas over a batch of points and then levels the ground inside
 * flat zones. Heights come from the terrain program first, and each zone in reach is blended over
 * the result so far, so where zones overlap the later one acts on the earlier one's output.
 * Texture values skip the zone step. Points are fractions of a turn, while zones and the from/to
 * limits are in radians.
 */
#include "src/world/terrain/TerrainFormula.h"

#include "src/world/terrain/FormulaProgram.h"

#include "src/world_base/PlanetData.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numbers>

namespace Tavo {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Not clamped: values outside p..q give results below 0 or above 1. Equal ends give 0 instead of a
// division by zero.
double InverseLerp(double p, double q, double v) {
    return p == q ? 0.0 : (v - p) / (q - p);
}

void ApplyFlatZone(const FlatZone& zone, double radius, std::span<const double> points,
                   std::span<double> heights) {
    // Width and transition are lengths along the surface; dividing by the radius makes them
    // angles, and halving measures them from the zone's centre. Radius 1000, width 100 and
    // transition 50 give outer 0.075 and inner 0.05.
    const double outer = (zone.width + zone.transition) / radius * 0.5;
    const double inner = zone.width / radius * 0.5;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const double b = points[i] * kTwoPi;
        // One ramp rises from each side and the smaller one counts. With those numbers and a zone
        // at angle 1, a point at 1.0625 gets min(5.5, 0.5) = 0.5, so its height moves halfway to
        // the zone's.
        double t = std::min(InverseLerp(zone.angle - outer, zone.angle - inner, b),
                            InverseLerp(zone.angle + outer, zone.angle + inner, b));
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        heights[i] = heights[i] + t * (zone.height - heights[i]);
    }
}

const TerrainModule* CompiledTerrain(const PlanetData& data) {
    return data.hasTerrain && data.terrain ? &*data.terrain : nullptr;
}

}  // namespace

std::vector<double> TerrainFormula::GetTerrainHeights(const PlanetData& data, std::span<const double> points,
                                                      double fromAngle, double toAngle) {
    std::vector<double> heights(points.size());
    GetTerrainHeights(data, points, fromAngle, toAngle, heights);
    return heights;
}

void TerrainFormula::GetTerrainHeights(const PlanetData& data, std::span<const double> points,
                                       double fromAngle, double toAngle, std::span<double> heights) {
    const TerrainModule* terrain = CompiledTerrain(data);
    if (!terrain || !terrain->terrainSampler) {
        std::fill(heights.begin(), heights.end(), 0.0);
        return;
    }
    const double radius = data.basics.radius;
    terrain->terrainSampler->Run(points, kTwoPi * radius, heights);
    for (const FlatZone& zone : terrain->flatZones) {
        // Zones don't wrap across angle 0.
        const double halfExtent = (zone.width + zone.transition) / radius * 0.5;
        // The limits must cover the points passed in, since a zone outside them is skipped without
        // looking at the points.
        if (toAngle < zone.angle - halfExtent || zone.angle + halfExtent < fromAngle) continue;
        ApplyFlatZone(zone, radius, points, heights);
    }
}

std::vector<double> TerrainFormula::GetTextureValues(const PlanetData& data, std::span<const double> points) {
    const TerrainModule* terrain = CompiledTerrain(data);
    if (!terrain || !terrain->textureSampler) return std::vector<double>(points.size(), 0.0);
    return terrain->textureSampler->Run(points, kTwoPi * data.basics.radius);
}

double TerrainFormula::GetMaxTerrainHeight(const PlanetData& data) {
    constexpr std::size_t kCount = 1001;
    std::vector<double> points(kCount);
    for (std::size_t i = 0; i < kCount; ++i) points[i] = static_cast<double>(i) / (kCount - 1);
    const std::vector<double> heights = GetTerrainHeights(data, points, 0.0, kTwoPi);
    // Starting at minus infinity lets ground that lies wholly below the radius report its negative
    // maximum rather than 0. A NaN height fails the comparison inside std::max and is passed over.
    double highest = -std::numeric_limits<double>::infinity();
    for (double height : heights) highest = std::max(highest, height);
    return highest;
}

}  // namespace Tavo
