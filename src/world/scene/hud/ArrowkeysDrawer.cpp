/*
 * Turns button and key input into the axes of the current vehicle's Arrowkeys and shows or hides
 * the buttons to match. OnStart wires everything: a player change sets the arrowkeys value, whose
 * handlers then move their subscriptions to the new vehicle. Buttons and keys feed the same three
 * input floats, and each change of these, of control or of real-time physics runs WriteTurn or
 * WriteMove, which pass the input on or zero the axes. A refusal is reported at once, except after
 * a change of control, when it waits in refusalPending_ until LateUpdate.
 */
#include "src/world/scene/hud/ArrowkeysDrawer.h"

#include "src/world/Rocket.h"
#include "src/world/UsePartData.h"
#include "src/world/UsePartSharedData.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/util/Double2.h"
#include "src/input/KeybindingsPC.h"
#include "src/input/ScreenTracker.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/RcsModule.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/MsgDrawer.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace Tavo::World {
namespace {

// Without a WorldTime, physics counts as real-time, so neither input nor visibility is held back
// by it.
bool RealtimePhysics() {
    return !WorldTime::main || WorldTime::main->realtimePhysics.Value();
}

// Without a controller there is no control, so input is refused.
bool HasControl() {
    const PlayerController* controller = PlayerController::main.Get();
    return controller && controller->hasControl.Value();
}

Player* CurrentPlayer() {
    const PlayerController* controller = PlayerController::main.Get();
    return controller ? controller->player.Value().Get() : nullptr;
}

// Why input is refused: time warp on rails while in control, else the lack of control.
void LogRefusal(bool control) {
    Tavo_Translation& texts = TranslationState::current();
    // When both control and real-time physics are missing, the lack of control is what gets
    // reported.
    MsgDrawer::MainOrNone().Log(
        (control ? texts.Cannot_Turn_While_Timewarping() : texts.No_Control_Msg()).ToText());
}

// Screen directions as world directions: turned by the active camera's roll.
engine::Vector2 AlongScreen(engine::Vector2 input) {
    const Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera();
    // The factor turns degrees into radians (180 gives about 3.1416). Without an active camera the
    // angle is 0 and the input passes through unturned.
    const float radians = camera ? camera->CameraRotationDegrees() * 0.017453292f : 0.0f;
    return Double2::ToDouble2(input).Rotate(radians).ToVector2();
}

// The key lists hold no empty entries: a pair missing a button is left out.
void AddButtonAxis(Button* lowers, Button* raises, Variables::Float_Local& axis) {
    if (lowers && raises) GameManager::AddAxis({lowers, raises}, axis);
}

}  // namespace

void ArrowkeysDrawer::ToggleRcs() {
    auto* rocket = dynamic_cast<Rocket*>(CurrentPlayer());
    // The cast also gives null for a null player, so having no player ends here silently too.
    if (!rocket) return;
    PartHolder* holder = rocket->partHolder.Get();
    const std::vector<RcsModule*>* modules = holder ? &holder->GetModules<RcsModule>() : nullptr;
    if (!modules || modules->empty()) {
        MsgDrawer::MainOrNone().Log(kNoRcsMsg);
        return;
    }
    UsePartData use(std::make_shared<UsePartSharedData>(false), nullptr);
    // Only the first module is called; the check for an empty list above is what makes front()
    // valid.
    modules->front()->ToggleRCS(use);
}

void ArrowkeysDrawer::OnStart() {
    started_ = true;
    PlayerController* controller = PlayerController::main.Get();
    WorldTime* time = WorldTime::main.Get();
    if (controller)
        controller->player +=
            engine::Handler<Player_Local::Arg>::Bind(this, &ArrowkeysDrawer::OnPlayerChange);
    arrowkeys += engine::Handler<Arrowkeys_Local::Arg, Arrowkeys_Local::Arg>::Bind(
        this, &ArrowkeysDrawer::OnArrowkeysChange);

    // Bound to the input and to the physics state, so a key held while time warp begins is handled
    // again without a new press: the axis drops to 0 and the refusal is logged.
    const auto turn = engine::Handler<>::Bind(this, &ArrowkeysDrawer::ApplyTurn);
    turnInput += turn;
    if (time) time->realtimePhysics += turn;

    const auto move = engine::Handler<>::Bind(this, &ArrowkeysDrawer::ApplyMove);
    horizontalInput += move;
    verticalInput += move;
    if (time) time->realtimePhysics += move;
    if (controller) controller->hasControl += engine::Handler<>::Bind(this, &ArrowkeysDrawer::ApplyControl);

    const auto visibility = engine::Handler<>::Bind(this, &ArrowkeysDrawer::UpdateVisibility);
    arrowkeys += visibility;
    if (time) time->realtimePhysics += visibility;

    // The first button of each pair lowers the axis and the second raises it, so swapping them
    // would reverse the steering.
    AddButtonAxis(turnLeft.Get(), turnRight.Get(), turnInput);
    AddButtonAxis(left.Get(), right.Get(), horizontalInput);
    AddButtonAxis(down.Get(), up.Get(), verticalInput);

    if (controller)
        controller->hasControl += engine::Handler<>::Bind(this, &ArrowkeysDrawer::UpdateButtonsEnabled);
    if (Button* button = rcsButton.Get())
        button->onClick += engine::Handler<>::Bind(this, &ArrowkeysDrawer::ToggleRcs);
    // The key callback holds a Ref and tests it at each press, so it does nothing once the drawer
    // is gone.
    const engine::Ref<ArrowkeysDrawer> self = this;
    GameManager::AddOnKeyDown(&KeybindingsPC::keys().toggleRCS, [self] {
        if (self) self->ToggleRcs();
    });
    RegisterKeyAxes();

    if (ScreenTracker* tracker = Base::screenTracker.Get()) {
        tracker->orientation += engine::Handler<>::Bind(this, &ArrowkeysDrawer::PlaceMoveKeys);
        // Remembered so that OnDestroy removes this handler only if it was added.
        orientationSubscribed_ = true;
    } else {
        PlaceMoveKeys();
    }
}

