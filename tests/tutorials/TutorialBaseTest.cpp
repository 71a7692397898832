// The step queue under the tutorials, frame by frame.
#include "src/tutorials/TutorialBase.h"
#include "src/ui/widgets/PopupAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/math/FloatCurve.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavo {
namespace {

class TutorialBaseTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver{0.125f};  // exact in binary, so times compare exactly
    TutorialBase* tutorial = engine::SceneObject::Create("Tutorial")->AddComponent<TutorialBase>();
    std::string trace;
};

TEST_F(TutorialBaseTest, OneStepCompletesPerFrameAndAnActionRunsInTheFrameItReachesTheHead) {
    bool open = false;
    tutorial->AddAction([this] { trace += "a"; });
    tutorial->AddWait([&] {
        trace += "w";
        return open;
    });
    tutorial->AddAction([this] { trace += "b"; });

    driver.Step();
    EXPECT_EQ(trace, "a") << "the wait is not asked in the action's frame";
    driver.Step();
    driver.Step();
    EXPECT_EQ(trace, "aww");
    open = true;
    driver.Step();
    EXPECT_EQ(trace, "awww") << "the wait passes; the next action waits for the next frame";
    driver.Step();
    EXPECT_EQ(trace, "awwwb");
    EXPECT_TRUE(tutorial->enabled());
    driver.Step();
    EXPECT_FALSE(tutorial->enabled()) << "an empty queue switches the component off";
}

TEST_F(TutorialBaseTest, ADelayCountsRealTimeFromTheFrameItReachesTheHead) {
    bool waited = false;
    tutorial->AddWait([&] { return waited; });
    tutorial->AddDelay(0.5f);
    tutorial->AddAction([this] { trace += "done"; });
    driver.StepFrames(8);  // a second before the delay is at the head: it must not count
    waited = true;
    driver.Step();         // the wait passes
    driver.StepFrames(4);  // the delay's first 0.375 s
    EXPECT_EQ(tutorial->steps.size(), 2u);
    driver.Step();  // 0.5 s
    EXPECT_EQ(tutorial->steps.size(), 1u);
    driver.Step();
    EXPECT_EQ(trace, "done");
}

TEST_F(TutorialBaseTest, APopupShowsForItsWaitAndIsHiddenThroughItsAnimationWhenItHasOne) {
    engine::SceneObject* plain = engine::SceneObject::Create("Plain");
    engine::SceneObject* animated = engine::SceneObject::Create("Animated");
    auto* animation = animated->AddComponent<PopupAnimation>();
    animation->curve = engine::FloatCurve({{0.0f, 0.0f}, {0.2f, 1.0f}});
    plain->SetActive(false);
    animated->SetActive(false);
    bool done = false;
    tutorial->AddPopup(plain, [&] { return done; });
    tutorial->AddPopup(animated, [&] { return done; });

    driver.Step();
    EXPECT_TRUE(plain->activeSelf());
    driver.Step();
    done = true;
    driver.Step();  // the wait passes
    driver.Step();  // hidden at once
    EXPECT_FALSE(plain->activeSelf());
    driver.Step();
    EXPECT_TRUE(animated->activeSelf());
    driver.Step();  // its wait passes at once
    driver.Step();  // the closing starts: still shown while it shrinks
    EXPECT_TRUE(animated->activeSelf());
    EXPECT_TRUE(animation->closing);
    driver.StepFrames(4);
    EXPECT_FALSE(animated->activeSelf());
}

}  // namespace
}  // namespace Tavo
