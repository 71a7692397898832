/*
 * Checks how the game moves between its home, hub, build and world scenes while the base scene
 * stays loaded. A change begins inside the load call, which runs the unload actions and opens the
 * loading screen. The following frames unload the old scene, set the screen orientation and load
 * the new scene. The tests step those frames one by one or until the loader is idle, and look at
 * the loader, the display and the shared services in between. Probes and counters placed
 * beforehand record what happened during the change.
 */
#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/app/VideoSettings.h"
#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/SpaceCenterHub.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "tests/app/ShellSceneFixture.h"

#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Display.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::ShellScene;

// What a scene-change probe in a game scene saw of the loader when it went.
struct Teardown {
    // Filled in by the probe while it is being destroyed. It belongs to the test, so it can still
    // be read when the probe and its scene are gone.
    bool wasUnloading = false;
    int destroyed = 0;
};

class TeardownProbe : public engine::Component {
public:
    Teardown* record = nullptr;

protected:
    void OnDestroy() override {
        // The loader is tested first because it may already be gone at this point, in which case
        // the flag stays false.
        record->wasUnloading = Base::sceneLoader && Base::sceneLoader->isUnloading;
        ++record->destroyed;
    }
};

class SceneChange : public ShellScene {
protected:
    engine::Handler<> Counting(int& count) {
        // The counter's address is the key, so actions for different counters are separate entries
        // in the list.
        return engine::Handler<>::Keyed(engine::HandlerKey(&count), [&count] { ++count; });
    }
};

TEST_F(SceneChange, StartsIntoTheHomeSceneWithTheBaseSceneBehindIt) {
    EXPECT_EQ(ActiveName(), "Home_Mobile");
    EXPECT_TRUE(IsLoaded("Base"));
    EXPECT_EQ(engine::Display::requestedOrientation(), engine::ScreenOrientation::Portrait);
    EXPECT_FALSE(loader()->isLoading);
    EXPECT_FALSE(loader()->isUnloading);

    // A second start-up hook finds the base scene and loads nothing.
    const size_t loaded = scenes().loadedCount();
    // Compares the number of loaded scenes around the call, so a second copy of the base scene
    // would show even though its name is already present.
    SceneLoader::Initialize();
    driver.Step();
    EXPECT_EQ(scenes().loadedCount(), loaded);
}

TEST_F(SceneChange, WorldChangeRunsFrameByFrameBehindTheLoadingScreen) {
    Teardown home;
    // Placed in the home scene itself, so the probe is destroyed when that scene unloads and not
    // when the test ends.
    engine::SceneObject::Create("Probe", nullptr, scenes().FindLoaded("Home_Mobile"))
        ->AddComponent<TeardownProbe>()
        ->record = &home;
    int unloadActions = 0;
    loader()->onSceneUnload_Once += Counting(unloadActions);

    // The steps up to the first wait run inside the call.
    loader()->LoadWorldScene(true);
    EXPECT_TRUE(loader()->isLoading);
    EXPECT_TRUE(loader()->isUnloading);
    EXPECT_TRUE(loading->open);
    EXPECT_EQ(unloadActions, 1);
    EXPECT_TRUE(loader()->sceneSettings.launch);
    EXPECT_EQ(ActiveName(), "Home_Mobile");

    // Made during the change: dropped, not queued; its actions wait for the next real change.
    int laterActions = 0;
    loader()->onSceneUnload_Once += Counting(laterActions);
    // The refused call must leave the settings alone as well: the build flag stays false, and the
    // launch flag of the running change is still set when the world scene is up.
    loader()->LoadBuildScene(true);
    EXPECT_EQ(laterActions, 0);
    EXPECT_FALSE(loader()->sceneSettings.askBuildNew);

    // Frame 1: the home scene unloads; rotation is allowed before the world scene loads.
    driver.Step();
    // The probe went exactly once and saw the unloading flag set. The flag is off again by the end
    // of this same frame, before the world scene has been loaded.
    EXPECT_EQ(home.destroyed, 1);
    EXPECT_TRUE(home.wasUnloading);
    EXPECT_FALSE(IsLoaded("Home"));
    EXPECT_FALSE(loader()->isUnloading);
    EXPECT_TRUE(VideoSettings::main->enableFreeOrientation.Value());
    EXPECT_EQ(engine::Display::requestedOrientation(), engine::ScreenOrientation::AutoRotation);
    EXPECT_FALSE(IsLoaded("World"));
    EXPECT_TRUE(loading->open);
    EXPECT_TRUE(loader()->isLoading);

    // Frame 2: the world scene is there and active; the loading screen closes.
    driver.Step();
    EXPECT_EQ(ActiveName(), "World_Mobile");
    EXPECT_FALSE(loading->open);
    // One opening and one closing for the whole change: the refused build request did not open the
    // screen a second time.
    EXPECT_EQ(loading->opens, 1);
    EXPECT_EQ(loading->closes, 1);
    EXPECT_FALSE(loader()->isLoading);
    EXPECT_FALSE(IsLoaded("Build"));
    EXPECT_TRUE(loader()->sceneSettings.launch);
    EXPECT_EQ(unloadActions, 1);

    // Back home: rotation goes off before the home scene loads; the waiting action runs now, once.
    loader()->LoadHomeScene();
    EXPECT_EQ(laterActions, 1);
    // Going home replaces the settings of the last change, so a launch request does not carry
    // over.
    EXPECT_FALSE(loader()->sceneSettings.launch);
    driver.Step();
    EXPECT_FALSE(VideoSettings::main->enableFreeOrientation.Value());
    EXPECT_EQ(engine::Display::requestedOrientation(), engine::ScreenOrientation::Portrait);
    // The orientation is already back to portrait while the home scene is still missing, which
    // shows the order of the two steps.
    EXPECT_FALSE(IsLoaded("Home"));
    StepUntilIdle();
    EXPECT_EQ(ActiveName(), "Home_Mobile");
    EXPECT_EQ(unloadActions, 1);
    EXPECT_EQ(laterActions, 1);
}

