/*
 * Turns the world's difficulty level into numbers, taken either from constant tables or from the
 * factors a planet file gives for that level. The plain getters index a table through Row, while
 * the getters that take a PlanetData look in the planet's own dictionary first and fall back to a
 * table or to 1. ApplyScales multiplies those factors into a PlanetData, so it has to run before
 * anything is derived from the data, such as the mass that Planet::SetupData computes from gravity
 * and radius.
 */
#include "src/world_base/Difficulty.h"

#include "src/world_base/PlanetData.h"

#include "src/translations/TranslationState.h"

#include <climits>
#include <cmath>
#include <cstddef>

namespace Tavo {

namespace {

// Indexed by level. The atmosphere-height factors are these literals, not 5/3 and 10/3.
constexpr std::array<double, 3> kDefaultPlanetScales{1.0, 2.0, 20.0};
constexpr std::array<double, 3> kDefaultAtmosphereScales{1.0, 1.6666667, 3.3333333};
constexpr std::array<double, 3> kDefaultAtmosphereCurveScales{1.0, 1.5, 3.0};
constexpr std::array<double, 3> kDefaultDistanceScales{1.0, 2.0, 20.0};
constexpr std::array<double, 3> kIspMultipliers{1.0, 1.0, 1.5};
constexpr std::array<double, 3> kDryMassMultipliers{1.0, 1.0, 0.25};
constexpr std::array<double, 3> kEngineMassMultipliers{1.0, 1.0, 0.5};
constexpr std::array<int, 3> kMaxPhysicsTimewarpIndex{2, 2, 3};
constexpr std::array<float, 3> kMinHeatVelocityMultiplier{1.0f, 1.3f, 3.0f};
constexpr std::array<float, 3> kHeatVelocityMultiplier{1.0f, 1.3f, 4.5f};
// One row per level, four rising altitudes in each; AltitudeMilestones hands out a copy of the
// row.
constexpr std::array<std::array<int, 4>, 3> kAltitudeMilestones{{
    {1000, 5000, 10000, 15000},
    {1000, 10000, 20000, 30000},
    {1000, 10000, 25000, 50000},
}};

// World settings are player files: a level number they make up reads the Normal row.
std::size_t Row(DifficultyLevel level) {
    // The enum can hold any int, so the check runs on the plain number: 7 and -1 both give row 0.
    const int value = static_cast<int>(level);
    return value >= 0 && value <= 2 ? static_cast<std::size_t>(value) : 0;
}

// Find gives a pointer that is null when the file has no entry for the level, so a stored factor
// wins even when it is 0.
double Override(const DifficultyDictionary<double>& scales, DifficultyLevel level, double fallback) {
    const double* scale = scales.Find(level);
    return scale ? *scale : fallback;
}

// Truncates towards zero. An infinite product gives the smallest int; so does NaN, which has no value to
// keep; finite values past the int range keep their side.
int TruncateToInt(double value) {
    // These tests come before the cast because converting a double that does not fit an int is
    // undefined in C++.
    if (std::isnan(value) || std::isinf(value)) return INT_MIN;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace

double Difficulty::DefaultRadiusScale() const {
    return kDefaultPlanetScales[Row(difficulty)];
}
double Difficulty::DefaultAtmoHeightScale() const {
    return kDefaultAtmosphereScales[Row(difficulty)];
}
double Difficulty::DefaultAtmoCurveScale() const {
    return kDefaultAtmosphereCurveScales[Row(difficulty)];
}
double Difficulty::DefaultSmaScale() const {
    return kDefaultDistanceScales[Row(difficulty)];
}
double Difficulty::IspMultiplier() const {
    return kIspMultipliers[Row(difficulty)];
}
double Difficulty::DryMassMultiplier() const {
    return kDryMassMultipliers[Row(difficulty)];
}
double Difficulty::EngineMassMultiplier() const {
    return kEngineMassMultipliers[Row(difficulty)];
}
int Difficulty::MaxPhysicsTimewarpIndex() const {
    return kMaxPhysicsTimewarpIndex[Row(difficulty)];
}
float Difficulty::MinHeatVelocityMultiplier() const {
    return kMinHeatVelocityMultiplier[Row(difficulty)];
}
float Difficulty::HeatVelocityMultiplier() const {
    return kHeatVelocityMultiplier[Row(difficulty)];
}
std::array<int, 4> Difficulty::AltitudeMilestones() const {
    return kAltitudeMilestones[Row(difficulty)];
}

double Difficulty::GetRadiusScale(const PlanetData& data) const {
    return Override(data.basics.radiusDifficultyScale, difficulty, DefaultRadiusScale());
}

// Gravity has no default table, so a planet without an entry for the level keeps the gravity of
// its file.
double Difficulty::GetGravityScale(const PlanetData& data) const {
    return Override(data.basics.gravityDifficultyScale, difficulty, 1.0);
}

// Looks only at whether the block exists; ApplyScales also asks for the hasAtmospherePhysics flag
// before it uses the result.
double Difficulty::GetAtmosphereHeightScale(const PlanetData& data) const {
    if (!data.atmospherePhysics) return DefaultAtmoHeightScale();
    return Override(data.atmospherePhysics->heightDifficultyScale, difficulty, DefaultAtmoHeightScale());
}

double Difficulty::GetAtmosphereCurveScale(const PlanetData& data) const {
    if (!data.atmospherePhysics) return DefaultAtmoCurveScale();
    return Override(data.atmospherePhysics->curveScale, difficulty, DefaultAtmoCurveScale());
}

double Difficulty::GetSmaScale(const PlanetData& data) const {
    if (!data.orbit) return DefaultSmaScale();
    return Override(data.orbit->smaDifficultyScale, difficulty, DefaultSmaScale());
}

double Difficulty::GetSoiScale(const PlanetData& data) const {
    if (!data.orbit) return 1.0;
    return Override(data.orbit->soiDifficultyScale, difficulty, 1.0);
}

// Multiplies in place, so it must run once per loaded PlanetData: with the Hard default a radius
// of 300000 becomes 600000, and a second call would make it 1200000.
void Difficulty::ApplyScales(PlanetData& data) const {
    const bool atmospherePhysics = data.hasAtmospherePhysics && data.atmospherePhysics;
    // This one factor serves the time-warp height, the physical atmosphere and the drawn one,
    // which keeps them in proportion. Without active atmosphere physics it is 1, so the visuals
    // keep the sizes of the file at each level.
    const double a = atmospherePhysics ? GetAtmosphereHeightScale(data) : 1.0;

    data.basics.radius *= GetRadiusScale(data);
    data.basics.gravity *= GetGravityScale(data);
    data.basics.timewarpHeight *= a;

    if (atmospherePhysics) {
        data.atmospherePhysics->height *= a;
        data.atmospherePhysics->curve *= GetAtmosphereCurveScale(data);
    }

    if (data.hasAtmosphereVisuals && data.atmosphereVisuals) {
        Atmosphere_Visuals& visuals = *data.atmosphereVisuals;
        const auto af = static_cast<float>(a);
        if (visuals.GRADIENT) {
            visuals.GRADIENT->height *= a;
            // The product is cut to a whole depth: -1 becomes -1.67 and then -1 on Hard, and -3.33
            // and then -3 on Realistic, with the default factors.
            visuals.GRADIENT->positionZ = TruncateToInt(a * visuals.GRADIENT->positionZ);
        }
        if (visuals.CLOUDS) {
            // Start, width and height grow together, so the cloud texture keeps its aspect ratio;
            // alpha and velocity are not sizes and stay as they are.
            visuals.CLOUDS->startHeight *= af;
            visuals.CLOUDS->width *= af;
            visuals.CLOUDS->height *= af;
        }
        if (visuals.FOG)
            for (ColorGradient::Key& key : visuals.FOG->keys) key.distance *= af;
    }

    if (data.hasOrbit && data.orbit) {
        // Only the size of the orbit changes; eccentricity and periapsis angle are left alone, so
        // it keeps its shape and orientation.
        data.orbit->semiMajorAxis *= GetSmaScale(data);
        data.orbit->multiplierSOI *= GetSoiScale(data);
    }
}

std::string Difficulty::GetDisplayName() const {
    switch (difficulty) {
        case DifficultyLevel::Normal:
            return TranslationState::current().Difficulty_Normal().ToText();
        case DifficultyLevel::Hard:
            return TranslationState::current().Difficulty_Hard().ToText();
        case DifficultyLevel::Realistic:
            return TranslationState::current().Difficulty_Realistic().ToText();
    }
    // Reached only by a level outside the enumeration, since each named case returns.
    return "";
}

}  // namespace Tavo
