#pragma once
#include "src/world/maps/OrbitDrawer.h"

#include "src/world/Orbit.h"
#include "src/world_base/Planet.h"
#include "tests/world/SolarSystemFixture.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// An angle difference in [-pi, pi].
inline double WrappedAngle(double angle) {
    return std::remainder(angle, 2.0 * std::numbers::pi);
}

// Records the orbit drawer's dashed lines while it lives.
struct DashedOrbitRecorder {
    struct Call {
        Orbit* orbit;
        bool showApsides;
        bool showStartLabel;
        bool showEndLabel;
        engine::Color color;
    };
    std::vector<Call> calls;
    OrbitDrawer::DashedOrbit previous = OrbitDrawer::DrawOrbitDashed;

    DashedOrbitRecorder() {
        OrbitDrawer::DrawOrbitDashed = [this](Orbit& orbit, bool apsides, bool start, bool end,
                                              engine::Color color) {
            calls.push_back({&orbit, apsides, start, end, color});
        };
    }
    ~DashedOrbitRecorder() { OrbitDrawer::DrawOrbitDashed = std::move(previous); }
    DashedOrbitRecorder(const DashedOrbitRecorder&) = delete;
    DashedOrbitRecorder& operator=(const DashedOrbitRecorder&) = delete;
};

// A lone planet with the Earth's mass and a sphere of influence of 10^9 m; the craft on the circle r1, the
// target on the circle r2, made from a state vector as a craft's orbit is. Needs a running engine.
struct LocalTransferFixture {
    static constexpr double kR1 = 400000.0;
    static constexpr double kR2 = 800000.0;
    static constexpr double kTolerance = 2500.0;

    static SolarSystem::Body Body() {
        SolarSystem::Body body = BareBody("Earth", 315000.0);
        body.gravity = 9.8;
        return body;
    }

    SolarSystem system{{Body()}};
    Planet& planet = system["Earth"];
    double mu = 9.8 * 315000.0 * 315000.0;

    LocalTransferFixture() { planet.SOI = 1.0e9; }

    // On the circle of radius r at `angle` at time t, turning counter-clockwise (direction +1) or not.
    Location CircleLocation(double r, double angle, double t, int direction = 1) const {
        return Location(t, &planet, Double2::CosSin(angle, r),
                        Double2::CosSin(angle + direction * std::numbers::pi / 2.0, std::sqrt(mu / r)));
    }
    std::shared_ptr<Orbit> Circle(double r, double angle, double t, int direction = 1) const {
        return std::make_shared<Orbit>(CircleLocation(r, angle, t, direction), true, false);
    }

    // Two-body expectations.
    double HohmannTime(double from, double to) const {
        const double a = (from + to) / 2.0;
        return std::numbers::pi * std::sqrt(a * a * a / mu);
    }
    double HohmannDeltaV(double from, double to) const {
        return std::sqrt(mu / from) * (std::sqrt(2.0 * to / (from + to)) - 1.0);
    }
    // How far the target must lead the craft for the Hohmann transfer.
    double HohmannLead(double from, double to) const {
        return std::numbers::pi - HohmannTime(from, to) * std::sqrt(mu / (to * to * to));
    }
};

// The Sun with Earth, Mars and Venus on circles of their built-in semi-major axes (built-in masses and
// directions), Earth at angle 0 at time 0, and the craft's parking circle r0 around Earth.
struct SolarTransferFixture {
    static constexpr double kParking = 415000.0;
    static constexpr double kEarthSma = 7396542144.0;
    static constexpr double kMarsSma = 11270780097.0;
    static constexpr double kVenusSma = 5350204050.0;
    static constexpr double kSunMu = 274.0 * 34397347.0 * 34397347.0;

    static double HohmannTime(double from, double to) {
        const double a = (from + to) / 2.0;
        return std::numbers::pi * std::sqrt(a * a * a / kSunMu);
    }
    // Positive: the target ahead of Earth in the direction of motion.
    static double HohmannLead(double to) {
        return std::numbers::pi - HohmannTime(kEarthSma, to) * std::sqrt(kSunMu / (to * to * to));
    }

    // Mars and Venus placed at the given leads (radians along the motion) at time 0.
    static std::vector<SolarSystem::Body> Bodies(double marsLead, double venusLead) {
        constexpr double kDegree = static_cast<double>(0.017453292f);  // as the loader converts
        // Built-in direction 1 turns the planets clockwise: a lead is a negative angle.
        const auto body = [&](std::string name, double radius, double gravity, double sma, double lead) {
            SolarSystem::Body b = BareBody(std::move(name), radius);
            b.gravity = gravity;
            b.parent = "Sun";
            b.sma = sma;
            b.argDegrees = -lead / kDegree;
            b.fileDirection = 1;
            return b;
        };
        SolarSystem::Body sun = BareBody("Sun", 34397347.0);
        sun.gravity = 274.0;
        return {sun, body("Earth", 315000.0, 9.8, kEarthSma, 0.0),
                body("Mars", 167586.0, 3.71, kMarsSma, marsLead),
                body("Venus", 299218.0, 8.87, kVenusSma, venusLead)};
    }

    SolarSystem system{Bodies(HohmannLead(kMarsSma), HohmannLead(kVenusSma))};
    Planet& sun = system["Sun"];
    Planet& earth = system["Earth"];
    Planet& mars = system["Mars"];
    Planet& venus = system["Venus"];

    // The craft on its parking circle around Earth at time 0, turning as Earth does unless told otherwise.
    Location Parking(double angle, int direction) const {
        const double speed = std::sqrt(earth.mass / kParking);
        return Location(0.0, &earth, Double2::CosSin(angle, kParking),
                        Double2::CosSin(angle + direction * std::numbers::pi / 2.0, speed));
    }
    std::shared_ptr<Orbit> ParkingOrbit(double angle, int direction) const {
        return std::make_shared<Orbit>(Parking(angle, direction), true, false);
    }

    // The escape burn of the patched conics: the Hohmann speed change around the Sun as the excess speed
    // at the edge of Earth's sphere of influence.
    double PatchedConicDeltaV(double to) const {
        const double vInfinity =
            std::abs(std::sqrt(kSunMu / kEarthSma) * (std::sqrt(2.0 * to / (kEarthSma + to)) - 1.0));
        const double muE = earth.mass;
        return std::sqrt(vInfinity * vInfinity + 2.0 * muE / kParking - 2.0 * muE / earth.SOI) -
               std::sqrt(muE / kParking);
    }
};

}  // namespace Tavo::testing
