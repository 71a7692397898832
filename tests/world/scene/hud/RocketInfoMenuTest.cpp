/*
 * Checks the texts and numbers of the panel over the player's rocket, first through static
 * functions with plain values, then in a small running scene. Measure reads a rocket into Values,
 * TextsFor turns Values and the warp speed into Texts, and a step of the driver makes the menu
 * write such texts to its adapters. The fixture tests change the clock, the rocket or the player,
 * step, and then read the adapters. The current translation and PlayerController::main outlive a
 * single test, so the code that touches them resets them afterwards.
 */
#include "src/world/scene/hud/RocketInfoMenu.h"

#include "src/app/services/WorldTime.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/PlayerController.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/PropulsionParts.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Tavo::World {
namespace {

// The blank after the colon is kept, which is why the mass, thrust and ratio expected further down
// begin with a space. A text that ends in its colon gives an empty piece, not the whole text.
TEST(RocketInfoMenuText, PieceAfterTheFirstColon) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Mass: 12.50t", " 12.50t"},
        {"Thrust / Weight: 1.20", " 1.20"},
        {"a:b:c", "b"},                    // only the second piece
        {"Masse 12.50t", "Masse 12.50t"},  // no colon: shown whole
        {"ends:", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RocketInfoMenu::AfterColon(c.text), c.shown) << c.text;
}

// Whole speeds carry no decimal point and fractions no padding zeros. 10000 has to come out in
// plain digits, not with an exponent.
TEST(RocketInfoMenuText, WarpSpeedInItsShortestForm) {
    struct Case {
        double speed;
        const char* text;
    };
    const Case cases[] = {{1, "1x"}, {25, "25x"}, {10000, "10000x"}, {0.5, "0.5x"}, {2.5, "2.5x"}, {0, "0x"}};
    for (const Case& c : cases) EXPECT_EQ(RocketInfoMenu::WarpText(c.speed), c.text) << c.speed;
}

