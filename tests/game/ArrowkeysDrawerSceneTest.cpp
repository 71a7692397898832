// The turn and translation buttons and keys: what reaches the vehicle's axes, what is refused and said,
// translation along the screen, the RCS switch, and when the drawer and its button groups show.
#include "tests/game/FlightCornerScene.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace Tavo {
namespace {

using engine::KeyCode;
using engine::Vector2;
using World::ArrowkeysDrawer;

// Drives the turn and translation controls through queued keys, held buttons and direct writes to
// the drawer's input values, then reads the vehicle's axes, the toast text and the drawer's
// visibility. Tests that read axes fly a vehicle first, which makes its axes the ones the drawer
// writes to. They then change the inputs, the clock's realtime flag or the vehicle's control flag.
// The toast text is shared state, so it is cleared just before the action whose message matters.
// Some effects are read straight after a value is set and others only after a driver step, and
// that difference is part of what is tested.
class ArrowkeysDrawerSceneTest : public testing::FlightCornerScene {
protected:
    ArrowkeysDrawer& arrows() { return *corner.arrows; }
    // Reads the holder's own active flag, so a switched-off parent would not count as hidden here.
    bool DrawerShown() const { return corner.arrows->menuHolder->activeSelf(); }
    // Blanks the text without hiding the toast, so a later read of "" shows that nothing new was
    // written in between.
    static void ClearToast() { MsgDrawer::main->text->SetText(""); }

    // Keeps a key down over a few frames and reads `read` while it is.
    template <class F>
    auto WhileHeld(KeyCode key, F read) {
        engine::Input::QueueKey(key, true);
        driver.Step();
        driver.Step();
        // Taken by value while the key is still down, because the step after the release returns
        // the axes to zero before the caller looks at the result.
        auto value = read();
        engine::Input::QueueKey(key, false);
        driver.Step();
        return value;
    }
};

// Compares by component with a small tolerance, because turning a vector by sine and cosine leaves
// rounding residue: in float the cosine of 90 degrees comes out near -4e-8, not 0.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST_F(ArrowkeysDrawerSceneTest, KeysDriveTheAxesWhileHeld) {
    Rocket* rocket = FlyRocket({"A"});
    Arrowkeys& keys = *rocket->arrowkeys;
    struct Case {
        KeyCode key;
        float turn;
        // x is left and right, y is down and up. The two split axes are derived from it: D has raw
        // {1, 0}, so horizontal must be {1, 0} and vertical {0, 0}.
        Vector2 raw;
    };
    for (const Case& c :
         {Case{KeyCode::Q, -1, {}}, Case{KeyCode::E, 1, {}}, Case{KeyCode::A, 0, {-1, 0}},
          Case{KeyCode::D, 0, {1, 0}}, Case{KeyCode::W, 0, {0, 1}}, Case{KeyCode::S, 0, {0, -1}}}) {
        const auto [turn, raw, horizontal, vertical] = WhileHeld(c.key, [&] {
            return std::tuple{keys.turnAxis.Value(), keys.rawArrowkeysAxis.Value(),
                              keys.horizontalAxis.Value(), keys.verticalAxis.Value()};
        });
        const std::string name = std::to_string(static_cast<int>(c.key));
        EXPECT_FLOAT_EQ(turn, c.turn) << name;
        ExpectNear(raw, c.raw, name);
        ExpectNear(horizontal, {c.raw.x, 0}, name);
        ExpectNear(vertical, {0, c.raw.y}, name);
        // WhileHeld has already stepped a frame with the key released, so these reads see the
        // state after letting go.
        EXPECT_FLOAT_EQ(keys.turnAxis.Value(), 0.0f) << "let go: " << name;
        ExpectNear(keys.rawArrowkeysAxis.Value(), {}, "let go");
    }
}

