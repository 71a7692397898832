/*
 * Ends the flight of one vehicle: shows its mission log and new challenges, pays for a recovered
 * one and removes it. OpenEndMissionMenu stores the vehicle in player and picks the way in,
 * ShowMenu fills and shows the pages, Complete asks where to go next, and EndMission pays and
 * destroys. The log is rebuilt from the saved tree of branches, once for showing and again for
 * paying, by the same rules. The recover flag, set before the pages are drawn, decides whether
 * anything is paid; space, orbit and moonLand are left by the last log built and read by
 * AskRating.
 */
#include "src/world/scene/EndMissionMenu.h"

#include "src/world/scene/CrewModule.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/stats/BranchManager.h"
#include "src/career/CareerManager.h"
#include "src/career/challenges/Challenge.h"
#include "src/stats/StatsRecorder.h"
#include "src/app/services/StoreLink.h"
#include "src/foundation/io/FileLocations.h"
#include "src/parts/DestructionReason.h"
#include "src/parts/PartHolder.h"
#include "src/parts/Units.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/MenuElementBuilder.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/SizeSyncBuilder.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Location.h"
#include "src/world/Rocket.h"
#include "src/world/RocketManager.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/MapAstronaut.h"
#include "src/world/maps/MapRocket.h"
#include "src/logs/LogsModule.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/device/AppSessions.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::World {
namespace {

using TextKey = TranslationField& (Tavo_Translation::*)();

std::string Text(TextKey key) {
    return (TranslationState::current().*key)().ToText();
}

void Show(engine::SceneObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetText(TextAdapter* text, const std::string& value) {
    if (text) text->SetText(value);
}

void DestroyRows(std::vector<engine::Ref<engine::SceneObject>>& rows) {
    for (engine::Ref<engine::SceneObject>& row : rows)
        if (engine::SceneObject* object = row.Get()) engine::DestroyImmediate(object);
    rows.clear();
}

Location LocationOf(const Player& player) {
    return player.location ? player.location->Value() : Location();
}

StatsRecorder* RecorderOf(Player& player) {
    if (auto* rocket = dynamic_cast<Rocket*>(&player)) return rocket->stats.Get();
    if (auto* astronaut = dynamic_cast<Astronaut_EVA*>(&player)) return astronaut->stats.Get();
    return nullptr;
}

std::vector<CrewModule*> CrewModulesOf(Rocket& rocket) {
    if (PartHolder* parts = rocket.partHolder.Get()) return parts->GetModules<CrewModule>();
    return {};
}

const std::map<int, Branch>* Branches() {
    const BranchManager* manager = BranchManager::main.Get();
    return manager ? &manager->branches : nullptr;
}

// A parent the world does not hold counts as none: the saved branches are outside input.
int ExistingParent(const std::map<int, Branch>& branches, int parent) {
    return parent != -1 && branches.contains(parent) ? parent : -1;
}

}  // namespace

void EndMissionMenu::OnCreate() {
    MenuScreen::OnCreate();
    main = this;
}

void EndMissionMenu::OnDestroy() {
    // Another menu may have registered itself since, and its entry must stay.
    if (main.Get() == this) main = nullptr;
    MenuScreen::OnDestroy();
}

void EndMissionMenu::OnStart() {
    MenuScreen::OnStart();
    Show(logRowTemplate.Get(), false);
    Show(challengeRowTemplate.Get(), false);
    Show(menuHolder.Get(), false);
}

void EndMissionMenu::OnOpen() {
    Show(menuHolder.Get(), true);
    // The toast draws above every window; a challenge's toast would cover the list it just joined.
    if (MsgDrawer* toast = MsgDrawer::main.Get()) toast->Hide();
}

void EndMissionMenu::OnClose() {
    Show(menuHolder.Get(), false);
}

// --- opening -----------------------------------------------------------------------------------------

void EndMissionMenu::OpenEndMissionMenu_CurrentPlayer() {
    const PlayerController* controller = PlayerController::main.Get();
    OpenEndMissionMenu(controller ? controller->player.Value().Get() : nullptr);
}

// Picks the way in. An astronaut gets the menu only when recovery is possible, otherwise nothing
// opens. A rocket with a crew module or with control goes to the pages, after a warning if
// destroying it would take a crew along. Any other rocket is debris and gets a short list of
// buttons.
void EndMissionMenu::OpenEndMissionMenu(Player* chosen) {
    if (!chosen) return;
    // Stored before any page or question opens, since their callbacks find the vehicle through
    // this field.
    player = chosen;
    if (auto* astronaut = dynamic_cast<Astronaut_EVA*>(chosen)) {
        if (MapAstronaut::CanRecover(*astronaut))
            ShowMenu(Text(&Tavo_Translation::Recover_Rocket), true, true, astronaut->stats.Get(),
                     LocationOf(*astronaut));
        return;
    }
    auto* rocket = dynamic_cast<Rocket*>(chosen);
    if (!rocket) return;
    const bool canRecover = MapRocket::CanRecover(*rocket, false);
    const std::vector<CrewModule*> crew = CrewModulesOf(*rocket);
    const engine::Ref<EndMissionMenu> self(this);
    // The label and flag the page shows, with the vehicle's recorder and location as they are then.
    const auto showLater = [self](TextKey label, bool recoverFlag) {
        return [self, label, recoverFlag] {
            // The confirmation may be answered after the menu or the vehicle is gone, so both are
            // looked up again.
            EndMissionMenu* menu = self.Get();
            Player* vehicle = menu ? menu->player.Get() : nullptr;
            if (!vehicle) return;
            menu->ShowMenu(Text(label), true, recoverFlag, RecorderOf(*vehicle), LocationOf(*vehicle));
        };
    };

    if (!crew.empty() || rocket->hasControl.Value()) {
        const bool crewed =
            std::any_of(crew.begin(), crew.end(), [](const CrewModule* module) { return module->HasCrew(); });
        // A crew comes home with a recovered rocket; only a rocket that is destroyed takes them with it.
        if (!crewed || canRecover) {
            ShowMenu(Text(canRecover ? &Tavo_Translation::Recover_Rocket : &Tavo_Translation::Destroy_Rocket),
                     true, canRecover, rocket->stats.Get(), LocationOf(*rocket));
            return;
        }
        MenuGenerator::OpenConfirmation(
            CloseMode::Current, [] { return Text(&Tavo_Translation::Crewed_Destroy_Warning); },
            [] { return Text(&Tavo_Translation::Destroy_Rocket); },
            showLater(&Tavo_Translation::Destroy_Rocket, false));
        return;
    }

    // Debris: no crew module and no control.
    recover = canRecover;
    const TextKey title =
        canRecover ? &Tavo_Translation::Debris_Recover_Title : &Tavo_Translation::Debris_Destroy_Title;
    const TextKey end = canRecover ? &Tavo_Translation::Debris_Recover : &Tavo_Translation::Debris_Destroy;
    std::vector<std::shared_ptr<ButtonBuilder>> buttons;
    buttons.push_back(ButtonBuilder::Create(
        nullptr, [end] { return Text(end); },
        [self] {
            // Debris goes on with recover off under both buttons that lead to its end: EndMission
            // then destroys it without CompleteMission, so nothing is paid or logged.
            EndMissionMenu* menu = self.Get();
            if (!menu) return;
            menu->recover = false;
            menu->nextButtonLabel.clear();
            menu->Complete();
        },
        CloseMode::Current));
    buttons.push_back(ButtonBuilder::Create(
        nullptr, [] { return Text(&Tavo_Translation::View_Mission_Log); }, showLater(end, false),
        CloseMode::Current));
    buttons.push_back(ButtonBuilder::Create(
        nullptr, [] { return Text(&Tavo_Translation::Cancel); }, [] {}, CloseMode::Current));
    MenuGenerator::OpenButtonList([title] { return Text(title); }, std::move(buttons), CloseMode::Current);
}

// The flag must be set before drawing, since DrawLog shows amounts only for a recovery. A recovery
// starts on the challenges page, everything else on the log. With showing off the pages are
// skipped and Complete runs at once.
void EndMissionMenu::ShowMenu(const std::string& label, bool showing, bool recoverFlag,
                              StatsRecorder* recorder, const Location& location) {
    nextButtonLabel = label;
    recover = recoverFlag;
    if (!showing) {
        Complete();
        return;
    }
    Open();
    DrawLog(recorder ? recorder->branch : -1, location);
    if (recover) DrawChallenges(recorder);
    ShowPage(recover);
}

// On the log page of a recovery the back button leads to the challenges; in the other cases it
// cancels. OnBackButton tests the same condition, so label and action must change together.
void EndMissionMenu::ShowPage(bool challenges) {
    challengesPage_ = challenges;
    SetText(titleText.Get(),
            Text(challenges ? &Tavo_Translation::End_Challenges_Title : &Tavo_Translation::End_Logs_Title));
    Show(challengesMenu.Get(), challenges);
    Show(logMenu.Get(), !challenges);
    SetText(backButtonText.Get(),
            Text(challenges || !recover ? &Tavo_Translation::Cancel : &Tavo_Translation::Back_To_Challenges));
    SetText(nextButtonText.Get(), challenges ? Text(&Tavo_Translation::Continue_To_Log) : nextButtonLabel);
}

void EndMissionMenu::OnNextButton() {
    if (challengesPage_)
        ShowPage(false);
    else
        Complete();
}

void EndMissionMenu::OnBackButton() {
    if (!challengesPage_ && recover)
        ShowPage(true);
    else
        Close();
}

// --- pages -------------------------------------------------------------------------------------------

void EndMissionMenu::DrawChallenges(const StatsRecorder* recorder) {
    DestroyRows(challengeRows);
    const BranchManager* world = BranchManager::main.Get();
    if (recorder && challengeRowTemplate)
        for (const std::shared_ptr<Challenge>& challenge : recorder->challengeRecorder.GetCompleted()) {
            // Challenges the world already holds are left out, so the list shows what this flight
            // adds; CompleteMission stores them later.
            if (!challenge || (world && world->completeChallenges.contains(challenge->id))) continue;
            if (engine::SceneObject* row = Challenge::CreateChallengeElement(
                    *challenge, true, *challengeRowTemplate.Get(), challengeHolder.Get(), false))
                challengeRows.emplace_back(row);
        }
    Show(noNewChallengesText.Get(), challengeRows.empty());
}

void EndMissionMenu::AddLogRow(const std::string& left, const std::string& right) {
    if (!logRowTemplate) return;
    engine::SceneObject* row = engine::CloneObject(*logRowTemplate.Get(), logHolder.Get());
    row->SetActive(true);
    logRows.emplace_back(row);
    const std::vector<TextAdapter*> texts = row->GetComponentsInChildren<TextAdapter>(true);
    if (texts.size() > 0) texts[0]->SetText(left);
    if (texts.size() > 1) texts[1]->SetText(right);
}

// With a new entry of 100 and a repeated one of 50, a recovered career flight shows 100 in white,
// 0 in half-transparent white and a total of 100. Without recovery a career shows a dash for each
// amount and no total; outside a career the right column is empty and all entries are white.
void EndMissionMenu::DrawLog(int branch, const Location& location) {
    DestroyRows(logRows);
    const std::vector<LogEventTracker::Entry> entries = GetMissionLog(branch, location);
    const bool career = CareerManager::IsCareerWorld();
    const std::vector<bool> rewarded = Rewarded(entries);
    double total = 0.0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LogEventTracker::Entry& entry = entries[i];
        const bool counts = rewarded[i];
        if (counts) total += entry.reward;
        const std::string colour = counts ? "<color=white>" : "<color=#ffffff80>";
        std::string right;
        if (career)
            right = colour + (recover ? Units::FormatMoney(counts ? entry.reward : 0.0) : std::string("-")) +
                    "</color>";
        AddLogRow(colour + "- " + entry.text + "</color>", right);
    }
    if (recover && career) AddLogRow("", "\nTotal funds:\n" + Units::FormatMoney(total));
}

