// The game started headless into its home scene over a temporary data folder: the title screen's version
// label and start questions, the first play that ends in a new world's build scene, a later start that
// goes through Play, the worlds list and the hub to the build scene, and a forced update notice that holds
// everything after it.
#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/RemoteConfig.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/ScreenManager.h"
#include "src/menus/CreateWorldMenu.h"
#include "src/menus/HomeMenu.h"
#include "src/menus/WorldElement.h"
#include "src/menus/WorldsMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world_base/WorldReference.h"
#include "tests/game/GameTestScene.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/testing/ScriptedRemoteConfigService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

class HomeSceneTest : public testing::GameTestScene {
protected:
    // Frames until `done`, at most `frames` of them.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) driver.Step();
        return done();
    }
    // The labels of the shared options menu while it is the current screen, else none.
    static std::vector<std::string> OpenOptions() {
        std::vector<std::string> labels;
        if (!ScreenManager::main || ScreenManager::main->CurrentScreen() != Menu::options.Get())
            return labels;
        for (const Button* button : OptionButtons()) labels.push_back(LabelOf(button));
        return labels;
    }
    static Button* OptionButton(const std::string& label) {
        for (Button* button : OptionButtons())
            if (LabelOf(button) == label) return button;
        return nullptr;
    }
    static std::string OpenWorldName() {
        const WorldBaseManager* world = Base::worldBase.Get();
        return world && world->paths ? world->paths->worldName : std::string();
    }
    static bool HomeShowsItsButtons() {
        return HomeMenu::main && ScreenManager::main &&
               ScreenManager::main->CurrentScreen() == HomeMenu::main.Get();
    }
};

TEST_F(HomeSceneTest, TheFirstPlayShowsTheVersionAsksOnceAndEndsInTheBuildSceneOfANewWorld) {
    ASSERT_NO_FATAL_FAILURE(StartIntoHome(false, true));
    ASSERT_TRUE(StepUntil([] { return !OpenOptions().empty(); })) << "no first-play question";
    HomeMenu* home = HomeMenu::main.Get();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->version);
    EXPECT_EQ(home->version->Text(), "v" + HomeMenu::GetDisplayVersion());
    EXPECT_EQ(home->version->Text(), "v0.9.0");
    EXPECT_FALSE(home->homeBanner->activeSelf()) << "the banner on the app's first start";

    // Offline there is no update notice: the one question is the first-play one.
    EXPECT_EQ(OpenOptions(), (std::vector<std::string>{"First Time Playing", "Played Before"}));
    EXPECT_TRUE(FileLocations::HasMarker("Has_Ran_App"));
    Button* yes = OptionButton("First Time Playing");
    ASSERT_NE(yes, nullptr);
    ClickOn(yes->sceneObject());
    ASSERT_TRUE(StepUntil([this] { return IsActive(SceneLoader::SceneName("Build")); }))
        << "the first play does not reach the build scene";
    EXPECT_EQ(OpenWorldName(), "My World");
    EXPECT_FALSE(Base::sceneLoader->sceneSettings.askBuildNew);
    EXPECT_TRUE(FileLocations::HasMarker("First_Time_Playing"));
    EXPECT_FALSE(FileLocations::HasMarker("Played_Previously"));
}

