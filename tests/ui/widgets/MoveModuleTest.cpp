/*
 * Steps a MoveModule frame by frame and checks how its time runs to a target and what its elements
 * make of that time. The fixture builds a switch with one knob whose x is 100 times the module's
 * time, so the knob's position shows which time was applied. Frames pass only when a test steps
 * the driver. The time scale is global, so the fixture puts it back to 1 after each test. The last
 * test does without the fixture and loads a part from text, where the time is kept in a saved
 * variable.
 */
#include "src/ui/widgets/MoveModule.h"

#include "src/foundation/variables/VariablesModule.h"
#include "src/ui/InterfaceFields.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

using engine::FloatCurve;
using engine::SceneObject;

// A straight line from (0, 0) to (1, 100): the knob's x is the time in hundredths.
FloatCurve Line() {
    // Both tangents equal the slope between the keys, (100 - 0) / (1 - 0) = 100, which keeps the
    // curve from bending: time 0.25 gives 25.
    return FloatCurve({{0, 0, 100, 100}, {1, 100, 100, 100}});
}
FloatCurve Constant(float value) {
    // A single key holds its value at other times too, so elements read at time 1 still get the
    // value of the key at 0.
    return FloatCurve({{0, value, 0, 0}});
}

class MoveModuleTest : public ::testing::Test {
protected:
    MoveModuleTest() {
        root = SceneObject::Create("Switch");
        knob = SceneObject::Create("Knob", root->transform());
        module = root->AddComponent<MoveModule>();
        MoveData& slide = module->animationElements.emplace_back();
        slide.type = MoveType::Position;
        slide.transform = knob->transform();
        slide.X = Line();
    }
    // Runs after a failed ASSERT too, so a test that stops the game time cannot leave it stopped
    // for the next one.
    ~MoveModuleTest() override { engine::Time::SetTimeScale(1); }

    float KnobX() const { return knob->transform()->localPosition().x; }
    // Quarter seconds keep every sum exact.
    void Run(float seconds) {
        // Run(1) steps at t = 0, 0.25, 0.5 and 0.75, which makes four frames.
        for (float t = 0; t < seconds; t += 0.25f) driver.Step(0.25f);
    }

    // Declared first, so it exists before the constructor's body makes the scene objects.
    engine::HeadlessDriver driver{0.25f};
    SceneObject* root;
    SceneObject* knob;
    MoveModule* module;
};

TEST_F(MoveModuleTest, RunsToItsTargetAtOneUnitPerAnimationTimeThenRests) {
    module->animationTime = 2;
    driver.Step();  // arrives at the target it already has, and rests
    ASSERT_FALSE(module->enabled());
    module->Activate();
    EXPECT_TRUE(module->enabled()) << "a new target wakes the module";
    // Four frames of 0.25 s over an animation time of 2 s give 1 / 2 = 0.5, which the line turns
    // into x = 50.
    Run(1);
    EXPECT_FLOAT_EQ(module->time.Value(), 0.5f);
    EXPECT_NEAR(KnobX(), 50, 1e-3) << "every change of the time is applied";
    EXPECT_TRUE(module->enabled());
    Run(1);
    EXPECT_FLOAT_EQ(module->time.Value(), 1.0f);
    EXPECT_FALSE(module->enabled());
}

