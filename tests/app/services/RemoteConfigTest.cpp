/*
 * Takes the remote config through start-up, fetch, activation and later updates against a scripted
 * service, where the test decides when each request finishes and how. OnServicesReady sends the
 * defaults and the fetch; the fetch's answer leads to the activation, whose answer marks the
 * values loaded, runs the subscribers and lets the A/B tests read theirs. Answers arrive on a
 * worker thread and wait in the main-thread queue, so frames must pass after a Finish call before
 * its effect shows. The static getters are often given a default opposite to the expected value,
 * which tells where an answer came from.
 */
#include "src/app/services/RemoteConfig.h"

#include "src/app/MainThreadQueue.h"
#include "src/app/services/ABTests.h"
#include "src/foundation/io/FileLocations.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Analytics.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/testing/ScriptedRemoteConfigService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

using engine::RemoteConfigService;
using engine::testing::ScriptedRemoteConfigService;
using Status = RemoteConfigService::FetchStatus;

// The base scene's part of it: the main-thread queue, the remote config and the A/B tests beside it, in a
// data folder of their own; `online` is the OnlineServices settings file's text, if any. The scripted
// service is the device's while the rig lives, and finishes its tasks on a worker thread.
struct Rig {
    explicit Rig(const char* online = nullptr) {
        // Written before the component is added, so the text is in place whenever the component
        // reads it.
        if (online) FileLocations::GetSettingsFile(RemoteConfig::kOnlineServicesFile).WriteText(online);
        service->finishOnWorker = true;
        engine::SceneObject::Create("Main Thread")->AddComponent<MainThreadQueue>();
        auto* object = engine::SceneObject::Create("Remote Config");
        remote = object->AddComponent<RemoteConfig>();
        tests = object->AddComponent<ABTests>();
        // Subscribed before any test acts, so told holds every report in order, refusals (false)
        // included.
        tests->testsLoadedCallback += engine::Handler<bool>::Keyed(
            engine::HandlerKey(this), [this](bool loaded) { told.push_back(loaded); });
    }
    ~Rig() {
        // Collection is switched on when the services become ready and is static, so it would
        // otherwise carry over into the next test.
        engine::Analytics::SetCollectionEnabled(false);
        engine::Analytics::ClearRecent();
    }

    // Adds a subscriber that notes `name`, the thread it ran on and what GetBool read there.
    void Subscribe(std::string name) {
        remote->valuesLoadedCallback +=
            engine::Handler<>::Keyed(engine::HandlerKey(this, ran.size()), [this, name] {
                // Both vectors grow together: entry i of threads belongs to the subscriber named
                // in entry i of ran.
                ran.push_back(name);
                threads.push_back(std::this_thread::get_id());
            });
    }
    // A few frames, enough for what was queued to run.
    void Frames() { driver.StepFrames(3); }
    // Ready, defaults accepted, fetch completed with remote values, activated.
    void LoadValues() {
        // The frames between the steps are needed. A finished fetch only puts its continuation in
        // the main-thread queue, and the activation is requested when that runs; without them
        // FinishActivate would find no request to finish.
        remote->OnServicesReady(true);
        service->FinishSetDefaults(true);
        Frames();
        service->FinishFetch(true, Status::Success);
        Frames();
        service->FinishActivate();
        Frames();
    }

    // The order of the members matters: the data folder exists before the constructor writes the
    // settings file, and the driver before any scene object is created. Destruction runs the other
    // way, so the folder outlives the engine.
    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
    engine::HeadlessDriver driver;
    std::shared_ptr<ScriptedRemoteConfigService> service = ScriptedRemoteConfigService::Install();
    RemoteConfig* remote = nullptr;
    ABTests* tests = nullptr;
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    std::vector<bool> told;  // what the A/B tests reported
};

