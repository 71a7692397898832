/*
 * Checks that a holder of a DestroyableBehaviour lets go of it, and says so, when the object
 * behind it is destroyed. SetValue puts a callback on the target's GetOnDestroy() list.
 * Destruction runs that callback, the holder empties itself, and its OnChange() handlers hear the
 * old and new targets. A Recorder turns these calls into text, so a test can compare both content
 * and order. The log is cleared after each Watch because subscribing itself calls the handler.
 */
#include "src/foundation/variables/Local_GenericTarget.h"
#include "src/foundation/util/DestroyableBehaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavo::Variables {
namespace {

// Only the address matters: it marks the keys as belonging to these tests, and the id tells
// handlers apart.
const int kTag = 0;

// Records every (old, new) a holder announces, by object name.
struct Recorder {
    // One entry per call, such as "h t>empty" for holder h going from target t to nothing.
    std::vector<std::string> log;

    // A Ref to a destroyed object tests false just like a null one, so both read as "empty".
    static std::string Name(const engine::Ref<DestroyableBehaviour>& target) {
        return target ? target->sceneObject()->name() : "empty";
    }
    // The handler keeps a pointer to this Recorder but its own copy of the label, so the Recorder
    // must outlive every notification.
    void Watch(Local_GenericTarget& holder, const std::string& label, int id) {
        holder.OnChange() += engine::Handler<const engine::Ref<DestroyableBehaviour>&,
                                             const engine::Ref<DestroyableBehaviour>&>::
            Keyed(engine::HandlerKey(&kTag, static_cast<std::uint64_t>(id)),
                  [this, label](const auto& o, const auto& n) {
                      log.push_back(label + " " + Name(o) + ">" + Name(n));
                  });
    }
};

class LocalGenericTargetTest : public testing::Test {
protected:
    DestroyableBehaviour* Make(const std::string& name) {
        return engine::SceneObject::Create(name)->AddComponent<DestroyableBehaviour>();
    }

    Recorder recorder;  // before the driver: the driver's teardown may still notify
    engine::HeadlessDriver driver;
};

TEST_F(LocalGenericTargetTest, EmptiesWithNotificationWhenTheTargetIsDestroyed) {
    auto holder = std::make_unique<Local_GenericTarget>();
    DestroyableBehaviour* target = Make("t");
    holder->SetValue(target);
    recorder.Watch(*holder, "h", 0);
    recorder.log.clear();

    engine::DestroyImmediate(target->sceneObject());
    EXPECT_FALSE(holder->Value());
    EXPECT_EQ(recorder.log, std::vector<std::string>{"h t>empty"})
        << "the target is still present as it goes";
}

TEST_F(LocalGenericTargetTest, TakingTheSameTargetTwiceEmptiesOnce) {
    Local_GenericTarget holder;
    DestroyableBehaviour* target = Make("t");
    holder.SetValue(target);
    // Taking the held target again must not add a second callback, hence the count of 1 below.
    holder.SetValue(target);
    recorder.Watch(holder, "h", 0);
    recorder.log.clear();

    EXPECT_EQ(target->GetOnDestroy().Count(), 1u);
    // Destroy only marks the object; the Step that follows carries the destruction out.
    engine::Destroy(target->sceneObject());
    driver.Step();
    EXPECT_EQ(recorder.log, std::vector<std::string>{"h t>empty"});
}

TEST_F(LocalGenericTargetTest, SwitchingTargetsMovesTheCallback) {
    Local_GenericTarget holder;
    DestroyableBehaviour* first = Make("first");
    DestroyableBehaviour* second = Make("second");
    holder.SetValue(first);
    holder.SetValue(second);
    EXPECT_EQ(first->GetOnDestroy().Count(), 0u);
    EXPECT_EQ(second->GetOnDestroy().Count(), 1u);
    recorder.Watch(holder, "h", 0);
    recorder.log.clear();

    engine::DestroyImmediate(first->sceneObject());
    EXPECT_TRUE(recorder.log.empty()) << "the old target no longer concerns the holder";
    engine::DestroyImmediate(second->sceneObject());
    EXPECT_EQ(recorder.log, std::vector<std::string>{"h second>empty"});
}

TEST_F(LocalGenericTargetTest, SeveralHoldersEmptyInTheOrderTheyTookTheTarget) {
    Local_GenericTarget a, b;
    DestroyableBehaviour* target = Make("t");
    // b takes the target first, although a is declared first and watched first. The expected order
    // can therefore only come from the SetValue calls.
    b.SetValue(target);
    a.SetValue(target);
    recorder.Watch(a, "a", 0);
    recorder.Watch(b, "b", 1);
    recorder.log.clear();
    engine::DestroyImmediate(target->sceneObject());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"b t>empty", "a t>empty"}));
}

TEST_F(LocalGenericTargetTest, HoldingADestroyedObjectEqualsHoldingNothing) {
    Local_GenericTarget holder;
    DestroyableBehaviour* target = Make("t");
    holder.SetValue(target);
    engine::DestroyImmediate(target->sceneObject());
    // Subscribed after the destruction, so only the assignment of nullptr could still write to the
    // log.
    recorder.Watch(holder, "h", 0);
    recorder.log.clear();
    holder.SetValue(nullptr);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(LocalGenericTargetTest, AHolderThatIsGoneNoLongerListens) {
    DestroyableBehaviour* target = Make("t");
    {
        Local_GenericTarget holder;
        holder.SetValue(target);
        EXPECT_EQ(target->GetOnDestroy().Count(), 1u);
    }
    EXPECT_EQ(target->GetOnDestroy().Count(), 0u);
    engine::DestroyImmediate(target->sceneObject());  // would reach the freed holder otherwise
}

TEST_F(LocalGenericTargetTest, ACopyListensOnItsOwn) {
    Local_GenericTarget original;
    DestroyableBehaviour* target = Make("t");
    original.SetValue(target);
    // The copy starts with the same target, and one destruction must leave both holders empty.
    Local_GenericTarget copy(original);
    EXPECT_EQ(copy.Value().Get(), target);
    engine::DestroyImmediate(target->sceneObject());
    EXPECT_FALSE(original.Value());
    EXPECT_FALSE(copy.Value());
}

}  // namespace
}  // namespace Tavo::Variables