TEST_F(MoveModuleTest, GameTimeStopsItUnlessItRunsOnRealTime) {
    for (const bool unscaled : {false, true}) {
        // The first pass leaves the target at 1, so each pass goes back to time 0 and target 0.
        module->SetTime(0);
        module->SetTargetTime(0);
        module->unscaledTime = unscaled;
        module->animationTime = 1;
        engine::Time::SetTimeScale(0);
        module->Activate();
        // Two frames of 0.25 s. At scale 0 the game time stands still, so the scaled pass stays at
        // 0 while the unscaled one reaches 0.5 / 1 = 0.5.
        Run(0.5f);
        EXPECT_FLOAT_EQ(module->time.Value(), unscaled ? 0.5f : 0.0f) << "unscaled " << unscaled;
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(MoveModuleTest, WithoutAnimationTimeItJumpsOnTheNextFrame) {
    module->animationTime = 0;
    // A target between 0 and 1 shows that the jump ends on the target itself and not at an end of
    // the range.
    module->SetTargetTime(0.75f);
    EXPECT_FLOAT_EQ(module->time.Value(), 0.0f) << "not before the frame";
    driver.Step();
    EXPECT_FLOAT_EQ(module->time.Value(), 0.75f);
    EXPECT_FALSE(module->enabled());
}

TEST_F(MoveModuleTest, ToggleGoesToOneOnlyFromExactlyZero) {
    // 0.3 tells an exact comparison from rounding, which would send it to 1. -0.0 compares equal
    // to 0 and so does go to 1.
    const struct { float target, toggled; } cases[] = {{0.3f, 0}, {0, 1}, {1, 0}, {-0.0f, 1}};
    for (const auto& c : cases) {
        module->SetTargetTime(c.target);
        module->Toggle();
        EXPECT_EQ(module->targetTime.Value(), c.toggled) << c.target;
    }
}

TEST_F(MoveModuleTest, SetTimeAppliesAtOnceAndLeavesARestingModuleResting) {
    driver.Step();
    ASSERT_FALSE(module->enabled());
    // The target is still 0 while the time becomes 0.5. If this call woke the module, the frames
    // below would move the knob back towards 0.
    module->SetTime(0.5f);
    EXPECT_NEAR(KnobX(), 50, 1e-3);
    Run(1);
    EXPECT_FALSE(module->enabled()) << "setting the time is no new target";
    EXPECT_FLOAT_EQ(module->time.Value(), 0.5f);
    EXPECT_NEAR(KnobX(), 50, 1e-3);
}

TEST_F(MoveModuleTest, AnOffsetShiftsTheTimeTheCurvesAreReadAt) {
    MoveData& slide = module->animationElements[0];
    slide.X = FloatCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});  // 0 until 0, 1 from 1, eased between
    module->SetTime(0.5f);
    EXPECT_FLOAT_EQ(KnobX(), 0.5f) << "without offset the middle of the ease";
    slide.offset = 0.5f;
    // The time has not changed, so the elements are applied by hand. The offset is subtracted, 0.5
    // - 0.5 = 0; added, it would read X(1) = 1.
    module->ApplyElements();
    EXPECT_FLOAT_EQ(KnobX(), 0.0f) << "time 0.5 reads X(0)";
}