TEST_F(HomeSceneTest, ALaterStartAsksNothingAndPlayLeadsThroughTheWorldAndItsHubToTheBuildScene) {
    // What the first play left behind: the marker of the first launch (the layers write it) and its world.
    EXPECT_EQ(CreateWorldMenu::CreateWorld("My World", "", std::nullopt, std::nullopt, true), "My World");
    ASSERT_NO_FATAL_FAILURE(StartIntoHome());
    driver.StepFrames(30);
    ASSERT_TRUE(HomeShowsItsButtons()) << "something was asked";

    engine::SceneObject* play =
        HomeMenu::main->sceneObject()->Find("Canvas/Safe Area/Home/Buttons/Play Button");
    ASSERT_NE(play, nullptr);
    ClickOn(play);
    driver.StepFrames(3);
    WorldsMenu* worlds = HomeMenu::main->sceneObject()->GetComponentInChildren<WorldsMenu>();
    ASSERT_NE(worlds, nullptr);
    ASSERT_TRUE(worlds->sceneObject()->activeInHierarchy()) << "Play opened no worlds list";
    ASSERT_EQ(worlds->rows.size(), 1u);
    EXPECT_EQ(worlds->rows[0]->worldNameText->Text(), "My World");

    ClickOn(worlds->rows[0]->button->sceneObject());
    driver.StepFrames(3);
    ASSERT_TRUE(worlds->selected) << "the row took no click";
    engine::SceneObject* hubButton = nullptr;
    for (const engine::Ref<Button>& button : worlds->worldButtons)
        if (button->sceneObject()->name() == "Space Center Button") hubButton = button->sceneObject();
    ASSERT_NE(hubButton, nullptr);
    ClickOn(hubButton);
    ASSERT_TRUE(StepUntil([this] { return IsActive(SceneLoader::SceneName("Hub")); })) << "no hub";
    EXPECT_EQ(OpenWorldName(), "My World");
    driver.StepFrames(5);

    engine::SceneObject* build = nullptr;
    for (engine::SceneObject* root : driver.engine().scenes().activeScene()->GetRootObjects())
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>())
            if (t->sceneObject()->name() == "Build Button") build = t->sceneObject();
    ASSERT_NE(build, nullptr);
    // A new world's hub greets the player first.
    for (int i = 0; i < 5 && !OpenOptions().empty(); ++i) {
        ASSERT_NE(OptionButton("Continue"), nullptr);
        ClickOn(OptionButton("Continue")->sceneObject());
        driver.StepFrames(3);
    }
    ASSERT_TRUE(OpenOptions().empty()) << "the hub's messages stay";
    ClickOn(build);
    ASSERT_TRUE(StepUntil([this] { return IsActive(SceneLoader::SceneName("Build")); })) << "no build scene";
    EXPECT_EQ(OpenWorldName(), "My World");
}

TEST_F(HomeSceneTest, AForcedUpdateNoticeHoldsTheStartQuestions) {
    const std::shared_ptr<engine::testing::ScriptedRemoteConfigService> service =
        engine::testing::ScriptedRemoteConfigService::Install();
    service->SetActive({{"update_popup_v3", "0.9.0,any,forced,1.2.0"}});
    // The remote values count as loaded before the home screen starts, as a quick fetch would leave them.
    beforeFirstFrame = [service] {
        ASSERT_TRUE(RemoteConfig::main);
        RemoteConfig::main->config = service;
        RemoteConfig::main->defaultsLoaded = true;
        RemoteConfig::main->valuesLoaded = true;
    };
    ASSERT_NO_FATAL_FAILURE(StartIntoHome(false, true));
    ASSERT_TRUE(StepUntil([] { return !OpenOptions().empty(); })) << "no update notice";
    EXPECT_EQ(OpenOptions(), std::vector<std::string>{"Update"});

    // The notice stays: its button opens the store page and keeps it, and nothing comes after it.
    ClickOn(OptionButton("Update")->sceneObject());
    driver.StepFrames(30);
    EXPECT_EQ(OpenOptions(), std::vector<std::string>{"Update"});
    EXPECT_FALSE(FileLocations::HasMarker("Has_Ran_App")) << "the first-play question was reached";
}

