#pragma once
#include "src/career/challenges/ChallengeRecorder.h"
#include "src/foundation/util/Double2.h"
#include "src/foundation/util/HandlerArg.h"
#include "src/stats/StatsTracker.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

class Planet;
class Player;
class WorldLocation;
struct Branch;
struct LogId;

// The flight recorder of a vehicle in flight (a rocket or an astronaut on EVA): it records into one branch
// of the world's flight history, samples the vehicle once a second into event records and challenge
// progress, and follows the vehicle through splits, merges and what an astronaut does.
class StatsRecorder : public engine::Behaviour {
public:
    using Record = StatsTracker::Record;

    engine::Ref<WorldLocation> location;  // the vehicle's own when not set
    engine::Ref<Player> player;           // the vehicle; its own when not set
    // The branch it records on; -1 until loaded.
    int branch = -1;
    StatsTracker tracker;
    ChallengeRecorder challengeRecorder;

    // Attaches to the branch `branchId` and restores the flight state from its history; -1, or a branch
    // the world lacks, starts a new root branch from the current location.
    void Load(int branchId);
    // Vehicle `b` split off `a`: both go on from a's state on two new branches.
    static void OnSplit(StatsRecorder& a, StatsRecorder& b);
    // Vehicle `b` joined `a`: a goes on from both on a new branch.
    static void OnMerge(StatsRecorder& a, StatsRecorder& b);
    // A part hit the terrain hard enough to break.
    virtual void OnCrash(float impactSpeed);
    // At `angle` degrees round the planet.
    virtual void OnPlantFlag(double angle);
    virtual void OnCollectRock(double angle);
    // On the recorder of the astronaut who got out.
    virtual void OnLeaveCapsule(const std::string& astronautName);
    // Whether this vehicle's history holds a take-off.
    virtual bool HasFlown() const;
    // Appends to the current branch; where it went, none without one.
    std::optional<StatsTracker::EventRef> AddEvent(Record record);

    // The once-a-second sample: the tracker's checks, then the challenges.
    void Sample();
    bool IsPlayer() const;
    engine::Ref<Planet> CurrentPlanet() const;

    // Event records.
    static Record NewLandedEvent(bool landed, double angle);
    static Record NewHeightEvent(int milestone);
    static Record NewOrbitEvent(State_Orbit state);
    static Record NewLayerEvent(State_Atmosphere state);
    static Record NewReentryEvent(float temperature);
    static Record NewPlanetEvent(const std::string& codeName, double angle, Double2 velocity);
    static Record NewLeftCapsuleEvent(const std::string& astronautName);
    static Record NewFlagEvent(double angle);
    static Record NewRockEvent(double angle);
    static Record NewCrashEvent(int count, double time);
    // Item 1 of a record made now: the world time to one decimal.
    static std::string GetTimeText();
    static double WorldTimeNow();

    // Items of a stored record read back; none when missing or unparsable. Saved branches are outside
    // input: a 32-bit number is only taken when finite and in range.
    static std::optional<bool> ReadBool(const Record& record, std::size_t item);
    static std::optional<int> ReadInt(const Record& record, std::size_t item);
    static std::optional<float> ReadFloat(const Record& record, std::size_t item);
    static std::optional<double> ReadDouble(const Record& record, std::size_t item);

    // Toasts for the log-entry builders: the text alone, normal or big.
    static void ShowLog(const LogId& id, double reward, const std::string& text);
    static void ShowBigLog(const LogId& id, double reward, const std::string& text);

    static std::pair<ChallengeRecorder::Progress, ChallengeRecorder::Completed> CollectChallengeProgress(
        int branchId) {
        return ChallengeRecorder::CollectChallengeProgress(branchId);
    }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    using PlanetArg = HandlerArg<engine::Ref<Planet>>;

    void ResolveVehicle();
    Branch* CurrentBranch() const;
    void Attach(int branchId, StatsTracker state, ChallengeRecorder::Progress progress,
                ChallengeRecorder::Completed completed);
    void OnPlanetChange(PlanetArg oldPlanet, PlanetArg newPlanet);
    engine::Routine Sampling();

    engine::Ref<WorldLocation> subscribed_;
};

}  // namespace Tavo
