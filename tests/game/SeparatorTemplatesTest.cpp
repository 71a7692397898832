/*
 * Builds small rockets from separator, side separator and fairing templates, uses one part, and
 * checks how the rocket comes apart. The rig joins the parts by index pairs and collects the
 * resulting rockets, so each test reads the split from the rocket count and the push from the
 * bodies' velocities. The parts loader must be set in Base before parts are made.
 */
#include "src/app/Base.h"
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/modules/SplitModule.h"
#include "tests/game/GamePartTemplates.h"
#include "tests/parts/modules/SeparatorRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::SeparatorRig;

// The separator and fairing templates of the game, used on stand-in rockets whose bodies weigh 1 t, so
// that a push in kN reads as the velocity it gives.
class SeparatorTemplatesTest : public testing::GamePartTemplates {
protected:
    // Base::partsLoader outlives a single test, so the destructor clears it again.
    SeparatorTemplatesTest() : GamePartTemplates(0.1f) { Base::partsLoader = loader; }
    ~SeparatorTemplatesTest() override { Base::partsLoader = nullptr; }

    // Uses the part as a tap would and ends the use.
    static void Use(Part& part) {
        // The part acts on the first event; the second ends the use for everything that shares
        // this data, so it has to come after.
        UsePartData data = SeparatorRig::Use();
        part.onPartUsed.Invoke(data);
        data.shared->onAllUsed.Invoke();
    }
    static Vector2 Velocity(const Part& part) { return part.rocket->rb2d->velocity(); }

    SeparatorRig rig;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(SeparatorTemplatesTest, ASeparatorLetsGoOfThePartOnTopWith10kNAtTheSlidersMiddle) {
    Part* below = Make("Structural Part_0_1", {0, -0.5f});
    Part* separator = Make("Separator_0_1", {0, 0});
    Part* above = Make("Structural Part_0_1", {0, 0.5f});
    Rocket* rocket = rig.MakeRocket({below, separator, above}, {{0, 1}, {1, 2}});
    Use(*separator);
    ASSERT_EQ(rig.rockets.rockets.size(), 2u);
    // The rocket object that was used keeps the lower side, and the part above moves to a new one.
    EXPECT_EQ(rocket->jointsGroup.parts, (std::vector<Part*>{below, separator}));
    ExpectNear(Velocity(*above), {0, 10});
    ExpectNear(Velocity(*separator), {0, -10});
    // A half-metre separator keeps its arrow at its base.
    EXPECT_EQ(separator->sceneObject()->Find("Arrow")->transform()->localPosition(),
              engine::Vector3(0, 0, 0));
    EXPECT_EQ(separator->sceneObject()->Find("Panel")->transform()->localPosition(),
              engine::Vector3(0, 0.25f, 0));
}

TEST_F(SeparatorTemplatesTest, ASideSeparatorPushesThePartOnItsOuterSideAwayWith5kN) {
    Part* core = Make("Fuselage_0_0", {-1.25f, 0});
    Part* separator = Make("Side Separator_0_1", {0, 0});
    Part* booster = Make("Fuselage_0_0", {1.25f, 0});
    rig.MakeRocket({core, separator, booster}, {{0, 1}, {1, 2}});
    Use(*separator);
    // Joints 0-1 and 1-2 form a chain; only the second is let go, which gives two rockets.
    ASSERT_EQ(rig.rockets.rockets.size(), 2u) << "the core keeps its separator";
    ExpectNear(Velocity(*booster), {5, 0});
    ExpectNear(Velocity(*core), {-5, 0});
}

TEST_F(SeparatorTemplatesTest, AFairingOfTwoPiecesOpensIntoTwoHalvesPushedApartBy2kNEach) {
    Part* adapter = Make("Structural Part_0_1", {0, -0.5f});
    Part* lower = Make("Fairing_0_0", {0, 0});
    Part* upper = Make("Fairing_0_0", {0, 2});
    Rocket* rocket = rig.MakeRocket({adapter, lower, upper}, {{0, 1}, {1, 2}});
    Use(*upper);
    EXPECT_EQ(rocket->jointsGroup.parts, std::vector<Part*>{adapter});
    ASSERT_EQ(rig.rockets.rockets.size(), 3u);
    // Rocket 0 is the adapter's. Each half holds one fragment of either fairing piece, still
    // joined by one joint.
    for (std::size_t i = 1; i < 3; ++i) {
        const Rocket* half = rig.rockets.rockets[i];
        SCOPED_TRACE(i);
        ASSERT_EQ(half->jointsGroup.parts.size(), 2u);
        EXPECT_EQ(half->jointsGroup.joints.size(), 1u);
        const std::string name =
            half->jointsGroup.parts[0]->GetModules<SplitModule>().front()->FragmentName();
        EXPECT_EQ(half->jointsGroup.parts[1]->GetModules<SplitModule>().front()->FragmentName(), name);
        // Two fragments pushed with 2 kN each give a 1 t half 4 m/s. The name picks the sign, so
        // the order of the halves doesn't matter.
        ExpectNear(half->rb2d->velocity(), {name == "Left" ? -4.0f : 4.0f, 0});
    }
}

}  // namespace
}  // namespace Tavo
