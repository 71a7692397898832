/*
 * Checks when a behaviour's routines run within a frame and what ends them. `Ticker` and
 * `LifecycleProbe` write to one shared trace, so the order of entries shows how routine steps and
 * lifecycle callbacks interleave. The tests start the routine through the probe, change the state
 * of the object or the behaviour, step the headless driver and read the trace.
 */
#include "LifecycleProbe.h"

#include "engine/core/Destroy.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::SceneObject;
using Trace = std::vector<std::string>;

namespace {

// Never finishes by itself, so a missing tick means that the engine stopped it. The trace must
// outlive the routine, which keeps only the pointer.
engine::Routine Ticker(Trace* trace) {
    trace->push_back("routine:first");
    for (;;) {
        co_await engine::NextFrame{};
        trace->push_back("routine:tick");
    }
}

}  // namespace

TEST(BehaviourRoutine, ResumesBetweenUpdateAndLateUpdate) {
    Trace trace;
    // Frames of 1 ms: two of them do not fill a physics step, so the expected list has no physics
    // entry.
    engine::HeadlessDriver driver(0.001f);
    auto* probe = SceneObject::Create("P")->AddComponent<LifecycleProbe>(&trace);
    driver.Step();
    probe->StartRoutine(Ticker(&trace));
    EXPECT_EQ(trace.back(), "routine:first") << "the first step runs inside the start call";
    trace.clear();
    driver.Step();
    EXPECT_THAT(trace, testing::ElementsAre("P:Update", "routine:tick", "P:LateUpdate", "P:FrameEnd"));
}

// A behaviour's routines end with its object's activity, whichever way that ends.
TEST(BehaviourRoutine, StopsWhenItsObjectStopsBeingActive) {
    struct Row {
        const char* how;
        void (*end)(SceneObject* parent, SceneObject* object);
    };
    const Row rows[] = {
        {"object deactivated", [](SceneObject*, SceneObject* o) { o->SetActive(false); }},
        {"parent deactivated", [](SceneObject* p, SceneObject*) { p->SetActive(false); }},
        {"object destroyed", [](SceneObject*, SceneObject* o) { engine::DestroyImmediate(o); }},
        {"behaviour destroyed",
         [](SceneObject*, SceneObject* o) { engine::DestroyImmediate(o->GetComponent<LifecycleProbe>()); }},
    };
    for (const Row& row : rows) {
        // Declared before the driver and so destroyed after it, as the probe keeps a pointer to
        // the trace until the engine is torn down.
        Trace trace;
        engine::HeadlessDriver driver(0.001f);
        SceneObject* parent = SceneObject::Create("parent");
        SceneObject* object = SceneObject::Create("object", parent->transform());
        auto* probe = object->AddComponent<LifecycleProbe>(&trace);
        driver.Step();
        auto handle = probe->StartRoutine(Ticker(&trace));
        driver.Step();
        row.end(parent, object);
        // Drops the ticks from before the end, so the count below covers only the three frames
        // after it.
        trace.clear();
        driver.StepFrames(3);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "routine:tick"), 0) << row.how;
        // The handle can still be asked about after its object or behaviour is destroyed.
        EXPECT_FALSE(driver.engine().routines().IsRunning(handle)) << row.how;
    }
}

TEST(BehaviourRoutine, DisablingTheBehaviourAloneKeepsItsRoutines) {
    Trace trace;
    engine::HeadlessDriver driver(0.001f);
    auto* probe = SceneObject::Create("P")->AddComponent<LifecycleProbe>(&trace);
    driver.Step();
    probe->StartRoutine(Ticker(&trace));
    probe->SetEnabled(false);
    trace.clear();
    driver.StepFrames(2);
    // One tick per frame: only the object's activity matters, not the enabled flag.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "routine:tick"), 2);
}

TEST(BehaviourRoutine, CannotStartOnAnInactiveObject) {
    Trace trace;
    engine::HeadlessDriver driver;
    SceneObject* object = SceneObject::Create("P");
    auto* probe = object->AddComponent<LifecycleProbe>(&trace);
    object->SetActive(false);
    auto handle = probe->StartRoutine(Ticker(&trace));
    EXPECT_FALSE(driver.engine().routines().IsRunning(handle));
    // An active object would have this entry as soon as the start call returns; here the routine's
    // body is not entered at all.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "routine:first"), 0);
}
