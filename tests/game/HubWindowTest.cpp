// A career world's space-centre hub in a 540 x 960 window: the funds and research texts drawn on their
// plates, the challenges tab with its planet sections (Earth open, the Moon closed), and the research tab
// with the tree. A list longer than its frame scrolls by the wheel.
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/builds/BuildSceneManager.h"
#include "src/career/CareerManager.h"
#include "src/input/InputEndData.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/career/challenges/Challenge.h"
#include "src/foundation/logging/StringLog.h"
#include "src/career/hub/HubSceneManager.h"
#include "src/career/hub/TechTreeBuilder.h"
#include "src/career/hub/TechTreeView.h"
#include "src/input/BasicMenu.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/HubSiteOnScreen.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/WindowEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::testing::WindowedEngine;
using testing::Box;

// Pixels in the box brighter than any plate: drawn text.
int Bright(const engine::Texture& shot, const Box& box) {
    int count = 0;
    // Edges are truncated to whole pixels and clipped to the image, with the upper edge left out:
    // x from -3.5 to 10.7 scans columns 0 to 9. A box wholly off the image counts zero.
    for (int x = std::max(0, static_cast<int>(box.min.x));
         x < std::min(shot.width(), static_cast<int>(box.max.x)); ++x)
        for (int y = std::max(0, static_cast<int>(box.min.y));
             y < std::min(shot.height(), static_cast<int>(box.max.y)); ++y) {
            const engine::Color32 c = shot.GetPixel(x, y);
            // All three channels must pass, so a strongly coloured pixel such as (255, 255, 120)
            // is not counted.
            if (c.r > 200 && c.g > 200 && c.b > 200) ++count;
        }
    return count;
}

// Opens a real window on a freshly written world and walks it through Home into the hub. Derived
// fixtures vary the window and mode through OpenHub's arguments, and the length of the challenge
// list through EarthChallenges.
class HubWindow : public ::testing::Test {
protected:
    // A fatal assertion inside OpenHub only returns from OpenHub. The wrapper passes the failure
    // on here, and gtest then skips the test body, which would otherwise use a null hub.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenHub(540, 960, WorldMode::Mode::Career)); }

    void OpenHub(int width, int height, WorldMode::Mode mode) {
        engine::Window::Settings settings;
        settings.width = width;
        settings.height = height;
        ASSERT_NO_FATAL_FAILURE(app.Open(settings));
        // A later session: no first-session messages over the hub.
        std::filesystem::create_directories(app.data.path() / ".device");
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before the game starts.
        std::ofstream(app.data.path() / ".device" / "app_starts.txt") << 3;
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        auto* world = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
        ASSERT_NE(world, nullptr);
        world->paths = std::make_shared<WorldReference>("Window");
        world->settings = std::make_shared<WorldSettings>();
        world->settings->mode.mode = mode;
        world->paths->SaveSettings(*world->settings);
        WorldSave save = WorldSave::CreateNew("test");
        // The career test expects this 120 to read "Funds: $120,000,000", so one unit here is a
        // million on the label.
        if (mode == WorldMode::Mode::Career) save.career->funds = 120;
        // These must match the ids built below. With two Earth challenges the ids are "Earth 0",
        // "Earth 1" and "Moon 2", which leaves only "Earth 1" to do. With fourteen, the Moon's
        // becomes "Moon 14" and just "Earth 0" is complete.
        save.completeChallenges = {"Earth 0", "Moon 2"};
        WorldSave::Save(world->paths->worldPersistentPath, true, save, mode == WorldMode::Mode::Career);
        world->insideWorld.SetValue(true);
        StringLog log;
        bool loaded = false;
        // The callback writes to a local that the next line checks, so this relies on the load
        // finishing before the call returns.
        Base::planetLoader->LoadSolarSystem(*world->settings, log, [&](bool success) { loaded = success; });
        ASSERT_TRUE(loaded) << log.Text();
        // The fixture's own challenges replace whatever the list held. This comes after the solar
        // system load because each one needs its owner's planet from the loader.
        world->challengesArray.clear();
        std::vector<const char*> owners(static_cast<std::size_t>(EarthChallenges()), "Earth");
        owners.push_back("Moon");
        for (const char* owner : owners) {
            // The number is the list's size before the push, so it runs on across owners and does
            // not restart for the Moon.
            const std::string id = std::string(owner) + " " + std::to_string(world->challengesArray.size());
            // Both the id and the lambda's copy of it are held by value, since the challenge
            // outlives this pass of the loop.
            world->challengesArray.push_back(std::make_shared<Challenge>(
                0, id, *Base::planetLoader->planets.Find(owner), nullptr, [id] { return "Reach " + id; },
                [] { return std::string("A fixture goal"); }, ChallengeDifficulty::Easy,
                std::vector<std::shared_ptr<ChallengeStep>>{}, false));
        }
        Base::sceneLoader->LoadHubScene();
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Hub")));
        app.Frames(10);
        // Taken only once the hub scene is active. It is a plain pointer to this scene's manager,
        // so a test that leaves the hub must read HubSceneManager::main again.
        hub = HubSceneManager::main.Get();
        ASSERT_NE(hub, nullptr);
    }