void ArrowkeysDrawer::PlaceMoveKeys() {
    engine::RectTransform* keys = moveKeys.Get();
    if (!keys) return;
    const ScreenTracker* tracker = Base::screenTracker.Get();
    // With no tracker the screen counts as upright, which puts the group at (24, 160) rather than
    // (430, 24).
    const bool portrait = !tracker || tracker->Portrait();
    keys->SetAnchoredPosition(portrait ? engine::Vector2{kMoveKeysPortraitX, kMoveKeysPortraitY}
                                       : engine::Vector2{kMoveKeysLandscapeX, kMoveKeysLandscapeY});
}

void ArrowkeysDrawer::RegisterKeyAxes() {
    KeybindingsData& keys = KeybindingsPC::keys();
    if (keys.turnRocket.size() >= 2)
        GameManager::AddAxis({&keys.turnRocket[0], &keys.turnRocket[1]}, turnInput);
    // Up, left, down, right.
    if (keys.moveRCS.size() >= 4) {
        // Entry 1 (left) lowers the horizontal axis and 3 (right) raises it; below, 2 (down)
        // lowers the vertical one and 0 (up) raises it. The size check keeps these indices in
        // range.
        GameManager::AddAxis({&keys.moveRCS[1], &keys.moveRCS[3]}, horizontalInput);
        GameManager::AddAxis({&keys.moveRCS[2], &keys.moveRCS[0]}, verticalInput);
    }
}

void ArrowkeysDrawer::OnDestroy() {
    if (!started_) return;
    if (orientationSubscribed_)
        if (ScreenTracker* tracker = Base::screenTracker.Get())
            tracker->orientation -= engine::Handler<>::Bind(this, &ArrowkeysDrawer::PlaceMoveKeys);
    // The vehicle may outlive the drawer.
    if (Arrowkeys* keys = arrowkeys.Value().Get()) {
        keys->hasTurn -= engine::Handler<>::Bind(this, &ArrowkeysDrawer::ApplyTurnAnimation);
        keys->rcs -= engine::Handler<>::Bind(this, &ArrowkeysDrawer::ApplyRcsAnimation);
    }
}

void ArrowkeysDrawer::OnPlayerChange(Player_Local::Arg player) {
    // Stays empty for no player or another kind of player, which detaches the old vehicle and
    // hides the menu.
    engine::Ref<Arrowkeys> keys;
    if (auto* rocket = dynamic_cast<Rocket*>(player.Get()))
        keys = rocket->arrowkeys;
    else if (auto* astronaut = dynamic_cast<Astronaut_EVA*>(player.Get()))
        keys = astronaut->arrowkeys;
    arrowkeys.SetValue(keys);
}

void ArrowkeysDrawer::OnArrowkeysChange(Arrowkeys_Local::Arg old, Arrowkeys_Local::Arg next) {
    const auto turn = engine::Handler<>::Bind(this, &ArrowkeysDrawer::ApplyTurnAnimation);
    const auto rcs = engine::Handler<>::Bind(this, &ArrowkeysDrawer::ApplyRcsAnimation);
    // The old vehicle is let go first; otherwise its later turn or RCS changes would still start
    // the animations here.
    if (Arrowkeys* before = old.Get()) {
        before->hasTurn -= turn;
        before->rcs -= rcs;
    }
    Arrowkeys* now = next.Get();
    if (now) {
        now->hasTurn += turn;
        now->rcs += rcs;
    }
    // A new vehicle's buttons stand where they belong at once.
    if (MoveModule* animation = turnkeysAnimation.Get())
        animation->SetTime(now && now->hasTurn.Value() ? 1.0f : 0.0f);
    if (MoveModule* animation = arrowkeysAnimation.Get())
        animation->SetTime(now && now->rcs.Value() ? 1.0f : 0.0f);
}

