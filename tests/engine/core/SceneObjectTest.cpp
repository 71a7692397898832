/*
 * Checks how scene objects are searched and how they are destroyed, with a headless driver running
 * the engine frame by frame. The lookup tests share one six-object tree whose components carry
 * numbers, so a search result reads as a list of ids. The destroy tests attach probes that write
 * "object:Callback" entries to a trace and can run a hook inside a callback; afterwards they
 * compare the trace and the Ref handles. Each test makes its driver before any object, and
 * declares a trace ahead of the driver so that it outlives the objects writing to it.
 */
#include "LifecycleProbe.h"

#include "engine/core/Destroy.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::Ref;
using engine::SceneObject;
using testing::ElementsAre;
using Trace = std::vector<std::string>;

namespace {

// Has no tie to Component, so finding it shows that a search also matches a type outside the
// component hierarchy.
struct Marker {  // an interface, not a component
    virtual ~Marker() = default;
    virtual int id() const = 0;
};

class Tagged : public engine::Component, public Marker {
public:
    explicit Tagged(int id) : id_(id) {}
    int id() const override { return id_; }

private:
    int id_;
};

// root
//   a (inactive)
//     a1
//   b
//     b1 (inactive)
//     b2
std::vector<SceneObject*> BuildTree() {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a", root->transform());
    SceneObject* a1 = SceneObject::Create("a1", a->transform());
    SceneObject* b = SceneObject::Create("b", root->transform());
    SceneObject* b1 = SceneObject::Create("b1", b->transform());
    SceneObject* b2 = SceneObject::Create("b2", b->transform());
    // The ids follow the list below, which is depth-first order: root 0, a 1, a1 2, b 3, b1 4, b2
    // 5. The returned vector uses the same order, so tree[4] is b1 and holds id 4.
    int id = 0;
    for (SceneObject* o : {root, a, a1, b, b1, b2}) o->AddComponent<Tagged>(id++);
    // Only the object's own flag is cleared: a1 stays switched on itself but counts as inactive
    // because its parent is.
    a->SetActive(false);
    b1->SetActive(false);
    return {root, a, a1, b, b1, b2};
}

// Keeps the order in which the search found the components, so the tests can check order as well
// as content.
std::vector<int> Ids(const std::vector<Marker*>& found) {
    std::vector<int> ids;
    for (auto* m : found) ids.push_back(m->id());
    return ids;
}

}  // namespace

TEST(SceneObjectLookup, ChildrenInDepthFirstPreOrder) {
    engine::HeadlessDriver driver;
    auto tree = BuildTree();
    EXPECT_THAT(Ids(tree[0]->GetComponentsInChildren<Marker>(true)), ElementsAre(0, 1, 2, 3, 4, 5));
    // Ids 1 and 4 drop out for being inactive themselves, and 2 because it lies below the inactive
    // a.
    EXPECT_THAT(Ids(tree[0]->GetComponentsInChildren<Marker>(false)), ElementsAre(0, 3, 5));
    EXPECT_TRUE(tree[1]->GetComponentsInChildren<Marker>(false).empty()) << "an inactive start finds nothing";
}

TEST(SceneObjectLookup, InParentIncludesSelfAndSkipsInactiveUnlessAsked) {
    engine::HeadlessDriver driver;
    auto tree = BuildTree();
    SceneObject* b2 = tree[5];
    // The walk begins at the object itself: b2 holds id 5, so it ends before reaching b with id 3.
    EXPECT_EQ(b2->GetComponentInParent<Marker>()->id(), 5);
    EXPECT_EQ(tree[4]->GetComponentInParent<Marker>()->id(), 3) << "inactive b1 is skipped, active b is not";
    EXPECT_EQ(tree[4]->GetComponentInParent<Marker>(true)->id(), 4);
    EXPECT_EQ(tree[0]->GetComponent<engine::Transform>(), tree[0]->transform());
    // The path starts below the object that is asked, so "root" is not part of it.
    EXPECT_EQ(tree[0]->Find("b/b2"), tree[5]);
    EXPECT_EQ(tree[0]->Find("b/missing"), nullptr);
}