    // OpenHub calls this from SetUp, after construction, so a derived fixture's override takes
    // effect.
    virtual int EarthChallenges() const { return 2; }

    // Members are destroyed in reverse order, so the layers scope ends while the engine still
    // exists.
    WindowedEngine app;
    testing::GameLayersScope layers;
    HubSceneManager* hub = nullptr;
};

// More of Earth's challenges than the tab's frame holds.
class HubWindowLongList : public HubWindow {
protected:
    int EarthChallenges() const override { return 14; }
};

// Screen y grows upward, so the end of the list is its box's min.y, and scrolling down the list
// raises it.
TEST_F(HubWindowLongList, TheWheelScrollsTheChallengesToTheEndOfTheList) {
    hub->OpenAchievements();
    app.Frames(10);
    engine::Transform* list = hub->challengesScroller->transform();
    const Box frame = testing::ScreenBox(list->parent()->sceneObject());
    // Measured afresh at each call, because the list moves while the frame stays put.
    const auto end = [list] { return testing::ScreenBox(list->sceneObject()).min.y; };
    // Without this the test could pass on a list that already fitted and never scrolled.
    ASSERT_LT(end(), frame.min.y - 100) << "the list runs on below its frame";

    testing::SystemEvents events(*app.window);
    testing::WheelUntil(app, events, frame.centre(), [&] { return end() >= frame.min.y - 1; });
    app.Shot("hub-challenges-wheeled");
    EXPECT_GE(end(), frame.min.y - 1) << "the end of the list came up into the frame";
}

// A question drawn over the open challenges keeps the wheel from the list behind it, wherever the pointer is
// over the list; once it is answered, the list takes the wheel again.
TEST_F(HubWindowLongList, TheWheelOverAQuestionLeavesTheChallengesBehindIt) {
    hub->OpenAchievements();
    app.Frames(10);
    engine::Transform* list = hub->challengesScroller->transform();
    const Box frame = testing::ScreenBox(list->parent()->sceneObject());
    const auto end = [list] { return testing::ScreenBox(list->sceneObject()).min.y; };
    MenuGenerator::OpenConfirmation(
        CloseMode::Stack, [] { return std::string("Question?"); }, [] { return std::string("Yes"); }, [] {});
    app.Frames(10);
    app.Shot("hub-challenges-question");

    // Read after the question has settled, so only movement during the wheeling counts.
    const float before = end();
    testing::SystemEvents events(*app.window);
    // Tries the middle of the frame and 30 pixels inside its lower and upper edges. The condition
    // is never true, so no round stops early.
    for (const float y : {frame.centre().y, frame.min.y + 30, frame.max.y - 30})
        testing::WheelUntil(app, events, {frame.centre().x, y}, [] { return false; }, 6);
    EXPECT_EQ(end(), before) << "the list behind the question moved";

    ASSERT_TRUE(ScreenManager::main);
    ScreenManager::main->CloseCurrent();
    app.Frames(10);
    // Scrolling now shows that the earlier stillness came from the question and not from a list
    // that could not move.
    testing::WheelUntil(app, events, frame.centre(), [&] { return end() != before; }, 6);
    EXPECT_NE(end(), before) << "the list takes the wheel again";
}

