/*
 * Steps a headless engine frame by frame and compares the entries its probes write with the
 * expected order. Each test declares its trace before the driver, so the vector is destroyed after
 * the driver that runs the probes. Several tests take one Step to get creation and start over
 * with, clear the trace, and then check just what follows. Order within one kind of callback is
 * checked on a filtered trace, order between kinds by comparing positions in the full one.
 */
#include "LifecycleProbe.h"

#include "engine/core/CreationBatch.h"
#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/HeadlessDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using engine::HeadlessDriver;
using engine::SceneObject;
using testing::ElementsAre;
using Trace = std::vector<std::string>;

namespace {

// Only the callbacks matching `what`, in order.
Trace Only(const Trace& trace, const std::string& what) {
    Trace out;
    // The colon is part of the match, so "Update" picks "P:Update" but not "P:LateUpdate".
    for (const auto& entry : trace)
        if (entry.ends_with(":" + what)) out.push_back(entry);
    return out;
}

// An entry that is absent gives trace.size(), which ranks behind every real position.
size_t IndexOf(const Trace& trace, const std::string& entry) {
    return static_cast<size_t>(std::find(trace.begin(), trace.end(), entry) - trace.begin());
}

// The probe gets no name of its own, so its entries carry the object's name.
SceneObject* WithProbe(const std::string& name, Trace& trace, engine::Transform* parent = nullptr) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->AddComponent<LifecycleProbe>(&trace);
    return object;
}

}  // namespace

// Comparing the last create with the first start is enough to show two separate passes, because
// the order inside each pass has already been checked.
TEST(Lifecycle, SceneLoadCreatesEveryComponentBeforeAnyStarts) {
    Trace trace;
    HeadlessDriver driver;
    driver.engine().scenes().Register("Level", [&](engine::Scene&) {
        SceneObject* a = WithProbe("A", trace);
        WithProbe("B", trace, a->transform());
        WithProbe("C", trace);
        // Checked inside the builder, after all three probes are added, so a callback run directly
        // from AddComponent would show up here.
        EXPECT_TRUE(trace.empty()) << "nothing runs while the scene is being built";
    });
    driver.engine().scenes().LoadAsync("Level");
    driver.Step();
    EXPECT_THAT(Only(trace, "Create"), ElementsAre("A:Create", "B:Create", "C:Create"));
    EXPECT_THAT(Only(trace, "Start"), ElementsAre("A:Start", "B:Start", "C:Start"));
    EXPECT_LT(IndexOf(trace, "C:Create"), IndexOf(trace, "A:Start"));
    EXPECT_LT(IndexOf(trace, "C:Start"), IndexOf(trace, "A:Update"))
        << "all starts come before the first update";
}

TEST(Lifecycle, ObjectMadeDuringUpdateStartsNextFrame) {
    Trace trace;
    HeadlessDriver driver;
    auto* spawner = SceneObject::Create("Spawner")->AddComponent<LifecycleProbe>(&trace);
    bool spawned = false;
    // The hook runs on every Update, so the flag keeps the second Step from building another pair.
    spawner->onUpdate = [&] {
        if (spawned) return;
        spawned = true;
        // Lives until the lambda returns, so both objects and their probes are added while the
        // batch is open.
        engine::CreationBatch clone;  // the way a clone is made
        SceneObject* copy = SceneObject::Create("Copy");
        copy->AddComponent<LifecycleProbe>(&trace);
        WithProbe("CopyChild", trace, copy->transform());
    };
    driver.Step();
    // The copies are created within the spawning frame; only their start waits for the next one.
    EXPECT_THAT(Only(trace, "Create"), ElementsAre("Spawner:Create", "Copy:Create", "CopyChild:Create"));
    EXPECT_THAT(Only(trace, "Start"), ElementsAre("Spawner:Start"))
        << "a clone never starts inside the frame that made it";
    // Drops the first frame, so Spawner:Start is gone and the next check sees the copies alone.
    trace.clear();
    driver.Step();
    EXPECT_THAT(Only(trace, "Start"), ElementsAre("Copy:Start", "CopyChild:Start"));
    EXPECT_LT(IndexOf(trace, "CopyChild:Start"), IndexOf(trace, "Copy:Update"));
}

