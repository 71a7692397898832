/*
 * Builds one large world save from plain loops, with the same values on each run, and keeps it
 * until the program ends. Callers share a single const object, so the first call pays for the
 * building and later calls only return it.
 */
#pragma once
#include "src/world/saves/WorldSave.h"

#include <string>

namespace Tavo {

// A world save of 100 rockets of 50 parts each, with joints and stages, for the save benchmarks.
inline const WorldSave& BigWorldSave() {
    static const WorldSave save = [] {
        WorldSave made = WorldSave::CreateNew("1.5.3");
        for (int r = 0; r < 100; ++r) {
            RocketSave rocket;
            rocket.rocketName = "Rocket " + std::to_string(r);
            rocket.location = {"Earth", Double2(r * 1000.5, 6371000.25), Double2(7.5, -3.25)};
            rocket.rotation = 12.5f;
            rocket.throttlePercent = 0.5f;
            for (int p = 0; p < 50; ++p) {
                PartSave part;
                part.name = p % 2 ? "Fuel Tank" : "Engine Hawk";
                part.position = {0.5f * p, 1.25f * p};
                part.temperature = 20.0f + p;
                part.NUMBER_VARIABLES.Set("width", 2.0);
                part.NUMBER_VARIABLES.Set("height", 1.0 + p);
                part.NUMBER_VARIABLES.Set("fuel_percent", 0.75);
                part.TOGGLE_VARIABLES.Set("engineOn", p % 3 == 0);
                rocket.parts.push_back(part);
                // Each part after the first is joined to the one before it, so a rocket is a
                // single chain of 49 joints.
                if (p > 0) rocket.joints.push_back({p - 1, p});
            }
            rocket.stages = {{0, {0, 2, 4}}, {1, {1, 3}}};
            made.rockets->push_back(rocket);
        }
        made.branches->insert_or_assign(0, Branch{});
        return made;
    }();
    return save;
}

}  // namespace Tavo