// Visits the hub, the challenges tab and the research tab in one session. Label text is compared
// directly, while the bright pixel counts show that the text really reached the picture.
TEST_F(HubWindow, TheHubShowsFundsResearchAndTheChallengeSections) {
    auto shot = app.Shot("hub-career");
    ASSERT_TRUE(shot);
    EXPECT_EQ(hub->fundsTexts.front()->Text(), "Funds: $120,000,000");
    const Box funds = testing::ScreenBox(hub->fundsTexts.front()->sceneObject());
    EXPECT_GT(Bright(*shot, funds), 200) << "the funds are drawn";
    engine::SceneObject* research = hub->researchButtonText->transform()->parent()->sceneObject();
    EXPECT_GT(Bright(*shot, testing::ScreenBox(research)), 200) << "the research button's text is drawn";
    EXPECT_GT(Bright(*shot, testing::ScreenBox(hub->challengesButtonText->sceneObject())), 150);

    hub->OpenAchievements();
    app.Frames(10);
    auto tab = app.Shot("hub-challenges");
    ASSERT_TRUE(tab);
    engine::Transform* list = hub->challengesScroller->transform();
    std::vector<engine::SceneObject*> sections;
    // Children switched off in the list are passed over, so the count is of sections in use.
    for (std::size_t i = 0; i < list->childCount(); ++i)
        if (list->GetChild(i)->sceneObject()->activeSelf())
            sections.push_back(list->GetChild(i)->sceneObject());
    ASSERT_EQ(sections.size(), 2u);
    const Box earth = testing::ScreenBox(sections[0]);
    const Box moon = testing::ScreenBox(sections[1]);
    // A ratio holds whatever the row height: with a Moon section 40 pixels high, Earth's must
    // exceed 120.
    EXPECT_GT(earth.height(), 3 * moon.height()) << "Earth open with its two rows, the Moon closed";
    // Allows a pixel of rounding where the sections meet: with the Moon's top at 500, Earth's
    // bottom may be just above 499.
    EXPECT_GT(earth.min.y, moon.max.y - 1) << "Earth above the Moon";
    EXPECT_GT(Bright(*tab, testing::ScreenBox(sections[1]->transform()->GetChild(0)->sceneObject())), 100)
        << "the Moon's title";
    hub->challengesTab->Close();

    // The research tab: the tree from "Basics", its root node drawn at the middle of the panel, and its
    // lines in the builder's colours.
    hub->OpenResearch();
    app.Frames(10);
    auto panel = app.Shot("hub-research");
    ASSERT_TRUE(panel);
    engine::Transform* holder = hub->tree_Research->treeHolder->transform();
    engine::SceneObject* basics = holder->sceneObject()->Find("Basics");
    ASSERT_NE(basics, nullptr);
    const Box root = testing::ScreenBox(basics);
    EXPECT_GT(root.width(), 20) << "the root node has a size on screen";
    EXPECT_GT(Bright(*panel, root), 50) << "the root node's text";
    // The colours are read from the live builder, so changing its palette does not break the test.
    const TechTreeBuilder& builder = *TechTreeBuilder::main;
    int coloured = 0;
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
        engine::SceneObject* line = holder->GetChild(i)->sceneObject();
        if (line->name() != "Line" || !line->activeInHierarchy()) continue;
        const Box box = testing::ScreenBox(line);
        // Checked in both loop conditions, so the scan of a line ends at its first matching pixel.
        bool shows = false;
        for (int x = std::max(0, static_cast<int>(box.min.x));
             !shows && x < std::min(panel->width(), static_cast<int>(box.max.x)); ++x)
            for (int y = std::max(0, static_cast<int>(box.min.y));
                 !shows && y < std::min(panel->height(), static_cast<int>(box.max.y)); ++y) {
                const engine::Color32 pixel = panel->GetPixel(x, y);
                for (const engine::Color colour :
                     {builder.lockedColor, builder.unlockedColor, builder.completeColor}) {
                    const engine::Color32 want = engine::Color32::FromColor(colour);
                    // The three channel differences are summed and must stay below 12. For a
                    // wanted (100, 150, 200), a pixel of (103, 146, 204) differs by 3 + 4 + 4 = 11
                    // and matches.
                    shows = shows || std::abs(pixel.r - want.r) + std::abs(pixel.g - want.g) +
                                             std::abs(pixel.b - want.b) <
                                         12;
                }
            }
        if (shows) ++coloured;
    }
    // One line is enough, since lines outside the window have no pixels to scan and cannot count.
    EXPECT_GT(coloured, 0) << "lines on screen show their colour";
}

