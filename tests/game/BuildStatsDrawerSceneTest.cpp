/*
 * Puts built-in parts on a holder and checks the mass, thrust and thrust-to-weight ratio that the
 * statistics drawer works out, with the three lines it writes to a label. The fixture connects a
 * counting drawer to the holder and the label, and Add places parts on that holder. Changes do not
 * update the numbers at once: a frame has to pass, so the tests change something, step the driver
 * and then read. The count of computations shows when the drawer did no work.
 */
#include "src/builds/BuildStatsDrawer.h"

#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/Units.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/translations/TextLines.h"
#include "tests/game/GamePartTemplates.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavo {
namespace {

// Counts its computations.
class CountingStatsDrawer : public BuildStatsDrawer {
public:
    // Tests compare it with an earlier reading, since setting up already causes computations.
    int computations = 0;
    void UpdateStats() override {
        ++computations;
        BuildStatsDrawer::UpdateStats();
    }
};

// The built-in parts on a holder watched by the statistics, with a label for the lines.
class BuildStatsDrawerTest : public testing::GamePartTemplates {
protected:
    BuildStatsDrawerTest() : GamePartTemplates(0.02f) {
        holder = engine::SceneObject::Create("Build")->AddComponent<PartHolder>();
        auto* labelObject = engine::SceneObject::Create("Stats");
        labelObject->AddComponent<engine::RectTransform>();
        label = labelObject->AddComponent<engine::TextLabel>();
        drawer = engine::SceneObject::Create("Stats Drawer")->AddComponent<CountingStatsDrawer>();
        // The holder and the label are assigned before the first step, so the drawer has both when
        // its first frame runs.
        drawer->partHolder = holder;
        drawer->stats = label;
        driver.Step();
    }

    // The part is in place before it joins the holder. The numbers follow only after the caller's
    // next step.
    Part* Add(const std::string& variant, engine::Vector2 position) {
        Part* part = Make(variant, position);
        holder->AddParts({part});
        return part;
    }

    // Takes the first engine module, so the part must have at least one.
    float EngineThrust(Part& part) { return part.GetModules<EngineModule>().front()->thrust.Value(); }

    PartHolder* holder = nullptr;
    engine::TextLabel* label = nullptr;
    CountingStatsDrawer* drawer = nullptr;
};

TEST_F(BuildStatsDrawerTest, AnEmptyBuildHasNoMassThrustOrRatio) {
    driver.Step();
    EXPECT_EQ(drawer->mass, 0.0f);
    EXPECT_EQ(drawer->thrust, 0.0f);
    // With no mass the ratio is a plain 0. Dividing 0 by 0 would give NaN, which equals nothing
    // and would fail here.
    EXPECT_EQ(drawer->TWR, 0.0f);
    EXPECT_EQ(TextLines::Split(label->text()).size(), 3u);
}

TEST_F(BuildStatsDrawerTest, ATankInTheExhaustTakesTheEnginesThrustAwayUntilMovedBeyondIt) {
    Part* engine = Add("Engine Hawk_0_0", {0, 0});
    driver.Step();
    const float full = EngineThrust(*engine);
    ASSERT_GT(full, 0.0f);
    // The engine's own body lies along its exhaust, yet never blocks it.
    EXPECT_FLOAT_EQ(drawer->thrust, full);

    // Four units below the engine, in the path of its exhaust, so the whole thrust is lost and the
    // ratio with it.
    Part* tank = Add("Fuel Tank_0_0", {0, -4});
    driver.Step();
    EXPECT_EQ(drawer->thrust, 0.0f);
    EXPECT_EQ(drawer->TWR, 0.0f);

    tank->SetPosition({0, -16});
    // Asks for the recount that the next step carries out; the test does not rely on the move
    // alone to cause one.
    drawer->MarkDirty();
    driver.Step();
    EXPECT_FLOAT_EQ(drawer->thrust, full);
    const float mass = engine->mass.Value() + tank->mass.Value();
    EXPECT_FLOAT_EQ(drawer->mass, mass);
    // The tank's mass counts in full: a thrust of 120 over a total mass of 40 would give 3.
    EXPECT_FLOAT_EQ(drawer->TWR, full / mass);
    const auto lines = TextLines::Split(label->text());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Units::FormatMass(mass, false, 2));
    EXPECT_EQ(lines[1], Units::FormatThrust(full));
    EXPECT_EQ(lines[2], Units::FormatThrustToWeight(full / mass));
}

TEST_F(BuildStatsDrawerTest, FuelChangesAreCountedOnceAtTheFramesEnd) {
    Part* tank = Add("Fuel Tank_0_0", {0, 0});
    driver.Step();
    const float full = drawer->mass;
    const int before = drawer->computations;
    auto* percent = tank->variablesModule->doubleVariables.GetVariable("resourcePercent");
    ASSERT_NE(percent, nullptr);
    // Five changes in one frame must lead to a single computation, which uses the last level, 0.1.
    for (double level : {0.9, 0.7, 0.5, 0.3, 0.1}) percent->SetValue(level);
    EXPECT_FLOAT_EQ(drawer->mass, full) << "nothing recomputed before the frame's end";
    driver.Step();
    EXPECT_EQ(drawer->computations, before + 1);
    EXPECT_FLOAT_EQ(drawer->mass, tank->mass.Value());
    EXPECT_LT(drawer->mass, full);

    // A quiet frame costs nothing.
    driver.Step();
    EXPECT_EQ(drawer->computations, before + 1);
}

TEST_F(BuildStatsDrawerTest, ARemovedPartNoLongerWakesTheNumbers) {
    Part* tank = Add("Fuel Tank_0_0", {0, 0});
    driver.Step();
    holder->RemoveParts({tank});
    driver.Step();
    EXPECT_EQ(drawer->mass, 0.0f);
    // Read after the step that dealt with the removal, so only the removed tank's fuel change
    // could raise it.
    const int before = drawer->computations;
    tank->variablesModule->doubleVariables.GetVariable("resourcePercent")->SetValue(0.2);
    driver.Step();
    EXPECT_EQ(drawer->computations, before);
}

TEST_F(BuildStatsDrawerTest, ABoosterAddsItsThrustVectorsLength) {
    Part* booster = Add("Solid Rocket Booster_0_0", {0, 0});
    driver.Step();
    // The thrust is the vector's length, whatever its direction: (3, 4) would count as 5.
    const float length = booster->GetModules<BoosterModule>().front()->thrustVector.Value().Magnitude();
    ASSERT_GT(length, 0.0f);
    EXPECT_FLOAT_EQ(drawer->thrust, length);
}

}  // namespace
}  // namespace Tavo