TEST_F(SceneChange, FreeOrientationOnlyInTheBuildAndFlightScenes) {
    struct Case {
        const char* scene;
        bool free;
    };
    // The order matters, as each change starts from the scene before it. Beginning at home, the
    // expected value flips with every row, so a change that left the orientation untouched would
    // fail.
    const Case cases[] = {{"Build", true}, {"Hub", false}, {"World", true}, {"Home", false}};
    for (const Case& c : cases) {
        const std::string name = c.scene;
        if (name == "Build") loader()->LoadBuildScene(false);
        if (name == "Hub") loader()->LoadHubScene();
        if (name == "World") loader()->LoadWorldScene();
        if (name == "Home") loader()->LoadHomeScene();
        StepUntilIdle();
        EXPECT_EQ(ActiveName(), SceneLoader::SceneName(c.scene));
        EXPECT_EQ(VideoSettings::main->enableFreeOrientation.Value(), c.free) << c.scene;
        EXPECT_EQ(engine::Display::requestedOrientation(),
                  c.free ? engine::ScreenOrientation::AutoRotation : engine::ScreenOrientation::Portrait)
            << c.scene;
    }
}

TEST_F(SceneChange, AThrowingUnloadActionNeitherStopsTheChangeNorRunsAgain) {
    int after = 0;
    loader()->onSceneUnload_Once +=
        engine::Handler<>::Keyed(engine::HandlerKey(this), [] { throw std::runtime_error("broken action"); });
    loader()->onSceneUnload_Once += Counting(after);
    // The count is taken after start-up and before the change, so only lines written from here on
    // can satisfy the check that the failure was logged.
    const int logged = log.lines();
    loader()->LoadBuildScene(false);
    StepUntilIdle();
    EXPECT_EQ(ActiveName(), "Build_Mobile");
    EXPECT_GT(log.lines(), logged);
    EXPECT_TRUE(loader()->onSceneUnload_Once.Empty());
    EXPECT_EQ(after, 0);  // skipped with the one that threw
}

TEST_F(SceneChange, ASceneChangeForgetsTheThreeDimensionalSounds) {
    SoundEffect effect;
    effect.sounds.push_back(Sound{});
    auto* target = engine::SceneObject::Create("Engine", nullptr, scenes().FindLoaded("Home_Mobile"));
    ASSERT_TRUE(Base::sound->PlaySound_3D(effect, target->transform(), 1, true));
    ASSERT_EQ(Base::sound->plays3D().size(), 1u);
    // The list is checked right after the call, without a step, so the sounds must be dropped
    // before the first wait of the change. The target's scene is still loaded then.
    loader()->LoadWorldScene();
    EXPECT_TRUE(Base::sound->plays3D().empty());
}