TEST(RemoteConfig, OfflineTheCallersDefaultsHoldAndTheTableAnswersTheOneArgumentForms) {
    // The file's key names differ from the config's in one case: notificationServer is what
    // Database_CDN_Domain answers with below, while the two sharing keys keep their names.
    Rig rig(R"({"sharingDomain":"https://share.example","sharingUserAgent":"token-30-characters-long-abcde",)"
            R"("notificationServer":"https://cdn.example"})");
    rig.remote->OnServicesReady(false);
    rig.Frames();
    // With two arguments the caller's default comes back unchanged, here once false and once true;
    // the one-argument calls further down have no such default and fall back to the component's
    // own table.
    EXPECT_FALSE(RemoteConfig::GetBool("Show_Development_Menu", false));
    EXPECT_TRUE(RemoteConfig::GetBool("Tut_Build_Popups", true));
    EXPECT_TRUE(RemoteConfig::GetBool("Custom_Parts", true)) << "the caller's default, not the table's";
    EXPECT_EQ(RemoteConfig::GetString("Database_CDN_Domain"), "https://cdn.example");
    EXPECT_EQ(RemoteConfig::GetString("sharingDomain"), "https://share.example");
    EXPECT_EQ(RemoteConfig::GetString("sharingUserAgent"), "token-30-characters-long-abcde");
    EXPECT_TRUE(RemoteConfig::GetBool("Pick_Language_AB"));
    EXPECT_EQ(RemoteConfig::GetString("ab_test_event"), "test");
    EXPECT_TRUE(RemoteConfig::GetBool("Open_Build_On_First_Play"))
        << "a new player starts in the build scene";
    EXPECT_EQ(RemoteConfig::GetString("Video_Tutorial_Orbit"), "");
    EXPECT_FALSE(rig.remote->valuesLoaded);
    EXPECT_TRUE(rig.service->calls().empty()) << "a service that is not ready is never asked";
    EXPECT_EQ(rig.log.lines(), 1) << rig.log.text();
}

TEST(RemoteConfig, TheServerSettingsAreEmptyWithoutAFileAndABrokenOneIsNeverEchoed) {
    // The cast gives both list elements one type, since a bare nullptr beside a string would leave
    // the list's type undeducible. The second text lacks its closing quote and brace, so it fails
    // to parse after its value has been read in.
    for (const char* online : {static_cast<const char*>(nullptr), "{\"sharingUserAgent\":\"secret-token"}) {
        SCOPED_TRACE(online ? online : "no file");
        Rig rig(online);
        for (const char* key : {"sharingDomain", "sharingUserAgent", "Database_CDN_Domain"})
            EXPECT_EQ(RemoteConfig::GetString(key), "") << key;
        // A missing file is a normal state and logs nothing; a broken one logs a single line,
        // which must not quote the file's content.
        EXPECT_EQ(rig.log.lines(), online ? 1 : 0);
        EXPECT_EQ(rig.log.text().find("secret"), std::string::npos) << rig.log.text();
    }
}

TEST(RemoteConfig, RemoteValuesTakeEffectOnlyAfterTheLateActivationAndTheSubscribersRunOnce) {
    Rig rig;
    // What the fetch will bring. Custom_Parts is later asked for with the default false, so a true
    // can only come from the service.
    rig.service->remoteValues = {{"Custom_Parts", "true"}, {"ab_test_event", "variant B"}};
    rig.remote->debugMessages = true;
    rig.Subscribe("home");
    rig.Subscribe("second");

    rig.remote->OnServicesReady(true);
    EXPECT_TRUE(rig.remote->servicesReady);
    EXPECT_TRUE(engine::Analytics::CollectionEnabled());
    EXPECT_EQ(rig.service->calls(), (std::vector<std::string>{"SetDefaults", "Fetch 3600"}))
        << "the fetch does not wait for the defaults";
    // The number of entries and both ends are compared, which shows that the table is handed over
    // whole and in its own order.
    const std::vector<RemoteConfigService::Default> handed = rig.service->defaults();
    ASSERT_EQ(handed.size(), rig.remote->defaults.size());
    EXPECT_EQ(handed.front().first, "ab_test_event");
    EXPECT_EQ(handed.back().first, "Database_CDN_Domain");

    // The worker has finished once this returns, but no frame has run yet, so the flag must still
    // be unset.
    rig.service->FinishSetDefaults(true);
    EXPECT_FALSE(rig.remote->defaultsLoaded) << "handed to the main thread, not set on the worker";
    rig.Frames();
    EXPECT_TRUE(rig.remote->defaultsLoaded);
    rig.service->FinishFetch(true, Status::Success);
    rig.Frames();
    EXPECT_EQ(rig.service->calls().back(), "Activate");
    // Half a second of frames without an answer to the activation: waiting alone must not make the
    // fetched values visible or run a subscriber.
    rig.driver.StepFrames(30);
    EXPECT_FALSE(RemoteConfig::GetBool("Custom_Parts", false)) << "fetched, not yet active";
    EXPECT_TRUE(rig.ran.empty());

    // The activation answers false here, and the values count as loaded all the same.
    rig.service->FinishActivate(false);
    rig.Frames();
    EXPECT_TRUE(rig.remote->valuesLoaded) << "whatever the activation answered";
    EXPECT_TRUE(RemoteConfig::GetBool("Custom_Parts", false));
    EXPECT_TRUE(RemoteConfig::GetBool("Tut_Build_Popups", false))
        << "the table's default through the service";
    EXPECT_EQ(rig.ran, (std::vector<std::string>{"home", "second"}));
    // Two entries, both this thread's id: the subscribers run inside the stepped frames although
    // the service answered on a worker.
    EXPECT_EQ(rig.threads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
    EXPECT_TRUE(rig.tests->testsLoaded);
    EXPECT_EQ(rig.tests->tests.at("ab_test_event"), "variant B");
    // A single true: the A/B tests loaded once, after the values had.
    EXPECT_EQ(rig.told, std::vector<bool>{true});
    const std::string log = rig.log.text();
    EXPECT_NE(log.find("Remote config fetch test:\n\nlocal value\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Test loaded - ab_test_event: variant B\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Values were loaded\n"), std::string::npos) << log;

    // Subscribing after the load does not run the handler at once, and the repeated activation
    // below does not run it either, so ran keeps its two earlier names.
    rig.Subscribe("late");
    rig.remote->OnActivated();  // a second activation answer changes nothing
    rig.driver.StepFrames(10);
    EXPECT_EQ(rig.ran, (std::vector<std::string>{"home", "second"}));
    EXPECT_EQ(rig.told, std::vector<bool>{true});
}

// An update takes the same two steps as the first fetch: the service announces it, and the values
// change once a new activation finishes. The callbacks belong to the first load and stay silent.
TEST(RemoteConfig, ALaterUpdateChangesTheValuesWithoutRunningTheCallbacksAgain) {
    Rig rig;
    rig.service->remoteValues = {{"Custom_Parts", "true"}};
    rig.Subscribe("home");
    rig.LoadValues();
    ASSERT_TRUE(RemoteConfig::GetBool("Custom_Parts", false));

    // The pushed value is the opposite of the active one, so the true read below is still the old
    // value.
    ASSERT_TRUE(rig.service->PushUpdate({{"Custom_Parts", "false"}, {"ab_test_event", "C"}}));
    rig.Frames();
    EXPECT_EQ(rig.log.last(), "Remote config updated!");
    EXPECT_TRUE(RemoteConfig::GetBool("Custom_Parts", false)) << "not active until activated";
    // That there is a request to finish shows that the update made the component ask for another
    // activation.
    ASSERT_TRUE(rig.service->FinishActivate());
    rig.Frames();
    // Asked with true, so the false must be the updated remote value and not the caller's default.
    EXPECT_FALSE(RemoteConfig::GetBool("Custom_Parts", true));
    EXPECT_EQ(RemoteConfig::GetString("ab_test_event", ""), "C");
    EXPECT_EQ(rig.ran, std::vector<std::string>{"home"});
    EXPECT_EQ(rig.told, std::vector<bool>{true});
}

// A failure at any stage before the activation ends the run in the same state: nothing loaded, no
// subscriber run, no activation requested, and each getter returning what its caller passed.
TEST(RemoteConfig, EachFailureLogsOneErrorAndLeavesTheCallersDefaultsForTheRun) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> fail;
    };
    // Both Finish calls can follow OnServicesReady directly, because it sends the defaults and the
    // fetch together. The last two cases differ in the answer: a fetch that did not complete, and
    // one that completed with a failure status.
    const Case cases[] = {
        {"services not ready", [](Rig& rig) { rig.remote->OnServicesReady(false); }},
        {"fetch not completed",
         [](Rig& rig) {
             rig.remote->OnServicesReady(true);
             rig.service->FinishSetDefaults(true);
             rig.service->FinishFetch(false);
         }},
        {"fetch not successful",
         [](Rig& rig) {
             rig.remote->OnServicesReady(true);
             rig.service->FinishSetDefaults(true);
             rig.service->FinishFetch(true, Status::Failure);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // Each value contradicts the default asked for below, such as 5 for n against 7, 8 and
        // 0.5, so a remote value leaking through would fail the check.
        rig.service->remoteValues = {{"Custom_Parts", "true"}, {"Tut_Build_Popups", "false"}, {"n", "5"}};
        rig.Subscribe("home");
        c.fail(rig);
        // The answers are still queued after fail returns; these frames let the component see them
        // and log.
        rig.driver.StepFrames(10);
        EXPECT_EQ(rig.log.lines(), 1) << rig.log.text();
        EXPECT_FALSE(rig.remote->valuesLoaded);
        EXPECT_FALSE(RemoteConfig::GetBool("Custom_Parts", false));
        EXPECT_TRUE(RemoteConfig::GetBool("Tut_Build_Popups", true));
        EXPECT_EQ(RemoteConfig::GetInt("n", 7), 7);
        EXPECT_EQ(RemoteConfig::GetLong("n", 8), 8);
        EXPECT_EQ(RemoteConfig::GetDouble("n", 0.5), 0.5);
        EXPECT_EQ(RemoteConfig::GetString("ab_test_event", "d"), "d");
        EXPECT_TRUE(rig.ran.empty());
        EXPECT_FALSE(rig.tests->testsLoaded);
        EXPECT_TRUE(rig.told.empty()) << "never asked to load";
        const std::vector<std::string> calls = rig.service->calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Activate"), 0);
    }
}

// Calling LoadTests before anything is loaded still reports to the subscribers, with false, so
// that whoever waits for the A/B tests gets an answer.
TEST(RemoteConfig, TheABTestsRefuseToLoadWithoutDefaultsOrValues) {
    Rig rig;
    rig.tests->LoadTests();
    EXPECT_EQ(rig.log.last(), "Cannot load AB tests, no remote or default values loaded!");
    EXPECT_EQ(rig.told, std::vector<bool>{false});
    EXPECT_FALSE(rig.tests->testsLoaded);
    EXPECT_TRUE(rig.tests->tests.empty());
}

// The component is destroyed while two requests are under way. The service still finishes both,
// but their continuations must not touch the dead component or go on to an activation.
TEST(RemoteConfig, ACompletionAfterTheComponentIsGoneIsDropped) {
    Rig rig;
    rig.remote->OnServicesReady(true);
    // The A/B tests sit on the same object and go with it, so neither rig.remote nor rig.tests may
    // be used from here on; the rest asks the service and the static getters.
    engine::DestroyImmediate(rig.remote->sceneObject());
    EXPECT_FALSE(RemoteConfig::main);
    EXPECT_TRUE(rig.service->FinishSetDefaults(true));
    EXPECT_TRUE(rig.service->FinishFetch(true, Status::Success));
    rig.Frames();
    EXPECT_FALSE(rig.service->waiting()) << "nothing activated for a component that is gone";
    // Without a main instance the getter falls back to the caller's default.
    EXPECT_FALSE(RemoteConfig::GetBool("Custom_Parts", false));
}

// Each remote text through the five getters, as the service hands it over.
TEST(RemoteConfig, RemoteTextConvertsInvariantlyWithTruncationAndClamping) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t longMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t longMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* text;
        bool asBool;
        std::int32_t asInt;
        std::int64_t asLong;
        double asDouble;
    };
    // Fractions are cut toward zero, so -2.9 gives -2, and numbers out of range stop at the type's
    // limit, so 1e20 gives the largest int and long. A bool is true for "true" in any case or for
    // a nonzero number, hence 0.0001 is true though its int is 0. 9007199254740993 is 2^53 + 1:
    // exact as a long, rounded to ...992 as a double. Spaces around a number are accepted, but a
    // second sign, a space after the sign or trailing text makes it 0.
    const Case cases[] = {
        {"2.9", true, 2, 2, 2.9},
        {"-2.9", true, -2, -2, -2.9},
        {"1e20", true, intMax, longMax, 1e20},
        {"-1e20", true, intMin, longMin, -1e20},
        {"NaN", false, 0, 0, std::nan("")},
        {"x", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"true", true, 0, 0, 0},
        {"FALSE", false, 0, 0, 0},
        {"TrUe", true, 0, 0, 0},
        {"0", false, 0, 0, 0},
        {"-0", false, 0, 0, -0.0},
        {"0.0001", true, 0, 0, 0.0001},
        {"1e400", true, intMax, longMax, inf},
        {"-1e400", true, intMin, longMin, -inf},
        {"1e-400", false, 0, 0, 0},
        {" 42 ", true, 42, 42, 42},
        {"+3", true, 3, 3, 3},
        {"+-3", false, 0, 0, 0},
        {"+ 6", false, 0, 0, 0},
        {"9007199254740993", true, intMax, 9007199254740993, 9007199254740992.0},
        {"-9223372036854775808", true, intMin, longMin, -9.223372036854775808e18},
        {"12abc", false, 0, 0, 0},
        {"0x10", false, 0, 0, 0},
        {"1,5", false, 0, 0, 0},
    };
    Rig rig;
    // The getters read from the service once values are loaded, so one load serves the whole table
    // and each case just swaps the active value.
    rig.LoadValues();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        rig.service->SetActive({{"k", c.text}});
        EXPECT_EQ(RemoteConfig::GetBool("k"), c.asBool);
        // The default is the opposite of the expected answer. Even text that converts to nothing,
        // such as "x", gives false here and not the default true.
        EXPECT_EQ(RemoteConfig::GetBool("k", !c.asBool), c.asBool) << "loaded: the default is not used";
        EXPECT_EQ(RemoteConfig::GetInt("k"), c.asInt);
        EXPECT_EQ(RemoteConfig::GetLong("k"), c.asLong);
        const double value = RemoteConfig::GetDouble("k");
        // NaN is unequal to itself, so an equality check could not pass for it.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(value)) << value;
        } else {
            EXPECT_EQ(value, c.asDouble);
            // -0.0 equals 0.0, so the sign is compared separately: "-0" must keep its minus.
            EXPECT_EQ(std::signbit(value), std::signbit(c.asDouble));
        }
        // The text comes back untouched, including the spaces of " 42 ".
        EXPECT_EQ(RemoteConfig::GetString("k"), c.text);
    }
}

}  // namespace
}  // namespace Tavo