TEST_F(MoveModuleTest, EachTypeDrivesItsOwnProperty) {
    SceneObject* panel = SceneObject::Create("Panel", root->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    auto* image = panel->AddComponent<engine::Image>();
    SceneObject* lamp = SceneObject::Create("Lamp", root->transform());
    auto* variables = root->AddComponent<Variables::VariablesModule>();
    variables->doubleVariables.saves.emplace_back("angle");
    variables->boolVariables.saves.emplace_back("lit");

    // The list ends up with ten elements, the fixture's slide included, so 16 places are enough.
    // Growing past the reserved room would move the elements and leave the references dangling.
    module->animationElements.reserve(16);  // the references below stay valid
    auto add = [&](MoveType type, engine::Transform* target, float x, float y) -> MoveData& {
        MoveData& element = module->animationElements.emplace_back();
        element.type = type;
        element.transform = target;
        element.X = Constant(x);
        element.Y = Constant(y);
        return element;
    };
    add(MoveType::RotationZ, knob->transform(), 30, 0);
    add(MoveType::Scale, panel->transform(), 2, 3);
    add(MoveType::AnchoredPosition, panel->transform(), 7, 8);
    MoveData& shown = add(MoveType::Inactive, lamp->transform(), 1, 0);
    // Neither this element nor the next is given a target. Elements after them are checked below,
    // so one with nothing to drive must not end the pass.
    add(MoveType::CenterOfMass, nullptr, 1, 1);
    add(MoveType::SoundVolume, nullptr, 1, 1);  // no source: skipped
    MoveData& tint = add(MoveType::ImageColor, nullptr, 0, 0);
    tint.image = image;
    // X is 0 but the expected colour is the blue of key 1, so the gradient is read at the module's
    // time and not at X.
    tint.gradient = engine::ColorGradient({{0, engine::Color(1, 0, 0)}, {1, engine::Color(0, 0, 1)}}, {});
    MoveData& angle = add(MoveType::FloatVariable, nullptr, 12.5f, 0);
    angle.floatVariable.variableName = "angle";
    angle.floatVariable.referenceToVariables = variables;
    // 0.25 would round to 0, yet the variable must become true: being above 0 is what counts.
    MoveData& lit = add(MoveType::BoolVariable, nullptr, 0.25f, 0);
    lit.boolVariable.variableName = "lit";
    lit.boolVariable.referenceToVariables = variables;

    module->SetTime(1);
    EXPECT_NEAR(knob->transform()->localEulerAngles().z, 30, 1e-3);
    EXPECT_EQ(panel->transform()->localScale(), engine::Vector3(2, 3, 0));
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(7, 8));
    EXPECT_FALSE(lamp->activeSelf()) << "Inactive hides while X is above 0";
    EXPECT_EQ(image->color(), engine::Color(0, 0, 1));
    EXPECT_DOUBLE_EQ(variables->doubleVariables.GetVariable("angle")->Value(), 12.5);
    EXPECT_TRUE(variables->boolVariables.GetVariable("lit")->Value());

    // X is still 1, so the changed type alone turns the lamp back on.
    shown.type = MoveType::Active;
    module->ApplyElements();
    EXPECT_TRUE(lamp->activeSelf()) << "Active shows while X is above 0";
    shown.X = Constant(0);
    module->ApplyElements();
    EXPECT_FALSE(lamp->activeSelf());
}

// A part whose animation time is its saved variable "deploy": a clone shows, follows and writes only its own.
TEST(MoveModulePart, ACloneAnimatesItsOwnVariable) {
    // The text below names its types and fields, so registration comes before the load.
    InterfaceFields::Register();
    engine::HeadlessDriver driver{0.25f};
    SceneObject* original = engine::TemplateLoader::LoadText(R"({
        "components": [
            {"type": "VariablesModule", "fields": {"doubleVariables": {"saves": [
                {"name": "deploy", "save": true, "data": 0.25}]}}},
            {"type": "MoveModule", "fields": {
                "time": {"variableName": "deploy"},
                "animationTime": 1,
                "animationElements": [{"type": "Position", "transform": "Knob",
                                       "X": [[0, 0, 100, 100], [1, 100, 100, 100]]}]}}],
        "children": [{"name": "Knob"}]})",
                                                             "part", "Part");
    ASSERT_NE(original, nullptr);
    SceneObject* part = engine::CloneObject(*original);
    auto* variables = part->GetComponent<Variables::VariablesModule>();
    SceneObject* knob = part->Find("Knob");
    EXPECT_NEAR(knob->transform()->localPosition().x, 25, 1e-3) << "the saved time at once";

    // A clone still bound to the template's variable would jump to x = 100 here.
    original->GetComponent<Variables::VariablesModule>()->doubleVariables.GetVariable("deploy")->SetValue(1);
    EXPECT_NEAR(knob->transform()->localPosition().x, 25, 1e-3)
        << "the template's variable is not the clone's";
    variables->doubleVariables.GetVariable("deploy")->SetValue(0.5);
    EXPECT_NEAR(knob->transform()->localPosition().x, 50, 1e-3);

    // The target becomes 1, and one frame of 0.25 s over an animation time of 1 s takes the
    // variable from 0.5 to 0.75.
    part->GetComponent<MoveModule>()->Activate();
    driver.Step();
    EXPECT_DOUBLE_EQ(variables->doubleVariables.GetVariable("deploy")->Value(), 0.75) << "the run is saved";
    EXPECT_NEAR(knob->transform()->localPosition().x, 75, 1e-3);
}

}  // namespace
}  // namespace Tavo
