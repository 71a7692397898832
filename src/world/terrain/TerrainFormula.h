#pragma once
#include <span>
#include <vector>

namespace Tavo {

struct PlanetData;

// Terrain heights and texture values of a planet from its compiled formulas, always for a whole batch of
// points at once (fractions of the circumference, 0 and 1 being the same place). A planet without terrain,
// or whose formula failed to compile, gives zeros.
class TerrainFormula {
public:
    TerrainFormula() = delete;

    // Heights in metres above the radius, with the flat zones that reach into [fromAngle, toAngle]
    // (radians) blended in, in their file order.
    static std::vector<double> GetTerrainHeights(const PlanetData& data, std::span<const double> points,
                                                 double fromAngle, double toAngle);
    // The same into `heights`, one per point, without allocating.
    static void GetTerrainHeights(const PlanetData& data, std::span<const double> points, double fromAngle,
                                  double toAngle, std::span<double> heights);
    static std::vector<double> GetTextureValues(const PlanetData& data, std::span<const double> points);
    // The highest height of 1001 points evenly round the whole circle, 0 and 1 both included.
    static double GetMaxTerrainHeight(const PlanetData& data);
};

}  // namespace Tavo