// Every kind of reference to a destroyed object reads as absent, and only once destruction is over.
TEST(SceneObjectDestroy, EveryReferenceReadsAbsent) {
    struct Row {
        const char* how;
        bool immediate;
    };
    for (Row row : {Row{"Destroy", false}, Row{"DestroyImmediate", true}}) {
        Trace trace;
        engine::HeadlessDriver driver;
        SceneObject* parent = SceneObject::Create("parent");
        auto* parentProbe = parent->AddComponent<LifecycleProbe>(&trace);
        SceneObject* child = SceneObject::Create("child", parent->transform());
        auto* childProbe = child->AddComponent<LifecycleProbe>(&trace);

        // These handles cover both objects, a component by its own type and by a base type, and
        // the transform, which nobody added by hand.
        Ref<SceneObject> parentRef = parent;
        Ref<SceneObject> childRef = child;
        Ref<LifecycleProbe> childProbeRef = childProbe;
        Ref<engine::Behaviour> asBase = childProbe;
        Ref<engine::Transform> childTransform = child->transform();
        bool presentDuringOwnDestroy = false;
        // Runs inside the child's destroy callback. The parent's callback has already run by then,
        // yet all three handles must still read as present.
        childProbe->onDestroy = [&] { presentDuringOwnDestroy = childRef && childProbeRef && parentRef; };
        (void)parentProbe;

        // The immediate form is finished on return, while the deferred one needs a full frame
        // before the shared checks below hold.
        if (row.immediate) {
            engine::DestroyImmediate(parent);
        } else {
            engine::Destroy(parent);
            EXPECT_TRUE(parentRef && childRef) << "a deferred destroy leaves the object until the frame ends";
            driver.Step();
        }
        EXPECT_TRUE(presentDuringOwnDestroy) << row.how;
        EXPECT_FALSE(parentRef) << row.how;
        EXPECT_FALSE(childRef) << row.how;
        EXPECT_FALSE(childProbeRef) << row.how;
        EXPECT_FALSE(asBase) << row.how;
        EXPECT_FALSE(childTransform) << row.how;
        EXPECT_TRUE(childProbeRef == nullptr) << row.how;
        EXPECT_EQ(driver.scene().rootCount(), 0u) << row.how;
        // Only the last four entries count, since earlier callbacks fill the front of the trace.
        // Both objects are disabled before either is destroyed, parent first each time.
        EXPECT_THAT(Trace(trace.end() - 4, trace.end()),
                    ElementsAre("parent:Disable", "child:Disable", "parent:Destroy", "child:Destroy"))
            << row.how;
    }
}

TEST(SceneObjectDestroy, ComponentAloneLeavesItsObject) {
    Trace trace;
    engine::HeadlessDriver driver;
    SceneObject* object = SceneObject::Create("o");
    Ref<LifecycleProbe> probe = object->AddComponent<LifecycleProbe>(&trace);
    driver.Step();
    // Passing the component instead of its object limits the destruction to that component.
    engine::Destroy(probe.Get());
    driver.Step();
    EXPECT_FALSE(probe);
    EXPECT_EQ(object->GetComponent<LifecycleProbe>(), nullptr);
    EXPECT_EQ(object->components().size(), 1u) << "only the transform is left";
    // Drops the entries of the destruction itself, so anything found after the next frame would be
    // a further callback.
    trace.clear();
    driver.Step();
    EXPECT_TRUE(trace.empty()) << "a destroyed behaviour gets no more callbacks";
}

TEST(SceneObjectDestroy, DestroyingTwiceOrFromOwnCallbackIsSafe) {
    Trace trace;
    engine::HeadlessDriver driver;
    SceneObject* object = SceneObject::Create("o");
    auto* probe = object->AddComponent<LifecycleProbe>(&trace);
    // Asks for the destruction again while it is under way, on top of the two requests queued
    // below. The count at the end must still be one.
    probe->onDestroy = [&] { engine::DestroyImmediate(object); };
    engine::Destroy(object);
    engine::Destroy(object);
    driver.Step();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "o:Destroy"), 1);
}

TEST(SceneObjectDestroy, ObjectDestroyedDuringUpdateGetsNoLaterCallbacks) {
    Trace trace;
    engine::HeadlessDriver driver(0.001f);  // short frames: no physics step in the way
    auto* killer = SceneObject::Create("killer")->AddComponent<LifecycleProbe>(&trace);
    SceneObject* victim = SceneObject::Create("victim");
    victim->AddComponent<LifecycleProbe>(&trace);
    // Gets the first-frame callbacks of both probes out of the way, so that the trace read later
    // covers one ordinary frame.
    driver.Step();
    killer->onUpdate = [&] { engine::DestroyImmediate(victim); };
    trace.clear();
    driver.Step();
    // The killer was created first and updates first, so the victim is gone before its own Update.
    // Its two destruction entries fall inside the killer's Update, and none of its frame callbacks
    // follow.
    EXPECT_THAT(trace, ElementsAre("killer:Update", "victim:Disable", "victim:Destroy", "killer:LateUpdate",
                                   "killer:FrameEnd"));
}
