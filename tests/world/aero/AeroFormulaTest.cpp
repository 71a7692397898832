#include "src/world/aero/AeroFormula.h"

#include "src/world_base/Difficulty.h"
#include "tests/parts/modules/StandInWorld.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace Tavo::World::Drag {
namespace {

// T1 is speed × density exactly, so the soft cap and the minimum heating speed can be read off.
constexpr AeroFormula kLinear{1.0f, 1.0f, 0.0f, 1.0f};

constexpr float kMinHeating = 250.0f;  // Normal difficulty, a planet multiplier of 1

TEST(AeroFormula, BelowTheMinimumHeatingSpeedNothingHeatsWhateverTheAir) {
    for (const double speed : {0.0, 100.0, 249.0, 250.0})
        for (const double density : {0.0, 0.005, 1.0, 1e6}) {
            EXPECT_EQ(kLinear.GetTemperature(speed, -speed, density, kMinHeating), 0.0f)
                << speed << " m/s, density " << density;
            EXPECT_EQ(AeroFormula::Tuned().GetTemperature(speed, 0.0, density, kMinHeating), 0.0f);
        }
}

TEST(AeroFormula, OnlyClimbingChangesTheTemperature) {
    const AeroFormula formula = AeroFormula::Tuned();
    const float level = formula.GetTemperature(1600.0, 0.0, 1e-5, kMinHeating);
    EXPECT_GT(level, 0.0f);
    EXPECT_EQ(formula.GetTemperature(1600.0, -100.0, 1e-5, kMinHeating), level);
    EXPECT_LT(formula.GetTemperature(1600.0, 100.0, 1e-5, kMinHeating), level);
}

TEST(AeroFormula, ASteepClimbHeatsAtHalfSpeedWithTheLargestClimbWeight) {
    // No air: T1 is the offset times the climb weight, and the climb halves the speed for T2.
    const AeroFormula formula{1.0f, 1.0f, 100.0f, 1.0f};
    EXPECT_FLOAT_EQ(formula.GetTemperature(1000.0, 300.0, 0.0, kMinHeating), 60.0f);
    EXPECT_FLOAT_EQ(formula.GetTemperature(1000.0, 0.0, 0.0, kMinHeating), 20.0f);
    // 100 m/s up: the speed drops to 750 and the weight is 2 × 100 / 750 + 0.2.
    EXPECT_FLOAT_EQ(formula.GetTemperature(1000.0, 100.0, 0.0, kMinHeating),
                    100.0f * static_cast<float>(2.0 * 100.0 / 750.0 + 0.2));
}

TEST(AeroFormula, AboveTwoThousandDegreesTheTemperatureRisesByTwoThirds) {
    struct Case {
        double density;
        float temperature;
    };
    // At 1000 m/s T2 is 4500, above both.
    for (const Case c : {Case{3.5, 3000.0f}, Case{2.0, 2000.0f}, Case{1.0, 1000.0f}})
        EXPECT_FLOAT_EQ(kLinear.GetTemperature(1000.0, 0.0, c.density, kMinHeating), c.temperature)
            << c.density;
    // Near the minimum heating speed T2 caps it: (300 - 250) × 6.
    EXPECT_FLOAT_EQ(kLinear.GetTemperature(300.0, 0.0, 100.0, kMinHeating), 300.0f);
}

TEST(AeroFormula, AHardWorldHeatsAsIfSlowerAndFromAHigherSpeed) {
    engine::HeadlessDriver driver;
    struct Case {
        std::optional<Difficulty> difficulty;
        float k;
        float minimum;
    };
    for (const Case& c : {Case{std::nullopt, 1.0f, 250.0f}, Case{Difficulty::Normal(), 1.0f, 250.0f},
                          Case{Difficulty::Hard(), 1.3f, 325.0f}}) {
        std::optional<testing::StandInWorld> world;
        if (c.difficulty) world.emplace(*c.difficulty);
        SCOPED_TRACE(c.k);
        // T1 is the speed over k; T2 starts at the minimum speed.
        const AeroFormula::Result fast = kLinear.Compute(1300.0, 0.0, 1.0, 1.0f, 0.5f);
        EXPECT_NEAR(fast.temperature, 1300.0f / c.k, 0.01f);
        EXPECT_EQ(kLinear.Compute(c.minimum, 0.0, 100.0, 1.0f, 0.5f).temperature, 0.0f);
        EXPECT_GT(kLinear.Compute(c.minimum + 5.0f, 0.0, 100.0, 1.0f, 0.5f).temperature, 0.0f);
        // The planet's multiplier scales the minimum too.
        EXPECT_EQ(kLinear.Compute(c.minimum * 2.0f, 0.0, 100.0, 2.0f, 0.5f).temperature, 0.0f);
    }
}

TEST(AeroFormula, ShockNeedsSpeedAirAndHeat) {
    float dragIntensity = -1.0f;
    EXPECT_EQ(AeroFormula::GetShockwave(5000.0f, 100.0f, 0.005f, 0.5f, 2000.0f, dragIntensity), 0.0f);
    EXPECT_NEAR(AeroFormula::GetShockwave(5000.0f, 2000.0f, 0.0001f, 0.5f, 2000.0f, dragIntensity), 0.0f,
                1e-6f);
    EXPECT_EQ(AeroFormula::GetShockwave(5000.0f, 2000.0f, 0.005f, 0.5f, 0.0f, dragIntensity), 0.0f);
    // All limits high: 2 x / (x + 3) × intensity with x = pressure / 50.
    EXPECT_FLOAT_EQ(AeroFormula::GetShockwave(150.0f, 2000.0f, 0.005f, 0.5f, 2000.0f, dragIntensity), 0.5f);
    // The temperature limit: 0.006 per degree.
    EXPECT_FLOAT_EQ(AeroFormula::GetShockwave(5000.0f, 2000.0f, 0.005f, 0.5f, 100.0f, dragIntensity),
                    2.0f * 0.6f / 3.6f * 0.5f);
}

TEST(AeroFormula, DragIntensityIsOneAtAPressureOf150) {
    float dragIntensity = -1.0f;
    AeroFormula::GetShockwave(0.0f, 2000.0f, 0.005f, 0.5f, 2000.0f, dragIntensity);
    EXPECT_EQ(dragIntensity, 0.0f);
    // Taken before the limits: at 50 m/s there is no shock, but the drag is full.
    EXPECT_EQ(AeroFormula::GetShockwave(150.0f, 50.0f, 0.005f, 0.5f, 0.0f, dragIntensity), 0.0f);
    EXPECT_FLOAT_EQ(dragIntensity, 1.0f);
    EXPECT_FLOAT_EQ(AeroFormula::GetDragIntensity(3.0f), 1.0f);
    EXPECT_FLOAT_EQ(AeroFormula::DynamicPressure(100.0, 0.015), 150.0f);
}

TEST(AeroFormula, NonFiniteAirReadsAsNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    // Infinite air still meets the cap near the minimum heating speed; NaN air heats nothing.
    EXPECT_EQ(AeroFormula::Tuned().Compute(2000.0, 0.0, std::nan(""), 1.0f, 0.5f).temperature, 0.0f);
    for (const double density : {inf, std::numeric_limits<double>::quiet_NaN()}) {
        const AeroFormula::Result r = AeroFormula::Tuned().Compute(2000.0, -100.0, density, 1.0f, 0.5f);
        EXPECT_EQ(r.pressure, 0.0f) << density;
        EXPECT_EQ(r.shock, 0.0f) << density;
        EXPECT_TRUE(std::isfinite(r.temperature)) << density;
        EXPECT_TRUE(std::isfinite(r.dragIntensity)) << density;
    }
}

// The shipped tuning over the built-in Earth's air: a capsule coming down from a 40 km orbit to a low
// periapsis peaks between 1000 and 3000 degrees, and an ascent at 400 m/s never heats.
TEST(AeroFormula, TheTunedFormulaHeatsAShallowReentryFromLowOrbitButNotAnAscent) {
    engine::HeadlessDriver driver;
    testing::SolarSystem system(testing::EarthAndMoon());
    const Planet& earth = system["Earth"];
    const AeroFormula formula = AeroFormula::Tuned();
    const double mu = earth.mass;
    const double radius = earth.Radius();
    for (const double periapsis : {20000.0, 10000.0, 0.0}) {
        const double r0 = radius + 40000.0;
        const double a = (r0 + radius + periapsis) / 2.0;
        Double2 position(r0, 0.0);
        Double2 velocity(0.0, std::sqrt(mu * (2.0 / r0 - 1.0 / a)));
        float peak = 0.0f;
        // A capsule under its heat shield: 2 m across, 1.6 t.
        for (int step = 0; step < 200000 && position.magnitude() > radius; ++step) {
            const double height = position.magnitude() - radius;
            const double density = earth.GetAtmosphericDensity(height);
            const double speed = velocity.magnitude();
            const double climb = Double2::Dot(velocity, position) / position.magnitude();
            peak = std::max(peak, formula.Compute(speed, climb, density, 1.0f, 0.5f).temperature);
            const Double2 drag = velocity * (-2.0 * 1.5 * speed * density / 1.6);
            const Double2 gravity = position * (-mu / std::pow(position.magnitude(), 3));
            velocity = velocity + (gravity + drag) * 0.02;
            position = position + velocity * 0.02;
            if (speed < 300.0) break;
        }
        EXPECT_GT(peak, 1000.0f) << "periapsis " << periapsis;
        EXPECT_LT(peak, 3000.0f) << "periapsis " << periapsis;
    }
    for (double height = 0.0; height <= 30000.0; height += 2500.0)
        for (const double climbAngle : {0.0, 0.3, 0.8, 1.5707963}) {
            const double density = earth.GetAtmosphericDensity(height);
            EXPECT_EQ(formula.Compute(400.0, 400.0 * std::sin(climbAngle), density, 1.0f, 0.5f).temperature,
                      0.0f)
                << height << " m, " << climbAngle << " rad";
        }
}

}  // namespace
}  // namespace Tavo::World::Drag
