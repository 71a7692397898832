// The HUD's lower right corner and the arrow-keys drawer in a real window, on the HUD's scaled canvas: the
// throttle slider fills along its curve, a mouse drag slides it, the corner's pieces keep apart in portrait
// and landscape, and an astronaut leaves no throttle window on the screen.
#include "src/world/scene/FlightWorldTime.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/StagingDrawer.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/FlightCorner.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/KeyedFlightManager.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/TitleScreen.h"
#include "tests/game/WindowEvents.h"
#include "tests/parts/StandInRockets.h"
#include "tests/world/staging/StagingRig.h"

#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/input/GameInputScreen.h"
#include "src/input/ScreenManager.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/FillSlider.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/WorldLocation.h"
#include "src/world/scene/eva/Astronaut_EVA.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Color32;
using testing::Box;
using testing::ScreenBox;

// The pixel counts below look for these two colours, so they have to match what the throttle
// slider is drawn with. Fill proves how far the slider is filled; track is searched for only where
// no slider may be left.
constexpr Color32 kFill{0x3D, 0x8B, 0xFF, 255};
constexpr Color32 kTrack{0x1E, 0x26, 0x38, 255};

// Pixels of `colour` up column `x` between the rows of `area`.
int CountUp(const engine::Texture& shot, int x, Color32 colour, const Box& area) {
    // Rows are clamped to the shot, but `x` is not, so the caller must pass a column inside it.
    // Bounds are truncated and the upper one is excluded: an area from 10.7 to 50.2 counts rows 10
    // to 49.
    int count = 0;
    for (int y = std::max(0, static_cast<int>(area.min.y));
         y < std::min(shot.height(), static_cast<int>(area.max.y)); ++y)
        if (testing::Near(shot.GetPixel(x, y), colour, 8)) ++count;
    return count;
}

int CountIn(const engine::Texture& shot, Color32 colour, const Box& area) {
    // Clamps the columns to the shot, which CountUp leaves to its caller, so an area reaching off
    // the screen is cut at the edge.
    int count = 0;
    for (int x = std::max(0, static_cast<int>(area.min.x));
         x < std::min(shot.width(), static_cast<int>(area.max.x)); ++x)
        count += CountUp(shot, x, colour, area);
    return count;
}

// The rows of `area` holding a light pixel, from the lowest to the highest; 0 when none.
int LightRows(const engine::Texture& shot, const Box& area) {
    // Measures the span, not the number of lit rows: light in rows 40 and 52 alone gives 13. Gaps
    // inside digits therefore don't lower the result, but a stray light pixel elsewhere in the
    // area raises it.
    int low = -1, high = -1;
    for (int y = std::max(0, static_cast<int>(area.min.y));
         y < std::min(shot.height(), static_cast<int>(area.max.y)); ++y)
        if (engine::testing::LightPixelsIn(shot, static_cast<int>(area.min.x), y,
                                           static_cast<int>(area.max.x), y + 1) > 0) {
            if (low < 0) low = y;
            high = y;
        }
    return low < 0 ? 0 : high - low + 1;
}

