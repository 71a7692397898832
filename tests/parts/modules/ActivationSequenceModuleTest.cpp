/*
 * Checks that a sequence module runs one step per activation and moves its state forward, and how
 * a fractional or negative state picks a step. Make builds a module whose steps append their index
 * to a list held by the fixture, Use activates it once, and the tests compare that list.
 */
#include "src/parts/modules/ActivationSequenceModule.h"

#include "src/parts/PartFields.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tavo {
namespace {

class ActivationSequenceModuleTest : public ::testing::Test {
protected:
    ActivationSequenceModuleTest() { PartFields::Register(); }

    // A module of `count` steps, each recording its index in `ran`.
    ActivationSequenceModule* Make(int count) {
        auto* module = engine::SceneObject::Create("Sequence")->AddComponent<ActivationSequenceModule>();
        module->steps.resize(static_cast<std::size_t>(count));
        // Each step is an event of its own, so sharing one key does not make the handlers replace
        // each other.
        for (int i = 0; i < count; ++i)
            module->steps[static_cast<std::size_t>(i)] += engine::Handler<UsePartData&>::Keyed(
                engine::HandlerKey(this), [this, i](UsePartData&) { ran.push_back(i); });
        return module;
    }
    void Use(ActivationSequenceModule* module) {
        UsePartData data(std::make_shared<UsePartSharedData>(false), nullptr);
        module->Activate(data);
    }

    engine::HeadlessDriver driver{0.05f};
    std::vector<int> ran;
};

TEST_F(ActivationSequenceModuleTest, EachUseRunsTheNextStepUntilAllAreDone) {
    ActivationSequenceModule* module = Make(3);
    // The fourth use finds no step left: nothing runs and the state stays at 3.
    for (int i = 0; i < 4; ++i) Use(module);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(module->state.Value(), 3.0f);
}

TEST_F(ActivationSequenceModuleTest, TheCurrentStepRoundsHalvesToEven) {
    struct Case {
        float state;
        int step;
    };
    // Rounding halves away from zero would turn 0.5 into step 1 instead of 0. A state of -1 lies
    // before the first step, so nothing runs.
    for (const Case c : {Case{1.5f, 2}, Case{0.5f, 0}, Case{-1.0f, -1}}) {
        ran.clear();
        ActivationSequenceModule* module = Make(3);
        module->state.SetValue(c.state);
        Use(module);
        EXPECT_EQ(ran, c.step < 0 ? std::vector<int>{} : std::vector<int>{c.step}) << c.state;
    }
}

}  // namespace
}  // namespace Tavo
