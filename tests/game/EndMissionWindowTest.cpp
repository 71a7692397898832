// The end-mission window in a real window, on a phone in portrait with a notch and a home bar and the same
// phone turned: the window keeps to the safe area, and a log entry the world already has shows at about
// half the brightness of a new one. A log longer than the window scrolls by the wheel to its last row.
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/StackedPartSaves.h"
#include "tests/game/WindowEvents.h"
#include "tests/world/scene/FlightRecords.h"

#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/career/challenges/Challenge.h"
#include "src/foundation/logging/StringLog.h"
#include "src/world/Rocket.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/scene/EndMissionMenu.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldMode.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace Tavo {
namespace {

using testing::Box;
using testing::ScreenBox;
using World::EndMissionMenu;

struct Screen {
    const char* name;
    int width, height;
    // The origin is the lower left corner, so y grows upwards here as in the screen boxes compared
    // with it.
    engine::Rect safeArea;  // pixels from the lower left
};

// How much brighter than the panel behind it the box is, summed over its pixels.
double Brightness(const engine::Texture& shot, const Box& box, int background) {
    double sum = 0;
    // The box is cut to the picture, so one that hangs over an edge counts its visible part only,
    // and one wholly outside sums to 0.
    for (int y = std::max(0, int(box.min.y)); y < std::min(shot.height(), int(box.max.y)); ++y)
        for (int x = std::max(0, int(box.min.x)); x < std::min(shot.width(), int(box.max.x)); ++x) {
            const engine::Color32 p = shot.GetPixel(x, y);
            // Taking the background off makes the sum follow the text's opacity. Over a background
            // of 40, a white pixel adds 215, while white at half opacity shows as about 147 and
            // adds 107. Pixels darker than the background add nothing rather than cancelling lit
            // ones.
            sum += std::max(0, (p.r + p.g + p.b) / 3 - background);
        }
    return sum;
}

// Each test starts on the pad of a fresh career world, with a launched tank and probe at rest, in
// a window of the case's size. The tests then put their own history or challenges into the running
// scene before they open the end-mission window.
class EndMissionWindow : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        const Screen& screen = GetParam();
        engine::Window::Settings settings;
        settings.width = screen.width;
        settings.height = screen.height;
        settings.minHeight = 200;
        ASSERT_NO_FATAL_FAILURE(app.Open(settings));
        // Set before the game starts, so every screen is laid out inside this area from the
        // beginning. It is global to the display, which is why TearDown clears it for the next
        // case.
        engine::Display::SetSafeAreaOverride(&screen.safeArea);
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        bool loaded = false;
        // The flag is read right after the call with no frame in between, so this relies on the
        // callback having run by the time the call returns.
        Base::planetLoader->LoadSolarSystem(WorldSettings{}, log, [&](bool success) { loaded = success; });
        ASSERT_TRUE(loaded) << log.Text();
        auto* world = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
        ASSERT_NE(world, nullptr);
        // The paths come first, as both the settings and the world save below are written through
        // them.
        world->paths = std::make_shared<WorldReference>("Window");
        world->settings = std::make_shared<WorldSettings>();
        world->settings->mode.mode = WorldMode::Mode::Career;
        world->paths->SaveSettings(*world->settings);
        // The career owns the launched rocket's parts.
        WorldSave owned = WorldSave::CreateNew("test");
        owned.career->unlocked_Parts = {"Fuel Tank_0_0", "Probe_0_0"};
        // The last argument marks the save as a career's, in step with the mode set above. It has
        // to be on disk before the world scene loads.
        WorldSave::Save(world->paths->worldPersistentPath, true, owned, true);
        world->insideWorld.SetValue(true);
        Base::saver->SaveBuildPersistent(
            Blueprint(testing::StackedPartSaves({"Fuel Tank_0_0", "Probe_0_0"}), {}, 0, 0, true), false);
        // The blueprint saved just above is the rocket that this launch puts on the pad, so the
        // save must come before the load.
        Base::sceneLoader->LoadWorldScene(true);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("World")));
        // Time for the rocket to settle: the first test asks at once whether it can be recovered,
        // which needs it at rest.
        app.Frames(30);
    }
    void TearDown() override { engine::Display::SetSafeAreaOverride(nullptr); }

    // Turns corner and size into two corners: the landscape case's area at (40, 0), 920 by 540,
    // becomes the box from (40, 0) to (960, 540).
    Box SafeArea() const {
        const engine::Rect area = engine::Display::safeArea();
        return {{area.x, area.y}, {area.x + area.width, area.y + area.height}};
    }

    // Members are destroyed in reverse order, so the layers scope ends while the engine declared
    // before it still exists.
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    StringLog log;
};

