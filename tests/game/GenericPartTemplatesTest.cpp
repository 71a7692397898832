/*
 * Creates parts from the game's own templates and checks what their modules do when tapped,
 * toggled, heated or set against a neighbour. The fixture loads the templates and steps a headless
 * engine, and each test makes its parts by variant name, acts on a module, then reads the part's
 * variables or transforms. Animated values move only while frames run, so the frame counts in
 * these tests depend on the fixture's step. Width adaptation runs only where a test calls it, on
 * the parts it passes.
 */
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartSave.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/PipeSurface.h"
#include "src/parts/modules/AdaptModule.h"
#include "src/parts/modules/HeatInfoModule.h"
#include "src/parts/modules/HeatModule.h"
#include "src/parts/modules/ToggleModule.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/UsePartData.h"
#include "tests/game/GamePartTemplates.h"
#include "tests/parts/stats/StatEditScene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Tavo {
namespace {

class GenericPartTemplatesTest : public testing::GamePartTemplates {
protected:
    // Each frame lasts 0.1 seconds, so ten frames make one second; changing the step changes what
    // every StepFrames count below means.
    GenericPartTemplatesTest() : GamePartTemplates(0.1f) {}

    // A variable without a field gives a marker text instead of a null access, and the description
    // check looks for that marker.
    static std::string Text(const TranslationVariable& variable) {
        const TranslationField* field = variable.Field();
        return field ? field->ToText() : std::string("(no entry)");
    }
};

TEST_F(GenericPartTemplatesTest, EachPartHasItsNameDescriptionPickerHeadingMassAndAVariant) {
    struct Case {
        const char* name;
        const char* shown;
        const char* heading;
    };
    for (const Case c :
         {Case{"Structural Part", "Structural Part", "Structural"}, Case{"Nose Cone", "Nose Cone", "Aero"},
          Case{"Fuselage", "Fuselage", "Aero"}, Case{"Heat Shield", "Heat Shield", "Heat\nShields"},
          Case{"Landing Leg", "Landing Leg", "Landing"}, Case{"Solar Panel", "Solar Panel", "Electricity"},
          Case{"Battery", "Battery", "Electricity"}, Case{"RTG", "RTG", "Electricity"}}) {
        // Names the part in any failure below, since every case runs the same lines.
        SCOPED_TRACE(c.name);
        Part* part = Make(std::string(c.name) + "_0_0");
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(Text(part->displayName), c.shown);
        EXPECT_EQ(Text(part->pickCategoryName), c.heading);
        EXPECT_NE(Text(part->description), "(no entry)");
        EXPECT_GT(part->mass.Value(), 0.0f);
        EXPECT_FALSE(part->GetAttachmentSurfacesWorld().empty());
        EXPECT_FALSE(part->GetClickPolygons().empty());
    }
}

TEST_F(GenericPartTemplatesTest, TheHeatShieldsFeatureKeyNamesAVariantWhoseFaceTakesTheHeat) {
    Part* shield = Make("Heat Shield_0_0");
    ASSERT_NE(shield, nullptr);
    // Exactly one heat module is required first, so front() below can only be the shield's face.
    ASSERT_EQ(shield->GetModules<HeatModule>().size(), 1u);
    HeatModule* face = shield->GetModules<HeatModule>().front();
    EXPECT_TRUE(face->IsHeatShield());
    EXPECT_FLOAT_EQ(face->HeatTolerance(), 6000.0f);
    EXPECT_EQ(shield->GetModules<HeatInfoModule>().front()->RowText(), "Heat tolerance: 6000°C");
    // Minus infinity stands for a face that has not been heated yet, so zero would be a real
    // temperature here.
    EXPECT_TRUE(std::isinf(face->Temperature()) && face->Temperature() < 0) << "never heated";
    face->SetTemperature(1500.0f);
    // A round trip through the save data: the new part must come back with the 1500 set on the old
    // one.
    Part* reloaded = loader->CreatePart(PartSave(*shield), nullptr, "Parts", PartCreationMode::Allow).part;
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FLOAT_EQ(reloaded->GetModules<HeatModule>().front()->Temperature(), 1500.0f)
        << "saved with the part";
    // The bottom surface heats the shield's face, the others the part.
    int onFace = 0;
    for (PipeSurface* surface : shield->GetModules<PipeSurface>())
        onFace += surface->heatModule.Get() == face ? 1 : 0;
    EXPECT_EQ(onFace, 1);
}

TEST_F(GenericPartTemplatesTest, TappingALandingLegSetsItsTargetAndTheLegFollowsOverTheAnimationTime) {
    Part* leg = Make("Landing Leg_0_0");
    ASSERT_NE(leg, nullptr);
    UsePartData tap(std::make_shared<UsePartSharedData>(false), nullptr);
    leg->onPartUsed.Invoke(tap);
    // The tap changes only the target; no frame has run since, so the state itself is still 0.
    EXPECT_EQ(Number(*leg, "state_Target"), 1.0);
    EXPECT_EQ(Number(*leg, "state"), 0.0);

    driver.StepFrames(5);  // half of the one-second unfolding
    // Five frames of 0.1 seconds give 0.5; the tolerance leaves room for one frame more or less.
    EXPECT_NEAR(Number(*leg, "state"), 0.5, 0.11);
    // Eleven frames in all, one more than the second needs, and the state must stop at exactly 1.
    driver.StepFrames(6);
    EXPECT_EQ(Number(*leg, "state"), 1.0);
    // Angles are read from 0 to 360, so 150 degrees clockwise reads as 360 - 150 = 210.
    EXPECT_NEAR(leg->sceneObject()->Find("Leg")->transform()->localEulerAngles().z, 210.0f, 1e-3f)
        << "turned 150 degrees clockwise";

    leg->onPartUsed.Invoke(tap);
    EXPECT_EQ(Number(*leg, "state_Target"), 0.0) << "a second tap folds it";
}

TEST_F(GenericPartTemplatesTest, WhileDesigningALegsToggleUnfoldsItInHalfASecond) {
    testing::RecordingUndoManager::OpenBuildScene();
    Part* leg = Make("Landing Leg_0_0");
    ASSERT_NE(leg, nullptr);
    ToggleModule* toggle = leg->GetModules<ToggleModule>().front();
    EXPECT_EQ(Text(toggle->label), "Deployed");
    toggle->Tap({toggle});
    // Five frames are 0.5 seconds, which brings the leg only halfway in the tap test above.
    driver.StepFrames(5);
    EXPECT_EQ(Number(*leg, "state"), 1.0);
}

TEST_F(GenericPartTemplatesTest, ANoseConeTakesTheWidthOfThePartBelowAndFallsBackToItsSize) {
    Part* base = Make("Structural Part_0_2");  // 3 wide, 0.5 high
    // Placed at the base's height of 0.5, so the cone's bottom meets the base's top.
    Part* cone = Make("Nose Cone_0_1", {0, 0.5f});
    ASSERT_TRUE(base && cone);
    AdaptModule::UpdateAdaptation({base, cone});
    EXPECT_EQ(Number(*cone, "width"), 3.0);
    // The mass follows the adapted width: 3 * 3 * 0.05 = 0.45.
    EXPECT_FLOAT_EQ(cone->mass.Value(), 3.0f * 3.0f * 0.05f);

    // Far from the base the cone touches nothing, so the next update must return it to 2 rather
    // than keep the 3 it had taken.
    cone->SetPosition({10, 10});
    AdaptModule::UpdateAdaptation({base, cone});
    EXPECT_EQ(Number(*cone, "width"), 2.0);
}

TEST_F(GenericPartTemplatesTest, AFuselageAdaptsToTheTankBelowOnlyWhileItsToggleIsOn) {
    Part* base = Make("Structural Part_0_3");  // 4 wide, 1 high
    Part* fuselage = Make("Fuselage_0_0", {0, 1});
    ASSERT_TRUE(base && fuselage);
    AdaptModule::UpdateAdaptation({base, fuselage});
    EXPECT_EQ(Number(*fuselage, "width_a"), 4.0);
    EXPECT_EQ(Number(*fuselage, "width_b"), 2.0) << "nothing above";

    ToggleModule* toggle = fuselage->GetModules<ToggleModule>().front();
    EXPECT_EQ(Text(toggle->label), "Adapt to fuel tanks");
    EXPECT_TRUE(toggle->IsOn());
    // The toggle starts on, so this tap turns it off. The base stays in place, which leaves the
    // toggle as the only reason for the width to return to 2.
    toggle->Tap({toggle});
    driver.Step();
    AdaptModule::UpdateAdaptation({base, fuselage});
    EXPECT_EQ(Number(*fuselage, "width_a"), 2.0);
}

TEST_F(GenericPartTemplatesTest, TheSolarPanelsToggleUnfoldsItsPanel) {
    Part* panel = Make("Solar Panel_0_0");
    ASSERT_NE(panel, nullptr);
    engine::Transform* wing = panel->sceneObject()->Find("Panel")->transform();
    EXPECT_FLOAT_EQ(wing->localScale().x, 0.05f);
    ToggleModule* toggle = panel->GetModules<ToggleModule>().front();
    EXPECT_EQ(Text(toggle->label), "Expanded");
    toggle->Tap({toggle});
    // 21 frames are 2.1 seconds, by which time the panel must have grown from 0.05 to its full
    // scale.
    driver.StepFrames(21);
    EXPECT_FLOAT_EQ(wing->localScale().x, 1.0f);
}

}  // namespace
}  // namespace Tavo
