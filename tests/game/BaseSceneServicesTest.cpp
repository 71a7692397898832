#include "src/app/GameStartup.h"
#include "src/app/services/ABTests.h"
#include "src/app/services/PlaytimeTracker.h"
#include "src/app/services/RemoteConfig.h"
#include "src/foundation/util/LocalClock.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/game/GameLayersScope.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Analytics.h"
#include "engine/device/AppSessions.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/testing/ScriptedRemoteConfigService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

using Data = PlaytimeTracker::Data;
using engine::testing::ScriptedRemoteConfigService;

// 2026-06-01 12:00 local, in clock ticks.
constexpr std::int64_t kStartTicks = 639159120000000000;
constexpr std::int64_t kSecond = LocalClock::kTicksPerSecond;
constexpr int kFramesPerSecond = 60;

// Runs of the game as `kestrel` starts it, headless, in one temporary data folder, on a device whose
// remote-config service is scripted (finishing its tasks on a worker) and whose local clock the test moves.
class BaseSceneServicesTest : public ::testing::Test {
protected:
    BaseSceneServicesTest() {
        PlaytimeTracker::localClock = [this] { return now; };
        engine::Analytics::ClearRecent();
        service->finishOnWorker = true;
        service->remoteValues = {{"Custom_Parts", "true"}, {"ab_test_event", "variant B"}};
    }
    ~BaseSceneServicesTest() override {
        driver.reset();
        PlaytimeTracker::localClock = &LocalClock::NowTicks;
        engine::Analytics::SetCollectionEnabled(false);
        engine::Analytics::ClearRecent();
    }

    // A new run: the previous one ends, and the base scene is built before any frame.
    void StartRun() {
        driver.reset();
        driver.emplace(1.0f / kFramesPerSecond);
        frames = 0;
        GameStartup::Start(driver->engine());
    }
    void Frame() {
        driver->Step();
        ++frames;
    }
    // Frames until `done`, within a bound of real time: the services check answers from a worker.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Frames until this run has played `seconds` of unscaled time.
    void PlayUntil(double seconds) {
        while (frames < static_cast<int>(seconds * kFramesPerSecond)) Frame();
    }
    std::size_t Calls() const { return service->calls().size(); }

    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
    testing::GameLayersScope layers;
    std::shared_ptr<ScriptedRemoteConfigService> service = ScriptedRemoteConfigService::Install();
    std::int64_t now = kStartTicks;
    std::optional<engine::HeadlessDriver> driver;
    int frames = 0;
};

TEST_F(BaseSceneServicesTest, RemoteValuesArriveOnLaterFramesWhileThePlayTimeCountsAndASecondRunGoesOn) {
    StartRun();
    ASSERT_TRUE(RemoteConfig::main);
    int loaded = 0;
    RemoteConfig::main->valuesLoadedCallback +=
        engine::Handler<>::Keyed(engine::HandlerKey(&loaded), [&loaded] { ++loaded; });

    // Services ready: the defaults go to the service and the fetch starts beside them.
    ASSERT_TRUE(StepUntil([&] { return Calls() >= 2; }));
    EXPECT_EQ(service->calls(), (std::vector<std::string>{"SetDefaults", "Fetch 3600"}));
    EXPECT_TRUE(RemoteConfig::main->servicesReady);
    EXPECT_TRUE(engine::Analytics::CollectionEnabled());
    ASSERT_TRUE(service->FinishSetDefaults(true));
    ASSERT_TRUE(service->FinishFetch(true));
    ASSERT_TRUE(StepUntil([&] { return Calls() >= 3; }));
    EXPECT_EQ(service->calls().back(), "Activate");
    EXPECT_TRUE(RemoteConfig::main->defaultsLoaded);
    EXPECT_FALSE(RemoteConfig::GetBool("Custom_Parts", false)) << "fetched, not yet active";

    ASSERT_TRUE(service->FinishActivate());
    EXPECT_FALSE(RemoteConfig::main->valuesLoaded) << "activation is seen on a later frame";
    ASSERT_TRUE(StepUntil([&] { return RemoteConfig::main->valuesLoaded; }));
    EXPECT_TRUE(RemoteConfig::GetBool("Custom_Parts", false));
    const ABTests* tests = RemoteConfig::main->sceneObject()->GetComponent<ABTests>();
    ASSERT_NE(tests, nullptr);
    EXPECT_TRUE(tests->testsLoaded);
    EXPECT_EQ(tests->tests.at("ab_test_event"), "variant B");
    driver->StepFrames(10);
    EXPECT_EQ(loaded, 1);

    // 30 s of play: three ticks and the run's session.
    PlayUntil(30.5);
    EXPECT_EQ(PlaytimeTracker::GetPlaytime(), (Data{30, 0, 1}));
    // The device sleeps for six minutes between two frames: a new session, no play time.
    now += 6 * 60 * kSecond;
    Frame();
    EXPECT_EQ(PlaytimeTracker::GetPlaytime(), (Data{30, 0, 2}));

    PlaytimeTracker::Write("Launch", false);
    EXPECT_EQ(PlaytimeTracker::GetTimeSince_Last("Launch"), (Data{0, 0, 0}));
    PlayUntil(40.5);
    now += 25 * kSecond;
    EXPECT_EQ(PlaytimeTracker::GetTimeSince_Last("Launch"), (Data{10, 25, 0}));
    EXPECT_EQ(PlaytimeTracker::GetPlaytime().gameTimeSeconds - 10, 30) << "the total at the write";
    EXPECT_EQ(engine::AppSessions::Count(), 1);

    // The next run in the same folder goes on from the records; its remote values wait for its own fetch.
    now += 60 * kSecond;
    {
        // One process counts one app start per data folder: a start elsewhere makes the next one here new.
        engine::testing::ScopedDataFolder elsewhere;
        engine::AppSessions::RecordStart();
    }
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return Calls() >= 5; }));
    EXPECT_FALSE(RemoteConfig::GetBool("Custom_Parts", false)) << "a new run starts on the callers' defaults";
    PlayUntil(10.5);
    EXPECT_EQ(PlaytimeTracker::GetPlaytime(), (Data{50, 0, 3}));
    EXPECT_EQ(PlaytimeTracker::GetTimeSince_Last("Launch"), (Data{20, 85, 1}));
    EXPECT_EQ(engine::AppSessions::Count(), 2);
}

}  // namespace
}  // namespace Tavo