TEST_P(EndMissionWindow, TheWindowKeepsToTheSafeAreaAndAKnownEntryShowsAtHalfBrightness) {
    // The cast gives null both for no player and for a player that is not a rocket, and the next
    // line stops the test in either case.
    auto* rocket = dynamic_cast<Rocket*>(World::PlayerController::main->player.Value().Get());
    ASSERT_TRUE(rocket && rocket->stats && BranchManager::main && EndMissionMenu::main);
    ASSERT_TRUE(MapRocket::CanRecover(*rocket, false)) << "at rest on the pad";
    // Two entries of nearly one text, the first already in the world.
    BranchManager::main->branches[0] =
        testing::Segment(-1, -1, 0, {testing::HeightRecord(1000), testing::HeightRecord(1001)});
    // Only the 1000 m entry is known, so the 1001 m one counts as new. With almost the same
    // letters in both, the difference in brightness comes from the opacity and not from the amount
    // of text.
    BranchManager::main->completeLogs = {{LogType::Height, 1000, std::nullopt}};
    // Points the rocket at the branch made above. That branch has no parents (-1, -1), so the log
    // holds nothing from an earlier flight.
    rocket->stats->branch = 0;

    EndMissionMenu& menu = *EndMissionMenu::main;
    menu.OpenEndMissionMenu_CurrentPlayer();
    ASSERT_TRUE(menu.IsCurrent());
    // The window opens on the challenges, and this press moves on to the log, whose rows are
    // measured below.
    menu.OnNextButton();
    app.Frames(3);
    auto shot = app.Shot((std::string("end-mission-") + GetParam().name).c_str());
    ASSERT_TRUE(shot);

    engine::SceneObject* panel = menu.menuHolder->Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(SafeArea().Contains(ScreenBox(panel), 1.0f));
    ASSERT_GE(menu.logRows.size(), 2u);
    // A row's first label is the entry's text and its second the reward; only the text is
    // compared.
    const auto left = [&menu](std::size_t row) {
        return menu.logRows[row]->GetComponentsInChildren<engine::TextLabel>()[0]->sceneObject();
    };
    const Box known = ScreenBox(left(0)), fresh = ScreenBox(left(1));
    EXPECT_TRUE(SafeArea().Contains(known, 1.0f));
    EXPECT_TRUE(SafeArea().Contains(fresh, 1.0f));
    EXPECT_GE(known.min.y + 1.0f, fresh.max.y) << "the first row above the second, clear of it";
    // The panel's own colour, just left of the texts.
    const engine::Color32 behind = shot->GetPixel(int(known.min.x) - 4, int(known.centre().y));
    // The same channel average that Brightness uses, so the two can be subtracted.
    const int background = (behind.r + behind.g + behind.b) / 3;
    const double dim = Brightness(*shot, known, background);
    const double bright = Brightness(*shot, fresh, background);
    // Also keeps the division below from dividing by zero.
    ASSERT_GT(bright, 0.0) << "the new entry shows";
    // Ratios from 0.35 to 0.65 pass. An entry drawn like a new one gives about 1 and a hidden one
    // 0, so both fail.
    EXPECT_NEAR(dim / bright, 0.5, 0.15) << dim << " against " << bright;
    menu.Close();
    app.engine.Quit();
}