// Every screen shape a player brings, upright phones to short landscape windows, with the banner and the
// news button each hidden and shown and with the column as started or holding every button the scene has:
// the title, the banner, the news button, each button of the column, the gear and the version all on the
// screen and none over another, the title always there, and nothing shrunk where the scene's own places fit.
TEST_F(HomeSceneTest, TheTitleScreenKeepsItsPiecesApartUprightAndWide) {
    struct Size {
        int width, height;
        bool roomy;  // the scene's own places take every piece
    };
    ASSERT_NO_FATAL_FAILURE(StartIntoHome());
    driver.StepFrames(30);
    ASSERT_TRUE(HomeShowsItsButtons());
    engine::SceneObject* home = HomeMenu::main->sceneObject()->Find("Canvas/Safe Area/Home");
    ASSERT_NE(home, nullptr);
    engine::SceneObject* banner = HomeMenu::main->homeBanner.Get();
    ASSERT_NE(banner, nullptr);
    std::vector<std::pair<std::string, engine::SceneObject*>> pieces;
    for (const char* name : {"Title", "Settings Button", "Version"}) {
        pieces.emplace_back(name, home->Find(name));
        ASSERT_NE(pieces.back().second, nullptr) << name;
    }
    engine::SceneObject* title = pieces.front().second;
    pieces.emplace_back("Banner", banner);
    engine::SceneObject* news = home->Find("News Button");
    ASSERT_NE(news, nullptr);
    pieces.emplace_back("News Button", news);
    engine::Transform* column = home->Find("Buttons")->transform();
    std::vector<engine::SceneObject*> startedHidden;
    for (std::size_t i = 0; i < column->childCount(); ++i) {
        engine::SceneObject* button = column->GetChild(i)->sceneObject();
        pieces.emplace_back(button->name(), button);
        if (!button->activeSelf()) startedHidden.push_back(button);
    }
    // Without links or the mod loader some buttons start hidden; a release with both shows them all.
    ASSERT_FALSE(startedHidden.empty());
    engine::SceneObject* play = home->Find("Buttons/Play Button");
    ASSERT_NE(play, nullptr);
    const float playHeight = engine::RectTransform::Of(play->transform())->rect().height;

    for (const bool everyButton : {false, true})
        for (const bool newsShown : {false, true})
            for (const bool bannerShown : {false, true})
                for (const Size size : {Size{540, 960, true}, Size{405, 720, true}, Size{1080, 2340, true},
                                        Size{1080, 2520, true}, Size{1280, 720, false},
                                        Size{1024, 960, false}, Size{1280, 480, false}, Size{960, 540, false},
                                        Size{2340, 1080, false}, Size{1920, 1080, false}}) {
                    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                                 (bannerShown ? ", banner shown" : ", banner hidden") +
                                 (newsShown ? ", news shown" : ", news hidden") +
                                 (everyButton ? ", every button" : ", buttons as started"));
                    for (engine::SceneObject* button : startedHidden) button->SetActive(everyButton);
                    banner->SetActive(bannerShown);
                    news->SetActive(newsShown);
                    engine::Display::SetSize(size.width, size.height);
                    driver.StepFrames(2);
                    EXPECT_TRUE(title->activeSelf()) << "the title gave way";
                    const testing::Box screen{{0, 0}, {float(size.width), float(size.height)}};
                    for (std::size_t i = 0; i < pieces.size(); ++i) {
                        if (!pieces[i].second->activeInHierarchy()) continue;
                        const testing::Box box = testing::ScreenBox(pieces[i].second);
                        EXPECT_TRUE(screen.Contains(box)) << pieces[i].first;
                        for (std::size_t j = i + 1; j < pieces.size(); ++j)
                            if (pieces[j].second->activeInHierarchy()) {
                                EXPECT_FALSE(box.Overlaps(testing::ScreenBox(pieces[j].second)))
                                    << pieces[i].first << " over " << pieces[j].first;
                            }
                    }
                    // The column shrinks only where the screen is too short for it, and never so far that
                    // its buttons grow hard to hit.
                    const float units = engine::RectTransform::Of(home->transform())->rect().height;
                    const float shownPlay = testing::ScreenBox(play).height() * units / float(size.height);
                    EXPECT_GE(shownPlay, playHeight / 2 - 0.5f) << "the buttons shrank too far";
                    if (size.roomy) {
                        EXPECT_NEAR(shownPlay, playHeight, 0.5f) << "shrunk where the scene's places fit";
                    }
                }
}

// On the shortest landscape window with everything shown the shrunk column still takes its clicks.
TEST_F(HomeSceneTest, AShrunkColumnStillOpensTheWorldsList) {
    ASSERT_NO_FATAL_FAILURE(StartIntoHome());
    driver.StepFrames(30);
    ASSERT_TRUE(HomeShowsItsButtons());
    engine::SceneObject* home = HomeMenu::main->sceneObject()->Find("Canvas/Safe Area/Home");
    ASSERT_NE(home, nullptr);
    HomeMenu::main->homeBanner->SetActive(true);
    home->Find("News Button")->SetActive(true);
    engine::Transform* column = home->Find("Buttons")->transform();
    for (std::size_t i = 0; i < column->childCount(); ++i)
        column->GetChild(i)->sceneObject()->SetActive(true);
    engine::Display::SetSize(1280, 480);
    driver.StepFrames(2);
    engine::SceneObject* play = home->Find("Buttons/Play Button");
    ASSERT_LT(column->localScale().y, 1.0f) << "the column was not shrunk: no case to try";
    ClickOn(play);
    driver.StepFrames(3);
    WorldsMenu* worlds = HomeMenu::main->sceneObject()->GetComponentInChildren<WorldsMenu>();
    ASSERT_NE(worlds, nullptr);
    EXPECT_TRUE(worlds->sceneObject()->activeInHierarchy()) << "Play took no click";
}

}  // namespace
}  // namespace Tavo
