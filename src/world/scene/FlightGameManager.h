#pragma once
#include "src/app/services/GameManager.h"

#include "src/foundation/util/Double2.h"
#include "src/ui/menus/MenuElement.h"

#include "engine/core/Ref.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Tavo {
class GameInputScreen;
class EnvironmentManager;
class MsgLogger;
struct WorldSave;
}  // namespace Tavo

namespace Tavo::World {

// The flight scene's manager as the scene holds it: starts the scene in order, loads the world's save or
// launches the blueprint, autosaves every 15 s of unscaled time, reverts and exits, and builds the pause
// menu. The scene's rockets (its `rockets` list) are replaced whole by every load.
class FlightGameManager : public GameManager {
public:
    static inline engine::Ref<FlightGameManager> main;

    static constexpr float kAutosaveInterval = 15.0f;      // s of unscaled time
    static constexpr float kMinAutosaveTimeScale = 0.01f;  // below it the game counts as paused
    static constexpr double kRevertAskAfter = 15.0;        // s of world time since the launch
    // The box around the launch pad that a launch clears of parked rockets, m either way.
    static constexpr double kPadHalfWidth = 30.0;
    static constexpr double kPadHalfHeight = 200.0;
    // The camera a launch starts with, m.
    static constexpr float kLaunchCameraDistance = 32.0f;
    static constexpr std::string_view kRevertMarker = "Revert_Functionality";

    // The planets' in-scene environments.
    engine::Ref<EnvironmentManager> environment;
    // Input while the world view shows, and while the map shows.
    engine::Ref<GameInputScreen> world_Input;
    engine::Ref<GameInputScreen> map_Input;
    // Unscaled seconds since the last autosave.
    float autosaveTimer = 0.0f;

    // A snapshot of the whole scene.
    WorldSave CreateWorldSave() const;
    // Replaces the scene's content by the save; a launch leaves out the rockets parked on the pad.
    void LoadSave(WorldSave save, bool onlyRocketsAwayFromPad, MsgLogger& log);
    void SaveWorld(bool keepCache, bool addToRevert, bool deleteRevert);
    // The save of the launch again; `force` skips the question.
    void RevertToLaunch(bool force);
    void RevertToBuild(bool force);
    void ExitToMainMenu() override;
    void ExitToBuild();
    void ExitToHub();
    void OpenMenu();
    void OpenSave();
    void OpenLoad();
    // The quicksave list's load: the backups go, then the save loads.
    void LoadQuicksave(WorldSave save, MsgLogger& log);
    void AskClearDebris();
    // Destroys every rocket without control, the last first.
    void ClearDebris();

    // The pause menu's elements as it would open now.
    std::vector<MenuElement> MenuElements();
    // One frame of the autosave rule over `unscaledDelta` seconds at the time scale.
    void StepAutosave(float unscaledDelta, float timeScale);

    // The open world's mode allows quicksaves and reverts (always, outside a world).
    static bool QuicksavesAllowed();
    // On the space centre's planet, inside the box round the launch pad.
    static bool IsOnLaunchPad(std::string_view address, Double2 position);

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

    void AddOnKeyDown_Inputs(InputKey* key, std::function<void()> action) override;
    void AddOnKey_Inputs(InputKey* key, std::function<void()> action) override;
    void AddAxis_Inputs(std::pair<InputKey*, InputKey*> keys, Variables::Float_Local& axis) override;

private:
    void LoadWorld();
    void Launch(WorldSave save);
    void ClearWorld();
    // The saved astronauts outside whose roster entry lives, with their history, and the planted flags.
    void LoadAstronautsOutside(const WorldSave& save);
    void UpdateVelocityOffset();
    void OnMapModeChanged();
    void SetInputScreen();
    // Whether the world time passed since the launch save allows a revert without asking.
    bool RevertWithoutAsking(const WorldSave& revertSave, bool force) const;
    void RevertNow(WorldSave revertSave);

    bool subscribed_ = false;
};

}  // namespace Tavo::World
