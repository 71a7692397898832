/*
 * Tracks how far a vehicle has got with the world's challenges and logs each gain as a text line
 * in its current branch. RebuildActive picks the steps that can be met now; Evaluate and OnCrash
 * test them and hand finished ones to CompleteStep, which updates progress and completed at once
 * but only schedules changes to active. Apply carries those out after the loop, so active is not
 * resized while a loop walks it. CollectChallengeProgress reads the logged lines back from the
 * branch tree, in the form the constructor takes. Merge leaves active as it was until
 * RebuildActive runs.
 */
#include "src/career/challenges/ChallengeRecorder.h"

#include "src/career/challenges/Challenge.h"
#include "src/career/challenges/ValueStep.h"
#include "src/world/Player.h"
#include "src/world/WorldLocation.h"
#include "src/world_base/Planet.h"

#include "src/app/Base.h"
#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MsgDrawer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace Tavo {

namespace {

// The empty list is static because a reference is returned, which would dangle if it named a
// local.
const std::vector<std::shared_ptr<Challenge>>& WorldChallenges() {
    static const std::vector<std::shared_ptr<Challenge>> none;
    return Base::worldBase ? Base::worldBase->challengesArray : none;
}

std::shared_ptr<Challenge> FindChallenge(std::string_view id) {
    if (!Base::worldBase) return nullptr;
    const auto& byId = Base::worldBase->challenges;
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

// -1 for a challenge without steps, since the size is cast before the subtraction; StepAt then
// answers null for every index.
int LastStep(const Challenge& challenge) {
    return static_cast<int>(challenge.steps.size()) - 1;
}

const ChallengeStep* StepAt(const Challenge& challenge, int step) {
    return step >= 0 && step <= LastStep(challenge) ? challenge.steps[static_cast<std::size_t>(step)].get()
                                                    : nullptr;
}

bool Contains(const ChallengeRecorder::Completed& set, const std::shared_ptr<Challenge>& challenge) {
    return std::find(set.begin(), set.end(), challenge) != set.end();
}

void Insert(ChallengeRecorder::Completed& set, const std::shared_ptr<Challenge>& challenge) {
    if (!Contains(set, challenge)) set.push_back(challenge);
}

// A record read back: the id, the step and, after a second comma, the text (which may hold commas).
struct Record {
    std::string_view id;
    int step = 0;
    std::optional<std::string> text;
};

// The id ends at the first comma, so an id must not hold one. "tour,2,A,B" gives step 2 with the
// text "A,B"; "tour,2" has no text, while "tour,2," has an empty one and so still marks step 2 as
// open. A missing step or one like "2x" gives nothing. The id is a view into `line` and must not
// outlive it.
std::optional<Record> ParseRecord(std::string_view line) {
    const std::size_t first = line.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = line.find(',', first + 1);
    const std::string_view number = line.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    Record record;
    record.id = line.substr(0, first);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), record.step);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    if (second != std::string_view::npos) record.text = std::string(line.substr(second + 1));
    return record;
}

// Two entries of one step: a step done (no text) is further on than any partial progress of it, and
// must not turn back into an open step with an empty text.
std::optional<std::string> MergeTexts(const Challenge& challenge, int step,
                                      const std::optional<std::string>& a,
                                      const std::optional<std::string>& b) {
    const ChallengeStep* at = StepAt(challenge, step);
    if (!a || !b || !at) return std::nullopt;
    return at->MergeProgress(a, b);
}

}  // namespace

// RebuildActive runs last because it reads progress, completed and recorder; the recorder must
// already be able to answer CurrentPlanet.
ChallengeRecorder::ChallengeRecorder(Progress progress, Completed completed, StatsRecorder* recorder)
    : progress(std::move(progress)), completed(std::move(completed)), recorder(recorder) {
    RebuildActive();
}

// Compares addresses, so a copy of a challenge with the same id does not count as completed.
bool ChallengeRecorder::IsCompleted(const Challenge& challenge) const {
    return std::any_of(completed.begin(), completed.end(),
                       [&](const std::shared_ptr<Challenge>& c) { return c.get() == &challenge; });
}

engine::Ref<Planet> ChallengeRecorder::CurrentPlanet() const {
    return recorder ? recorder->CurrentPlanet() : engine::Ref<Planet>();
}

