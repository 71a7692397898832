/*
 * Checks the interior view switch: its value, its two icons, the undo step and the message for a
 * toggle. The fixture builds the view on an inactive object; a test then adds the scene it wants
 * and calls Start, which activates the view and runs one frame. Recorders in place of the history
 * and the message drawer collect what the view sends them. In the build scene a toggle is recorded
 * and moves the icons, while in flight it changes the value and shows its message.
 */
#include "src/parts/rendering/InteriorView.h"

#include "src/ui/widgets/ButtonPC.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "tests/parts/modules/StandInFlightScene.h"
#include "tests/parts/stats/StatEditScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using Other = UndoManager::OtherActionType;

class OtherStepHistory final : public UndoManager {
public:
    std::vector<Other> steps;
    void RecordOtherStep(Other type) override { steps.push_back(type); }
};

// Keeps the messages in the order they arrive. Each is copied into a string, because a string_view
// does not own its characters and they may be gone after the call.
class ToastRecorder final : public MsgDrawer {
public:
    std::vector<std::string> toasts;
    void Log(std::string_view message) override { toasts.emplace_back(message); }
};

class InteriorViewTest : public ::testing::Test {
protected:
    InteriorViewTest() {
        toasts = engine::SceneObject::Create("Toast")->AddComponent<ToastRecorder>();
        auto* object = engine::SceneObject::Create("Interior View");
        object->SetActive(false);  // fields first, as a template sets them
        view = object->AddComponent<InteriorView>();
        offIcon = engine::SceneObject::Create("Off");
        onIcon = engine::SceneObject::Create("On");
        view->interiorViewDisabled = offIcon;
        view->interiorViewEnabled = onIcon;
        view->toggleButton = engine::SceneObject::Create("Button")->AddComponent<ButtonPC>();
    }
    // This body runs before the members are destroyed, so the view goes while the driver still
    // exists. InteriorView::main is static and could otherwise still point to the destroyed view
    // in the next test.
    ~InteriorViewTest() override {
        engine::DestroyImmediate(view->sceneObject());
        InteriorView::main = nullptr;
    }

    void Start() {
        view->sceneObject()->SetActive(true);
        driver.Step();
    }

    engine::HeadlessDriver driver;
    ToastRecorder* toasts = nullptr;
    InteriorView* view = nullptr;
    engine::SceneObject* offIcon = nullptr;
    engine::SceneObject* onIcon = nullptr;
};

TEST_F(InteriorViewTest, InTheBuildSceneEachToggleIsAStepAndTheIconsFollow) {
    engine::SceneObject::Create("Build")->AddComponent<testing::StatEditBuildManager>();
    auto* history = engine::SceneObject::Create("History")->AddComponent<OtherStepHistory>();
    Start();
    // Nothing has switched the icons off before this, so starting the view is what hides the one
    // for the enabled state.
    EXPECT_TRUE(offIcon->activeSelf());
    EXPECT_FALSE(onIcon->activeSelf());

    view->toggleButton->onClick.Invoke({});  // the button calls the toggle
    EXPECT_TRUE(view->interiorView.Value());
    // No frame has run since the click, so the icons have to change within the toggle itself.
    EXPECT_FALSE(offIcon->activeSelf());
    EXPECT_TRUE(onIcon->activeSelf());
    view->ToggleInteriorView();
    EXPECT_FALSE(view->interiorView.Value());
    // A step names the state that was switched to, so turning the view on and off gives Enable and
    // then Disable.
    EXPECT_EQ(history->steps, (std::vector<Other>{Other::EnableInteriorView, Other::DisableInteriorView}));
    EXPECT_EQ(toasts->toasts, (std::vector<std::string>{"Interior View: On", "Interior View: Off"}));
    EXPECT_TRUE(offIcon->activeSelf());
    EXPECT_FALSE(onIcon->activeSelf());
}

TEST_F(InteriorViewTest, WithoutAHistoryTheBuildSceneStillToggles) {
    engine::SceneObject::Create("Build")->AddComponent<testing::StatEditBuildManager>();
    // This test creates no OtherStepHistory, so the toggle has to work without an undo manager to
    // record in.
    Start();
    view->ToggleInteriorView();
    EXPECT_TRUE(view->interiorView.Value());
    EXPECT_TRUE(onIcon->activeSelf());
}

TEST_F(InteriorViewTest, InFlightNothingIsRecordedAndTheIconsAreLeft) {
    engine::SceneObject::Create("Game")->AddComponent<testing::StandInFlightScene>();
    auto* history = engine::SceneObject::Create("History")->AddComponent<OtherStepHistory>();
    Start();
    view->ToggleInteriorView();
    view->ToggleInteriorView();
    // Two toggles bring the value back to off, which alone would also fit no toggle at all; the
    // two messages below show that both took place.
    EXPECT_FALSE(view->interiorView.Value());
    EXPECT_TRUE(history->steps.empty());
    EXPECT_EQ(toasts->toasts.size(), 2u);
    EXPECT_TRUE(offIcon->activeSelf());
    EXPECT_TRUE(onIcon->activeSelf()) << "the update changes the icons only in the build scene";
}

}  // namespace
}  // namespace Tavo
