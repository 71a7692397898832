#pragma once

#include <vector>

namespace Tavo::World::Drag {

// One recorded re-entry for plotting against the formula.
struct ReentryData {
    struct Point {
        double height = 0.0;      // m
        double velocity = 0.0;    // m/s
        double velocity_Y = 0.0;  // m/s, vertical
        double density = 0.0;
    };

    std::vector<Point> points;
    float startHeatingVelocityMultiplier = 1.0f;  // the planet's minimum-heating-speed factor
    float shockwaveM = 0.5f;                      // the planet's shock intensity
};

}  // namespace Tavo::World::Drag