// --- the mission log ---------------------------------------------------------------------------------

bool EndMissionMenu::IsNewLog(const std::set<LogId>& logs, const LogId& log) {
    // A re-entry is new only above the best one known for its planet: with 2000 in the set, 1500
    // is refused here, 2000 by the plain lookup, and 2500 passes. Other types count as new until
    // the same log is in the set.
    if (log.type == LogType::Reentry) {
        const bool hotter = std::any_of(logs.begin(), logs.end(), [&log](const LogId& other) {
            return other.type == LogType::Reentry && other.planet == log.planet && other.value > log.value;
        });
        if (hotter) return false;
    }
    return !logs.contains(log);
}

std::vector<bool> EndMissionMenu::Rewarded(const std::vector<LogEventTracker::Entry>& entries) {
    // What the log shows as earned is what is paid: one rule for both.
    std::vector<bool> rewarded;
    // Each entry is judged against those before it, so order matters: in a fresh career world,
    // re-entries of 1500 and then 2000 on one planet both count, but of 2000 and then 1500 only
    // the first. Null entries are not remembered, so they never rule each other out.
    rewarded.reserve(entries.size());
    std::set<LogId> seen;
    for (const LogEventTracker::Entry& entry : entries) {
        rewarded.push_back(CountsForReward(entry.id, seen));
        if (entry.id.type != LogType::Null) seen.insert(entry.id);
    }
    return rewarded;
}

