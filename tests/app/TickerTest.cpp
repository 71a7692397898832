#include "src/app/Ticker.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// A fresh run (the clock starts at 0) with a ticker whose events are recorded.
struct TickerRun {
    TickerRun() {
        ticker = engine::SceneObject::Create("Ticker")->AddComponent<Ticker>();
        ticker->on_100Ms +=
            engine::Handler<>::Keyed(engine::HandlerKey(&fired), [this] { fired.push_back("100ms"); });
        ticker->on_10000Ms +=
            engine::Handler<>::Keyed(engine::HandlerKey(&fired), [this] { fired.push_back("10s"); });
    }

    testing::LogCounter log;
    engine::HeadlessDriver driver;
    Ticker* ticker = nullptr;
    std::vector<std::string> fired;
};

TEST(TickerTest, FiresOncePerFrameForEachEventWhoseBoundaryTheFrameCrosses) {
    struct Case {
        const char* name;
        std::vector<float> before;  // frames run first, not counted
        float frame;                // the frame whose events are counted
        bool paused;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"first frame at t = 0 with dt = 0", {}, 0.0f, false, {}},
        {"9.9 s to 10.15 s", std::vector<float>(33, 0.3f), 0.25f, false, {"100ms", "10s"}},
        {"one frame over three 100 ms boundaries", {}, 0.33f, false, {"100ms"}},
        {"within one 100 ms step", {0.01f}, 0.05f, false, {}},
        {"landing on 0.1 s", {0.05f}, 0.05f, false, {"100ms"}},
        {"paused, 9.95 s to 10.05 s", std::vector<float>(199, 0.05f), 0.1f, true, {"100ms", "10s"}},
    };
    for (const Case& c : cases) {
        TickerRun run;
        if (c.paused) engine::Time::SetTimeScale(0);
        for (float dt : c.before) run.driver.Step(dt);
        run.fired.clear();
        run.driver.Step(c.frame);
        EXPECT_EQ(run.fired, c.expected) << c.name << " (t = " << engine::Time::unscaledTime() << ")";
    }
}

TEST(TickerTest, TenSecondsOfFramesTickAHundredTimesAndOnce) {
    TickerRun run;
    int hundreds = 0;
    int tens = 0;
    for (int frame = 0; frame < 610; ++frame) {
        run.fired.clear();
        run.driver.Step(1.0f / 60.0f);
        for (const auto& name : run.fired) ++(name == "100ms" ? hundreds : tens);
    }
    EXPECT_EQ(hundreds, 101);
    EXPECT_EQ(tens, 1);
}

// Fifty-hertz frames put the clock a rounding away from many boundaries (0.2 s the first): recomputing the
// frame's start from its end could place both on the same side of one and lose that tick.
TEST(TickerTest, FiftyHertzFramesLoseNoTickOverALongRun) {
    TickerRun run;
    int hundreds = 0;
    int tens = 0;
    int firstMissing = -1;
    for (int frame = 1; frame <= 30001; ++frame) {
        run.fired.clear();
        run.driver.Step(0.02f);
        for (const auto& name : run.fired) ++(name == "100ms" ? hundreds : tens);
        // Every fifth frame ends just past (or on) a boundary, give or take one frame of rounding.
        if (firstMissing < 0 && frame % 5 == 1 && hundreds < frame / 5) firstMissing = frame;
    }
    EXPECT_EQ(firstMissing, -1) << "a tick was behind by more than one frame at frame " << firstMissing;
    EXPECT_EQ(hundreds, 6000);
    EXPECT_EQ(tens, 60);
}

TEST(TickerTest, AThrowingHundredMillisecondSubscriberStopsTheRestOfThatFrame) {
    TickerRun run;
    run.ticker->on_100Ms.Clear();
    run.ticker->on_100Ms +=
        engine::Handler<>::Keyed(engine::HandlerKey(&run), [] { throw std::runtime_error("tick failure"); });
    run.ticker->on_100Ms +=
        engine::Handler<>::Keyed(engine::HandlerKey(&run.fired), [&run] { run.fired.push_back("100ms"); });
    for (int i = 0; i < 33; ++i) run.driver.Step(0.3f);
    run.fired.clear();
    run.driver.Step(0.25f);
    EXPECT_TRUE(run.fired.empty());
    EXPECT_EQ(run.log.last(), "tick failure");
}

}  // namespace
}  // namespace Tavo