// The comparisons are strict, so boxes that only share an edge don't overlap: x from 0 to 10
// against 10 to 20 gives false.
bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The flight's corner on the HUD's canvas over the home scene, with a one-stage rocket as the player.
class CornerWindow {
public:
    // A failed ASSERT returns from this function only, so tests call it inside
    // ASSERT_NO_FATAL_FAILURE to stop before they use members that were never set.
    void Start(int width, int height) {
        engine::Window::Settings settings;
        settings.width = width;
        settings.height = height;
        ASSERT_NO_FATAL_FAILURE(app.Open(settings));
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        ASSERT_NO_FATAL_FAILURE(testing::HideTitleScreen());

        auto* flight = engine::SceneObject::Create("Flight");
        auto* input = flight->AddComponent<GameInputScreen>();
        flight->AddComponent<testing::KeyedFlightManager>()->input = input;
        flight->AddComponent<World::FlightWorldTime>();
        controller = flight->AddComponent<World::PlayerController>();
        // The screen stack may call the lambda after this function has returned, so it holds its
        // own copy of the Ref.
        const engine::Ref<GameInputScreen> screen = input;
        ScreenManager::main->SetStack([screen]() -> Screen* { return screen.Get(); });

        auto* canvas = engine::SceneObject::Create("Flight Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* scaling = canvas->AddComponent<engine::CanvasScaling>();
        // With this scaling a canvas unit is not a pixel. Heights set on a rect in the tests are
        // canvas units, while the boxes from ScreenBox are compared with the window's pixels.
        scaling->SetReferenceResolution({880, 1540});
        scaling->SetMatchWidthOrHeight(0.5f);
        engine::SceneObject* staging = TemplateCopy::Make("Staging Drawer", canvas->transform(), "test");
        ASSERT_NE(staging, nullptr);
        drawer = staging->GetComponent<StagingDrawer>();
        corner = testing::FlightCorner::Assemble(canvas->transform(), drawer);
        // Assemble reports a missing template without stopping the test and returns null members,
        // so the stop has to come here, before they are used.
        ASSERT_TRUE(corner.layout && corner.throttle && corner.arrows);
        app.Frames(2);

        // Set before MakeRocket, since the stage inserted below needs the rocket to have its
        // `staging`.
        rockets.withStaging = true;
        Part* part = parts.Make("A");
        rocket = rockets.MakeRocket({part}, {});
        rocket->staging->InsertStage(std::make_shared<Stage>(1, std::vector<Part*>{part}), false, -1);
        testing::FlightCorner::Equip(*rocket);
        rocket->hasControl.SetValue(true);
        controller->player.SetValue(rocket);
        drawer->Initialize_Game();
        // Both placements get the text, because the layout shows one or the other: portrait checks
        // the one below, the cramped landscape the one at the side.
        corner.layout->locationTextBelow->GetComponent<TextAdapter>()->SetText("12.5 km");
        corner.layout->locationTextSide->GetComponent<TextAdapter>()->SetText("12.5 km");
        app.Frames(5);
    }

    // The box of the whole slider, not of its filled part, so fill heights can be given as a share
    // of it. It is measured anew at each call and follows the layout.
    Box FillTravel() const { return ScreenBox(corner.throttle->throttleSlider->slider->sceneObject()); }
    int Column() const { return static_cast<int>(FillTravel().centre().x); }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the rockets,
    // parts and layers below it.
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    testing::StandInRockets rockets;
    testing::StageableParts parts;
    World::PlayerController* controller = nullptr;
    StagingDrawer* drawer = nullptr;
    testing::FlightCorner corner;
    Rocket* rocket = nullptr;
};

TEST(FlightCornerWindow, PortraitTheSliderFillsOnItsCurveAndADragSlidesIt) {
    CornerWindow w;
    ASSERT_NO_FATAL_FAILURE(w.Start(540, 960));
    const Box travel = w.FillTravel();
    ASSERT_GT(travel.height(), 100) << "a slider worth measuring";

    // Slider and throttle differ by a curve. The numbers expected in this test fit throttle =
    // slider^1.6: 0.648^1.6 is about 0.5, and 0.5^1.6 is about 0.33.
    w.rocket->throttle->throttlePercent.SetValue(0.5f);
    w.app.Frames(2);
    auto half = w.app.Shot("flight-corner-portrait-throttle-half");
    ASSERT_TRUE(half);
    EXPECT_NEAR(CountUp(*half, w.Column(), kFill, travel), 0.648f * travel.height(), 2.0f)
        << "throttle 0.5 fills 0.648 of the travel";

    // A drag from the empty slider up half its travel.
    w.rocket->throttle->throttlePercent.SetValue(0.0f);
    w.app.Frames(2);
    const float x = static_cast<float>(w.Column());
    // The press lands 10 pixels above the slider's foot while the throttle is 0. The drag must
    // count movement from there: a slider jumping to the pointer would end 10 pixels too high,
    // beyond the 2 allowed below.
    const float y0 = travel.min.y + 10;
    engine::Input::QueueMousePosition({x, y0});
    engine::Input::QueueKey(engine::KeyCode::MouseLeft, true);
    // The press gets frames of its own at the starting point, before the pointer moves.
    w.app.Frames(2);
    for (int step = 1; step <= 10; ++step) {
        // Ten moves of a twentieth of the travel, a frame each, ending exactly half the travel
        // above the press.
        engine::Input::QueueMousePosition({x, y0 + travel.height() * 0.5f * static_cast<float>(step) / 10});
        w.app.Frame();
    }
    engine::Input::QueueKey(engine::KeyCode::MouseLeft, false);
    w.app.Frames(3);
    auto slid = w.app.Shot("flight-corner-portrait-slid-half");
    ASSERT_TRUE(slid);
    EXPECT_NEAR(w.rocket->throttle->throttlePercent.Value(), 0.33f, 0.02f) << "0.5 on the slider";
    EXPECT_NEAR(CountUp(*slid, w.Column(), kFill, travel), 0.5f * travel.height(), 2.0f);
    // Stricter than the tolerance on the value: a throttle of 0.32 would pass there but read 32%
    // here.
    EXPECT_EQ(w.corner.throttle->throttlePercentText->Text(), "33%");
    const Box percent = ScreenBox(w.corner.throttle->throttlePercentText->sceneObject());
    EXPECT_GE(LightRows(*slid, percent), 12) << "digits readable on a phone";

    // With RCS on, the translation buttons come out beside the turn buttons.
    w.rocket->arrowkeys->rcs.SetValue(true);
    // The boxes below are taken as things stand at that moment, so the buttons first get time to
    // reach their places.
    w.app.Frames(20);
    auto rcs = w.app.Shot("flight-corner-portrait-rcs");
    ASSERT_TRUE(rcs);

    // The corner's pieces keep apart.
    const Box window = ScreenBox(w.corner.layout->throttleWindow->sceneObject());
    const Box panel = ScreenBox(w.corner.throttle->menuHolder.Get());
    const Box text = ScreenBox(w.corner.layout->locationTextBelow.Get());
    const Box use = ScreenBox(w.corner.layout->useStageButtonBelow.Get());
    EXPECT_LE(text.max.y, panel.min.y + 0.5f) << "the location text sits below the throttle";
    // This shot is from before RCS came on, while the box was measured after, so the check relies
    // on the location text staying put in between.
    EXPECT_GE(LightRows(*slid, text), 12) << "and is drawn there";
    EXPECT_FALSE(Overlap(window, use));
    for (Button* button : w.corner.arrows->sceneObject()->GetComponentsInChildren<Button>())
        EXPECT_FALSE(Overlap(window, ScreenBox(button->sceneObject()))) << button->sceneObject()->name();
    EXPECT_GE(window.min.x, 0);
    EXPECT_LE(window.max.x, 540);
}

TEST(FlightCornerWindow, LandscapeSideButtonsBesideTheThrottleAndAnAstronautLeavesNoThrottle) {
    CornerWindow w;
    ASSERT_NO_FATAL_FAILURE(w.Start(960, 540));
    w.rocket->throttle->throttlePercent.SetValue(0.5f);
    w.app.Frames(3);
    auto shot = w.app.Shot("flight-corner-landscape");
    ASSERT_TRUE(shot);
    // Measured again for this window size; the same 0.648 must hold whatever the slider's length
    // in pixels.
    const Box travel = w.FillTravel();
    EXPECT_NEAR(CountUp(*shot, w.Column(), kFill, travel), 0.648f * travel.height(), 2.0f);

    const Box window = ScreenBox(w.corner.layout->throttleWindow->sceneObject());
    for (const engine::Ref<engine::SceneObject>& side :
         {w.corner.layout->openStagingSide, w.corner.layout->closeStagingSide,
          w.corner.layout->useStageButtonSide}) {
        ASSERT_TRUE(side && side->activeInHierarchy()) << "the side placement in landscape";
        const Box box = ScreenBox(side.Get());
        // Half a pixel is allowed for edges that meet at a fraction of a pixel.
        EXPECT_GE(box.min.x, window.max.x - 0.5f) << side->name() << " right of the throttle window";
        EXPECT_LE(box.max.x, 960.5f);
    }
    EXPECT_FALSE(w.corner.layout->openStagingBelow->activeSelf());

    // A throttle window too tall for the corner: the location text moves beside it.
    w.corner.layout->throttleWindow->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 900);
    // The height was changed from outside, so the layout is asked to place its pieces again before
    // the next shot.
    w.corner.layout->UpdateLayout();
    w.app.Frames(2);
    auto cramped = w.app.Shot("flight-corner-landscape-cramped");
    ASSERT_TRUE(cramped);
    ASSERT_TRUE(w.corner.layout->locationTextSide->activeSelf());
    EXPECT_FALSE(w.corner.layout->locationTextBelow->activeSelf());
    // Measured afresh, since the layout has shrunk the throttle window and `window` still holds
    // its earlier box.
    const Box shrunk = ScreenBox(w.corner.layout->throttleWindow->sceneObject());
    const Box side = ScreenBox(w.corner.layout->locationTextSide.Get());
    EXPECT_GE(side.min.x, shrunk.max.x) << "the text stands right of the throttle window";
    EXPECT_GE(LightRows(*cramped, side), 12) << "and is drawn there";
    EXPECT_LE(side.max.x, 960.5f);
    EXPECT_GE(shrunk.min.y, 0.0f) << "the shrunk window stays on the screen";
    // Ends the cramped case before the astronaut part, which searches the area in `window`,
    // measured before the resizing.
    w.corner.layout->throttleWindow->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 585);
    w.corner.layout->UpdateLayout();

    engine::SceneObject* object = engine::SceneObject::Create("Astronaut");
    auto* location = object->AddComponent<WorldLocation>();
    auto* keys = object->AddComponent<Arrowkeys>();
    auto* astronaut = object->AddComponent<World::Astronaut_EVA>();
    astronaut->location = location;
    astronaut->arrowkeys = keys;
    astronaut->hasControl.SetValue(true);
    // Changing the player is all that happens here; the corner has to react by itself.
    w.controller->player.SetValue(astronaut);
    w.app.Frames(3);
    auto eva = w.app.Shot("flight-corner-landscape-astronaut");
    ASSERT_TRUE(eva);
    // The rocket's throttle is still at 0.5, so a slider left on the screen would show its fill in
    // this area.
    EXPECT_EQ(CountIn(*eva, kFill, window), 0) << "no throttle fill";
    EXPECT_EQ(CountIn(*eva, kTrack, window), 0) << "no throttle track";
    EXPECT_TRUE(w.corner.arrows->menuHolder->activeSelf()) << "the arrow keys stay for the jetpack";
}

}  // namespace
}  // namespace Tavo