// In a career a log must be new twice over, to the world and within this flight. Without a branch
// manager only the second test is left.
bool EndMissionMenu::CountsForReward(const LogId& log, const std::set<LogId>& seen) {
    if (!CareerManager::IsCareerWorld()) return true;
    const BranchManager* world = BranchManager::main.Get();
    const bool newToWorld = !world || IsNewLog(world->completeLogs, log);
    return newToWorld && IsNewLog(seen, log);
}

// Example: branch 4 has parents 2 and 3, and both come from 1. The walk goes 4, 2, 1 and ends at
// the missing parent -1; then 3 is taken from pending, reaches 1 again, and 1 becomes the split
// point. BuildTracker needs these ids to know which histories it will want twice.
std::set<int> EndMissionMenu::FindSplitPoints(int branch) const {
    std::set<int> splits;
    const std::map<int, Branch>* branches = Branches();
    if (!branches) return splits;
    // Up through parentA first, then parentB; a branch met again is where two paths meet, and its own
    // ancestors were walked the first time, so the walk ends there (which also ends a cycle).
    std::set<int> met;
    std::vector<int> pending{branch};
    while (!pending.empty()) {
        int id = pending.back();
        pending.pop_back();
        while (true) {
            const auto it = branches->find(id);
            if (it == branches->end()) break;
            if (!met.insert(id).second) {
                splits.insert(id);
                break;
            }
            if (it->second.parentB != -1) pending.push_back(it->second.parentB);
            id = it->second.parentA;
        }
    }
    return splits;
}