TEST_P(EndMissionWindow, ACompleteChallengeRowShowsFullyAndAnOpenOneDimmed) {
    auto* rocket = dynamic_cast<Rocket*>(World::PlayerController::main->player.Value().Get());
    ASSERT_TRUE(rocket && rocket->stats && EndMissionMenu::main);
    std::shared_ptr<Challenge> liftoff, tenKm;
    // The list is a temporary that ends with the loop; the shared pointers copied out keep the two
    // chosen challenges alive.
    for (const std::shared_ptr<Challenge>& challenge : Challenge::CreateChallenges()) {
        if (challenge->id == "Liftoff_0") liftoff = challenge;
        if (challenge->id == "Reach_10km") tenKm = challenge;
    }
    ASSERT_TRUE(liftoff && tenKm);
    // Replaces whatever the launch itself may have completed, so that exactly one row is expected
    // below.
    rocket->stats->challengeRecorder.completed = {liftoff};

    EndMissionMenu& menu = *EndMissionMenu::main;
    menu.OpenEndMissionMenu_CurrentPlayer();
    ASSERT_TRUE(menu.IsCurrent() && menu.OnChallengesPage());
    ASSERT_EQ(menu.challengeRows.size(), 1u);
    // The hub's look of a challenge not done yet, in the same list.
    menu.challengeRows.emplace_back(Challenge::CreateChallengeElement(
        *tenKm, false, *menu.challengeRowTemplate.Get(), menu.challengeHolder.Get(), true));
    app.Frames(3);
    auto shot = app.Shot((std::string("challenge-rows-") + GetParam().name).c_str());
    ASSERT_TRUE(shot);

    // In a challenge row, child 0 holds the icon two levels further down and child 1 the text.
    const auto part = [&menu](std::size_t row, std::size_t child) {
        return menu.challengeRows[row]->transform()->GetChild(child);
    };
    const auto icon = [&](std::size_t row) {
        return part(row, 0)->GetChild(0)->GetChild(0)->GetComponent<engine::Image>();
    };
    ASSERT_TRUE(icon(0) && icon(1));
    EXPECT_EQ(icon(0)->color().a, 1.0f);
    EXPECT_EQ(icon(1)->color().a, 0.25f);
    EXPECT_TRUE(icon(0)->sprite()) << "the challenge icons are loaded";

    const Box done = ScreenBox(part(0, 1)->sceneObject()), open = ScreenBox(part(1, 1)->sceneObject());
    EXPECT_TRUE(SafeArea().Contains(done, 1.0f));
    EXPECT_GE(done.min.y + 1.0f, open.max.y) << "the completed row first";
    // The background is read just inside the lower right corner of the text's box, so no letter
    // may reach that corner: a lit pixel there would raise the background and shrink both sums.
    const engine::Color32 behind = shot->GetPixel(int(done.max.x) - 2, int(done.min.y) + 2);
    const int background = (behind.r + behind.g + behind.b) / 3;
    const double bright = Brightness(*shot, done, background);
    const double dim = Brightness(*shot, open, background);
    ASSERT_GT(bright, 0.0) << "the completed row's text shows";
    // The two titles have different letters, so no exact ratio can be expected as in the log test,
    // only an upper bound.
    EXPECT_LT(dim, bright * 0.5) << dim << " against " << bright;
    menu.Close();
    app.engine.Quit();
}

TEST_P(EndMissionWindow, TheWheelOverALongLogBringsItsLastRowIntoView) {
    auto* rocket = dynamic_cast<Rocket*>(World::PlayerController::main->player.Value().Get());
    ASSERT_TRUE(rocket && rocket->stats && BranchManager::main && EndMissionMenu::main);
    std::vector<std::vector<std::string>> records;
    // Sixteen entries, from 1000 to 16000 m, enough to overflow the frame in both orientations.
    for (int height = 1000; height <= 16000; height += 1000) records.push_back(testing::HeightRecord(height));
    BranchManager::main->branches[0] = testing::Segment(-1, -1, 0, records);
    rocket->stats->branch = 0;
    testing::SystemEvents events(*app.window);

    EndMissionMenu& menu = *EndMissionMenu::main;
    menu.OpenEndMissionMenu_CurrentPlayer();
    menu.OnNextButton();
    app.Frames(5);
    ASSERT_GE(menu.logRows.size(), records.size());
    engine::SceneObject* frame = menu.menuHolder->Find("Panel")->Find("Log")->Find("Frame");
    ASSERT_NE(frame, nullptr);
    const Box window = ScreenBox(frame);
    // Measured anew at each call, since scrolling moves the row.
    const auto lastRow = [&menu] { return ScreenBox(menu.logRows.back().Get()); };
    // Without this, a log that fitted from the start would pass with the wheel never turned.
    ASSERT_FALSE(window.Contains(lastRow())) << "the log is longer than its window";

    testing::WheelUntil(app, events, window.centre(), [&] { return window.Contains(lastRow()); });
    app.Shot((std::string("end-mission-wheeled-") + GetParam().name).c_str());
    EXPECT_TRUE(window.Contains(lastRow())) << "the last row shows whole";
    // The total's column is as wide as its widest line: the sum never breaks across lines.
    const auto texts = menu.logRows.back()->GetComponentsInChildren<engine::TextLabel>();
    ASSERT_EQ(texts.size(), 2u);
    // The last row is the total and its second label the sum. A label narrower than its preferred
    // width would wrap; half a unit is left for rounding, so a preferred 180 passes from 179.5.
    EXPECT_GE(engine::RectTransform::Of(texts[1]->transform())->rect().width, texts[1]->preferredWidth() - 0.5f)
        << texts[1]->text();
    menu.Close();
    app.engine.Quit();
}

// In portrait, 70 pixels are kept free at the bottom and 960 - 70 - 850 = 40 at the top; in
// landscape, 40 at the left only. The case's name ends both the test's name and its pictures'
// names, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, EndMissionWindow,
                         ::testing::Values(Screen{"portrait", 540, 960, engine::Rect(0, 70, 540, 850)},
                                           Screen{"landscape", 960, 540, engine::Rect(40, 0, 920, 540)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavo
