// The staging drawer in a real window: three rows with the first stage lowest, the selection mark on the
// middle row once it is clicked, and one row fewer once the stage key fired the bottom stage.
#include "src/world/Rocket.h"
#include "src/world/scene/FlightWorldTime.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/StageUI.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/StagingDrawer.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/KeyedFlightManager.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/WindowEvents.h"
#include "tests/parts/StandInRockets.h"
#include "tests/world/staging/StagingRig.h"

#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/TemplateCopy.h"
#include "src/input/GameInputScreen.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/MenuGenerator.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Color32;
using testing::Box;
using testing::ScreenBox;

constexpr Color32 kRow{0x2A, 0x32, 0x48, 255};
constexpr Color32 kMark{0xFF, 0xC8, 0x3D, 255};

bool Near(Color32 a, Color32 b) {
    return testing::Near(a, b, 6);
}

// Runs of at least 20 pixels of `colour` up the column inside `area`, as (lowest, highest) rows.
std::vector<std::pair<int, int>> Bands(const engine::Texture& shot, int x, Color32 colour, const Box& area) {
    std::vector<std::pair<int, int>> bands;
    int start = -1;
    const int top = std::min(shot.height(), static_cast<int>(area.max.y));
    for (int y = std::max(0, static_cast<int>(area.min.y)); y <= top; ++y) {
        const bool inside = y < top && Near(shot.GetPixel(x, y), colour);
        if (inside && start < 0) start = y;
        if (!inside && start >= 0) {
            if (y - start >= 20) bands.emplace_back(start, y - 1);
            start = -1;
        }
    }
    return bands;
}

// The pixels of `colour` as a box; empty (max below min) when there are none.
Box Find(const engine::Texture& shot, Color32 colour) {
    Box box{{1e9f, 1e9f}, {-1, -1}};
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (Near(shot.GetPixel(x, y), colour)) {
                box.min = {std::min(box.min.x, static_cast<float>(x)),
                           std::min(box.min.y, static_cast<float>(y))};
                box.max = {std::max(box.max.x, static_cast<float>(x)),
                           std::max(box.max.y, static_cast<float>(y))};
            }
    return box;
}

// The staging drawer on a flight canvas over the home scene, showing a rocket of one-part stages, the
// first stage lowest.
struct DrawerInFlight {
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    testing::StandInRockets rockets;
    testing::StageableParts parts;
    std::vector<Part*> all;
    StagingDrawer* drawer = nullptr;

    void Open(int stages) {
        ASSERT_NO_FATAL_FAILURE(app.Open());
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));

        auto* flight = engine::SceneObject::Create("Flight");
        auto* input = flight->AddComponent<GameInputScreen>();
        flight->AddComponent<testing::KeyedFlightManager>()->input = input;
        flight->AddComponent<World::FlightWorldTime>();
        auto* controller = flight->AddComponent<World::PlayerController>();
        const engine::Ref<GameInputScreen> screen = input;
        ScreenManager::main->SetStack([screen]() -> Screen* { return screen.Get(); });
        auto* canvas = engine::SceneObject::Create("Flight Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* copy = TemplateCopy::Make("Staging Drawer", canvas->transform(), "test");
        ASSERT_NE(copy, nullptr);
        drawer = copy->GetComponent<StagingDrawer>();

        rockets.withStaging = true;
        std::vector<std::pair<int, int>> joints;
        for (int i = 0; i < stages; ++i) {
            all.push_back(parts.Make(std::string(1, static_cast<char>('A' + i))));
            if (i > 0) joints.emplace_back(i - 1, i);
        }
        Rocket* rocket = rockets.MakeRocket(all, joints);
        for (int i = 0; i < stages; ++i)
            rocket->staging->InsertStage(
                std::make_shared<Stage>(i + 1, std::vector<Part*>{all[static_cast<std::size_t>(i)]}), false,
                -1);
        rocket->hasControl.SetValue(true);  // the test parts have no control module
        controller->player.SetValue(rocket);
        drawer->Initialize_Game();
        drawer->shown.SetValue(true);
        app.Frames(5);
    }
};

