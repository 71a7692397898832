#pragma once
#include "src/career/challenges/ChallengeRecorder.h"
#include "src/stats/StatsTracker.h"

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace Tavo {

// A rocket's flight recorder (one per rocket). This class records nothing; the flight history derives
// from it.
class StatsRecorder : public engine::Behaviour {
public:
    StatsTracker tracker;
    // The challenges this flight has completed.
    ChallengeRecorder challengeRecorder;
    // The flight-history branch this rocket records on; -1 before it has one.
    int branch = -1;

    // Whether the rocket has left the ground since launch; never, until the flight history records it.
    virtual bool HasFlown() const { return false; }
    // A crash at `speed` (m/s).
    virtual void OnCrash(float /*speed*/) {}
    // A surface rock collected at `degrees` round its planet.
    virtual void OnCollectRock(float /*degrees*/) {}
    // `child` split off `parent` and goes on from its history on a branch of its own.
    virtual void OnSplit(StatsRecorder& /*parent*/, StatsRecorder& /*child*/) {}
    // `merged` docked onto `into`.
    virtual void OnMerge(StatsRecorder& /*into*/, StatsRecorder& /*merged*/) {}
    // The astronaut of this recorder got out of its capsule.
    virtual void OnLeaveCapsule(const std::string& /*astronautName*/) {}
    // A flag planted at `degrees` round its planet.
    virtual void OnPlantFlag(float /*degrees*/) {}
    // Attaches to the history branch `branchId`; -1 (or a branch the world lacks) starts a new one. Until
    // the flight history exists the number is kept as given, so a saved rocket keeps its branch.
    virtual void Load(int branchId) { branch = branchId; }
};

}  // namespace Tavo
