// A career world's space-centre hub in a 540 x 960 window: the funds and research texts drawn on their
// plates, the challenges tab with its planet sections (Earth open, the Moon closed), and the research tab
// with the tree.
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/career/challenges/Challenge.h"
#include "src/foundation/logging/StringLog.h"
#include "src/career/hub/HubSceneManager.h"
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
#include "tests/game/ScreenBox.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Tavo {
namespace {

using engine::testing::WindowedEngine;
using testing::Box;

// Pixels in the box brighter than any plate: drawn text.
int Bright(const engine::Texture& shot, const Box& box) {
    int count = 0;
    for (int x = std::max(0, static_cast<int>(box.min.x));
         x < std::min(shot.width(), static_cast<int>(box.max.x)); ++x)
        for (int y = std::max(0, static_cast<int>(box.min.y));
             y < std::min(shot.height(), static_cast<int>(box.max.y)); ++y) {
            const engine::Color32 c = shot.GetPixel(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++count;
        }
    return count;
}

class HubWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Window::Settings settings;
        settings.width = 540;
        settings.height = 960;
        ASSERT_NO_FATAL_FAILURE(app.Open(settings));
        // A later session: no first-session messages over the hub.
        std::filesystem::create_directories(app.data.path() / ".device");
        std::ofstream(app.data.path() / ".device" / "app_starts.txt") << 3;
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        auto* world = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
        ASSERT_NE(world, nullptr);
        world->paths = std::make_shared<WorldReference>("Window");
        world->settings = std::make_shared<WorldSettings>();
        world->settings->mode.mode = WorldMode::Mode::Career;
        world->paths->SaveSettings(*world->settings);
        WorldSave save = WorldSave::CreateNew("test");
        save.career->funds = 120;
        save.completeChallenges = {"Earth 0", "Moon 2"};
        WorldSave::Save(world->paths->worldPersistentPath, true, save, true);
        world->insideWorld.SetValue(true);
        StringLog log;
        bool loaded = false;
        Base::planetLoader->LoadSolarSystem(*world->settings, log, [&](bool success) { loaded = success; });
        ASSERT_TRUE(loaded) << log.Text();
        world->challengesArray.clear();
        for (const char* owner : {"Earth", "Earth", "Moon"}) {
            const std::string id = std::string(owner) + " " + std::to_string(world->challengesArray.size());
            world->challengesArray.push_back(std::make_shared<Challenge>(
                0, id, *Base::planetLoader->planets.Find(owner), nullptr, [id] { return "Reach " + id; },
                [] { return std::string("A fixture goal"); }, ChallengeDifficulty::Easy,
                std::vector<std::shared_ptr<ChallengeStep>>{}, false));
        }
        Base::sceneLoader->LoadHubScene();
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Hub")));
        app.Frames(10);
        hub = HubSceneManager::main.Get();
        ASSERT_NE(hub, nullptr);
    }

    WindowedEngine app;
    testing::GameLayersScope layers;
    HubSceneManager* hub = nullptr;
};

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
    for (std::size_t i = 0; i < list->childCount(); ++i)
        if (list->GetChild(i)->sceneObject()->activeSelf())
            sections.push_back(list->GetChild(i)->sceneObject());
    ASSERT_EQ(sections.size(), 2u);
    const Box earth = testing::ScreenBox(sections[0]);
    const Box moon = testing::ScreenBox(sections[1]);
    EXPECT_GT(earth.height(), 3 * moon.height()) << "Earth open with its two rows, the Moon closed";
    EXPECT_GT(earth.min.y, moon.max.y - 1) << "Earth above the Moon";
    EXPECT_GT(Bright(*tab, testing::ScreenBox(sections[1]->transform()->GetChild(0)->sceneObject())), 100)
        << "the Moon's title";
}

}  // namespace
}  // namespace Tavo
