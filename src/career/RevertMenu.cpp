#include "src/career/RevertMenu.h"

#include "src/parts/DestructionReason.h"
#include "src/parts/modules/SeparatorBase.h"
#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Rocket.h"
#include "src/world/WorldView.h"
#include "src/world/saves/SaveBackups.h"
#include "src/world/saves/WorldSave.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Planet.h"

#include "src/app/services/WorldTime.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace Tavo {
namespace {

Tavo_Translation& Texts() {
    return TranslationState::current();
}

void Show(engine::SceneObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void Enable(Button* button, bool enabled) {
    if (button) button->SetEnabled(enabled);
}

// The cause line of the failure text; none for a reason the menu does not name.
std::optional<std::string> CauseText(DestructionReason reason) {
    switch (reason) {
        case DestructionReason::TerrainCollision: {
            const WorldView* view = WorldView::main.Get();
            const Planet* planet = view ? view->ViewLocation().planet.Get() : nullptr;
            if (!planet) return Texts().Failure_Crash_Into_Terrain().ToText();
            return Texts().Failure_Crash_Into_Terrain().Inject(planet->DisplayName, "planet").GetText();
        }
        case DestructionReason::RocketCollision:
            return Texts().Failure_Crash_Into_Rocket().ToText();
        case DestructionReason::Overheat:
            return Texts().Failure_Burn_Up().ToText();
        case DestructionReason::Intentional:
            break;
    }
    return std::nullopt;
}

}  // namespace

void RevertMenu::OnCreate() {
    MenuScreen::OnCreate();
    main = this;
}

void RevertMenu::OnDestroy() {
    if (main.Get() == this) main = nullptr;
    MenuScreen::OnDestroy();
}

void RevertMenu::OnStart() {
    MenuScreen::OnStart();
    Show(holder.Get(), false);
    const auto bind = [this](Button* button, void (RevertMenu::*action)()) {
        if (button) button->onClick += engine::Handler<>::Bind(this, action);
    };
    bind(revertToLaunch.Get(), &RevertMenu::RevertToLaunch);
    bind(revertToBuild.Get(), &RevertMenu::RevertToBuild);
    bind(revertTo_30_Sec.Get(), &RevertMenu::Revert_30_Sec);
    bind(revertTo_3_Min.Get(), &RevertMenu::Revert_3_Min);
    bind(revertToSave.Get(), &RevertMenu::OpenLoad);
}

void RevertMenu::OnOpen() {
    Show(holder.Get(), true);
}

void RevertMenu::OnClose() {
    Show(holder.Get(), false);
}

// --- losing the player -----------------------------------------------------------------------------

std::set<int> RevertMenu::RecentLineage(const BranchManager& history, int branch, double now) {
    std::set<int> lineage;
    for (int id = branch;;) {
        const auto found = history.branches.find(id);
        // A save whose parents loop back must not hang the crash: stop at a branch already met.
        if (found == history.branches.end() || !lineage.insert(id).second) break;
        if (!(now < found->second.startTime + kRecentBranch)) break;
        id = found->second.parentA;
    }
    return lineage;
}

std::vector<Rocket*> RevertMenu::Survivors(const Rocket& lost) {
    std::vector<Rocket*> survivors;
    const BranchManager* history = BranchManager::main.Get();
    const GameManager* manager = GameManager::main.Get();
    if (!history || !manager || !lost.stats) return survivors;
    const double now = WorldTime::Now();
    const std::set<int> lostLineage = RecentLineage(*history, lost.stats->branch, now);
    if (lostLineage.empty()) return survivors;
    for (const engine::Ref<Rocket>& ref : manager->rockets) {
        Rocket* rocket = ref.Get();
        if (!rocket || rocket == &lost || !rocket->stats || !World::PlayerController::IsLoaded(*rocket))
            continue;
        const std::set<int> lineage = RecentLineage(*history, rocket->stats->branch, now);
        if (std::ranges::any_of(lineage, [&](int id) { return lostLineage.contains(id); }))
            survivors.push_back(rocket);
    }
    return survivors;
}

void RevertMenu::OnPlayerDestroyed(Rocket& rocket, DestructionReason lostBy) {
    if (lostBy == DestructionReason::Intentional) return;
    const std::vector<Rocket*> survivors = Survivors(rocket);
    if (survivors.empty()) {
        reason = lostBy;
        pending_.push_back(kFailureDelay);
        return;
    }
    // The camera stays on the crash and glides to the piece that took over.
    SeparatorBase::FollowBestControllable(survivors, SeparatorBase::ViewAnchor(rocket), kTakeOverSmoothTime);
}

void RevertMenu::Update() {
    // Real seconds, and only while the game runs: a pause or a change of warp neither ends nor
    // stretches the wait.
    if (pending_.empty() || engine::Time::timeScale() < World::FlightGameManager::kMinAutosaveTimeScale)
        return;
    const float delta = engine::Time::unscaledDeltaTime();
    std::size_t due = 0;
    for (float& left : pending_) {
        left -= delta;
        if (left <= 0.0f) ++due;
    }
    std::erase_if(pending_, [](float left) { return left <= 0.0f; });
    for (; due > 0; --due) ShowFailure();
}

void RevertMenu::ShowFailure() {
    const World::PlayerController* controller = World::PlayerController::main.Get();
    if (controller && controller->player.Value().Get()) return;
    Open();
    if (const std::optional<std::string> cause = CauseText(reason); cause && reasonText)
        reasonText->SetText(Texts().Failure_Cause().ToText() + "\n" + *cause);
    const bool allowed = World::FlightGameManager::QuicksavesAllowed();
    Enable(revertToLaunch.Get(), allowed);
    Enable(revertToBuild.Get(), allowed);
    Enable(revertToSave.Get(), allowed);
    Enable(revertTo_30_Sec.Get(), allowed && SaveBackups::CanRevert30Sec());
    Enable(revertTo_3_Min.Get(), allowed && SaveBackups::CanRevert3Min());
}

// --- the ways back -----------------------------------------------------------------------------------

void RevertMenu::Revert_30_Sec() {
    Revert(SaveBackups::kStepsBack30Sec);
}

void RevertMenu::Revert_3_Min() {
    Revert(SaveBackups::kStepsBack3Min);
}

void RevertMenu::Revert(int stepsBack) {
    std::optional<WorldSave> save;
    if (!SaveBackups::TryRevert(stepsBack, save) || !save) return;
    MsgLogger& toast = MsgDrawer::MainOrNone();
    if (World::FlightGameManager* manager = World::FlightGameManager::main.Get())
        manager->LoadSave(std::move(*save), false, toast);
    Close();
    toast.Log(Texts().Loading_In_Progress().ToText());
}

void RevertMenu::RevertToLaunch() {
    if (World::FlightGameManager* manager = World::FlightGameManager::main.Get())
        manager->RevertToLaunch(true);
}

void RevertMenu::RevertToBuild() {
    if (World::FlightGameManager* manager = World::FlightGameManager::main.Get())
        manager->RevertToBuild(true);
}

void RevertMenu::OpenLoad() {
    if (World::FlightGameManager* manager = World::FlightGameManager::main.Get()) manager->OpenLoad();
}

}  // namespace Tavo