TEST_F(SceneChange, GoingHomeLeavesTheOpenWorld) {
    Base::worldBase->insideWorld.SetValue(true);
    loader()->LoadWorldScene();
    StepUntilIdle();
    // Loading the world scene alone does not touch the flag. It is cleared by the call that goes
    // home, before a frame has run.
    EXPECT_TRUE(Base::worldBase->insideWorld.Value());
    loader()->LoadHomeScene();
    EXPECT_FALSE(Base::worldBase->insideWorld.Value());
    EXPECT_FALSE(Base::worldBase->AllowsCheats());
    // Safe with no world open.
    Base::worldBase->ExitWorld();
    EXPECT_FALSE(Base::worldBase->insideWorld.Value());
}

TEST_F(SceneChange, QuittingCountsAsUnloading) {
    Teardown home;
    engine::SceneObject::Create("Probe", nullptr, scenes().FindLoaded("Home_Mobile"))
        ->AddComponent<TeardownProbe>()
        ->record = &home;
    // Quitting takes the scenes down within the call, so the probe's record can be read directly
    // afterwards.
    driver.engine().Quit();
    EXPECT_EQ(home.destroyed, 1);
    EXPECT_TRUE(home.wasUnloading);
    EXPECT_FALSE(Base::sceneLoader) << "the registry reads as empty once the base scene is gone";
}

// Before any game scene has loaded the base scene is the active one; a change must leave it standing.
TEST(SceneChangeFromStart, NeverUnloadsTheBaseScene) {
    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
    // This test builds its own engine because the shared fixture is already in the home scene when
    // a test begins. The data folder and the log counter are declared earlier and therefore
    // outlive it.
    engine::Engine engine;
    GameStartup::RegisterScenes(engine.scenes());
    SceneLoader::Initialize();
    ASSERT_TRUE(engine.scenes().activeScene());
    ASSERT_EQ(engine.scenes().activeScene()->name(), "Base_Mobile");
    Base::sceneLoader->LoadBuildScene(true);
    // The loader is looked up again on each pass, so the loop ends if it disappears with the base
    // scene. The limit of ten frames stops a change that never finishes.
    for (int i = 0; i < 10 && Base::sceneLoader && Base::sceneLoader->isLoading; ++i)
        engine.RunFrame(1.0f / 60);
    ASSERT_TRUE(Base::sceneLoader) << "the base scene went";
    EXPECT_FALSE(Base::sceneLoader->isLoading);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Build_Mobile");
    EXPECT_TRUE(Base::sceneLoader->sceneSettings.askBuildNew);
}

// Stand-ins for the scene managers that the flight, build and hub scenes bring.
std::vector<std::string>* exits = nullptr;

// Like the two managers below, it only notes its name when asked to exit and changes no scene, so
// the order of the requests can be compared.
class TestGameManager : public GameManager {
public:
    void ExitToMainMenu() override { exits->push_back("flight"); }
};
class TestBuildManager : public BuildManager {
public:
    void ExitToHome() override { exits->push_back("build"); }
};
class TestHub : public SpaceCenterHub {
public:
    void ExitToMainMenu() override { exits->push_back("hub"); }
    void EnterBuild() override {}
    void UpdateCareerProgressText() override {}
};

TEST_F(SceneChange, ExitToMainMenuAsksEachSceneManagerThatExistsInOrder) {
    std::vector<std::string> calls;
    exits = &calls;
    SceneLoader::ExitToMainMenu();
    // With no manager present nothing is asked and the home scene stays active.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ActiveName(), "Home_Mobile");

    auto* managers = engine::SceneObject::Create("Managers");
    // Added in the reverse of the expected order, so "flight", "build", "hub" must come from the
    // exit function and not from the order of creation.
    managers->AddComponent<TestHub>();
    managers->AddComponent<TestBuildManager>();
    managers->AddComponent<TestGameManager>();
    SceneLoader::ExitToMainMenu();
    EXPECT_EQ(calls, (std::vector<std::string>{"flight", "build", "hub"}));

    // Removes one component and leaves its object and the other two managers in place. The
    // destroyed manager must be passed over while the rest keep their order.
    engine::DestroyImmediate(managers->GetComponent<TestBuildManager>());
    calls.clear();
    SceneLoader::ExitToMainMenu();
    EXPECT_EQ(calls, (std::vector<std::string>{"flight", "hub"}));
    // The list is local to this test, so the file-level pointer must not keep its address.
    exits = nullptr;
}

}  // namespace
}  // namespace Tavo
