#pragma once
#include "src/tutorials/TutorialBase.h"

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tavo {

class Player_Local;
class Rocket;
namespace World {
class PlayerController;
}

// The first-flight tutorial: once per installation, for a new player in one of the first app sessions, it
// walks through the throttle, the engine's use and the ignition until the rocket lifts off, and suggests
// another try when it does not get off the ground.
class LaunchTutorial : public TutorialBase {
public:
    static constexpr const char* kDoneMarker = "Tut_Launch";
    static constexpr const char* kFirstTimeMarker = "First_Time_Playing";
    static constexpr int kSessionLimit = 4;        // app starts from which it no longer begins
    static constexpr float kFullThrottle = 0.95f;  // throttle percentage counted as full
    static constexpr double kLiftoffSpeed = 10.0;  // m/s
    static constexpr float kRetryAfter = 5.0f;     // unscaled s after ignition without lift-off
    static constexpr float kLiftoffIsp = 70.0f;    // s, until the engine computes its own again

    // The hint popups, from the scene.
    engine::Ref<engine::SceneObject> usePartPopup;
    engine::Ref<engine::SceneObject> ignitionPopup;
    engine::Ref<engine::SceneObject> throttlePopup;
    engine::Ref<engine::SceneObject> retryPopup;

    // Per run: the player controller's current vehicle, and when the ignition went on.
    Player_Local* p = nullptr;
    float liftoffTime = 0.0f;

    // The current vehicle when it is a rocket.
    Rocket* CurrentRocket() const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void QueueSteps();

    engine::Ref<World::PlayerController> controller_;  // holds `p`; `p` is read only while it lives
};

}  // namespace Tavo
