#pragma once
#include "src/world_base/DifficultyLevel.h"

#include "src/foundation/io/JsonField.h"

#include <array>
#include <string>
#include <tuple>

namespace Tavo {

struct PlanetData;

// The world difficulty and what it changes: the size of the solar system (per planet, a planet file may
// override the factors) and the per-level factors that engines, masses, heating, time warp and flight
// statistics read. A value outside the three levels reads the Normal tables.
class Difficulty {
public:
    DifficultyLevel difficulty = DifficultyLevel::Normal;

    static Difficulty Normal() { return Difficulty{DifficultyLevel::Normal}; }
    static Difficulty Hard() { return Difficulty{DifficultyLevel::Hard}; }
    static Difficulty Realistic() { return Difficulty{DifficultyLevel::Realistic}; }

    // Per-level tables.
    double DefaultRadiusScale() const;
    double DefaultAtmoHeightScale() const;
    double DefaultAtmoCurveScale() const;
    double DefaultSmaScale() const;
    double IspMultiplier() const;
    double DryMassMultiplier() const;
    double EngineMassMultiplier() const;
    int MaxPhysicsTimewarpIndex() const;
    float MinHeatVelocityMultiplier() const;
    float HeatVelocityMultiplier() const;
    std::array<int, 4> AltitudeMilestones() const;  // m

    // The planet file's factor for this level when it has one, else the default.
    double GetRadiusScale(const PlanetData& data) const;
    double GetGravityScale(const PlanetData& data) const;
    double GetAtmosphereHeightScale(const PlanetData& data) const;
    double GetAtmosphereCurveScale(const PlanetData& data) const;
    double GetSmaScale(const PlanetData& data) const;
    double GetSoiScale(const PlanetData& data) const;

    // Scales one planet's data for this level, in place. Parts of the atmosphere visuals that the file
    // leaves out stay out.
    void ApplyScales(PlanetData& data) const;

    // The translated name of the level; "" for a value outside the three.
    std::string GetDisplayName() const;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("difficulty", &Difficulty::difficulty)};
    }
};

}  // namespace Tavo