void ArrowkeysDrawer::ApplyTurnAnimation() {
    const Arrowkeys* keys = arrowkeys.Value().Get();
    if (MoveModule* animation = turnkeysAnimation.Get())
        animation->SetTargetTime(keys && keys->hasTurn.Value() ? 1.0f : 0.0f);
}

void ArrowkeysDrawer::ApplyRcsAnimation() {
    const Arrowkeys* keys = arrowkeys.Value().Get();
    if (MoveModule* animation = arrowkeysAnimation.Get())
        animation->SetTargetTime(keys && keys->rcs.Value() ? 1.0f : 0.0f);
}

bool ArrowkeysDrawer::WriteTurn() {
    Arrowkeys* keys = arrowkeys.Value().Get();
    if (!keys) return false;
    if (HasControl() && RealtimePhysics()) {
        keys->turnAxis.SetValue(turnInput.Value());
        return false;
    }
    // Zeroed so that the vehicle doesn't go on turning with the last value written. With turnInput
    // at 1 when control is lost, the axis becomes 0 and the result is true; letting go then gives
    // false.
    keys->turnAxis.SetValue(0.0f);
    return turnInput.Value() != 0.0f;
}

bool ArrowkeysDrawer::WriteMove() {
    Arrowkeys* keys = arrowkeys.Value().Get();
    if (!keys) return false;
    const engine::Vector2 input(horizontalInput.Value(), verticalInput.Value());
    if (HasControl() && RealtimePhysics()) {
        keys->rawArrowkeysAxis.SetValue(input);
        // Each component is turned on its own, so with a rolled camera both axes can have an x and
        // a y part. The raw axis keeps the unturned input.
        keys->horizontalAxis.SetValue(AlongScreen({input.x, 0.0f}));
        keys->verticalAxis.SetValue(AlongScreen({0.0f, input.y}));
        return false;
    }
    // A zero input leaves the axes alone, so letting go says nothing.
    if (input.SqrMagnitude() < kZeroInputSqr) return false;
    keys->rawArrowkeysAxis.SetValue({});
    keys->horizontalAxis.SetValue({});
    keys->verticalAxis.SetValue({});
    return true;
}

void ArrowkeysDrawer::ApplyTurn() {
    if (WriteTurn()) LogRefusal(HasControl());
}

void ArrowkeysDrawer::ApplyMove() {
    if (WriteMove()) LogRefusal(HasControl());
}

void ArrowkeysDrawer::ApplyControl() {
    // Both calls are made before their results are combined: inside the || below, a refused turn
    // would skip WriteMove and leave the old translation axes in place.
    const bool turnRefused = WriteTurn();
    const bool moveRefused = WriteMove();
    refusalPending_ = refusalPending_ || turnRefused || moveRefused;
}

void ArrowkeysDrawer::LateUpdate() {
    if (!refusalPending_) return;
    // Cleared before the tests, so a refusal is considered once, and a turn and a move refused
    // together give one message.
    refusalPending_ = false;
    // The state is tested afresh: if control went and came back within the frame, a held turn key
    // has set the flag, but this returns without a message. The same goes for an input released
    // meanwhile.
    if (!arrowkeys.Value() || (HasControl() && RealtimePhysics())) return;
    const engine::Vector2 move(horizontalInput.Value(), verticalInput.Value());
    if (turnInput.Value() != 0.0f || move.SqrMagnitude() >= kZeroInputSqr) LogRefusal(HasControl());
}

void ArrowkeysDrawer::UpdateVisibility() {
    // While a scene unloads, the menu is left as it is.
    if (Base::sceneLoader && Base::sceneLoader->isUnloading) return;
    const bool visible = arrowkeys.Value() && RealtimePhysics();
    if (engine::SceneObject* holder = menuHolder.Get(); holder && holder->activeSelf() != visible)
        holder->SetActive(visible);
}

void ArrowkeysDrawer::UpdateButtonsEnabled() {
    const bool control = HasControl();
    // Only the buttons are switched; keys still reach the inputs without control, and WriteTurn
    // and WriteMove refuse them. Time warp needs no case here, since UpdateVisibility hides the
    // whole menu then.
    for (Button* button : {turnLeft.Get(), turnRight.Get(), left.Get(), right.Get(), up.Get(), down.Get()})
        if (button) button->SetEnabled(control);
}

}  // namespace Tavo::World
