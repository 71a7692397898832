#pragma once
#include "src/world/Orbit.h"
#include "src/world_base/Landmark.h"
#include "src/world_base/Planet.h"
#include "src/world_base/PlanetData.h"

#include "src/foundation/logging/MsgLogger.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace Tavo::testing {

// Collects what set-up reports.
class CollectingLog : public MsgLogger {
public:
    std::vector<std::string> lines;
    void Log(std::string_view text) override { lines.emplace_back(text); }
};

// A small solar system built the way the loader builds one: SetupData on every body, then
// SetupInteractions, then SetupDepthAndSatelliteIndex. Needs a running engine (a HeadlessDriver).
class SolarSystem {
public:
    struct Body {
        std::string name;
        double radius;
        double gravity;
        double timewarpHeight = 20000.0;
        std::optional<std::string> parent;
        double sma = 0.0;
        double ecc = 0.0;
        double argDegrees = 0.0;
        int fileDirection = -1;  // the orbit gets it negated: -1 in the file is counter-clockwise
        std::optional<Atmosphere_Physics> atmosphere;
    };

    static PlanetData MakeData(const Body& body) {
        PlanetData data;
        data.basics.radius = body.radius;
        data.basics.gravity = body.gravity;
        data.basics.timewarpHeight = body.timewarpHeight;
        if (body.parent) {
            OrbitModule orbit;
            orbit.parent = body.parent;
            orbit.semiMajorAxis = body.sma;
            orbit.eccentricity = body.ecc;
            orbit.argumentOfPeriapsis = body.argDegrees;
            orbit.direction = body.fileDirection;
            data.orbit = orbit;
            data.hasOrbit = true;
        }
        if (body.atmosphere) {
            data.atmospherePhysics = body.atmosphere;
            data.hasAtmospherePhysics = true;
        }
        return data;
    }

    explicit SolarSystem(const std::vector<Body>& bodies) {
        for (const Body& body : bodies) {
            Planet* planet = engine::SceneObject::Create(body.name)->AddComponent<Planet>();
            planet->SetupData(body.name, MakeData(body), nullptr, nullptr, log, nullptr,
                              DifficultyLevel::Normal, nullptr);
            byName.Set(body.name, planet);
            order.push_back(planet);
        }
        for (Planet* planet : order) planet->SetupInteractions(byName);
        for (Planet* planet : order) planet->SetupDepthAndSatelliteIndex();
    }

    Planet& operator[](const std::string& name) const { return **byName.Find(name); }

    CollectingLog log;
    PlanetsByName byName;
    std::vector<Planet*> order;
};

// A landmark region from `start` to `end` degrees on the body, after those it has.
inline Landmark& AddLandmark(Planet& planet, const std::string& name, float start, float end) {
    LandmarkData data;
    data.name = name;
    data.startAngle = start;
    data.endAngle = end;
    Landmark* landmark = planet.sceneObject()->AddComponent<Landmark>();
    landmark->Initialize(data, &planet);
    planet.landmarks.emplace_back(landmark);
    return *landmark;
}

// A root body with nothing but a radius: no terrain, no atmosphere.
inline SolarSystem::Body BareBody(std::string name, double radius) {
    return {std::move(name), radius, 1.0, 20000.0, std::nullopt, 0.0, 0.0, 0.0, -1, std::nullopt};
}

// A root Earth with one Moon on a circular counter-clockwise orbit, starting at angle `moonArgDegrees`.
inline std::vector<SolarSystem::Body> EarthAndMoon(double moonArgDegrees = 0.0) {
    Atmosphere_Physics air;
    air.height = 30000.0;
    air.density = 0.005;
    air.curve = 10.0;
    return {
        {"Earth", 315000.0, 9.8, 30000.0, std::nullopt, 0.0, 0.0, 0.0, -1, air},
        {"Moon", 100000.0, 1.62, 5000.0, "Earth", 2.0e7, 0.0, moonArgDegrees, -1, std::nullopt},
    };
}

// The speed at r0 of an ellipse from periapsis r0 to apoapsis r1 around mu.
inline double PeriapsisSpeed(double mu, double r0, double r1) {
    return std::sqrt(mu * 2.0 * r1 / (r0 * (r0 + r1)));
}

// A transfer from a low orbit of EarthAndMoon's Earth, timed to meet the Moon just inside its apoapsis.
struct MoonTransfer {
    static constexpr double kPeriapsis = 400000.0;
    static constexpr double kApoapsis = 2.0e7 - 1.0e6;

    // The Moon's start angle that puts it at pi when the transfer arrives there.
    static double MoonArgDegrees() {
        const double earthMu = 9.8 * 315000.0 * 315000.0;
        const double sma = (kPeriapsis + kApoapsis) / 2.0;
        const double transfer = std::numbers::pi * std::sqrt(sma * sma * sma / earthMu);
        const double moonMotion = std::sqrt(earthMu / (2.0e7 * 2.0e7 * 2.0e7));
        return (std::numbers::pi - moonMotion * transfer) / static_cast<double>(0.017453292f);
    }
    static Location Start(Planet& earth) {
        return Location(0.0, &earth, Double2(kPeriapsis, 0.0),
                        Double2(0.0, PeriapsisSpeed(earth.mass, kPeriapsis, kApoapsis)));
    }
};

}  // namespace Tavo::testing