// Gives the history of a second parent in one of three ways: built now if it was not visited,
// copied if a side stored it, or else empty from the branch's start time.
LogEventTracker EndMissionMenu::ParentTracker(int parent, std::set<int>& visited,
                                              std::map<int, LogEventTracker>& copies,
                                              const std::set<int>& splitPoints) {
    if (!visited.contains(parent)) return BuildTracker(parent, visited, copies, splitPoints);
    const auto copy = copies.find(parent);
    if (copy != copies.end()) return copy->second;
    return LogEventTracker({}, Branches()->at(parent).startTime);
}

// Builds a branch's log from its parents' logs plus its own events, recursing to the root. In the
// example of 4 with parents 2 and 3 from 1, building 2 also builds 1 and stores a copy of it;
// building 3 finds 1 visited and goes on from that copy. The branch must exist, as the lookup
// throws otherwise: GetMissionLog checks the first id and ExistingParent the others.
LogEventTracker EndMissionMenu::BuildTracker(int branch, std::set<int>& visited,
                                             std::map<int, LogEventTracker>& copies,
                                             const std::set<int>& splitPoints) {
    // Marked before the recursion, so a branch that is its own ancestor is met as visited and the
    // recursion ends.
    visited.insert(branch);
    const std::map<int, Branch>& branches = *Branches();
    const Branch& own = branches.at(branch);
    const int parentA = ExistingParent(branches, own.parentA);
    const int parentB = ExistingParent(branches, own.parentB);
    const bool visitedA = parentA != -1 && visited.contains(parentA);
    const bool visitedB = parentB != -1 && visited.contains(parentB);

    LogEventTracker tracker({}, own.startTime);
    if (visitedA || visitedB) {
        // The second side of a split goes on from the copy the first side stored; a side with no copy
        // (only a broken history has one) starts empty.
        auto copy = parentA != -1 ? copies.find(parentA) : copies.end();
        if (copy == copies.end() && parentB != -1) copy = copies.find(parentB);
        if (copy != copies.end()) tracker = copy->second;
    } else if (parentA != -1 && parentB != -1) {
        // The first side must be finished before the second starts, since the second may need a
        // copy it stores. Two calls written as arguments of Merge would leave their order open.
        LogEventTracker first = BuildTracker(parentA, visited, copies, splitPoints);
        LogEventTracker second = ParentTracker(parentB, visited, copies, splitPoints);
        tracker = LogEventTracker::Merge(std::move(first), std::move(second));
        // An astronaut coming back aboard is no docking.
        const auto& events = branches.at(parentB).logEvents;
        const bool boarding =
            !events.empty() && !events.front().empty() && events.front().front() == "LeftCapsule";
        if (!boarding) tracker.LogDock();
    } else if (parentA != -1 || parentB != -1) {
        const int parent = parentA != -1 ? parentA : parentB;
        tracker = BuildTracker(parent, visited, copies, splitPoints);
        // Copied before this branch's own events are restored, so the other side of the split
        // receives the shared past and nothing of this side.
        if (splitPoints.contains(parent)) copies[parent] = tracker.CloneAt(own.startTime);
    }
    // Runs last, on top of the inherited log. The three flags are passed along the whole
    // recursion, so a milestone in an ancestor branch can count for this flight.
    tracker.RestoreFromBranch(branch, space, orbit, moonLand);
    return tracker;
}