TEST(Lifecycle, CallbacksOfOneFrameRunInLoopOrder) {
    Trace trace;
    HeadlessDriver driver(0.02f);
    WithProbe("P", trace);
    // Takes the one-time create, enable and start entries out of the way, so the second Step shows
    // a plain frame.
    driver.Step();
    trace.clear();
    driver.Step();
    EXPECT_THAT(trace, ElementsAre("P:Physics", "P:Update", "P:LateUpdate", "P:FrameEnd"));
}

TEST(Lifecycle, TimeScaleZeroStopsPhysicsAndZeroesScaledDelta) {
    Trace trace;
    HeadlessDriver driver(0.05f);
    WithProbe("P", trace);
    driver.Step();
    // Set after a normal frame, so the probe has already started and the five frames below differ
    // from it only in time scale.
    engine::Time::SetTimeScale(0);
    trace.clear();
    float before = engine::Time::time();
    driver.StepFrames(5);
    EXPECT_TRUE(Only(trace, "Physics").empty());
    // Update still runs once per frame, five times for five frames, although scaled time stands
    // still.
    EXPECT_EQ(Only(trace, "Update").size(), 5u);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    // Exact comparison is right here: the clock must not move at all, while the unscaled delta
    // below keeps the 0.05 step.
    EXPECT_EQ(engine::Time::time(), before);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.05f);
}

// Each row changes activation or enabled state and lists the enable/disable callbacks expected.
TEST(Lifecycle, EnableAndDisableFollowActivation) {
    struct Row {
        const char* change;
        std::function<void(SceneObject* parent, SceneObject* child, LifecycleProbe* childProbe)> apply;
        Trace expected;
    };
    // Rows expect a callback only when the effective state changes: activating an already active
    // parent yields nothing, and a parent's entry comes before its child's.
    const std::vector<Row> rows = {
        {"parent off",
         [](SceneObject* p, SceneObject*, LifecycleProbe*) { p->SetActive(false); },
         {"Parent:Disable", "Child:Disable"}},
        {"parent off and on",
         [](SceneObject* p, SceneObject*, LifecycleProbe*) {
             p->SetActive(false);
             p->SetActive(true);
         },
         {"Parent:Disable", "Child:Disable", "Parent:Enable", "Child:Enable"}},
        {"child off under inactive parent",
         [](SceneObject* p, SceneObject* c, LifecycleProbe*) {
             // The child is already inactive through its parent, so switching it off adds no
             // second Disable. It does keep the child out when the parent returns, hence no
             // Child:Enable.
             p->SetActive(false);
             c->SetActive(false);
             p->SetActive(true);
         },
         {"Parent:Disable", "Child:Disable", "Parent:Enable"}},
        {"behaviour disabled",
         [](SceneObject*, SceneObject*, LifecycleProbe* b) { b->SetEnabled(false); },
         {"Child:Disable"}},
        {"disabled behaviour's object toggled",
         [](SceneObject*, SceneObject* c, LifecycleProbe* b) {
             // This gives the single Disable. Toggling the object afterwards must stay silent,
             // since the behaviour's own flag is still off.
             b->SetEnabled(false);
             c->SetActive(false);
             c->SetActive(true);
         },
         {"Child:Disable"}},
        {"same value twice", [](SceneObject* p, SceneObject*, LifecycleProbe*) { p->SetActive(true); }, {}},
        {"moved under an inactive object",
         [](SceneObject*, SceneObject* c, LifecycleProbe*) {
             // Carries no probe, so the only entry comes from the child losing its active state
             // through the new parent.
             SceneObject* off = SceneObject::Create("Off");
             off->SetActive(false);
             c->transform()->SetParent(off->transform());
         },
         {"Child:Disable"}},
    };
    for (const Row& row : rows) {
        // A fresh trace and driver per row keep one row's changes from reaching the next.
        Trace trace;
        HeadlessDriver driver;
        SceneObject* parent = WithProbe("Parent", trace);
        // Built by hand instead of through WithProbe because the rows need the probe pointer as
        // well as the object.
        SceneObject* child = SceneObject::Create("Child", parent->transform());
        auto* probe = child->AddComponent<LifecycleProbe>(&trace);
        driver.Step();
        trace.clear();
        row.apply(parent, child, probe);
        Trace got;
        for (const auto& e : trace)
            if (e.ends_with(":Enable") || e.ends_with(":Disable")) got.push_back(e);
        EXPECT_EQ(got, row.expected) << row.change;
    }
}