// The hub's build button, then the build menu's "Exit To Space Center": the hub again, funds and all.
TEST_F(HubWindow, TheBuildSceneLeadsBackToTheHub) {
    CareerManager::main->state->funds = 0;  // nothing to buy first
    // Invokes the handler directly, so this test covers what the buttons do and not whether the
    // pointer can reach them.
    const auto click = [](Button* button) {
        button->onClick.Invoke(InputEndData{InputType::MouseLeft, {}, true});
    };
    engine::SceneObject* build = nullptr;
    for (Button* button : hub->transform()->parent()->sceneObject()->GetComponentsInChildren<Button>(true))
        if (button->sceneObject()->name() == "Build Button") build = button->sceneObject();
    ASSERT_NE(build, nullptr);
    click(build->GetComponent<Button>());
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Build")));
    app.Frames(10);
    ASSERT_TRUE(BuildSceneManager::main);
    BuildSceneManager::main->OpenMenu();
    app.Frames(5);
    Button* exit = nullptr;
    // Found by its visible text, so every button in this menu needs a TextAdapter beneath it, and
    // rewording the label means changing this string.
    for (Button* button : Menu::options->content->sceneObject()->GetComponentsInChildren<Button>())
        if (button->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text() ==
            "Exit To Space Center")
            exit = button;
    ASSERT_NE(exit, nullptr);
    click(exit);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Hub")));
    app.Frames(10);
    // The scene was loaded anew, so the manager is fetched again and the fixture's hub pointer is
    // left alone.
    ASSERT_TRUE(HubSceneManager::main);
    auto shot = app.Shot("hub-back-from-build");
    ASSERT_TRUE(shot);
    TextAdapter* funds = HubSceneManager::main->fundsTexts.front().Get();
    // The save was written with 120, so a zero here shows that the career state set above survived
    // the trip through the build scene.
    EXPECT_EQ(funds->Text(), "Funds: $0");
    EXPECT_GT(Bright(*shot, testing::ScreenBox(funds->sceneObject())), 100);
}

using testing::HubShape;

// HubWindow already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HubLayoutWindow : public HubWindow, public ::testing::WithParamInterface<HubShape> {
protected:
    // Replaces the base SetUp without calling it, so the engine is opened once, at the shape under
    // test.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenHub(GetParam().width, GetParam().height, GetParam().mode));
    }
};

// The space centre as the player meets it on each screen shape: both buildings drawn whole on the screen
// and no button or plate over either of them. The phone-sized shapes need a display larger than theirs
// (xvfb-run -s "-screen 0 2400x2400x24"); on a smaller one the window is cut to the display and they are
// left to the headless layout test.
TEST_P(HubLayoutWindow, BothBuildingsAreDrawnClearOfTheButtons) {
    const HubShape& shape = GetParam();
    // Compared after opening, when the size actually obtained is known. A mismatch skips the
    // shape, because its layout would not be the one being tested.
    if (engine::Display::width() != shape.width || engine::Display::height() != shape.height)
        GTEST_SKIP() << "the display holds no " << shape.name << " window";
    auto shot = app.Shot((std::string("hub-") + shape.name).c_str());
    ASSERT_TRUE(shot);
    // The screen box below is built from the shape's numbers, so the picture must have the same
    // width for the comparison to mean anything.
    ASSERT_EQ(shot->width(), shape.width);
    testing::ExpectTheSiteClearOfThePlates(
        *hub, Box{{0.0f, 0.0f}, {static_cast<float>(shape.width), static_cast<float>(shape.height)}});
}

// Each name becomes both the test's suffix and part of its screenshot's name, so it must be unique
// and, for gtest, hold only letters, digits and underscores. That is why the second 1280x720 entry
// carries "_career".
INSTANTIATE_TEST_SUITE_P(Shapes, HubLayoutWindow,
                         ::testing::Values(HubShape{"405x720", 405, 720, WorldMode::Mode::Sandbox},
                                           HubShape{"1280x720", 1280, 720, WorldMode::Mode::Sandbox},
                                           HubShape{"1280x720_career", 1280, 720, WorldMode::Mode::Career},
                                           HubShape{"2340x1080", 2340, 1080, WorldMode::Mode::Sandbox},
                                           HubShape{"1024x960_career", 1024, 960, WorldMode::Mode::Career},
                                           HubShape{"960x540", 960, 540, WorldMode::Mode::Sandbox},
                                           HubShape{"1080x2340", 1080, 2340, WorldMode::Mode::Career}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavo
