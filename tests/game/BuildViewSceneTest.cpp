// The build view at every common screen shape, headless: a design that is loaded or restored is shown
// whole beside the picker, the picker's category labels stay inside their buttons, and a part's statistics
// from the picker leave the icon they describe in view.
#include "src/app/services/CameraManager.h"
#include "src/builds/BuildCamera.h"
#include "src/builds/CategoryButton.h"
#include "src/builds/ExpandMenu.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/PickGrid.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/game/MenuScreens.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/TutorialGame.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::Box;
using testing::DrawnBox;
using testing::ScreenBox;

using ScreenShape = testing::MenuScreen;

const ScreenShape kShapes[] = {
    {"Phone", 540, 960},       {"NarrowWindow", 405, 720}, {"TallPhone", 1080, 2340},
    {"LongPhone", 1080, 2520}, {"Wide", 1280, 720},        {"NearSquare", 1024, 960},
    {"Letterbox", 1280, 480},  {"Landscape", 960, 540},    {"PhoneSideways", 2340, 1080},
};

class BuildViewSceneTest : public testing::TutorialGame, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void Open(const std::vector<std::string>& persistent = {}) {
        const auto size = [] { engine::Display::SetSize(GetParam().width, GetParam().height); };
        size();
        StartSession(false, 0);
        // The screen has its shape before the build scene opens: the restored design is framed for it.
        ASSERT_NO_FATAL_FAILURE(OpenBuild(false, persistent, 0, [&](WorldEntryManager&) { size(); }));
        ASSERT_EQ(engine::Display::width(), GetParam().width);
        driver.StepFrames(2);
    }
    Box Screen() const { return {{0, 0}, {float(GetParam().width), float(GetParam().height)}}; }
    Box Picker() const { return ScreenBox(manager->pickGrid->sceneObject()); }
    // The design's build bounds as the build camera draws them.
    Box DesignOnScreen() const {
        engine::Rect bounds;
        EXPECT_TRUE(PartGridUtility::GetBuildBounds(bounds, true, ActiveParts()));
        const engine::Camera& camera = *Cameras::ActiveCameraManager::Camera()->camera;
        const engine::Vector3 low = camera.WorldToScreenPoint({bounds.xMin(), bounds.yMin(), 0});
        const engine::Vector3 high = camera.WorldToScreenPoint({bounds.xMax(), bounds.yMax(), 0});
        return {{std::min(low.x, high.x), std::min(low.y, high.y)}, {std::max(low.x, high.x), std::max(low.y, high.y)}};
    }
    // Whole on the screen, none of it under the picker, and drawn large enough to work on.
    void ExpectShownWholeBesideThePicker(const char* what) {
        SCOPED_TRACE(what);
        // Also once the camera has glided back within its limits.
        for (int settled = 0; settled < 2; ++settled) {
            const Box design = DesignOnScreen();
            const Box picker = Picker();
            EXPECT_TRUE(Screen().Contains(design)) << design.min.x << "," << design.min.y << " - " << design.max.x
                                                   << "," << design.max.y;
            EXPECT_FALSE(design.Overlaps(picker)) << "design right " << design.max.x << ", picker left "
                                                  << picker.min.x;
            EXPECT_GT(std::max(design.width(), design.height()), Screen().height() * 0.1f) << "not lost far off";
            driver.StepFrames(60);
        }
    }
};

TEST_P(BuildViewSceneTest, ALoadedOrRestoredDesignIsShownWholeBesideThePicker) {
    const std::vector<std::string> pod{"Capsule_0_0"};
    const std::vector<std::string> tall{"Engine Hawk_0_0", "Fuel Tank_0_1", "Fuel Tank_0_1", "Fuel Tank_0_1",
                                        "Fuel Tank_0_1", "Capsule_0_0"};
    ASSERT_NO_FATAL_FAILURE(Open(pod));
    ASSERT_FALSE(ActiveParts().empty()) << "the design in progress came back";
    ExpectShownWholeBesideThePicker("the pod restored when the scene opens");
    Design(tall);
    ExpectShownWholeBesideThePicker("a tall rocket loaded");
    Design(pod);
    ExpectShownWholeBesideThePicker("the pod loaded");
}

TEST_P(BuildViewSceneTest, EveryCategoryLabelLiesInsideItsButton) {
    ASSERT_NO_FATAL_FAILURE(Open());
    PickCategoryMenu* categories = manager->pickGrid->categoriesMenu.Get();
    ASSERT_TRUE(categories && categories->expandMenu);
    categories->expandMenu->Open();
    driver.StepFrames(2);
    ASSERT_FALSE(categories->buttons.empty());
    const float width = ScreenBox(categories->buttons.front().second->sceneObject()).width();
    for (const auto& [list, button] : categories->buttons) {
        ASSERT_TRUE(button && button->text);
        const engine::TextLabel* label = button->text->sceneObject()->GetComponent<engine::TextLabel>();
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->text());
        const Box box = ScreenBox(button->sceneObject());
        const Box drawn = DrawnBox(*label);
        EXPECT_TRUE(box.Contains(drawn)) << "label " << drawn.min.x << " - " << drawn.max.x << ", button "
                                         << box.min.x << " - " << box.max.x;
        EXPECT_TRUE(Screen().Contains(box));
        EXPECT_NEAR(box.width(), width, 0.5f) << "one column of one width";
    }
}

// Every icon a player sees whole, tapped: near the screen's top and bottom too, where the popup once went above
// or below the icon, over it and the list.
TEST_P(BuildViewSceneTest, ThePickersPartStatisticsLeaveTheIconTheyDescribeInView) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const PickGrid& picker = *manager->pickGrid;
    bool tapped = false;
    for (const auto& [part, image] : picker.icons) {
        if (!part || !image) continue;
        const Box iconBox = ScreenBox(image->sceneObject());
        if (!Screen().Contains(iconBox)) continue;
        SCOPED_TRACE(part->sceneObject()->name());
        ClickOn(image->sceneObject());
        driver.StepFrames(2);
        World::PartDrawPopup* popup = World::PartDrawPopup::main.Get();
        ASSERT_TRUE(popup && popup->drawer && popup->drawer->menuHolder);
        ASSERT_TRUE(popup->drawer->menuHolder->activeInHierarchy()) << "the statistics opened";
        const Box statistics = ScreenBox(popup->attach->menu->sceneObject());
        EXPECT_FALSE(statistics.Overlaps(iconBox))
            << "statistics " << statistics.min.x << "," << statistics.min.y << " - " << statistics.max.x << ","
            << statistics.max.y << "; icon " << iconBox.min.x << "," << iconBox.min.y << " - " << iconBox.max.x
            << "," << iconBox.max.y;
        EXPECT_FALSE(statistics.Overlaps(Picker())) << "the rest of the list stays in view";
        EXPECT_TRUE(Screen().Contains(statistics)) << statistics.min.y << " - " << statistics.max.y;
        tapped = true;
    }
    EXPECT_TRUE(tapped) << "an icon is in view";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuildViewSceneTest, ::testing::ValuesIn(kShapes), testing::MenuScreenName);

}  // namespace
}  // namespace Tavo
