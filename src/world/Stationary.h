#pragma once
#include "src/world/I_Path.h"
#include "src/world/Location.h"

#include <limits>
#include <memory>

namespace Tavo {

// The section of a body (nearly) at rest relative to its planet, where no orbit can be made: the same
// place at every time.
class Stationary : public I_Path {
public:
    Location location;

    explicit Stationary(Location held) : location(std::move(held)) {}
    static std::shared_ptr<Stationary> Create(const Location& location) {
        return std::make_shared<Stationary>(location);
    }

    Location GetLocation(double time) override {
        return Location(time, location.planet, location.position, location.velocity);
    }
    double GetTimewarpStopTime(double, double) override { return std::numeric_limits<double>::infinity(); }
    engine::Ref<Tavo::Planet> Planet() const override { return location.planet; }
    bool CheckEncounters() override { return false; }
    double PathEndTime() const override { return std::numeric_limits<double>::infinity(); }
    engine::Ref<Tavo::Planet> NextPlanet() const override { return nullptr; }
    Tavo::PathType PathType() const override { return Tavo::PathType::Eternal; }
};

}  // namespace Tavo
