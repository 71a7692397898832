#pragma once
#include "src/world/Player_Local.h"
#include "src/world/aero/Aero.h"

#include "src/foundation/variables/Bool_Local.h"
#include "src/foundation/variables/Float_Local.h"
#include "src/foundation/variables/Vector2_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "src/foundation/util/Double2.h"

#include <vector>

namespace Tavo {
class GameInputScreen;
class MsgLogger;
class Rocket;
struct InputEndData;
struct TouchDelta;
struct ZoomData;
}  // namespace Tavo

namespace Tavo::World {

// Who the person playing controls, and where the camera stands: on the player, plus the user's drag
// offset, a switch offset that glides to zero after a change of player, and camera shake.
class PlayerController : public engine::Behaviour {
public:
    static inline engine::Ref<PlayerController> main;

    static constexpr float kMinCameraDistance = 12.0f;    // m
    static constexpr float kMaxCameraDistance = 2.5e10f;  // m

    struct ShakeEffect {
        float strength = 0.0f;
        float duration = 0.0f;   // s
        float startTime = 0.0f;  // engine time when made
    };

    Player_Local player;
    // The current player exists and has control.
    Variables::Bool_Local hasControl;
    // How far the camera stands from the player; clicks on parts reach further when it is far out.
    Variables::Float_Local cameraDistance{35.0f};
    Variables::Vector2_Local cameraOffset;
    std::vector<ShakeEffect> shakeEffects;
    engine::Vector2 switchOffset;
    float switchOffsetSmoothTime = 0.25f;  // s
    engine::Vector2 switchVelocity;

    float lastSwitchTime = 0.0f;  // s, of the last smooth change

    // `hasControl`; when false, "No control" goes to the logger first.
    bool HasControl(MsgLogger& logger) const;

    // Hands control to `next`; `time` is how long the camera takes to get there.
    void SmoothChangePlayer(Player* next, float time);
    // Moves the view by `offset` at once and lets it glide back over `time` seconds. Virtual so tests can
    // record what the parts ask for.
    virtual void SetOffset(engine::Vector2 offset, float time);
    // A shake felt fully at the camera and not at all `range` metres from it (0: everywhere).
    virtual void CreateShakeEffect(float strength, float duration, float range, Double2 worldPosition);
    void ClearShakeEffects() { shakeEffects.clear(); }
    // Points the world view at the player, offsets and shake added.
    void TrackPlayer();

    // Takes the world view's zoom, drag and clicks from `input` and binds the switch keys on its key node.
    // The handlers found there before still run first.
    void BindInput(GameInputScreen& input);
    void OnZoom(const ZoomData& zoom);
    void OnDrag(const TouchDelta& drag);
    // A click or touch ended on the world: astronauts and flags, then the player, then the rockets may
    // take it; a click on nothing deselects.
    void OnInputEnd(const InputEndData& data);
    // Hands control to the loaded object before (-1) or after (+1) the player on the screen.
    void SwitchPlayer(int offset);
    // Within loading distance of the view; an object without a loader is always near.
    static bool IsLoaded(const Player& player);
    // The loaded rockets, then the loaded astronauts and flags, in list order.
    static std::vector<Player*> SwitchCandidates();
    // Toggles the selection of the object nearest to `click` (world units) among `objects`, the player
    // left out, when it is within 3 % of the camera distance; whether one was.
    bool TryWorldSelect(engine::Vector2 click, const std::vector<Player*>& objects) const;
    // Nothing picked in the world, no stage picked, the part popup closed.
    static void Deselect();

    // The distance filter: `proposed` clamped to the allowed range; a non-finite value keeps `current`.
    static float FilterDistance(float current, float proposed);
    // The previous (offset -1) or next (+1) of candidates at screen x `screenX`, from the one at `current`
    // (wrapping round); ties keep the list order. With no current player (`current` -1): the nearest on the
    // requested side of `cameraX`, else the nearest on the other. -1 without candidates.
    static int SwitchIndex(const std::vector<float>& screenX, int current, int offset, float cameraX);
    // Strength of one shake at `now`: full at its start, none at its end.
    static float ShakeStrength(const ShakeEffect& effect, float now);
    // A rocket's own shake: its engines and burning boosters by thrust, and any RCS thruster firing.
    static float RocketShake(Rocket& rocket);
    // The shake of the air at the flight's pressure, shock and temperature.
    static float AtmosphereShake(const Drag::Aero::AeroState& air);

protected:
    void OnCreate() override;
    void OnStart() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnPlayerChanged(Player_Local::Arg old, Player_Local::Arg next);
    void ApplyDistance();
    void UpdateHasControl();
    // Shake of the frame; drops the effects that ended.
    float ShakeSum();
    // The effects' shake plus the player's own and the air's.
    float ShakeOf(Player& current, const Location& at);

    engine::Ref<Player> listened;
};

}  // namespace Tavo::World
