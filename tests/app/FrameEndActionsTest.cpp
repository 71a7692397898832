/*
 * Checks a list of one-time actions that run at the end of a frame, after the update and late
 * update of the behaviours. Behaviour and actions write into one log, so a test compares the exact
 * order of a frame, and a following frame shows that nothing ran twice. A file-level pointer leads
 * the behaviour to the log of the fixture that is alive.
 */
#include "src/app/FrameEndActions.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

std::vector<std::string>* calls = nullptr;

// Adds a frame-end action from its per-frame update, as the stage list does when a rocket splits.
class UpdateAdder : public engine::Behaviour {
public:
    bool armed = false;

protected:
    void Update() override {
        calls->push_back("update");
        if (!armed) return;
        // Disarmed before the action is added, so one arming gives one action and a second frame
        // logs just the two updates.
        armed = false;
        FrameEndActions::main->onBeforeFrameEnd_Once +=
            engine::Handler<>::Keyed(engine::HandlerKey(this), [] { calls->push_back("action"); });
    }
    void LateUpdate() override { calls->push_back("late"); }
};

class FrameEndActionsTest : public ::testing::Test {
protected:
    FrameEndActionsTest() {
        // Must be set before the step below, because the update and late update write through this
        // pointer without checking it. That first frame logs "update" and "late", which are
        // cleared so that each test begins with an empty log.
        calls = &log;
        auto* object = engine::SceneObject::Create("Frame End");
        actions = object->AddComponent<FrameEndActions>();
        adder = object->AddComponent<UpdateAdder>();
        driver.Step();
        log.clear();
    }
    ~FrameEndActionsTest() override { calls = nullptr; }

    engine::Handler<> Action(std::string name, std::function<void()> extra = {}) {
        // The counter gives each action its own key, so two actions of one test are told apart by
        // the list.
        return engine::Handler<>::Keyed(engine::HandlerKey(this, ++keys), [this, name, extra] {
            log.push_back(name);
            if (extra) extra();
        });
    }

    testing::LogCounter logCounter;
    engine::HeadlessDriver driver;
    FrameEndActions* actions = nullptr;
    UpdateAdder* adder = nullptr;
    std::vector<std::string> log;
    std::uint64_t keys = 0;
};

TEST_F(FrameEndActionsTest, RunAtTheEndOfTheFrameTheyWereAddedInOnce) {
    adder->armed = true;
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "action"}));
    log.clear();
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "late"}));
}

TEST_F(FrameEndActionsTest, AnActionAddedWhileTheyRunIsDroppedForGood) {
    actions->onBeforeFrameEnd_Once +=
        Action("first", [this] { actions->onBeforeFrameEnd_Once += Action("late"); });
    actions->onBeforeFrameEnd_Once += Action("second");
    driver.Step();
    driver.Step();
    // The final "late" is the late update of the second frame. Had the action of the same name
    // survived, one more "late" would follow in either frame.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "first", "second", "update", "late"}));
}

TEST_F(FrameEndActionsTest, AThrowingActionEmptiesTheListAndTheNextFrameIsClean) {
    actions->onBeforeFrameEnd_Once += Action("before");
    actions->onBeforeFrameEnd_Once += engine::Handler<>::Keyed(
        engine::HandlerKey(this), [] { throw std::runtime_error("frame-end failure"); });
    actions->onBeforeFrameEnd_Once += Action("skipped");
    driver.Step();
    EXPECT_EQ(logCounter.last(), "frame-end failure");
    // The exception ends the run at once, so "skipped" is removed without having run and does not
    // turn up in the next frame either.
    EXPECT_TRUE(actions->onBeforeFrameEnd_Once.Empty());
    actions->onBeforeFrameEnd_Once += Action("next");
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "before", "update", "late", "next"}));
}

}  // namespace
}  // namespace Tavo
