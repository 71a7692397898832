/*
 * Makes the game's parts in a flight scene and checks the physics set up on them. The fixture adds
 * a flight scene object on top of the shared template fixture, so it is there before a test makes
 * its first part. One test walks every loaded part, comparing its solid colliders with an expected
 * impact tolerance and its collider modules with the part's own exhaust. The other makes small and
 * large variants of the same part and compares their masses with area times density.
 */
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/services/GameManager.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/VariantRef.h"
#include "src/parts/geometry/ColliderModule.h"
#include "src/parts/geometry/MassModule.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"

#include "tests/game/GamePartTemplates.h"
#include "tests/parts/modules/StandInFlightScene.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Tavo {
namespace {

class PartCollidersTemplatesTest : public testing::GamePartTemplates {
protected:
    PartCollidersTemplatesTest() : GamePartTemplates(0.02f) {
        engine::SceneObject::Create("Flight")->AddComponent<testing::StandInFlightScene>();
    }
    // The manager pointer is static and would outlive this fixture, so it is cleared before the
    // base class takes its scene down.
    ~PartCollidersTemplatesTest() override { GameManager::main = nullptr; }
};

// In flight every part has solid colliders, each judged by a collider module of the part's tolerance.
TEST_F(PartCollidersTemplatesTest, EveryPartCollidesInFlightWithItsTolerance) {
    // Only the exceptions are listed; a part whose name is not found here is expected to be
    // Medium.
    const std::map<std::string, ImpactTolerance> special{{"Heat Shield", ImpactTolerance::High},
                                                         {"Landing Leg", ImpactTolerance::Wheel},
                                                         {"Rover Wheel", ImpactTolerance::Wheel}};
    // Without this an empty loader would pass, as the loop would have nothing to check.
    ASSERT_FALSE(loader->parts.empty());
    for (const auto& [name, original] : loader->parts) {
        SCOPED_TRACE(name);
        Part* part = loader->CreatePart(VariantRef(original.Get(), -1, -1), false);
        ASSERT_NE(part, nullptr);
        // One step runs before anything is read, so the checks see the part as it is in a running
        // scene, not as it was just made.
        driver.Step();
        const auto found = special.find(name);
        const ImpactTolerance tolerance = found == special.end() ? ImpactTolerance::Medium : found->second;
        int solid = 0;
        for (engine::Collider* collider :
             part->sceneObject()->GetComponentsInChildren<engine::Collider>(true)) {
            // Triggers are skipped and left out of the count, so a part with nothing but triggers
            // fails the check after the loop.
            if (collider->isTrigger()) continue;
            ++solid;
            // The module has to sit on the collider's own object; one on a parent would not be
            // found.
            const auto* judge = collider->sceneObject()->GetComponent<ColliderModule>();
            ASSERT_NE(judge, nullptr) << collider->sceneObject()->name() << " has no collider module";
            EXPECT_EQ(judge->impactTolerance, tolerance) << collider->sceneObject()->name();
        }
        EXPECT_GT(solid, 0) << "no physics collider";

        // An engine's or booster's own exhaust never heats its part.
        engine::SceneObject* exhaust = nullptr;
        if (!part->GetModules<EngineModule>().empty())
            exhaust = part->GetModules<EngineModule>().front()->heatHolder.Get();
        // Checked second, so a booster's heat holder wins if a part has both kinds of module. With
        // neither, or with no holder set, the rest of the loop body is skipped.
        if (!part->GetModules<BoosterModule>().empty())
            exhaust = part->GetModules<BoosterModule>().front()->heatHolder.Get();
        if (!exhaust) continue;
        for (ColliderModule* judge : part->GetModules<ColliderModule>()) {
            ASSERT_TRUE(judge->ownEngineNozzle) << judge->sceneObject()->name();
            EXPECT_EQ(judge->ownEngineNozzle->sceneObject(), exhaust);
        }
    }
}

// Structure, nose cones and fuselages weigh by their outline's area.
TEST_F(PartCollidersTemplatesTest, StretchedStructureWeighsMore) {
    struct Case {
        const char* small;
        const char* large;
    };
    for (const Case c : {Case{"Structural Part_0_0", "Structural Part_0_3"},
                         Case{"Nose Cone_0_0", "Nose Cone_0_3"}, Case{"Fuselage_0_0", "Fuselage_0_2"}}) {
        SCOPED_TRACE(c.small);
        Part* small = Make(c.small);
        Part* large = Make(c.large);
        ASSERT_NE(small, nullptr);
        ASSERT_NE(large, nullptr);
        const MassModule* module = large->GetModules<MassModule>().front();
        // The tolerance leaves room for a mass rounded to hundredths: 0.123 against 0.12 is off by
        // 0.003 and passes.
        EXPECT_NEAR(large->mass.Value(), module->GetArea() * module->density, 0.005f);
        EXPECT_GT(large->mass.Value(), small->mass.Value());
        // A floor for the small part, so the comparison above cannot pass merely because the small
        // mass is zero.
        EXPECT_GE(small->mass.Value(), 0.01f);
    }
}

}  // namespace
}  // namespace Tavo
