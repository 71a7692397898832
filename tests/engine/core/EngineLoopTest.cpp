/*
 * Checks what the engine does within one frame: how many physics steps it runs, which delta time
 * they read, the order of hooks and callbacks, and shutdown. Each test drives a `HeadlessDriver`
 * with a fixed frame length, so step counts can be worked out by hand. Components and hook
 * handlers append to a vector that outlives the driver, and the test compares its contents.
 */
#include "LifecycleProbe.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Time;

namespace {

// Counts entries equal to the whole string, not those that merely contain it.
int CountOf(const std::vector<std::string>& trace, const std::string& entry) {
    return static_cast<int>(std::count(trace.begin(), trace.end(), entry));
}

}  // namespace

// Physics steps are fixed-length slices of scaled time: a frame runs as many as fit.
TEST(EngineLoop, PhysicsStepsPerFrameFollowScaledTime) {
    struct Row {
        float frameDelta;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // Expected steps are frame delta x scale x frames / 0.02. Four frames of 0.05 s make 0.2 s and
    // 10 steps; ten frames of 0.02 s at scale 4 make 0.8 s and 40. The 2 s frame is cut to 1/3 s,
    // which holds 16 whole steps.
    const Row rows[] = {
        {0.02f, 1, 10, 10},     {0.01f, 1, 10, 5},    {0.05f, 1, 4, 10},
        {1.0f / 60, 1, 60, 50}, {0.02f, 0.5f, 10, 5}, {0.02f, 4, 10, 40},
        {0.02f, 0, 10, 0},      {2.0f, 1, 1, 16},  // a stalled frame counts for at most a third of a second
    };
    for (const Row& row : rows) {
        std::vector<std::string> trace;
        engine::HeadlessDriver driver(row.frameDelta);
        engine::SceneObject::Create("P")->AddComponent<LifecycleProbe>(&trace);
        Time::SetTimeScale(row.timeScale);
        driver.StepFrames(row.frames);
        EXPECT_EQ(CountOf(trace, "P:Physics"), row.expectedSteps)
            << "delta " << row.frameDelta << " scale " << row.timeScale;
        // Frames count even at scale 0, when no physics step runs, and the count starts again with
        // each row's driver.
        EXPECT_EQ(Time::frameCount(), row.frames);
    }
}

TEST(EngineLoop, DeltaReadsFixedDeltaInsidePhysicsSteps) {
    std::vector<float> physicsDeltas;
    engine::HeadlessDriver driver(0.05f);
    Time::SetFixedDeltaTime(0.01f);
    struct Reader : engine::Behaviour {
        std::vector<float>* out;
        explicit Reader(std::vector<float>* o) : out(o) {}
        void PhysicsUpdate() override { out->push_back(Time::deltaTime()); }
    };
    engine::SceneObject::Create("R")->AddComponent<Reader>(&physicsDeltas);
    driver.Step();
    // One 0.05 s frame holds five steps of 0.01 s.
    ASSERT_EQ(physicsDeltas.size(), 5u);
    for (float d : physicsDeltas) EXPECT_FLOAT_EQ(d, 0.01f);
    // Back to the frame's own delta once the physics steps are done, while the fixed time has
    // advanced by 5 x 0.01.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::fixedTime(), 0.05f);
}

TEST(EngineLoop, HooksRunInFrameOrder) {
    std::vector<std::string> trace;
    // As long as one physics step, so each frame has exactly one physics entry and one world step.
    engine::HeadlessDriver driver(0.02f);
    auto& e = driver.engine();
    auto add = [&](engine::HandlerList<>& hook, const char* name) {
        // The trace's address and the name's address together make the key, so each handler has
        // its own.
        hook += engine::Handler<>::Keyed(engine::HandlerKey(&trace, reinterpret_cast<std::uintptr_t>(name)),
                                         [&trace, name] { trace.push_back(name); });
    };
    add(e.onInputPoll, "input");
    add(e.onPhysicsWorldStep, "world step");
    add(e.onRender, "render");
    add(e.onFrameEnd, "frame end");
    engine::SceneObject::Create("P")->AddComponent<LifecycleProbe>(&trace);
    driver.Step();
    // Drops the first frame's entries, so the list below is that of one ordinary frame.
    trace.clear();
    driver.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "P:Physics", "world step", "P:Update", "P:LateUpdate",
                                               "render", "P:FrameEnd", "frame end"}));
}

TEST(EngineLoop, QuitCallsApplicationQuitThenTearsDown) {
    std::vector<std::string> trace;
    struct Quitter : engine::Component {
        std::vector<std::string>* out;
        explicit Quitter(std::vector<std::string>* o) : out(o) {}
        void OnApplicationQuit() override { out->push_back("quit"); }
        void OnDestroy() override { out->push_back("destroy"); }
    };
    {
        engine::HeadlessDriver driver;
        engine::SceneObject::Create("Q")->AddComponent<Quitter>(&trace);
        driver.Step();
        driver.engine().Quit();
        // A second request must not bring a second "quit" entry.
        driver.engine().Quit();
    }
    // Read after the scope has destroyed the driver, when the teardown has written its entry.
    EXPECT_EQ(trace, (std::vector<std::string>{"quit", "destroy"}));
}
