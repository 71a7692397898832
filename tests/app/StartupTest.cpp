#include "src/app/Base.h"
#include "src/app/FrameEndActions.h"
#include "src/app/LoadingOverlay.h"
#include "src/app/MainThreadQueue.h"
#include "src/app/MobileServicesStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/Ticker.h"
#include "src/app/VideoSettings.h"
#include "src/audio/AudioSettings.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "tests/app/ShellSceneFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Handler.h"
#include "engine/core/Scene.h"
#include "engine/device/DeviceFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

// The game as `kestrel` starts it, before its first frame.
class Startup : public ::testing::Test {
protected:
    Startup() { GameStartup::Start(driver.engine()); }

    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
    engine::HeadlessDriver driver;
};

TEST_F(Startup, TheBaseSceneFillsTheRegistryBeforeAnyFrameRuns) {
    // Created, not yet started: everything registered itself.
    ASSERT_TRUE(Base::sceneLoader);
    EXPECT_TRUE(Base::worldBase);
    EXPECT_TRUE(Base::sound);
    EXPECT_EQ(Base::sound.Get(), SoundPlayer::main.Get());
    EXPECT_TRUE(MainThreadQueue::main);
    EXPECT_TRUE(FrameEndActions::main);
    EXPECT_TRUE(Ticker::main);
    EXPECT_TRUE(VideoSettings::main);
    EXPECT_TRUE(AudioSettings::main);
    EXPECT_TRUE(MobileServicesStartup::main);
    EXPECT_EQ(Base::sceneLoader->sceneObject()->scene()->name(), "Base_Mobile");

    // The home scene loads in the first frame and becomes the active scene; the base scene never is.
    driver.Step();
    ASSERT_TRUE(driver.engine().scenes().activeScene());
    EXPECT_EQ(driver.engine().scenes().activeScene()->name(), "Home_Mobile");
}

// What the layers above add to a game scene is built each time that scene loads, and only into it.
TEST(StartupScenes, AdditionsAreBuiltIntoTheirSceneWhenItLoads) {
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    std::vector<std::string> built;
    GameStartup::AddToScene("Home", [&](engine::Scene& scene) { built.push_back(scene.name()); });
    GameStartup::AddToScene("Build", [&](engine::Scene& scene) { built.push_back(scene.name() + "!"); });
    GameStartup::Start(driver.engine());
    GameStartup::ClearAdditions();  // registered copies stay with the engine
    driver.Step();
    EXPECT_EQ(built, (std::vector<std::string>{"Home_Mobile"}));
    Base::sceneLoader->LoadBuildScene(false);
    for (int i = 0; i < 10 && Base::sceneLoader->isLoading; ++i) driver.Step();
    EXPECT_EQ(built, (std::vector<std::string>{"Home_Mobile", "Build_Mobile!"}));
}

// Every start counts, also a run in which nothing reads the count (no marker, no tutorial).
TEST(StartupCount, EachStartIsCountedWhetherOrNotAnythingReadsTheCount) {
    engine::testing::ScopedDataFolder data;
    const std::filesystem::path file = data.path() / ".device" / "app_starts.txt";
    auto run = [] {
        engine::HeadlessDriver driver;
        GameStartup::Start(driver.engine());
    };
    run();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(engine::DeviceFile::ReadAll(file), "1");
    // One process is one run; starting in another folder in between makes the next start a new run here.
    {
        engine::testing::ScopedDataFolder elsewhere;
        run();
    }
    run();
    EXPECT_EQ(engine::DeviceFile::ReadAll(file), "2");
}

TEST_F(Startup, TheInterfaceSoundsHaveTheirGeneratedClips) {
    const SoundPlayer& sound = *Base::sound;
    for (const auto& [name, effect] :
         {std::pair{"click", sound.clickSound}, std::pair{"pick-up", sound.pickupSound},
          std::pair{"drop", sound.dropSound}, std::pair{"deny", sound.denySound}}) {
        ASSERT_TRUE(effect) << name;
        ASSERT_EQ(effect->sounds.size(), 1u) << name;
        ASSERT_TRUE(effect->sounds[0].clip) << name;
        EXPECT_GT(effect->sounds[0].clip->length(), 0.02f) << name;
        EXPECT_LT(effect->sounds[0].clip->length(), 0.5f) << name;
    }
    EXPECT_EQ(log.lines(), 0) << log.last();
}

TEST_F(Startup, TheOverlayIsTheLoadingScreenUntilTheMenusBringTheirs) {
    driver.Step();
    auto* overlay = dynamic_cast<LoadingOverlay*>(Base::sceneLoader->loadingScreen.get());
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->isOpen());
    Base::sceneLoader->LoadBuildScene(false);
    EXPECT_TRUE(overlay->isOpen());
    for (int i = 0; i < 10 && Base::sceneLoader->isLoading; ++i) driver.Step();
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_EQ(driver.engine().scenes().activeScene()->name(), "Build_Mobile");
}

TEST_F(Startup, MobileServicesAnswerNotAvailableThroughTheMainThread) {
    MobileServicesStartup* services = MobileServicesStartup::main.Get();
    ASSERT_TRUE(services);

    std::vector<bool> answers;
    std::vector<std::thread::id> threads;
    services->initCallback += engine::Handler<bool>::Keyed(engine::HandlerKey(&answers), [&](bool ready) {
        answers.push_back(ready);
        threads.push_back(std::this_thread::get_id());
    });
    // The answer comes from a worker thread: frames until it is back, within a bound of real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answers.empty() && std::chrono::steady_clock::now() < deadline) {
        driver.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_FALSE(services->servicesReady);
    const std::string lines = log.text();
    EXPECT_NE(lines.find("Mobile services are not available\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("remote config answers with its defaults\n"), std::string::npos)
        << "the remote config was told too";

    // Too late: never called; the outcome stays readable.
    int late = 0;
    services->initCallback +=
        engine::Handler<bool>::Keyed(engine::HandlerKey(&late), [&late](bool) { ++late; });
    driver.StepFrames(30);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace Tavo
