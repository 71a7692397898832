/*
 * Queues the first-flight hints as steps that the base class polls in order, one per LateUpdate.
 * Each condition looks the rocket up afresh, so a change of vehicle is picked up and a missing
 * rocket merely keeps the step waiting. The last step writes the done marker, so a run that ends
 * earlier leaves the tutorial to start again while the session limit allows.
 */
#include "src/tutorials/LaunchTutorial.h"

#include "src/foundation/io/FileLocations.h"
#include "src/foundation/logging/NoLogger.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/FlowModule.h"
#include "src/world/Rocket.h"
#include "src/world/Throttle.h"
#include "src/world/WorldLocation.h"
#include "src/world/scene/PlayerController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/device/AppSessions.h"

namespace Tavo {
namespace {

// Either an engine is running, or one cannot draw fuel (the player used it and it died out), or there is
// nothing to start: the use-part hint has served.
bool EngineUsedOrNone(Rocket& rocket) {
    PartHolder* parts = rocket.partHolder.Get();
    if (!parts) return true;
    const std::vector<EngineModule*>& engines = parts->GetModules<EngineModule>();
    if (engines.empty()) return true;
    NoLogger quiet;
    for (EngineModule* engine : engines) {
        // One engine settles the answer: with two engines off, one able to draw fuel and one
        // without a source, the result is true. False needs every engine off and able to flow.
        if (engine->engineOn.Value()) return true;
        const FlowModule* source = engine->source.Get();
        if (!source || !source->CanFlow(quiet)) return true;
    }
    return false;
}

}  // namespace

Rocket* LaunchTutorial::CurrentRocket() const {
    // Testing controller_ first matters because p points into that controller and would dangle
    // once it is gone.
    if (!p || !controller_) return nullptr;
    return dynamic_cast<Rocket*>(p->Value().Get());
}

void LaunchTutorial::OnStart() {
    for (engine::Ref<engine::SceneObject>* popup :
         {&usePartPopup, &ignitionPopup, &throttlePopup, &retryPopup})
        SetActive(*popup, false);
    if (FileLocations::HasMarker(kDoneMarker)) return;
    // Without the first-time marker the tutorial counts as done, so later starts return at the
    // check above.
    if (!FileLocations::HasMarker(kFirstTimeMarker)) {
        FileLocations::SetMarker(kDoneMarker);
        return;
    }
    // The third session still queues the steps, the fourth does not; no marker is written here.
    if (engine::AppSessions::Count() >= kSessionLimit) return;
    World::PlayerController* controller = World::PlayerController::main.Get();
    if (!controller) return;
    controller_ = controller;
    p = &controller->player;
    QueueSteps();
}

void LaunchTutorial::OnDestroy() {
    p = nullptr;
    controller_ = nullptr;
}

void LaunchTutorial::QueueSteps() {
    AddPopup(throttlePopup, [this] {
        const Rocket* rocket = CurrentRocket();
        const Throttle* throttle = rocket ? rocket->throttle.Get() : nullptr;
        return throttle && throttle->throttlePercent.Value() > kFullThrottle;
    });
    AddPopup(usePartPopup, [this] {
        Rocket* rocket = CurrentRocket();
        return rocket && EngineUsedOrNone(*rocket);
    });
    AddPopup(ignitionPopup, [this] {
        const Rocket* rocket = CurrentRocket();
        const Throttle* throttle = rocket ? rocket->throttle.Get() : nullptr;
        return throttle && throttle->throttleOn.Value();
    });
    // Runs once the ignition step has passed, so the retry countdown excludes time spent on
    // earlier hints.
    AddAction([this] { liftoffTime = engine::Time::unscaledTime(); });
    AddWait([this] {
        Rocket* rocket = CurrentRocket();
        const WorldLocation* location = rocket ? rocket->location.Get() : nullptr;
        // Magnitude ignores direction, so sideways or falling motion above 10 m/s also ends the
        // wait.
        if (location && location->velocity.Value().magnitude() > kLiftoffSpeed) {
            if (PartHolder* parts = rocket->partHolder.Get())
                for (EngineModule* engine : parts->GetModules<EngineModule>())
                    engine->ISP.SetValue(kLiftoffIsp);
            return true;
        }
        // Reached on every poll after the limit; SetActive does nothing when the popup is already
        // active.
        if (engine::Time::unscaledTime() - liftoffTime > kRetryAfter) SetActive(retryPopup, true);
        return false;
    });
    AddAction([] { FileLocations::SetMarker(kDoneMarker); });
}

}  // namespace Tavo
