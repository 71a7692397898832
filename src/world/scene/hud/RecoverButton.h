#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tavo {
class Player;
class TextAdapter;
}  // namespace Tavo

namespace Tavo::World {

// The flight HUD's recover button: shown once the player has rested on the space centre's planet for
// about 2 s, with the player's end-mission text.
class RecoverButton : public engine::Behaviour {
public:
    static inline engine::Ref<RecoverButton> main;
    static constexpr float kShowAfter = 2.0f;  // s of recoverable state

    engine::Ref<engine::SceneObject> button;  // shown and hidden
    engine::Ref<TextAdapter> text;
    float timer = 0.0f;  // s the player has been recoverable, in 0.1 s ticks

    // A rocket that has flown and rests at the space centre, or an astronaut resting there.
    static bool CanRecover(const Player* player);
    // The player's end-mission action (what the button says).
    void EndMission();
    bool Shown() const { return shown; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnTick();
    void SetShown(bool show);

    bool shown = false;
    bool subscribed = false;
};

}  // namespace Tavo::World