TEST(Lifecycle, ComponentOnInactiveObjectIsCreatedOnFirstActivation) {
    Trace trace;
    HeadlessDriver driver;
    SceneObject* object = SceneObject::Create("Late");
    // Must come before AddComponent; on an active object the probe would be created at once.
    object->SetActive(false);
    object->AddComponent<LifecycleProbe>(&trace);
    driver.StepFrames(2);
    EXPECT_TRUE(trace.empty());
    object->SetActive(true);
    // Checked before the next Step: create and enable happen inside SetActive, while start waits
    // for a frame.
    EXPECT_THAT(trace, ElementsAre("Late:Create", "Late:Enable"));
    driver.Step();
    EXPECT_EQ(Only(trace, "Start").size(), 1u);
}

TEST(Lifecycle, ComponentAddedToActiveObjectIsCreatedAtOnce) {
    Trace trace;
    HeadlessDriver driver;
    SceneObject* object = SceneObject::Create("Now");
    object->AddComponent<LifecycleProbe>(&trace);
    // No Step has been taken, so both entries must come from AddComponent itself.
    EXPECT_THAT(trace, ElementsAre("Now:Create", "Now:Enable"));
}

TEST(Lifecycle, DisabledBehaviourStartsWhenFirstEnabled) {
    Trace trace;
    HeadlessDriver driver;
    auto* probe = SceneObject::Create("Lazy")->AddComponent<LifecycleProbe>(&trace);
    // Disabled before the first Step, so the probe has been created and enabled but not yet
    // started.
    probe->SetEnabled(false);
    driver.StepFrames(2);
    EXPECT_TRUE(Only(trace, "Start").empty());
    EXPECT_TRUE(Only(trace, "Update").empty());
    probe->SetEnabled(true);
    driver.Step();
    EXPECT_THAT(Only(trace, "Start"), ElementsAre("Lazy:Start"));
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    driver.Step();
    // The trace is never cleared in this test, so the count covers the probe's whole life,
    // including the second enabling.
    EXPECT_EQ(Only(trace, "Start").size(), 1u) << "OnStart runs once in a behaviour's life";
}

namespace {
// Separate types let the test give each its own order while plain LifecycleProbe keeps the
// default.
class EarlyProbe : public LifecycleProbe {
    using LifecycleProbe::LifecycleProbe;
};
class LateProbe : public LifecycleProbe {
    using LifecycleProbe::LifecycleProbe;
};
}  // namespace

TEST(Lifecycle, ExecutionOrderRunsLowerOrdersFirst) {
    engine::TypeRegistry::SetExecutionOrder<EarlyProbe>(-10);
    engine::TypeRegistry::SetExecutionOrder<LateProbe>(10);
    Trace trace;
    HeadlessDriver driver;
    // Added in the reverse of the expected order, so creation order alone could not give E, N, L.
    SceneObject::Create("L")->AddComponent<LateProbe>(&trace);
    SceneObject::Create("N")->AddComponent<LifecycleProbe>(&trace);
    SceneObject::Create("E")->AddComponent<EarlyProbe>(&trace);
    driver.Step();
    EXPECT_THAT(Only(trace, "Update"), ElementsAre("E:Update", "N:Update", "L:Update"));
}

TEST(Lifecycle, ExceptionInUpdateIsContainedToThatBehaviour) {
    Trace trace;
    HeadlessDriver driver;
    auto* thrower = SceneObject::Create("Thrower")->AddComponent<LifecycleProbe>(&trace);
    // Thrown after the probe has recorded its Update, and the thrower comes first, so the object
    // behind it and both later LateUpdate calls are put at risk.
    thrower->onUpdate = [] { throw std::runtime_error("boom"); };
    WithProbe("Next", trace);
    EXPECT_NO_THROW(driver.Step());
    EXPECT_THAT(Only(trace, "LateUpdate"), ElementsAre("Thrower:LateUpdate", "Next:LateUpdate"));
}