TEST(StagingDrawerWindow, RowsBottomUpTheClickedRowMarkedAndReturnFiresTheBottomStage) {
    DrawerInFlight flight;
    ASSERT_NO_FATAL_FAILURE(flight.Open(3));
    engine::testing::WindowedEngine& app = flight.app;
    StagingDrawer* drawer = flight.drawer;
    const std::vector<Part*>& all = flight.all;

    auto three = app.Shot("staging-drawer-three-rows");
    ASSERT_TRUE(three);
    ASSERT_EQ(drawer->rows.size(), 3u);
    std::vector<Box> rows;
    for (const engine::Ref<StageUI>& row : drawer->rows) rows.push_back(ScreenBox(row->sceneObject()));
    // Between the icon and the rounded right edge, where the corners cut off at most two pixels.
    const int column = static_cast<int>(rows[0].max.x) - 8;
    // The list's own window: the home scene's buttons stay out of the count.
    const Box list = ScreenBox(drawer->stagesWindow->sceneObject());
    const auto bands = Bands(*three, column, kRow, list);
    ASSERT_EQ(bands.size(), 3u) << "three rows up the right edge";
    for (std::size_t i = 0; i < 3; ++i) {
        // Stage i's row is the i-th band from the bottom.
        EXPECT_NEAR(bands[i].first, rows[i].min.y, 5) << i;
        EXPECT_NEAR(bands[i].second, rows[i].max.y, 5) << i;
    }
    EXPECT_LT(Find(*three, kMark).max.x, 0) << "no row is marked yet";

    const engine::Vector2 middle = rows[1].centre();
    engine::Input::QueueMousePosition(middle);
    engine::Input::QueueKey(engine::KeyCode::MouseLeft, true);
    app.Frames(2);
    engine::Input::QueueMousePosition(middle);
    engine::Input::QueueKey(engine::KeyCode::MouseLeft, false);
    app.Frames(3);
    auto marked = app.Shot("staging-drawer-middle-selected");
    ASSERT_TRUE(marked);
    EXPECT_EQ(drawer->selectedRow.Get(), drawer->rows[1].Get());
    const Box mark = Find(*marked, kMark);
    ASSERT_GE(mark.max.x, 0) << "no mark drawn";
    EXPECT_TRUE(rows[1].Contains(mark, 1.0f)) << "the mark lies on the middle row";
    EXPECT_GT(mark.height(), rows[1].height() / 2);

    engine::Input::QueueKey(engine::KeyCode::Return, true);
    app.Frame();
    engine::Input::QueueKey(engine::KeyCode::Return, false);
    app.Frames(4);
    auto fired = app.Shot("staging-drawer-after-return");
    ASSERT_TRUE(fired);
    EXPECT_EQ(testing::StageableParts::Recorder(*all[0]).uses, 1);
    EXPECT_EQ(Bands(*fired, column, kRow, list).size(), 2u) << "one row fewer";
    EXPECT_GE(Find(*fired, kMark).max.x, 0) << "the selected row stays";
}

// More stages than the drawer's window holds: the wheel over the rows brings the hidden end into view and
// takes the list back; over a question drawn on the flight, it leaves the rows behind it.
TEST(StagingDrawerWindow, TheWheelOverTheRowsScrollsALongListBothWaysButNotFromBehindAQuestion) {
    constexpr int kStages = 16;
    DrawerInFlight flight;
    ASSERT_NO_FATAL_FAILURE(flight.Open(kStages));
    engine::testing::WindowedEngine& app = flight.app;
    StagingDrawer* drawer = flight.drawer;
    testing::SystemEvents events(*app.window);
    ASSERT_EQ(drawer->rows.size(), static_cast<std::size_t>(kStages));

    const Box window = ScreenBox(drawer->stagesWindow->sceneObject());
    const auto inView = [&](std::size_t i) {
        return window.Contains(ScreenBox(drawer->rows[i]->sceneObject()), 1.0f);
    };
    const std::size_t last = kStages - 1;
    ASSERT_TRUE(inView(0) != inView(last)) << "one end of the list lies outside its window";
    // The first stage is the lowest row: the wheel towards the user goes down to it.
    const bool firstHidden = !inView(0);
    const std::size_t hidden = firstHidden ? 0 : last;
    const std::size_t shown = firstHidden ? last : 0;
    const engine::Vector2 over = ScreenBox(drawer->rows[shown]->sceneObject()).centre();
    testing::WheelUntil(app, events, over, [&] { return inView(hidden); }, 80, !firstHidden);
    app.Shot("staging-drawer-wheeled");
    EXPECT_TRUE(inView(hidden)) << "the far end came into view";
    EXPECT_FALSE(inView(shown));
    const engine::Vector2 back = ScreenBox(drawer->rows[hidden]->sceneObject()).centre();
    testing::WheelUntil(app, events, back, [&] { return inView(shown); }, 80, firstHidden);
    EXPECT_TRUE(inView(shown)) << "and back";

    // A question over the flight keeps the wheel from the rows behind it.
    MenuGenerator::OpenConfirmation(
        CloseMode::Stack, [] { return std::string("Question?"); }, [] { return std::string("Yes"); }, [] {});
    app.Frames(10);
    app.Shot("staging-drawer-question");
    const float before = ScreenBox(drawer->rows[0]->sceneObject()).min.y;
    testing::WheelUntil(app, events, back, [] { return false; }, 6, !firstHidden);
    EXPECT_EQ(ScreenBox(drawer->rows[0]->sceneObject()).min.y, before) << "the rows behind the question moved";
}

}  // namespace
}  // namespace Tavo