TEST_F(ArrowkeysDrawerSceneTest, TurningIsRefusedDuringWarpAndWithoutControlAndLettingGoSaysNothing) {
    Rocket* rocket = FlyRocket({"A"});
    struct Case {
        std::string name;
        bool realtime, control;
        std::string message;
    };
    // The last case has both reasons to refuse at once and expects the control message, so missing
    // control takes precedence over warp.
    const Case cases[] = {
        {"time warp on rails", false, true, "Cannot turn while timewarping"},
        {"no control", true, false, "No control"},
        {"no control during warp", false, false, "No control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock->realtimePhysics.SetValue(c.realtime);
        rocket->hasControl.SetValue(c.control);
        // Lets the two flag changes play out before the toast is cleared, so the text read below
        // can only come from the turn input.
        driver.Step();
        ClearToast();
        // No step follows: a refused input is announced, and the axis kept at zero, as soon as the
        // value is written.
        arrows().turnInput.SetValue(1);
        EXPECT_EQ(ToastText(), c.message);
        EXPECT_FLOAT_EQ(rocket->arrowkeys->turnAxis.Value(), 0.0f);
        ClearToast();
        arrows().turnInput.SetValue(0);
        EXPECT_EQ(ToastText(), "") << "releasing says nothing";
        EXPECT_FLOAT_EQ(rocket->arrowkeys->turnAxis.Value(), 0.0f);
    }
    clock->realtimePhysics.SetValue(true);
    rocket->hasControl.SetValue(true);
    driver.Step();
    arrows().turnInput.SetValue(1);
    EXPECT_FLOAT_EQ(rocket->arrowkeys->turnAxis.Value(), 1.0f);
    // The input stays at 1 here. The axis must drop because the clock's flag changed, without a
    // new input and without waiting for a frame.
    clock->realtimePhysics.SetValue(false);
    EXPECT_FLOAT_EQ(rocket->arrowkeys->turnAxis.Value(), 0.0f) << "a turn held into warp stops";
    arrows().turnInput.SetValue(0);
}

// A split takes control from the player's rocket and hands the player the piece that has it within the
// frame: a held turn or translation goes on without a word. Control still gone when the frame ends is told.
TEST_F(ArrowkeysDrawerSceneTest, ControlLostWhileHeldIsToldOnlyWhenItStaysLostTillTheFrameEnds) {
    Rocket* rocket = FlyRocket({"A"});
    Arrowkeys& keys = *rocket->arrowkeys;
    struct Case {
        KeyCode key;
        bool turn;
    };
    for (const Case& c : {Case{KeyCode::E, true}, Case{KeyCode::D, false}}) {
        SCOPED_TRACE(c.turn ? "turning" : "translating");
        // Reads whichever axis the key of this case drives, so both kinds of input go through the
        // same checks.
        const auto axis = [&] { return c.turn ? keys.turnAxis.Value() : keys.horizontalAxis.Value().x; };
        engine::Input::QueueKey(c.key, true);
        driver.Step();
        ASSERT_FLOAT_EQ(axis(), 1.0f);
        ClearToast();
        // Both writes fall between two steps, so by the time the frame ends control is there again
        // and no message is due.
        rocket->hasControl.SetValue(false);
        rocket->hasControl.SetValue(true);
        driver.Step();
        EXPECT_EQ(ToastText(), "") << "control handed back within the frame";
        EXPECT_FLOAT_EQ(axis(), 1.0f) << "it goes on";

        // The two effects come at different times: the axis is zeroed at once, while the message
        // waits for the end of the frame in case control returns.
        rocket->hasControl.SetValue(false);
        EXPECT_FLOAT_EQ(axis(), 0.0f);
        driver.Step();
        EXPECT_EQ(ToastText(), "No control");
        ClearToast();
        engine::Input::QueueKey(c.key, false);
        driver.Step();
        EXPECT_EQ(ToastText(), "") << "told once, letting go says nothing";
        rocket->hasControl.SetValue(true);
        driver.Step();

        engine::Input::QueueKey(c.key, true);
        driver.Step();
        ClearToast();
        rocket->hasControl.SetValue(false);
        // Disabling comes before the step that would have announced the loss. A whole step then
        // passes while the drawer is off, so only a refusal carried over that gap could show up
        // after enabling.
        arrows().SetEnabled(false);
        driver.Step();
        arrows().SetEnabled(true);
        driver.Step();
        EXPECT_EQ(ToastText(), "") << "a refusal from before the drawer was disabled stays unsaid";
        // Releases the key and gives control back so that the next case starts from a neutral
        // vehicle.
        engine::Input::QueueKey(c.key, false);
        rocket->hasControl.SetValue(true);
        driver.Step();
    }
}

TEST_F(ArrowkeysDrawerSceneTest, TranslationIsZeroedWhenRefusedAndAZeroInputLeavesTheAxes) {
    Rocket* rocket = FlyRocket({"A"});
    Arrowkeys& keys = *rocket->arrowkeys;
    arrows().horizontalInput.SetValue(1);
    ExpectNear(keys.horizontalAxis.Value(), {1, 0}, "flying");
    ClearToast();
    // The held input is judged again when the clock changes. Unlike a loss of control, a refusal
    // for warp is told immediately, so the toast is read without a step.
    clock->realtimePhysics.SetValue(false);
    EXPECT_EQ(ToastText(), "Cannot turn while timewarping");
    ExpectNear(keys.horizontalAxis.Value(), {}, "refused");
    ExpectNear(keys.rawArrowkeysAxis.Value(), {}, "refused");

    arrows().horizontalInput.SetValue(0);
    // Written straight to the axis with a value that none of the keys or buttons produce. If a
    // zero input cleared the axes on a refusal, the 0.25 would be lost.
    keys.verticalAxis.SetValue({0, 0.25f});
    ClearToast();
    rocket->hasControl.SetValue(false);
    // Needed because a loss of control is only announced at the end of a frame; without the step
    // the silence would prove nothing.
    driver.Step();
    EXPECT_EQ(ToastText(), "") << "no input, nothing said";
    ExpectNear(keys.verticalAxis.Value(), {0, 0.25f}, "a zero input leaves the axes as they are");
}

TEST_F(ArrowkeysDrawerSceneTest, TheButtonsDriveTheirAxes) {
    FlyRocket({"A"});
    struct Case {
        Button* button;
        float turn, horizontal, vertical;
    };
    const Case cases[] = {
        {arrows().turnLeft.Get(), -1, 0, 0}, {arrows().turnRight.Get(), 1, 0, 0},
        {arrows().left.Get(), 0, -1, 0},     {arrows().right.Get(), 0, 1, 0},
        {arrows().down.Get(), 0, 0, -1},     {arrows().up.Get(), 0, 0, 1},
    };
    for (const Case& c : cases) {
        c.button->onKey.SetValue(true);  // held
        driver.Step();
        const std::string name = c.button->sceneObject()->name();
        // All three inputs are compared for each button, so one that also moved another axis would
        // fail.
        EXPECT_FLOAT_EQ(arrows().turnInput.Value(), c.turn) << name;
        EXPECT_FLOAT_EQ(arrows().horizontalInput.Value(), c.horizontal) << name;
        EXPECT_FLOAT_EQ(arrows().verticalInput.Value(), c.vertical) << name;
        c.button->onKey.SetValue(false);
        // Brings the input back to zero before the next button, whose row expects zeros on the
        // other axes.
        driver.Step();
    }
}

TEST_F(ArrowkeysDrawerSceneTest, TranslationFollowsTheScreenOfARolledCamera) {
    Rocket* rocket = FlyRocket({"A"});
    Arrowkeys& keys = *rocket->arrowkeys;
    Cameras::ActiveCameraManager::SetCamera(world);
    world->rotation.SetValue(90);
    // Puts the new roll into effect now, since the inputs below are read without a frame in
    // between.
    world->ApplyRotation();
    // Read before the next frame, which eases the roll back towards the view's own.
    arrows().horizontalInput.SetValue(1);
    ExpectNear(keys.rawArrowkeysAxis.Value(), {1, 0}, "raw input stays the screen's");
    // With a roll of 90 degrees the screen's right (1, 0) becomes (cos 90, sin 90) = (0, 1) and
    // its up (0, 1) becomes (-sin 90, cos 90) = (-1, 0). The raw axis skips this turn.
    ExpectNear(keys.horizontalAxis.Value(), {0, 1}, "the screen's right is the world's up");
    arrows().horizontalInput.SetValue(0);
    arrows().verticalInput.SetValue(1);
    ExpectNear(keys.verticalAxis.Value(), {-1, 0}, "the screen's up is the world's left");
    ExpectNear(keys.horizontalAxis.Value(), {0, 0}, "");
    arrows().verticalInput.SetValue(0);
}

TEST_F(ArrowkeysDrawerSceneTest, TheRcsKeyOnARocketWithoutThrustersSaysSo) {
    FlyRocket({"A"});
    Press(KeyCode::R);
    EXPECT_EQ(ToastText(), "Your rocket has no RCS thrusters");

    FlyAstronaut();
    // Cleared after the switch of player, so the rocket's message is gone and any text would come
    // from the second key press.
    ClearToast();
    Press(KeyCode::R);
    EXPECT_EQ(ToastText(), "") << "other players are left alone";
}

TEST_F(ArrowkeysDrawerSceneTest, TheDrawerShowsForAVehicleInRealtimeAndAnAstronautGetsTheSameKeys) {
    EXPECT_FALSE(DrawerShown()) << "no player";
    FlyRocket({"A"});
    EXPECT_TRUE(DrawerShown());
    clock->realtimePhysics.SetValue(false);
    EXPECT_FALSE(DrawerShown()) << "time warp on rails";
    clock->realtimePhysics.SetValue(true);

    World::Astronaut_EVA* astronaut = FlyAstronaut();
    // Compares identity, not values: the drawer must hold the astronaut's own axes object once the
    // astronaut is the player.
    EXPECT_EQ(arrows().arrowkeys.Value().Get(), astronaut->arrowkeys.Get());
    EXPECT_TRUE(DrawerShown());
    const float turn = WhileHeld(KeyCode::E, [&] { return astronaut->arrowkeys->turnAxis.Value(); });
    EXPECT_FLOAT_EQ(turn, 1.0f) << "the jetpack's axes";
}

TEST_F(ArrowkeysDrawerSceneTest, TheButtonGroupsFollowTurningAndRcs) {
    Rocket* first = FlyRocket({"A"});
    MoveModule& turnKeys = *arrows().turnkeysAnimation;
    MoveModule& moveKeys = *arrows().arrowkeysAnimation;
    // `time` is where a group stands and `targetTime` where it is heading. A jump sets both
    // together, while an animation moves the target first and lets the time follow over the
    // frames.
    EXPECT_FLOAT_EQ(turnKeys.time.Value(), 1.0f) << "jumps to shown for a vehicle that turns";
    EXPECT_FLOAT_EQ(moveKeys.time.Value(), 0.0f) << "RCS off";

    first->arrowkeys->rcs.SetValue(true);
    EXPECT_FLOAT_EQ(moveKeys.targetTime.Value(), 1.0f) << "animates in";
    EXPECT_FLOAT_EQ(moveKeys.time.Value(), 0.0f);
    for (int i = 0; i < 30; ++i) driver.Step();
    EXPECT_FLOAT_EQ(moveKeys.time.Value(), 1.0f);

    Rocket* second = MakeRocket({"B"});
    testing::FlightCorner::Equip(*second);
    // Set before the rocket becomes the player, so the groups already find these values when they
    // jump on the change of player.
    second->arrowkeys->hasTurn.SetValue(false);
    second->hasControl.SetValue(true);
    controller->player.SetValue(second);
    EXPECT_FLOAT_EQ(turnKeys.time.Value(), 0.0f);
    EXPECT_FLOAT_EQ(turnKeys.targetTime.Value(), 0.0f);
    EXPECT_FLOAT_EQ(moveKeys.time.Value(), 0.0f) << "jumps, no animation";

    // The flag was still true, so it is switched off first to make the second write a real change
    // that could reach the groups.
    first->arrowkeys->rcs.SetValue(false);
    first->arrowkeys->rcs.SetValue(true);
    EXPECT_FLOAT_EQ(moveKeys.targetTime.Value(), 0.0f) << "the rocket left behind no longer moves them";
}

TEST_F(ArrowkeysDrawerSceneTest, TheMoveKeysStandAboveTheTurnKeysUprightAndBesideThemTurned) {
    ASSERT_TRUE(arrows().moveKeys);
    const auto at = [&] { return arrows().moveKeys->anchoredPosition(); };
    Screen(540, 960);
    ExpectNear(at(), {ArrowkeysDrawer::kMoveKeysPortraitX, ArrowkeysDrawer::kMoveKeysPortraitY}, "upright");
    Screen(960, 540);
    ExpectNear(at(), {ArrowkeysDrawer::kMoveKeysLandscapeX, ArrowkeysDrawer::kMoveKeysLandscapeY}, "turned");
    // Going back to upright shows that the placement follows the present shape of the screen and
    // is not a one-time move.
    Screen(540, 960);
    ExpectNear(at(), {ArrowkeysDrawer::kMoveKeysPortraitX, ArrowkeysDrawer::kMoveKeysPortraitY},
               "upright again");
}

TEST_F(ArrowkeysDrawerSceneTest, TheDirectionButtonsDimWithoutControl) {
    Rocket* rocket = FlyRocket({"A"});
    const std::vector<Button*> buttons{arrows().turnLeft.Get(), arrows().turnRight.Get(),
                                       arrows().left.Get(),     arrows().right.Get(),
                                       arrows().up.Get(),       arrows().down.Get()};
    for (Button* button : buttons) EXPECT_TRUE(button->isEnabled);
    rocket->hasControl.SetValue(false);
    // The buttons take over the control flag during a frame, so their state is read after a step.
    driver.Step();
    for (Button* button : buttons) EXPECT_FALSE(button->isEnabled) << button->sceneObject()->name();
    EXPECT_TRUE(arrows().rcsButton->isEnabled) << "the RCS switch answers for itself";
}

}  // namespace
}  // namespace Tavo
