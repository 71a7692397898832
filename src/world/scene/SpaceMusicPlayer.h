#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {
class MusicPlayer;
class Player;
class WorldView;
}  // namespace Tavo

namespace Tavo::World {

// Space music in flight: silent in the space centre's air and while the player is loud, playing otherwise.
class SpaceMusicPlayer : public engine::Behaviour {
public:
    static constexpr float kLoudLevel = 0.01f;
    static constexpr float kStopFade = 4.0f;
    static constexpr float kStartFade = 8.0f;

    engine::Ref<MusicPlayer> music;

    // How loud the player is, 0 to 1: a rocket's strongest firing engine or booster output, an astronaut's
    // strongest jet-pack thruster.
    static float SoundLevel(const Player* player);
    bool Playing() const { return playing; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnViewUpdate();

    engine::Ref<WorldView> subscribed;
    bool playing = false;
};

}  // namespace Tavo::World
