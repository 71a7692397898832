#pragma once
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tavo {

class Challenge;
class Location;
class Planet;
class StatsRecorder;

// How far one vehicle's history has got with each challenge of the open world. Every change is also
// written into the vehicle's current branch as a challenge record, "id,step" when a step was done and
// "id,step,text" for partial progress, so a restored, split or merged vehicle carries its progress.
class ChallengeRecorder {
public:
    // (step, none): that step is done and the next one is current; (step, text): that step is current
    // with partial progress. The last step done is never an entry: the challenge is completed instead.
    struct Entry {
        int step = 0;
        std::optional<std::string> text;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Active {
        std::shared_ptr<Challenge> challenge;
        Entry entry;  // names the current step
        friend bool operator==(const Active&, const Active&) = default;
    };
    using Progress = std::map<std::shared_ptr<Challenge>, Entry>;
    // In the order completed; each at most once.
    using Completed = std::vector<std::shared_ptr<Challenge>>;

    // Only challenges whose current step applies to the vehicle's current planet.
    std::vector<Active> active;
    Progress progress;
    Completed completed;
    StatsRecorder* recorder = nullptr;  // the owner

    ChallengeRecorder() = default;
    ChallengeRecorder(Progress progress, Completed completed, StatsRecorder* recorder);

    // For the vehicle's current planet; again after every planet change.
    void RebuildActive();
    // The once-a-second check: completes at most one step per pass, the rest wait for the next second.
    void Evaluate(const Location& location);
    // Completes every active impact step the crash is faster than.
    void OnCrash(float impactSpeed);
    // For a vehicle split off this one.
    std::pair<Progress, Completed> CopyProgress() const { return {progress, completed}; }
    // Takes over another history's progress and completions; the active steps change at the next rebuild.
    void Merge(const ChallengeRecorder& other);
    const Completed& GetCompleted() const { return completed; }
    bool IsCompleted(const Challenge& challenge) const;

    // Progress and completions from the records of a branch and all its ancestors, newest first.
    static std::pair<Progress, Completed> CollectChallengeProgress(int branchId);

private:
    // A change to `active`, carried out after a pass in the order scheduled.
    struct Change {
        enum class Kind { Remove, Add, Replace } kind = Kind::Remove;
        Active item;
        Active replacement;  // for Replace, in the same place
    };

    void CompleteStep(const std::shared_ptr<Challenge>& challenge, int step,
                      const std::optional<std::string>& text, const std::optional<std::string>& newText,
                      std::vector<Change>& changes);
    void Apply(const std::vector<Change>& changes);
    void AddRecord(std::string record) const;
    engine::Ref<Planet> CurrentPlanet() const;
    bool IsPlayer() const;
};

}  // namespace Tavo
