/*
 * Builds a body's predicted path from one starting section, appending the next until the count is
 * reached or the chain ends. Queries read the first section, while growth works from the last.
 * CreateNextPath turns the last section's end state into a state in the next planet's frame, and
 * CreatePath picks the kind of section for it.
 */
#include "src/world/Trajectory.h"

#include "src/world/Orbit.h"
#include "src/world/Stationary.h"
#include "src/world_base/Planet.h"

#include "src/app/VideoSettings.h"

namespace Tavo {

std::shared_ptr<I_Path> Trajectory::CreatePath(const Location& location) {
    bool success = false;
    std::shared_ptr<Orbit> orbit = Orbit::TryCreateOrbit(location, true, true, success);
    if (success) return orbit;
    return Stationary::Create(location);
}

Trajectory Trajectory::CreateTrajectory(const Location& location) {
    Trajectory trajectory(CreatePath(location));
    trajectory.Extend();
    return trajectory;
}

int Trajectory::ConicSectionsCount() {
    return VideoSettings::main ? VideoSettings::main->settings.orbitLinesCount
                               : VideoSettingsData{}.orbitLinesCount;
}

Location Trajectory::GetLocation(double time) {
    return paths.at(0)->GetLocation(time);
}

double Trajectory::GetTimewarpStopTime(double start, double end) {
    return paths.at(0)->GetTimewarpStopTime(start, end);
}

double Trajectory::FirstPathEndTime() const {
    return paths.at(0)->PathEndTime();
}

void Trajectory::CheckPathEnd(double time) {
    // At most one section goes per call, and an infinite end time is never passed.
    if (time > FirstPathEndTime()) RemoveFirstPath();
}

void Trajectory::RemoveFirstPath() {
    // With one section left there is nothing to follow it, so it stays even past its end.
    if (paths.size() <= 1) return;
    paths.erase(paths.begin());
    Extend();
}

void Trajectory::CheckEncounters() {
    if (!paths.empty() && paths.back()->CheckEncounters()) Extend();
}

void Trajectory::Extend() {
    // The count is asked again on each pass. Lowering it stops growth but removes no section
    // already in the chain.
    while (!paths.empty() && static_cast<int>(paths.size()) < ConicSectionsCount()) {
        std::shared_ptr<I_Path> next = CreateNextPath();
        if (!next) return;
        paths.push_back(std::move(next));
    }
}

std::shared_ptr<I_Path> Trajectory::CreateNextPath() const {
    auto* last = dynamic_cast<Orbit*>(paths.back().get());
    // A stationary path, an eternal orbit and an escape from the root body end the chain.
    if (!last || !last->NextPlanet()) return nullptr;
    const double end = last->PathEndTime();
    switch (last->PathType()) {
        case PathType::Escape: {
            // With the smallest setting the return after a fly-by is not shown.
            if (paths.size() >= 2 && paths[paths.size() - 2]->PathType() == PathType::Encounter &&
                ConicSectionsCount() == 3)
                return nullptr;
            const Location body = last->GetLocation(end);
            const Location planet = last->Planet()->orbit->GetLocation(end);
            return CreatePath(body + planet);
        }
        case PathType::Encounter: {
            const engine::Ref<Planet> satellite = last->NextPlanet();
            const Location body = last->GetLocation(end);
            const Location satelliteLocation = satellite->orbit->GetLocation(end);
            // Takes the satellite's state away from the body's: with the body at 110 and the
            // satellite at 100, the new section starts 10 from the satellite's centre.
            return CreatePath(Location(end, satellite, body.position - satelliteLocation.position,
                                       body.velocity - satelliteLocation.velocity));
        }
        case PathType::Eternal:
            break;
    }
    return nullptr;
}

}  // namespace Tavo
