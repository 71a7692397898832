/*
 * Calls the handlers of an input screen directly and checks what the player controller makes of a
 * zoom, a drag, a click and the rocket switch keys. The setup builds the scene and then binds the
 * controller to the screen, so a call to a handler takes the same path as real input. Results are
 * read from the camera distance and offset, the current player, the selection menu and the staging
 * drawer. Players and rockets with click distances under the test's control take the place of real
 * hit tests.
 */
#include "src/world/scene/PlayerController.h"

#include "src/app/services/GameManager.h"
#include "src/input/GameInputScreen.h"
#include "src/input/InputEndData.h"
#include "src/input/KeybindingsPC.h"
#include "src/input/TouchDelta.h"
#include "src/input/ZoomData.h"
#include "src/world/Rocket.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/staging/StageUI.h"
#include "src/world/staging/StagingDrawer.h"
#include "tests/world/RocketRig.h"
#include "tests/world/WorldSceneFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace Tavo {
namespace {

using World::PlayerController;

class ClickManager final : public GameManager {
public:
    void ExitToMainMenu() override {}
};

// A player a click reaches by its distance from the player's scene position.
class ClickTarget final : public testing::TestPlayer {
public:
    // Returned as the answer to an ended input. True means that the player has used the click, and
    // the controller must then leave the selection alone.
    bool consumesInput = false;
    float TryWorldSelect(engine::Vector2 touch) const override {
        const engine::Vector3 at = transform()->position();
        return (touch - engine::Vector2(at.x, at.y)).Magnitude();
    }
    bool OnInputEnd_AsPlayer(const InputEndData&) override { return consumesInput; }
};

// A rocket that a click reaches at a set distance.
class ClickRocket final : public Rocket {
public:
    // The default is far beyond the reach of a click, so a rocket can be picked only after a test
    // lowers this.
    float clickDistance = 1e9f;
    float TryWorldSelect(engine::Vector2) const override { return clickDistance; }
};

class PlayerControllerInputTest : public testing::WorldScene {
protected:
    // The drawer is disabled before the first step, as the tests need no more of it than its
    // selected row. Binding comes last, when the components have had a frame to start.
    void SetUp() override {
        BuildScene();
        auto* flight = engine::SceneObject::Create("Flight");
        manager = flight->AddComponent<ClickManager>();
        input = flight->AddComponent<GameInputScreen>();
        eva = flight->AddComponent<World::EvaManager>();
        selection = flight->AddComponent<World::SelectionMenu>();
        drawer = flight->AddComponent<StagingDrawer>();
        drawer->SetEnabled(false);
        driver.Step();
        controller->BindInput(*input);
    }
    // These pointers are static and outlive the fixture, so a later test would otherwise find
    // objects of this one.
    void TearDown() override {
        GameManager::main = nullptr;
        StagingDrawer::main = nullptr;
    }

    // The same point is set twice: as the scene position, which the click distance is measured
    // from, and as the world location, which the view follows. The player and its map counterpart
    // must refer to each other, because the selection holds the map object and shows its name.
    ClickTarget* AddTarget(const std::string& name, engine::Vector2 local) {
        auto* o = engine::SceneObject::Create(name);
        o->transform()->SetPosition({local.x, local.y, 0.0f});
        auto* location = o->AddComponent<WorldLocation>();
        location->SetValue(Location(&system()["Earth"], WorldView::ToGlobalPosition(local), Double2()));
        auto* target = o->AddComponent<ClickTarget>();
        target->location = location;
        auto* map = engine::SceneObject::Create(name + " Map")->AddComponent<testing::TestMapPlayer>();
        map->player = target;
        map->name = name;
        target->mapPlayer = map;
        return target;
    }

    ClickRocket* AddRocket(const std::string& name, Double2 position) {
        testing::RocketRig rig = testing::RocketRig::Make<ClickRocket>({name, false});
        rig.location->SetValue(Location(&system()["Earth"], position, Double2()));
        // The cast holds because the rig was asked to make a ClickRocket.
        return static_cast<ClickRocket*>(rig.rocket);  // the manager lists it
    }

    // A stage row picked in the drawer.
    void PickStage() {
        // A bare row is enough, since the drawer only has to report that something is selected.
        auto* row = engine::SceneObject::Create("Row")->AddComponent<StageUI>();
        drawer->selectedRow = row;
    }

    // The touch point is fixed, so the outcome depends on the click flag and the input type. A
    // false flag stands for the end of a drag.
    static InputEndData End(bool click, InputType type = InputType::MouseLeft) {
        return {type, TouchPosition{{400.0f, 300.0f}}, click};
    }

    // Handlers are looked up by the address of the key binding, so the key must come from the same
    // shared bindings that the controller used. Key 1 moves to the next rocket on the screen and
    // key 0 to the previous one. A failed assertion leaves this helper only, and the calling test
    // goes on.
    void PressSwitchKey(int which) {
        KeysNode::Actions* actions =
            input->keysNode.onKeyDownActions.Find(&KeybindingsPC::keys().switchRocket.at(which));
        ASSERT_NE(actions, nullptr) << "key " << which << " is bound";
        for (const auto& action : *actions) action();
    }

