#pragma once
#include "src/world/I_Path.h"
#include "src/world/Location.h"

#include <memory>
#include <vector>

namespace Tavo {

// The chain of sections a body on rails follows: the current one first, then one after each escape or
// encounter, up to the number of conic sections the player chose in the video settings. Each section after
// the first starts at the end of the one before, in the frame of that one's next planet.
class Trajectory {
public:
    std::vector<std::shared_ptr<I_Path>> paths;

    Trajectory() = default;
    explicit Trajectory(std::vector<std::shared_ptr<I_Path>> sections) : paths(std::move(sections)) {}
    // Just that section; not extended.
    explicit Trajectory(std::shared_ptr<I_Path> section) { paths.push_back(std::move(section)); }

    // An orbit with time parameters and an encounter search when one can be made, else a stationary path.
    static std::shared_ptr<I_Path> CreatePath(const Location& location);
    static Trajectory CreateTrajectory(const Location& location);
    static Trajectory Empty() { return Trajectory(); }
    // Read at every use; 3 without video settings.
    static int ConicSectionsCount();

    // These ask the first section, which must exist.
    Location GetLocation(double time);
    double GetTimewarpStopTime(double start, double end);
    double FirstPathEndTime() const;

    // Drops the first section once `time` is past its end.
    void CheckPathEnd(double time);
    // Never drops the only section.
    void RemoveFirstPath();
    void CheckEncounters();

private:
    void Extend();
    std::shared_ptr<I_Path> CreateNextPath() const;
};

}  // namespace Tavo
