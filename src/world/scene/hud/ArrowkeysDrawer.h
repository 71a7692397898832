#pragma once
#include "src/world/Arrowkeys_Local.h"
#include "src/world/Player_Local.h"

#include "src/foundation/variables/Float_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tavo {
class Button;
class MoveModule;
}  // namespace Tavo

namespace Tavo::World {

// The flight HUD's turn and translation buttons with the RCS switch, and their keys: input from both
// becomes the player vehicle's arrow-key axes. The turn buttons show only for a vehicle that can turn, the
// translation buttons only while RCS is on.
class ArrowkeysDrawer : public engine::Behaviour {
public:
    static constexpr std::string_view kNoRcsMsg = "Your rocket has no RCS thrusters";
    // Below this squared length the translation input counts as none.
    static constexpr float kZeroInputSqr = 9.9999994e-11f;
    // Lower-left corners of the translation buttons: above the turn keys on an upright screen; on a wide
    // one beside the RCS button, so they stay clear of the resource rows above the turn keys.
    static constexpr float kMoveKeysPortraitX = 24, kMoveKeysPortraitY = 160;
    static constexpr float kMoveKeysLandscapeX = 430, kMoveKeysLandscapeY = 24;

    engine::Ref<engine::SceneObject> menuHolder;
    engine::Ref<MoveModule> turnkeysAnimation;
    engine::Ref<MoveModule> arrowkeysAnimation;
    engine::Ref<Button> turnLeft, turnRight;
    engine::Ref<Button> left, right, up, down;
    engine::Ref<Button> rcsButton;
    engine::Ref<engine::RectTransform> moveKeys;  // the translation buttons' group

    Arrowkeys_Local arrowkeys;
    Variables::Float_Local turnInput;        // -1 to 1
    Variables::Float_Local horizontalInput;  // -1 to 1
    Variables::Float_Local verticalInput;    // -1 to 1

    // A rocket without RCS thrusters answers with a message; other players are left alone.
    void ToggleRcs();

protected:
    void OnStart() override;
    void LateUpdate() override;
    // A refusal still waiting is dropped: it belongs to the frame the drawer left.
    void OnDisable() override { refusalPending_ = false; }
    void OnDestroy() override;

private:
    void OnPlayerChange(Player_Local::Arg player);
    void OnArrowkeysChange(Arrowkeys_Local::Arg old, Arrowkeys_Local::Arg next);
    void ApplyTurnAnimation();
    void ApplyRcsAnimation();
    // Write the player's axes from the inputs; true when a held input is refused.
    bool WriteTurn();
    bool WriteMove();
    // An input refused as it comes says why at once.
    void ApplyTurn();
    void ApplyMove();
    // A change of control says why only if the frame ends without control: a split takes the control
    // from the rocket before it hands the player the piece that has it, which loses nothing.
    void ApplyControl();
    void UpdateVisibility();
    void UpdateButtonsEnabled();
    void RegisterKeyAxes();
    void PlaceMoveKeys();

    bool started_ = false;
    bool orientationSubscribed_ = false;
    bool refusalPending_ = false;
};

}  // namespace Tavo::World