    ClickManager* manager = nullptr;
    GameInputScreen* input = nullptr;
    World::EvaManager* eva = nullptr;
    World::SelectionMenu* selection = nullptr;
    StagingDrawer* drawer = nullptr;
};

struct ZoomCase {
    const char* name;
    float from;
    float factor;
    float expected;
};

TEST_F(PlayerControllerInputTest, ZoomScalesTheCameraDistanceWithinItsLimits) {
    const ZoomCase cases[] = {
        {"in", 100.0f, 0.5f, 50.0f},
        {"out", 100.0f, 3.0f, 300.0f},
        {"in to below the nearest", 100.0f, 0.05f, 12.0f},
        {"out past the farthest", 1e10f, 10.0f, 2.5e10f},
    };
    for (const ZoomCase& c : cases) {
        controller->cameraDistance.SetValue(c.from);
        input->onZoom(ZoomData{c.factor, TouchPosition{}});
        EXPECT_FLOAT_EQ(controller->cameraDistance.Value(), c.expected) << c.name;
    }
}

TEST_F(PlayerControllerInputTest, ADragMovesTheViewOnlyWhileThereIsAPlayerAndEarlierHandlersStillRun) {
    int earlier = 0;
    auto* other = engine::SceneObject::Create("Other")->AddComponent<GameInputScreen>();
    // Set before the binding, so the test fails if the controller replaces an existing handler
    // where it should add its own.
    other->onDrag = [&earlier](const TouchDelta&) { ++earlier; };
    controller->BindInput(*other);

    const TouchDelta drag{{-40.0f, 10.0f}};
    other->onDrag(drag);
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(controller->cameraOffset.Value(), engine::Vector2()) << "no player: nothing to move from";

    ClickTarget* a = AddTarget("A", {0.0f, 0.0f});
    controller->player.SetValue(a);
    // Taken from the drag's own conversion, so the expected offset needs no knowledge of the
    // camera's scale.
    const engine::Vector2 world = drag.DeltaWorld(0.0f);
    // With a zero movement the checks below would pass even if the drag did nothing.
    ASSERT_GT(world.Magnitude(), 0.0f);
    other->onDrag(drag);
    // The second drag shows that offsets add up, hence the factor of two below.
    other->onDrag(drag);
    // One call came without a player and two with one; the earlier handler ran for all three.
    EXPECT_EQ(earlier, 3);
    EXPECT_NEAR(controller->cameraOffset.Value().x, 2.0f * world.x, 1e-4f);
    EXPECT_NEAR(controller->cameraOffset.Value().y, 2.0f * world.y, 1e-4f);
    const Double2 expected = a->location->position.Value() + controller->cameraOffset.Value();
    EXPECT_LT((view->ViewLocation().position - expected).magnitude(), 1e-3) << "the view follows at once";
}

struct PickCase {
    const char* name;
    engine::Vector2 click;
    bool selected;
    const char* picked;  // nullptr: none
};

// The reach is 3 % of 100 m, so 3 m. A click at (11, 1) is about 1.41 m from both Near and Twin,
// and the first in the list wins. At x = 22.9 Far is 2.9 m away and is picked; at x = 17 it is
// exactly 3 m away and is not.
TEST_F(PlayerControllerInputTest, AClickPicksTheNearestOtherObjectWithinThreePercentOfTheDistance) {
    controller->cameraDistance.SetValue(100.0f);  // reach 3 m
    ClickTarget* player = AddTarget("Player", {0.0f, 0.0f});
    ClickTarget* near = AddTarget("Near", {10.0f, 0.0f});
    ClickTarget* twin = AddTarget("Twin", {10.0f, 0.0f});
    ClickTarget* far = AddTarget("Far", {20.0f, 0.0f});
    controller->player.SetValue(player);
    const std::vector<Player*> objects{player, near, twin, far};
    const PickCase cases[] = {
        {"on the player: it is left out, the nearest other is too far", {0.0f, 0.0f}, false, nullptr},
        {"beside one: the first of two at one place", {11.0f, 1.0f}, true, "Near"},
        {"just inside the reach", {22.9f, 0.0f}, true, "Far"},
        {"at the reach: too far", {17.0f, 0.0f}, false, nullptr},
    };
    for (const PickCase& c : cases) {
        // Cleared for each case, because clicking an object that is still selected would deselect
        // it.
        selection->selected_World.SetValue(nullptr);
        EXPECT_EQ(controller->TryWorldSelect(c.click, objects), c.selected) << c.name;
        SelectableObject* picked = selection->selected_World.Value().Get();
        EXPECT_EQ(picked ? picked->Select_DisplayName() : std::string("none"),
                  std::string(c.picked ? c.picked : "none"))
            << c.name;
    }
    EXPECT_TRUE(controller->TryWorldSelect({11.0f, 0.0f}, objects));
    // The selection holds the map player that belongs to the target, not the target itself.
    EXPECT_EQ(selection->selected_World.Value().Get(), near->mapPlayer.Get());
    EXPECT_TRUE(controller->TryWorldSelect({11.0f, 0.0f}, objects)) << "a second click";
    EXPECT_EQ(selection->selected_World.Value().Get(), nullptr) << "deselects it";
}

TEST_F(PlayerControllerInputTest, AClickOnNothingDeselectsAndClearsTheStageOtherEndsKeepThem) {
    ClickTarget* player = AddTarget("Player", {0.0f, 0.0f});
    ClickTarget* other = AddTarget("Other", {5.0f, 0.0f});
    controller->player.SetValue(player);
    // There is a candidate to test, but its distance is out of reach, so the click still counts as
    // one on nothing.
    AddRocket("Far Rocket", {0.0, 7e6})->clickDistance = 1000.0f;
    const auto picked = [&] { return selection->selected_World.Value().Get() != nullptr; };
    // Selects an object and a stage together, so that each check can show whether both were kept
    // or both cleared.
    const auto reset = [&] {
        selection->selected_World.SetValue(other->mapPlayer);
        PickStage();
    };

    // This selection has to survive every input down to the one in scaled space. It is set up
    // again only after the plain click has cleared it.
    reset();
    input->onInputEnd(End(false));
    EXPECT_TRUE(picked()) << "a drag's end";
    EXPECT_TRUE(drawer->HasStageSelected());
    input->onInputEnd(End(true, InputType::MouseRight));
    EXPECT_TRUE(picked()) << "a right click";

    // The player is offered the click first, and using it stops the search for something to
    // select.
    player->consumesInput = true;
    input->onInputEnd(End(true));
    EXPECT_TRUE(picked()) << "the player used the click";
    player->consumesInput = false;

    view->viewDistance.SetValue(60000.0f);
    input->onInputEnd(End(true));
    EXPECT_TRUE(picked()) << "ignored in scaled space";
    // The view must come back from scaled space, or the next click would be ignored as well.
    view->viewDistance.SetValue(20.0f);

    input->onInputEnd(End(true));
    EXPECT_FALSE(picked()) << "the rocket is farther than 3 % of the distance";
    EXPECT_FALSE(drawer->HasStageSelected());

    reset();
    input->onInputEnd(End(true, InputType::Touch));
    EXPECT_FALSE(picked()) << "a tap does the same";
    EXPECT_FALSE(drawer->HasStageSelected());
}

TEST_F(PlayerControllerInputTest, AClickNearARocketPicksIt) {
    ClickTarget* player = AddTarget("Player", {0.0f, 0.0f});
    controller->player.SetValue(player);
    controller->cameraDistance.SetValue(100.0f);
    ClickRocket* rocket = AddRocket("Near Rocket", {0.0, 7e6});
    // 2 m lies inside the reach of 3 m at a camera distance of 100 m.
    rocket->clickDistance = 2.0f;
    auto* map = engine::SceneObject::Create("Rocket Map")->AddComponent<testing::TestMapPlayer>();
    map->player = rocket;
    // AddRocket() sets no map player, and without one there would be nothing for the selection to
    // hold.
    rocket->mapPlayer = map;
    PickStage();
    input->onInputEnd(End(true));
    EXPECT_EQ(selection->selected_World.Value().Get(), map);
    EXPECT_TRUE(drawer->HasStageSelected()) << "a pick keeps the stage";
}

// The rockets stand at x = -6, 0 and 6 but are created in another order, so following the list
// order would give other results.
TEST_F(PlayerControllerInputTest, TheSwitchKeysGoRoundTheLoadedRocketsInScreenOrder) {
    const Double2 pad{0.0, 7e6};
    ClickRocket* middle = AddRocket("Middle", pad + Double2(0.0, 0.0));
    ClickRocket* left = AddRocket("Left", pad + Double2(-6.0, 0.0));
    ClickRocket* right = AddRocket("Right", pad + Double2(6.0, 0.0));
    controller->player.SetValue(right);
    driver.Step();

    PressSwitchKey(1);
    EXPECT_EQ(controller->player.Value().Get(), left) << "next after the rightmost: the leftmost";
    // The step from x = 6 to x = -6 becomes an offset that keeps the view near its old place and
    // then fades, so the camera does not jump.
    EXPECT_GT(controller->switchOffset.Magnitude(), 1.0f) << "the view glides over";
    EXPECT_FLOAT_EQ(controller->switchOffsetSmoothTime, 0.25f);
    PressSwitchKey(1);
    EXPECT_EQ(controller->player.Value().Get(), middle);
    PressSwitchKey(0);
    EXPECT_EQ(controller->player.Value().Get(), left);

    controller->player.SetValue(nullptr);
    // The view stands at x = 1: Middle is 1 m to its left and Left is 7 m, so the previous key
    // takes Middle.
    view->SetViewLocation(Location(&system()["Earth"], pad + Double2(1.0, 0.0), Double2()));
    PressSwitchKey(0);
    EXPECT_EQ(controller->player.Value().Get(), middle) << "no player: the nearest on the left of the view";
}

}  // namespace
}  // namespace Tavo
