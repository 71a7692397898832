// The HUD's lower right corner: where the location text, the staging buttons and the corner's top go by
// orientation and room, how the throttle window shrinks, and which drawer holds the corner.
#include "tests/game/FlightCornerScene.h"

#include "src/world/scene/hud/RecoverButton.h"

#include "src/input/InputEndData.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace Tavo {
namespace {

using World::FlightMenuLayout;

// Changes the inputs of the HUD corner (screen size, throttle window height, recover button,
// player, stage edit mode) and reads back the offsets, scales and visibility that FlightMenuLayout
// gives them. The fixture adds a recover button of its own to the base scene. A window height or
// recover state set by hand is followed by an explicit UpdateLayout, while the tests of turning
// the screen, editing stages and changing the player leave the reaction to the scene. The last
// test checks the scale formula alone, with no scene behind it.
class FlightMenuLayoutSceneTest : public testing::FlightCornerScene {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FlightCornerScene::SetUp());
        auto* object = engine::SceneObject::Create("Recover");
        recover = object->AddComponent<World::RecoverButton>();
        // The button must be assigned before the frame below, in which the component starts and
        // hides it; after that frame the start can no longer undo a test's own SetActive.
        recover->button = engine::SceneObject::Create("Recover Button", object->transform());
        driver.Step();  // the recover button hides its button when it starts
    }

    // Shows or hides the recover button as its timer would, then lays the corner out again.
    void SetRecoverShown(bool shown) {
        recover->button->SetActive(shown);
        layout().UpdateLayout();
    }
    void SetWindowHeight(float height) {
        layout().throttleWindow->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }

    FlightMenuLayout& layout() { return *corner.layout; }
    engine::RectTransform& area() { return *layout().bottomRightArea; }
    engine::Transform& window() { return *layout().throttleWindow->transform(); }

    World::RecoverButton* recover = nullptr;
};