std::vector<LogEventTracker::Entry> EndMissionMenu::GetMissionLog(int branch, const Location& location) {
    // The flags are this flight's: a menu opened before for another vehicle leaves none behind.
    space = orbit = moonLand = false;
    // Without a recorder the branch is -1, and an unknown branch leaves the tracker empty;
    // LogRecovery still gets its chance to add entries for the location.
    const std::map<int, Branch>* branches = Branches();
    LogEventTracker tracker;
    if (branches && branches->contains(branch)) {
        const std::set<int> splitPoints = FindSplitPoints(branch);
        std::set<int> visited;
        std::map<int, LogEventTracker> copies;
        tracker = BuildTracker(branch, visited, copies, splitPoints);
    }
    LogsModule::LogRecovery([&tracker](const LogId& id, double reward,
                                       const std::string& text) { tracker.AddLog(id, reward, text); },
                            location, tracker.landed);
    // A member of a local object is not moved by a plain return, so the move spares a copy of the
    // entries.
    return std::move(tracker.entries);
}

// --- ending ------------------------------------------------------------------------------------------

bool EndMissionMenu::AskRating() {
    if (engine::AppSessions::Count() <= 1) return false;
    // The order must match kRateMarkers, which is read with the same index.
    const bool reached[3] = {space, orbit, moonLand};
    bool wrote = false;
    try {
        for (int i = 0; i < 3; ++i) {
            if (!reached[i]) continue;
            // Each milestone has a marker file, so it asks once. With space and orbit reached and
            // the marker of space there, only that of orbit is written, and one question follows.
            const FilePath marker = FileLocations::GetMarkerFile(kRateMarkers[i]);
            if (marker.FileExists()) continue;
            marker.WriteText("");
            wrote = true;
        }
    } catch (const std::exception& e) {
        // A marker that cannot be written asks no question: the player would be asked every flight.
        engine::Log::Warning(std::string("Rating markers: ") + e.what());
        return false;
    }
    if (!wrote) return false;
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, [] { return Text(&Tavo_Translation::Rate_Title); },
        [] { return Text(&Tavo_Translation::Rate_Confirm); },
        [] {
            StoreLink::OpenStorePage(false);
            try {
                // Going to the store settles all milestones, so none asks again, reached or not.
                for (const char* name : kRateMarkers) FileLocations::GetMarkerFile(name).WriteText("");
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("Rating markers: ") + e.what());
            }
        });
    return true;
}