bool ChallengeRecorder::IsPlayer() const {
    return recorder && recorder->IsPlayer();
}

// Without a manager, a recorder or a known branch the record is dropped, while the changes already
// made in memory stand.
void ChallengeRecorder::AddRecord(std::string record) const {
    BranchManager* manager = BranchManager::main.Get();
    if (!manager || !recorder) return;
    const auto branch = manager->branches.find(recorder->branch);
    if (branch != manager->branches.end()) branch->second.challengeEvents.push_back(std::move(record));
}

void ChallengeRecorder::RebuildActive() {
    active.clear();
    const BranchManager* manager = BranchManager::main.Get();
    const engine::Ref<Planet> planet = CurrentPlanet();
    for (const std::shared_ptr<Challenge>& challenge : WorldChallenges()) {
        if (!challenge) continue;
        // The manager's set is shared by all recorders, so a challenge that another vehicle
        // finished is not offered here.
        if (manager && manager->completeChallenges.contains(challenge->id)) continue;
        if (challenge->steps.empty()) {
            engine::Log::Error("No mission steps: " + challenge->title());
            continue;
        }
        // Merge can leave a progress entry for a challenge that is also completed, so completion
        // is tested before progress is read.
        if (Contains(completed, challenge)) continue;
        // Without an entry the default starts at step 0. An entry {0, none} means step 0 is done
        // and gives step 1; {1, "A"} gives step 1 again with its text.
        Entry current;
        if (const auto found = progress.find(challenge); found != progress.end())
            current = {found->second.text ? found->second.step : found->second.step + 1, found->second.text};
        const ChallengeStep* step = StepAt(*challenge, current.step);
        if (step && step->IsOnPlanet(planet)) active.push_back({challenge, current});
    }
}

void ChallengeRecorder::Evaluate(const Location& location) {
    if (!recorder) return;
    std::vector<Change> changes;
    for (const Active& item : active) {
        const ChallengeStep* step = StepAt(*item.challenge, item.entry.step);
        if (!step) continue;
        // A copy, so that the item keeps the old text by which Apply finds it.
        std::optional<std::string> text = item.entry.text;
        if (step->IsCompleted(location, *recorder, text)) {
            CompleteStep(item.challenge, item.entry.step, item.entry.text, text, changes);
            break;
        }
        // Only a changed text is stored and recorded; otherwise each pass would add the same line
        // to the branch.
        if (text && text != item.entry.text) {
            const Entry updated{item.entry.step, text};
            progress[item.challenge] = updated;
            AddRecord(item.challenge->id + "," + std::to_string(updated.step) + "," + *text);
            changes.push_back({Change::Kind::Replace, item, {item.challenge, updated}});
        }
    }
    Apply(changes);
}

void ChallengeRecorder::OnCrash(float impactSpeed) {
    std::vector<Change> changes;
    for (const Active& item : active) {
        const auto* step = dynamic_cast<const ValueStep*>(StepAt(*item.challenge, item.entry.step));
        // There is no break here, so one crash can finish steps of several challenges, but not two
        // in a row of the same one: the next step joins active only in Apply.
        if (step && impactSpeed > static_cast<float>(step->impactSpeed))
            CompleteStep(item.challenge, item.entry.step, item.entry.text, std::nullopt, changes);
    }
    Apply(changes);
}