// Upright, the text stands below whatever the window's height or the recover button. In landscape
// the room decides: at 0.85 the text goes to the side and gives way there to the recover button,
// at 1.68 it stays below.
TEST_F(FlightMenuLayoutSceneTest, OrientationAndRoomPlaceTheTextTheStagingButtonsAndTheTop) {
    // Landscape at 1000 x 600: the corner, standing 0.48 of the height less 210 up (78), is 522 high with
    // its top at 0, so this window gives (522 - 180) / (window - 65) = 0.85, cramped.
    const float cramped = 65 + 342 / 0.85f;
    struct Case {
        std::string name;
        int width, height;
        float window;
        bool recoverShown;
        bool textBelow, textSide;
        float top;
        bool buttonsBelow;
    };
    // The case with room: at 960 x 700 the corner stands 0.48 * 700 - 210 = 126 up and is 574 high
    // with its top at 0, so a window of 300 gives (574 - 180) / (300 - 65) = 1.68.
    const Case cases[] = {
        {"portrait", 540, 960, 520, false, true, false, -250, true},
        {"portrait, window taller than the screen", 540, 960, 3000, true, true, false, -250, true},
        {"portrait, tiny window", 300, 2000, 40, false, true, false, -250, true},
        {"landscape cramped (0.85), recover hidden", 1000, 600, cramped, false, false, true, -100, false},
        {"landscape cramped (0.85), recover shown", 1000, 600, cramped, true, false, false, -100, false},
        {"landscape with room (1.68)", 960, 700, 300, false, true, false, -180, false},
        {"landscape with room, recover shown", 960, 700, 300, true, true, false, -180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recover state goes last because that call lays the corner out, and it has to see the
        // new screen and window height.
        Screen(c.width, c.height);
        SetWindowHeight(c.window);
        SetRecoverShown(c.recoverShown);
        EXPECT_EQ(Shown(layout().locationTextBelow), c.textBelow);
        EXPECT_EQ(Shown(layout().locationTextSide), c.textSide);
        EXPECT_FLOAT_EQ(area().offsetMax().y, c.top);
        // Upright there is no side column, so the corner and the staging area move to the edge.
        const float right = c.buttonsBelow ? -24 : -184;
        EXPECT_FLOAT_EQ(area().offsetMax().x, right);
        EXPECT_FLOAT_EQ(area().offsetMin().x, right - 200) << "the corner keeps its width";
        EXPECT_FLOAT_EQ(layout().stagingArea->offsetMax().x, right);
        EXPECT_FLOAT_EQ(layout().stagingArea->offsetMin().x, right - 460)
            << "the staging area keeps its width";
        EXPECT_EQ(Shown(layout().openStagingBelow), c.buttonsBelow);
        EXPECT_EQ(Shown(layout().closeStagingBelow), c.buttonsBelow);
        EXPECT_EQ(Shown(layout().openStagingSide), !c.buttonsBelow);
        EXPECT_EQ(Shown(layout().closeStagingSide), !c.buttonsBelow);
    }
}

// The size change alone has to bring the new layout, so UpdateLayout is not called. The right edge
// moves by 160 (-184 to -24); an offset shifted by differences could drift, so the second
// landscape must give -184 and -384 again.
TEST_F(FlightMenuLayoutSceneTest, AnOrientationChangeLaysTheCornerOutWithoutBeingAsked) {
    Screen(1200, 900);
    EXPECT_FLOAT_EQ(area().offsetMax().y, -180);
    Screen(540, 960);
    EXPECT_FLOAT_EQ(area().offsetMax().y, -250);
    EXPECT_TRUE(Shown(layout().openStagingBelow));
    EXPECT_FLOAT_EQ(layout().stagingArea->offsetMin().y, 144);
    Screen(1200, 900);
    EXPECT_FLOAT_EQ(layout().stagingArea->offsetMin().y, 71);
    EXPECT_FLOAT_EQ(area().offsetMax().x, -184);
    EXPECT_FLOAT_EQ(area().offsetMin().x, -384) << "turning back and forth does not drift";
}

TEST_F(FlightMenuLayoutSceneTest, TheThrottleWindowKeepsItsReserveAndShrinksUniformly) {
    struct Case {
        std::string name;
        int width, height;
        bool stages;
        float window;
        float reserve;
    };
    const Case cases[] = {
        {"portrait with stages: the use-stage button takes the reserve", 540, 960, true, 520, 0},
        {"portrait without stages", 540, 960, false, 520, 65},
        {"landscape with stages", 960, 700, true, 520, 65},
        {"portrait, window taller than the corner", 540, 960, true, 2000, 0},
        {"landscape, window taller than the corner", 960, 700, false, 5000, 65},
        {"window as tall as its reserve", 960, 700, false, 65, 65},
        {"window shorter than its reserve", 960, 700, false, 30, 65},
    };
    Rocket* rocket = FlyRocket({"A"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->player.SetValue(c.stages ? rocket : nullptr);
        Screen(c.width, c.height);
        SetWindowHeight(c.window);
        layout().UpdateLayout();
        // Both follow the stages alone; orientation matters to the reserve, which drops to 0 just
        // for portrait with stages.
        EXPECT_EQ(Shown(layout().useStageButtonBelow), c.stages);
        EXPECT_EQ(Shown(layout().useStageButtonSide), c.stages);
        const float room = c.window - c.reserve;
        // A window no taller than its reserve leaves no room to divide by: 65 - 65 = 0 and 30 - 65
        // = -35 both keep full size.
        const float expected = room <= 0 ? 1.0f : std::min(1.0f, Height(layout().bottomRightArea) / room);
        const engine::Vector3 scale = window().localScale();
        EXPECT_FLOAT_EQ(scale.x, expected);
        EXPECT_FLOAT_EQ(scale.y, expected);
        EXPECT_FLOAT_EQ(scale.z, expected);
        EXPECT_GT(scale.x, 0.0f);
        EXPECT_LE(scale.x, 1.0f);
        // The reserve shrinks with the window: at half scale, 65 hangs 32.5 below the corner's
        // bottom.
        EXPECT_FLOAT_EQ(window().localPosition().y, -c.reserve * expected);
        EXPECT_FLOAT_EQ(window().localPosition().x, 0.0f);
        // For 5000 with a reserve of 65 the scale is height / 4935, so the top stands at (5000 -
        // 65) * height / 4935 = height.
        if (c.window > 1000) {
            EXPECT_LT(scale.x, 1.0f) << "a window taller than the corner shrinks";
            // The window stands on the corner's bottom: shrunk, its top meets the corner's.
            EXPECT_NEAR(window().localPosition().y + c.window * scale.y, Height(layout().bottomRightArea),
                        0.01f);
        }
    }
}

// Portrait with a stage has no reserve, so the window stands at 0; once the stage is fired the
// same screen gives the 65 back. The expected offset uses the window's actual scale and so does
// not depend on its height.
TEST_F(FlightMenuLayoutSceneTest, FiringTheLastStageHidesTheUseStageButtonsAndRestoresTheReserve) {
    Screen(540, 960);
    FlyRocket({"A"});
    driver.Step();
    ASSERT_TRUE(Shown(layout().useStageButtonBelow));
    EXPECT_FLOAT_EQ(window().localPosition().y, 0.0f);
    drawer->UseFirstStage();
    driver.Step();
    driver.Step();
    EXPECT_FALSE(Shown(layout().useStageButtonBelow));
    EXPECT_FALSE(Shown(layout().useStageButtonSide));
    EXPECT_FLOAT_EQ(window().localPosition().y, -65 * window().localScale().y);
}

TEST_F(FlightMenuLayoutSceneTest, TheStagingWindowFillsTheStagingAreaAtItsOwnScale) {
    ASSERT_TRUE(layout().stagingWindow) << "the staging drawer's window came with it";
    // The window's height is in its own scaled units: at 0.5 it must be twice the area's height to
    // fill it, so an area of 400 needs 800. At scale 1 a missing division would pass unnoticed.
    layout().stagingWindow->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    for (const auto& [width, height, bottom] : {std::tuple{540, 960, 144.0f}, std::tuple{960, 700, 71.0f}}) {
        Screen(width, height);
        layout().UpdateLayout();
        EXPECT_FLOAT_EQ(layout().stagingArea->offsetMin().y, bottom);
        EXPECT_FLOAT_EQ(Height(layout().stagingWindow), Height(layout().stagingArea) / 0.5f) << width;
    }
}

TEST_F(FlightMenuLayoutSceneTest, EditingTheStagesGivesTheCornerToTheStagingDrawer) {
    Rocket* rocket = FlyRocket({"A"});
    EXPECT_TRUE(corner.throttle->shown.Value());
    EXPECT_FALSE(drawer->shown.Value());
    EXPECT_TRUE(Shown(corner.throttle->menuHolder));

    rocket->staging->editMode.SetValue(true);
    driver.Step();
    EXPECT_FALSE(corner.throttle->shown.Value());
    EXPECT_TRUE(drawer->shown.Value());
    EXPECT_FALSE(Shown(corner.throttle->menuHolder)) << "the throttle window hides";
    EXPECT_TRUE(drawer->menuHolder->sceneObject()->activeSelf()) << "the stage list shows";

    // No frame runs before these checks, so the drawers have to swap back while the value is being
    // set.
    rocket->staging->editMode.SetValue(false);
    EXPECT_TRUE(corner.throttle->shown.Value());
    EXPECT_FALSE(drawer->shown.Value());
}

// Clicks are invoked directly, so the buttons need not be the pair shown in this orientation. Each
// button sets a state and does not flip it, or the first close would open the list.
TEST_F(FlightMenuLayoutSceneTest, TheStagingButtonsOpenAndCloseTheEditMode) {
    Rocket* rocket = FlyRocket({"A"});
    Button* open = layout().openStagingBelow->GetComponent<Button>();
    Button* close = layout().closeStagingSide->GetComponent<Button>();
    ASSERT_TRUE(open && close);
    close->onClick.Invoke(InputEndData{});
    EXPECT_FALSE(rocket->staging->editMode.Value()) << "closing a closed list does nothing";
    open->onClick.Invoke(InputEndData{});
    EXPECT_TRUE(rocket->staging->editMode.Value());
    open->onClick.Invoke(InputEndData{});
    EXPECT_TRUE(rocket->staging->editMode.Value()) << "opening an open list does nothing";
    close->onClick.Invoke(InputEndData{});
    EXPECT_FALSE(rocket->staging->editMode.Value());
}

TEST_F(FlightMenuLayoutSceneTest, AnAstronautPlayerTakesTheThrottleDrawerWhichHidesItself) {
    Rocket* rocket = FlyRocket({"A"});
    rocket->staging->editMode.SetValue(true);
    ASSERT_FALSE(corner.throttle->shown.Value());

    FlyAstronaut();
    EXPECT_TRUE(corner.throttle->shown.Value());
    EXPECT_FALSE(drawer->shown.Value());
    EXPECT_FALSE(Shown(corner.throttle->menuHolder)) << "no throttle to show";

    // Turned off first so that the second call is a real change even if the mode is still on; the
    // corner must ignore it, as the player is now the astronaut.
    rocket->staging->editMode.SetValue(false);
    rocket->staging->editMode.SetValue(true);
    EXPECT_TRUE(corner.throttle->shown.Value()) << "the rocket left behind no longer decides";
}

TEST(FlightMenuLayoutScale, StaysInZeroToOneAndIsOneWithoutRoomBeyondTheReserve) {
    struct Case {
        float area, window, reserve, expected;
    };
    // Area over window less reserve, held in 0 to 1: 250 / (565 - 65) = 0.5, and -40 / 500 is
    // raised to 0. Windows of 65 and 20 leave no room and give 1; 1e30 / 1 is cut to 1.
    for (const Case& c :
         {Case{500, 565, 65, 1}, Case{250, 565, 65, 0.5f}, Case{0, 565, 65, 0}, Case{-40, 565, 65, 0},
          Case{500, 65, 65, 1}, Case{500, 20, 65, 1}, Case{500, 1000, 0, 0.5f}, Case{1e30f, 66, 65, 1}})
        EXPECT_FLOAT_EQ(FlightMenuLayout::ThrottleScale(c.area, c.window, c.reserve), c.expected)
            << c.area << " " << c.window << " " << c.reserve;
}

}  // namespace
}  // namespace Tavo