// A vehicle the player is not controlling is ended at once and the menu closes. For the player's
// own a list of ways on opens first, and the mission ends only when one of them is chosen.
void EndMissionMenu::Complete() {
    Player* vehicle = player.Get();
    if (!vehicle) return;
    if (!vehicle->isPlayer.Value()) {
        EndMission();
        Close();
        return;
    }
    // The question takes the place of this step: the next press of the button comes here again,
    // finds the markers written and goes on.
    if (recover && AskRating()) return;

    const engine::Ref<EndMissionMenu> self(this);
    const auto then = [self](void (FlightGameManager::*exit)()) {
        return [self, exit] {
            if (EndMissionMenu* menu = self.Get())
                menu->EndMissionThen([exit] {
                    if (FlightGameManager* manager = FlightGameManager::main.Get()) (manager->*exit)();
                });
        };
    };
    std::shared_ptr<SyncerHolder> sync;
    std::vector<MenuElement> elements;
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(sync)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));
    elements.push_back(MenuElementBuilder::ToElement(ButtonBuilder::CreateWithIcon(
        sync, GameIcons::ButtonIcon(&GameIcons::ButtonIcons::exit),
        [] { return Text(&Tavo_Translation::Go_To_Space_Center); }, then(&FlightGameManager::ExitToHub),
        CloseMode::None)));
    elements.push_back(MenuElementBuilder::ToElement(ButtonBuilder::CreateWithIcon(
        sync, GameIcons::ButtonIcon(&GameIcons::ButtonIcons::newRocket),
        [] { return Text(&Tavo_Translation::Build_New_Rocket); }, then(&FlightGameManager::ExitToBuild),
        CloseMode::None)));
    elements.push_back(MenuElementBuilder::ToElement(ButtonBuilder::Create(
        sync, [] { return Text(&Tavo_Translation::Close); },
        [self] {
            if (EndMissionMenu* menu = self.Get()) menu->EndMissionThen(nullptr);
        },
        CloseMode::Stack)));
    MenuGenerator::OpenMenu(CancelButtonMode::None, CloseMode::Current, std::move(elements));
}

void EndMissionMenu::EndMissionThen(const std::function<void()>& action) {
    // Ends the mission before leaving the scene, since the exit may take the vehicle and its
    // recorder with it.
    EndMission();
    if (action) action();
}

void EndMissionMenu::EndMission() {
    Player* vehicle = player.Get();
    if (!vehicle) return;
    // Paid and removed once, whichever button ends it.
    player = nullptr;
    if (auto* rocket = dynamic_cast<Rocket*>(vehicle)) {
        if (recover) {
            // Seats are cleared before the rocket goes, as CrewModule marks anyone still seated at
            // its destruction in flight as dead. Without recovery the crew stays seated and is
            // lost.
            for (CrewModule* crew : CrewModulesOf(*rocket))
                for (Seat& seat : crew->seats) crew->ClearAstronaut(seat);
            CompleteMission(rocket->stats.Get(), LocationOf(*rocket));
        }
        RocketManager::DestroyRocket(*rocket, DestructionReason::Intentional);
    } else if (auto* astronaut = dynamic_cast<Astronaut_EVA*>(vehicle)) {
        if (recover) CompleteMission(astronaut->stats.Get(), LocationOf(*astronaut));
        EvaManager::DestroyEVA(*astronaut, false);
    }
}

void EndMissionMenu::CompleteMission(const StatsRecorder* recorder, const Location& location) {
    const std::vector<LogEventTracker::Entry> entries =
        GetMissionLog(recorder ? recorder->branch : -1, location);
    // The rewards are settled before the logs below join completeLogs; the other way round the
    // flight's own logs would look known and pay nothing in a career.
    const std::vector<bool> rewarded = Rewarded(entries);
    double reward = 0.0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (rewarded[i]) reward += entries[i].reward;
    if (CareerManager* career = CareerManager::main.Get()) career->RewardFunds(reward);

    BranchManager* world = BranchManager::main.Get();
    if (!world) return;
    std::set<LogId>& logs = world->completeLogs;
    for (const LogEventTracker::Entry& entry : entries) {
        const LogId& id = entry.id;
        if (id.type == LogType::Null) continue;
        if (id.type == LogType::Reentry) {
            // The world keeps the hottest re-entry of each planet.
            if (!IsNewLog(logs, id)) continue;
            // A new 2000 removes a stored 1500 of the same planet and takes its place, so weaker
            // ones do not gather in the set.
            std::erase_if(logs, [&id](const LogId& old) {
                return old.type == LogType::Reentry && old.planet == id.planet && old.value < id.value;
            });
        }
        logs.insert(id);
    }
    // Stored in a set, so a challenge completed before changes nothing; DrawChallenges skips these
    // ids from now on.
    if (recorder)
        for (const std::shared_ptr<Challenge>& challenge : recorder->challengeRecorder.GetCompleted())
            if (challenge) world->completeChallenges.insert(challenge->id);
}

}  // namespace Tavo::World
