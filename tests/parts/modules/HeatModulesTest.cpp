/*
 * Checks the heat tolerance, name and starting state of a heat module, and the text row that shows
 * a tolerance. Modules are put either on a part's own object or on a child object, because both
 * the row and the name depend on what is found there or further up. No rocket is built and no time
 * is stepped; the tests read values straight after setup.
 */
#include "src/parts/modules/HeatInfoModule.h"
#include "src/parts/modules/HeatModule.h"

#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Tavo {
namespace {

using testing::StandInRockets;
using World::Drag::HeatTolerance;

class HeatModulesTest : public ::testing::Test {
protected:
    HeatModulesTest() { PartFields::Register(); }

    engine::HeadlessDriver driver{0.05f};
};

TEST_F(HeatModulesTest, EachLevelGivesItsToleranceAndTheInfoRowFormatsIt) {
    struct Case {
        HeatTolerance level;
        float tolerance;
        const char* row;
    };
    // The cast 7 matches no named level and must give 0, not the value of a neighbouring level.
    for (const Case c : {Case{HeatTolerance::Low, 400, "Heat tolerance: 400°C"},
                         Case{HeatTolerance::Mid, 1000, "Heat tolerance: 1000°C"},
                         Case{HeatTolerance::High, 6000, "Heat tolerance: 6000°C"},
                         Case{static_cast<HeatTolerance>(7), 0, "Heat tolerance: 0°C"}}) {
        // Both modules sit on the same child object, so the row has to pick up the tolerance of
        // the heat module beside it.
        Part* part = StandInRockets::MakePart("Shield");
        engine::SceneObject* face = engine::SceneObject::Create("Face", part->transform());
        auto* heat = face->AddComponent<HeatModule>();
        heat->heatTolerance = c.level;
        auto* info = face->AddComponent<HeatInfoModule>();

        EXPECT_FLOAT_EQ(heat->HeatTolerance(), c.tolerance);
        EXPECT_EQ(info->RowText(), c.row);
        engine::Destroy(part->sceneObject());
    }
}

TEST_F(HeatModulesTest, TheInfoRowBesideAPartShowsThePartsTolerance) {
    Part* part = StandInRockets::MakePart("Tank");
    // No HeatModule is added here, so the 400 can only come from the part itself.
    auto* info = part->sceneObject()->AddComponent<HeatInfoModule>();
    EXPECT_EQ(info->RowText(), "Heat tolerance: 400°C");
}

TEST_F(HeatModulesTest, WithoutACustomNameTheModuleIsNamedAfterItsPartEvenBeforeItWasCreated) {
    Part* part = StandInRockets::MakePart("Shield");
    part->displayName.TranslatableName = "Heat Shield";
    part->displayName.plainText = true;
    // An inactive object: the module exists but was never set up.
    engine::SceneObject* face = engine::SceneObject::Create("Face", part->transform());
    face->SetActive(false);
    auto* heat = face->AddComponent<HeatModule>();
    // Guards the premise: were the part already bound, the next check would not exercise the
    // lookup made without it.
    ASSERT_FALSE(heat->part);
    EXPECT_EQ(heat->Name(), "Heat Shield");

    // Activation sets the module up and binds its part; the name must stay the same across that
    // change.
    face->SetActive(true);
    EXPECT_EQ(heat->part.Get(), part);
    EXPECT_EQ(heat->Name(), "Heat Shield");

    // The custom name wins even though a part is now bound.
    heat->useCustomName = true;
    heat->customName.TranslatableName = "Shield Face";
    heat->customName.plainText = true;
    EXPECT_EQ(heat->Name(), "Shield Face");
}

TEST_F(HeatModulesTest, AnUnboundTemperatureReadsMinusInfinityUntilTheHeatingSetsIt) {
    Part* part = StandInRockets::MakePart("Shield");
    auto* heat = part->sceneObject()->AddComponent<HeatModule>();
    // The sign is tested as well because isinf also accepts plus infinity.
    EXPECT_TRUE(std::isinf(heat->Temperature()) && heat->Temperature() < 0);
    EXPECT_EQ(heat->LastAppliedIndex(), -1);
    EXPECT_FLOAT_EQ(heat->ExposedSurface(), 0.0f);

    heat->SetTemperature(250.0f);
    EXPECT_FLOAT_EQ(heat->Temperature(), 250.0f);
}

}  // namespace
}  // namespace Tavo