void ChallengeRecorder::CompleteStep(const std::shared_ptr<Challenge>& challenge, int step,
                                     const std::optional<std::string>& text,
                                     const std::optional<std::string>& newText,
                                     std::vector<Change>& changes) {
    // The active entry still holds the old text; the second removal covers an entry that already
    // has the new one. Apply matches whole entries and ignores a miss, so a spare removal does
    // nothing.
    changes.push_back({Change::Kind::Remove, {challenge, {step, text}}, {}});
    changes.push_back({Change::Kind::Remove, {challenge, {step, newText}}, {}});
    AddRecord(challenge->id + "," + std::to_string(step));
    if (step >= LastStep(*challenge)) {
        progress.erase(challenge);
        Insert(completed, challenge);
        if (IsPlayer())
            if (MsgDrawer* drawer = MsgDrawer::main.Get())
                drawer->LogWhenInView(TranslationState::current()
                                          .Challenges_Completed()
                                          .InjectText(challenge->title(), "challenge")
                                          .GetText(),
                                      true);
        // A challenge that returns safely is completed for this recorder only; the shared set
        // stays unchanged here, so other vehicles can still pursue it.
        if (!challenge->returnSafely)
            if (BranchManager* manager = BranchManager::main.Get())
                manager->completeChallenges.insert(challenge->id);
        return;
    }
    // Stored even when the next step belongs to another planet, so that RebuildActive can find
    // that step from this entry after a planet change.
    progress[challenge] = {step, std::nullopt};
    const ChallengeStep* next = StepAt(*challenge, step + 1);
    if (next && next->IsOnPlanet(CurrentPlanet()))
        changes.push_back({Change::Kind::Add, {challenge, {step + 1, std::nullopt}}, {}});
}

void ChallengeRecorder::Apply(const std::vector<Change>& changes) {
    for (const Change& change : changes) {
        if (change.kind == Change::Kind::Add) {
            active.push_back(change.item);
            continue;
        }
        const auto found = std::find(active.begin(), active.end(), change.item);
        if (found == active.end()) continue;
        if (change.kind == Change::Kind::Replace)
            *found = change.replacement;
        else
            active.erase(found);
    }
}

// The further step wins: an own {1, none} gives way to {2, "A"}. On equal steps a finished one
// beats a partial one, and two partial texts are left to the step to merge.
void ChallengeRecorder::Merge(const ChallengeRecorder& other) {
    for (const auto& [challenge, entry] : other.progress) {
        const auto own = progress.find(challenge);
        if (own == progress.end() || own->second.step < entry.step) {
            progress[challenge] = entry;
        } else if (own->second.step == entry.step) {
            own->second.text = MergeTexts(*challenge, entry.step, own->second.text, entry.text);
        }
    }
    for (const std::shared_ptr<Challenge>& challenge : other.completed) Insert(completed, challenge);
}

// Walks up from the branch and reads each branch's lines backwards. Of "tour,0", "tour,1,A" and
// "tour,1,A,B", the last is met first and stores step 1 with "A,B"; the middle one is merged into
// it, and the first is ignored because step 1 is further on.
std::pair<ChallengeRecorder::Progress, ChallengeRecorder::Completed>
ChallengeRecorder::CollectChallengeProgress(int branchId) {
    Progress found;
    Completed done;
    const BranchManager* manager = BranchManager::main.Get();
    if (!manager) return {found, done};
    std::set<int> visited;
    // Parent A's line before parent B's; a branch met twice (a merge, or a cycle in a bad save) is read once.
    std::vector<int> pending{branchId};
    while (!pending.empty()) {
        const int id = pending.back();
        pending.pop_back();
        const auto branch = manager->branches.find(id);
        if (branch == manager->branches.end() || !visited.insert(id).second) continue;
        const std::vector<std::string>& records = branch->second.challengeEvents;
        for (auto line = records.rbegin(); line != records.rend(); ++line) {
            const std::optional<Record> record = ParseRecord(*line);
            if (!record) continue;
            const std::shared_ptr<Challenge> challenge = FindChallenge(record->id);
            // Once a completion has been read, older lines must not bring the challenge back into
            // `found`.
            if (!challenge || Contains(done, challenge)) continue;
            const ChallengeStep* step = StepAt(*challenge, record->step);
            if (!step) continue;
            if (record->step < LastStep(*challenge) || record->text) {
                const auto stored = found.find(challenge);
                if (stored == found.end() || stored->second.step < record->step)
                    found[challenge] = {record->step, record->text};
                else if (stored->second.step == record->step)
                    stored->second.text =
                        MergeTexts(*challenge, record->step, stored->second.text, record->text);
            } else {
                // The last step without a text means the whole challenge is done, so partial
                // progress read before this line, such as from another branch, is dropped.
                Insert(done, challenge);
                found.erase(challenge);
            }
        }
        if (branch->second.parentB != -1) pending.push_back(branch->second.parentB);
        if (branch->second.parentA != -1) pending.push_back(branch->second.parentA);
    }
    return {found, done};
}

}  // namespace Tavo
