#pragma once
#include "src/input/MenuScreen.h"

#include "engine/core/Ref.h"

#include <set>
#include <vector>

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tavo {

class BranchManager;
class Button;
class Rocket;
class TextAdapter;
enum class DestructionReason;

// The flight scene's failure menu: when the player's rocket is destroyed it hands control to a piece that
// broke off it moments before, or, after a short wait, names the cause and offers the ways back. `main`
// is present only while the flight scene is loaded.
class RevertMenu : public MenuScreen {
public:
    static inline engine::Ref<RevertMenu> main;

    // A branch begun less than this long ago still links a vehicle to its parent's other pieces.
    static constexpr double kRecentBranch = 5.0;  // s of world time
    // The wait before the failure menu, counted while the game runs.
    static constexpr float kFailureDelay = 3.0f;  // s of unscaled time
    // How fast the camera glides from the crash point to the piece that took over.
    static constexpr float kTakeOverSmoothTime = 0.5f;  // s

    // Template fields.
    engine::Ref<engine::SceneObject> holder;
    engine::Ref<TextAdapter> reasonText;
    engine::Ref<Button> revertToLaunch;
    engine::Ref<Button> revertToBuild;
    engine::Ref<Button> revertTo_30_Sec;
    engine::Ref<Button> revertTo_3_Min;
    engine::Ref<Button> revertToSave;

    DestructionReason reason{};  // of the last loss that had no survivor

    // Told by the rocket manager before the player's rocket is destroyed, while it still exists. Virtual so
    // tests can hear what the rocket manager tells.
    virtual void OnPlayerDestroyed(Rocket& rocket, DestructionReason reason);
    // Go back two and twelve autosaves; nothing happens while that backup is missing or unreadable.
    void Revert_30_Sec();
    void Revert_3_Min();

    // Opens the menu with the stored reason, unless the player has a vehicle again by now.
    void ShowFailure();
    // Failure displays still waiting.
    bool FailurePending() const { return !pending_.empty(); }

    // The branch `branch` and its parentA ancestors, followed on from each branch begun less than
    // `kRecentBranch` before `now`. The walk ends at a branch the history lacks or one already met.
    static std::set<int> RecentLineage(const BranchManager& history, int branch, double now);

    CloseMode GetCloseMode() const override { return CloseMode::Current; }
    void OnOpen() override;
    void OnClose() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Revert(int stepsBack);
    void RevertToLaunch();
    void RevertToBuild();
    void OpenLoad();
    // The loaded rockets other than `lost` that share a recent branch with it.
    static std::vector<Rocket*> Survivors(const Rocket& lost);

    // Unscaled seconds left of each waiting failure display.
    std::vector<float> pending_;
};

}  // namespace Tavo