TEST(RocketInfoMenuText, NumbersOfThePanel) {
    struct Case {
        const char* name;
        RocketInfoMenu::Values values;
        const char* mass;
        const char* thrust;
        const char* ratio;
        const char* parts;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values are given as mass, thrust and part count. The ratio is thrust over mass, so 25 / 12.5
    // gives " 2.00", and 1.005 / 3 = 0.335 gives " 0.34" while the thrust itself shows as " 1t".
    // With a mass of 0 the ratio reads " 0.00" instead of an infinity.
    const Case cases[] = {
        {"no rocket", {}, " 0.00t", " 0t", " 0.00", "0"},
        {"a rocket", {12.5f, 25.0f, 7}, " 12.50t", " 25t", " 2.00", "7"},
        {"odd thrust", {3.0f, 1.005f, 2}, " 3.00t", " 1t", " 0.34", "2"},
        {"not weighed yet", {0.0f, 50.0f, 3}, " 0.00t", " 50t", " 0.00", "3"},
    };
    for (const Case& c : cases) {
        const RocketInfoMenu::Texts texts = RocketInfoMenu::TextsFor(c.values, 1);
        EXPECT_EQ(texts.mass, c.mass) << c.name;
        EXPECT_EQ(texts.thrust, c.thrust) << c.name;
        EXPECT_EQ(texts.thrustToWeight, c.ratio) << c.name;
        EXPECT_EQ(texts.partCount, c.parts) << c.name;
        EXPECT_EQ(texts.timewarp, "1x") << c.name;
    }
    // A NaN mass needs its own check: it compares unequal to 0, so a plain test for zero mass
    // would let "nan" through to the panel.
    EXPECT_EQ(RocketInfoMenu::TextsFor({nan, 50.0f, 3}, 1).thrustToWeight, " 0.00");
}

TEST(RocketInfoMenuText, ATranslationWithoutColonsShowsItsTextWhole) {
    Tavo_Translation table;
    table.Mass() = TranslationField::FromText("Masse %value%t");
    table.Thrust() = TranslationField::FromText("Schub %value%t");
    table.Thrust_To_Weight_Ratio() = TranslationField::FromText("%value%");
    // The translation is global state. It is replaced just for the one TextsFor call and set back
    // before the expectations, so later tests see the default texts again.
    TranslationState::SetTranslation(TranslationState::kNonDefault, std::move(table));
    const RocketInfoMenu::Texts texts = RocketInfoMenu::TextsFor({2.0f, 3.0f, 1}, 1);
    TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
    // With no colon in the template nothing is cut off, so the label stays in front of the number.
    // The ratio template is the bare value, 3 / 2 = "1.50", here without a leading blank.
    EXPECT_EQ(texts.mass, "Masse 2.00t");
    EXPECT_EQ(texts.thrust, "Schub 3t");
    EXPECT_EQ(texts.thrustToWeight, "1.50");
}

// The panel over the player's rocket, texts each on an object of its own.
class RocketInfoMenuTest : public ::testing::Test {
protected:
    // The driver and the rockets are members, so they are already built when this body creates the
    // first scene object.
    RocketInfoMenuTest() {
        clock = engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
        controller = engine::SceneObject::Create("Player")->AddComponent<PlayerController>();
        auto* root = engine::SceneObject::Create("Rocket Info");
        holder = engine::SceneObject::Create("Holder", root->transform());
        // Hidden at the start, so that a test can tell a panel that was switched on from one that
        // was left alone. The menu sits on the root and not on this holder, so hiding the holder
        // does not switch off the menu itself.
        holder->SetActive(false);
        menu = root->AddComponent<RocketInfoMenu>();
        menu->menuHolder = holder;
        menu->timewarpText = Text("Warp", root);
        menu->massText = Text("Mass", root);
        menu->thrustText = Text("Thrust", root);
        menu->thrustToWeightText = Text("Ratio", root);
        menu->partCountText = Text("Parts", root);
    }
    // The static pointer would otherwise still point at this test's controller when the next test
    // begins.
    ~RocketInfoMenuTest() override { PlayerController::main = nullptr; }
    // Puts the label and its adapter on the same new object below the parent; the tests read the
    // shown string back through the adapter.
    static TextAdapter* Text(const std::string& name, engine::SceneObject* parent) {
        auto* o = engine::SceneObject::Create(name, parent->transform());
        o->AddComponent<engine::TextLabel>();
        return o->AddComponent<TextAdapter>();
    }

    engine::HeadlessDriver driver{0.02f};
    testing::StandInRockets rockets;
    WorldTime* clock = nullptr;
    PlayerController* controller = nullptr;
    engine::SceneObject* holder = nullptr;
    RocketInfoMenu* menu = nullptr;
};

// The player is never set here. The texts are written although the holder is hidden, and the warp
// text follows the clock without needing a rocket.
TEST_F(RocketInfoMenuTest, WithoutARocketEverythingIsZeroAndThePanelKeepsItsVisibility) {
    clock->timewarpSpeed = 25;
    driver.Step();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(menu->massText->Text(), " 0.00t");
    EXPECT_EQ(menu->thrustText->Text(), " 0t");
    EXPECT_EQ(menu->thrustToWeightText->Text(), " 0.00");
    EXPECT_EQ(menu->partCountText->Text(), "0");
    EXPECT_EQ(menu->timewarpText->Text(), "25x");
}

TEST_F(RocketInfoMenuTest, RocketThrustIsThrottledEnginesAndBurningBoosters) {
    Part* a = testing::StandInRockets::MakePart("A");
    Part* b = testing::StandInRockets::MakePart("B");
    Part* c = testing::StandInRockets::MakePart("C");
    EngineModule* strong = testing::PropulsionParts::AddEngine(*a, "60");
    EngineModule* idle = testing::PropulsionParts::AddEngine(*b, "100");
    BoosterModule* booster = testing::PropulsionParts::AddBooster(*c, "30", "40");  // 50 long
    Rocket* rocket = rockets.MakeRocket({a, b, c}, {{0, 1}, {1, 2}});
    if (!rocket->rb2d) {
        engine::RigidBody* body = rocket->sceneObject()->GetComponent<engine::RigidBody>();
        rocket->rb2d = body ? body : rocket->sceneObject()->AddComponent<engine::RigidBody>();
    }
    rocket->rb2d->SetMass(20.0f);
    strong->throttle_Out.SetValue(0.5f);
    idle->throttle_Out.SetValue(0.0f);
    booster->throttle_Out.SetValue(1.0f);
    controller->player.SetValue(rocket);

    // Measured before any step, while the throttles still hold the values set above: 60 * 0.5 +
    // 100 * 0 from the engines and hypot(30, 40) * 1 = 50 from the booster make 80. Over a mass of
    // 20 this is the ratio 4.00 below.
    const RocketInfoMenu::Values values = RocketInfoMenu::Measure(*rocket);
    EXPECT_FLOAT_EQ(values.thrust, 30.0f + 50.0f);
    EXPECT_EQ(values.mass, 20.0f);
    EXPECT_EQ(values.partCount, 3);

    EXPECT_EQ(RocketInfoMenu::TextsFor(values, 1).thrustToWeight, " 4.00");

    // A frame runs the engines' own step (an engine not switched on drops to 0); the panel shows the
    // rocket as it is after it.
    driver.Step();
    EXPECT_TRUE(holder->activeSelf());
    // The expected texts are measured anew, because the step may have changed the throttles and
    // the 80 from before need not hold any more.
    const RocketInfoMenu::Texts now = RocketInfoMenu::TextsFor(RocketInfoMenu::Measure(*rocket), 1);
    EXPECT_EQ(menu->thrustToWeightText->Text(), now.thrustToWeight);
    EXPECT_EQ(menu->massText->Text(), now.mass);
    EXPECT_EQ(menu->partCountText->Text(), "3");

    controller->player.SetValue(nullptr);  // the panel stays, the numbers go
    driver.Step();
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(menu->partCountText->Text(), "0");
}

}  // namespace
}  // namespace Tavo::World
