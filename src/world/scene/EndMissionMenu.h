#pragma once
#include "src/logs/LogEventTracker.h"
#include "src/logs/LogId.h"
#include "src/input/MenuScreen.h"

#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tavo {
class Location;
class Player;
class StatsRecorder;
class TextAdapter;
}  // namespace Tavo

namespace Tavo::World {

// Ends the flight of a rocket or of an astronaut on EVA: asks first where the vehicle carries crew or is
// debris, shows the flight's completed challenges and its mission log with the reward of each new entry,
// then pays the rewards, records the new logs and challenges in the world, removes the vehicle and offers
// where to go next.
class EndMissionMenu : public MenuScreen {
public:
    static inline engine::Ref<EndMissionMenu> main;

    // Marker files (in the notifications folder) of the milestones that asked for a rating: reaching
    // space, orbit and a landing on the Moon.
    static constexpr const char* kRateMarkers[3] = {"Ask_Rate_0", "Ask_Rate_1", "Ask_Rate_2"};

    // Template fields.
    engine::Ref<engine::SceneObject> menuHolder;      // shown while open
    engine::Ref<engine::SceneObject> logRowTemplate;  // two texts in child order: left and right
    engine::Ref<engine::Transform> logHolder;
    engine::Ref<TextAdapter> logText;
    engine::Ref<engine::SceneObject> challengeRowTemplate;
    engine::Ref<engine::Transform> challengeHolder;
    engine::Ref<engine::SceneObject> noNewChallengesText;
    engine::Ref<TextAdapter> titleText;
    engine::Ref<engine::SceneObject> challengesMenu;  // the two pages
    engine::Ref<engine::SceneObject> logMenu;
    engine::Ref<TextAdapter> backButtonText;
    engine::Ref<TextAdapter> nextButtonText;

    // The vehicle whose mission ends, and whether it ends by recovery (rewards shown and paid).
    engine::Ref<Player> player;
    bool recover = false;
    std::string nextButtonLabel;  // of the next button on the log page
    std::vector<engine::Ref<engine::SceneObject>> logRows;
    std::vector<engine::Ref<engine::SceneObject>> challengeRows;
    // Milestones of the flight, found while its log is built.
    bool space = false;
    bool orbit = false;
    bool moonLand = false;

    // Nothing without a player; an astronaut that cannot be recovered gets no menu either.
    void OpenEndMissionMenu(Player* player);
    void OpenEndMissionMenu_CurrentPlayer();
    void OnNextButton();
    void OnBackButton();
    // Ends the mission; a player still in control is then offered where to go next.
    void Complete();
    // Ends the mission, then runs `action` when given.
    void EndMissionThen(const std::function<void()>& action);

    bool OnChallengesPage() const { return challengesPage_; }

    // The history of `branch` replayed into its mission log, the end at `location` last. Sets the milestone
    // flags.
    std::vector<LogEventTracker::Entry> GetMissionLog(int branch, const Location& location);
    // Whether `log` is new against `logs`: a re-entry only when no re-entry of its planet went hotter.
    static bool IsNewLog(const std::set<LogId>& logs, const LogId& log);
    // Outside a career every entry counts; in one, an entry new to the world and to `seen`.
    static bool CountsForReward(const LogId& log, const std::set<LogId>& seen);
    // Per entry, in order: whether it earns its reward (an entry repeated in the log earns once).
    static std::vector<bool> Rewarded(const std::vector<LogEventTracker::Entry>& entries);

    CloseMode GetCloseMode() const override { return CloseMode::Current; }
    void OnOpen() override;
    void OnClose() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowMenu(const std::string& label, bool showing, bool recoverFlag, StatsRecorder* recorder,
                  const Location& location);
    void ShowPage(bool challenges);
    void DrawLog(int branch, const Location& location);
    void DrawChallenges(const StatsRecorder* recorder);
    void AddLogRow(const std::string& left, const std::string& right);
    // Opens the rating question after a first milestone, from the second session on; whether it opened.
    bool AskRating();
    void EndMission();
    void CompleteMission(const StatsRecorder* recorder, const Location& location);

    // Mission-log building over the world's branches.
    std::set<int> FindSplitPoints(int branch) const;
    LogEventTracker BuildTracker(int branch, std::set<int>& visited, std::map<int, LogEventTracker>& copies,
                                 const std::set<int>& splitPoints);
    // The tracker of a merge's parent: built when not yet visited, else the copy stored under it.
    LogEventTracker ParentTracker(int parent, std::set<int>& visited, std::map<int, LogEventTracker>& copies,
                                  const std::set<int>& splitPoints);

    bool challengesPage_ = false;
};

}  // namespace Tavo::World
