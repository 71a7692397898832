/*
 * Checks a solid fuel booster from its derived figures through ignition, burning and burn-out.
 * MakeBooster gives a part with known numbers, Launch puts boosters on a rocket with a rigid body,
 * and the driver's fixed steps then burn fuel and push. Which ignition path Fire takes depends on
 * global state: with no career manager it primes and waits for the throttle, and with one that
 * denies the throttle feature it lights boosters alone or as a timed group. Those globals are
 * shared between tests, so the fixture clears them. Toasts are collected as text and compared in
 * order.
 */
#include "src/parts/modules/BoosterModule.h"

#include "src/app/Base.h"
#include "src/career/CareerManager.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/parts/PartFields.h"
#include "src/parts/ResourceType.h"
#include "src/parts/geometry/CustomSurfaces.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/WorldSettings.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/StandInFlightScene.h"
#include "tests/parts/modules/StandInWorld.h"
#include "tests/parts/modules/ToastLines.h"
#include "tests/parts/stats/StatsMenuBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using testing::StandInRockets;
using testing::StatsMenuBuilder;

// A career world before the throttle upgrade.
class CareerWithoutThrottle final : public CareerManager {
public:
    // Denying every feature sends Fire down the path without a throttle: no priming, but an
    // immediate or grouped ignition.
    bool HasFeature(CareerState::FeatureKind /*kind*/, std::string_view /*name*/) const override {
        return false;
    }
};

// Seconds per frame. The expected fuel drain and exhaust lead are worked out from it, so they
// follow if it changes.
constexpr float kStep = 0.02f;

class BoosterModuleTest : public ::testing::Test {
protected:
    // Members are built in this order, so the driver exists before the rockets and the toast
    // create scene objects.
    engine::HeadlessDriver driver{kStep};
    StandInRockets rockets;
    testing::ToastLines* toast = SceneObject::Create("Toast")->AddComponent<testing::ToastLines>();

    BoosterModuleTest() { PartFields::Register(); }
    // These statics outlive a test. All are reset, whichever the test set, because a leftover
    // career, cheat menu or world would change how the next test's boosters ignite, burn or push.
    ~BoosterModuleTest() override {
        MsgDrawer::main = nullptr;
        GameManager::main = nullptr;
        CareerManager::main = nullptr;
        World::CheatsMenu::main = nullptr;
        World::PlayerController::main = nullptr;
        Base::worldBase = nullptr;
    }

    // A 2 t booster of 10 tf and 200 s with a fifth of dry mass: 1.6 t of fuel burning for 32 s.
    static BoosterModule* MakeBooster(const std::string& name, const std::string& thrust = "10") {
        // Burn time is fuel times ISP over thrust: 1.6 * 200 / 10 = 32 s. A thrust of "1" makes it
        // 320 s, and "0" makes it endless.
        Part* part = StandInRockets::MakePart(name);
        auto* booster = part->sceneObject()->AddComponent<BoosterModule>();
        booster->ISP.input = "200";
        booster->thrustVector.x.input = "0";
        booster->thrustVector.y.input = thrust;
        booster->thrustPosition.x.input = "0";
        booster->thrustPosition.y.input = "0";
        booster->wetMass.input = "2";
        booster->dryMassPercent.input = "0.2";
        // Each expression is tied to the variables of its own part, so boosters made side by side
        // do not share any.
        for (Variables::Composed_Float* value :
             {&booster->ISP, &booster->thrustVector.x, &booster->thrustVector.y, &booster->thrustPosition.x,
              &booster->thrustPosition.y, &booster->wetMass, &booster->dryMassPercent})
            value->variables = part->variablesModule;
        auto fuel = std::make_shared<ResourceType>();
        // This name ends up in the "Out of Solid Fuel" toast, which tests compare word for word.
        fuel->displayName.TranslatableName = "Solid Fuel";
        fuel->displayName.plainText = true;
        booster->resourceType = fuel;
        // Full before Initialize, because Initialize lights a booster whose tank is partly used.
        // Tests that want less fuel without a burning booster set it after this method returns.
        booster->fuelPercent.SetValue(1.0f);
        booster->Initialize();
        return booster;
    }

    // The boosters on one rocket with a rigid body, the player's when asked.
    Rocket* Launch(const std::vector<BoosterModule*>& boosters, bool player = false) {
        std::vector<Part*> parts;
        for (BoosterModule* booster : boosters) parts.push_back(booster->sceneObject()->GetComponent<Part>());
        Rocket* rocket = rockets.MakeRocket(parts, {});
        auto* body = rocket->sceneObject()->AddComponent<engine::RigidBody>();
        // 2 t for each part, the wet mass from MakeBooster. The mass is fixed here, which lets
        // tests compare velocities as if they were thrusts.
        body->SetMass(2.0f * static_cast<float>(parts.size()));
        rocket->rb2d = body;
        for (BoosterModule* booster : boosters) booster->SetRocket(rocket);
        // Without a player an empty booster refuses silently; the priming toasts appear either
        // way.
        if (player)
            SceneObject::Create("Player")->AddComponent<World::PlayerController>()->player.SetValue(rocket);
        return rocket;
    }

    // Takes a point in time, not a duration, and may overshoot it by up to one step. If that time
    // has passed, no frame runs.
    void StepUntil(float unscaledTime) {
        while (engine::Time::unscaledTime() < unscaledTime) driver.Step();
    }
};

TEST_F(BoosterModuleTest, DerivedValuesFollowTheFuel) {
    BoosterModule* booster = MakeBooster("Derived");
    EXPECT_FLOAT_EQ(booster->GetFuelMass(), 1.6f);
    EXPECT_FLOAT_EQ(booster->GetBurnTime(), 32.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(booster->mass_Out.Value()), 2.0f);
    // The mass output follows inside SetValue, without a frame passing.
    booster->fuelPercent.SetValue(0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(booster->mass_Out.Value()), 1.2f) << "0.4 dry + half of 1.6";
}

// The value halves of the stat rows, in the order the menu shows them.
std::vector<std::string> StatValues(BoosterModule& booster, engine::HeadlessDriver& driver) {
    // Draws through an open menu and reads the text of the objects it creates, so the values are
    // the formatted ones a player sees. Needs a driver because a frame is stepped before reading.
    StatsMenu* menu = StatsMenuBuilder::Build();
    menu->Open(
        {}, [&](StatsMenu& m) { booster.DrawStats(m, PartDrawSettings::World); }, true);
    driver.Step();
    std::vector<std::string> values;
    // The menu creates other objects as well; those named "Stat" are the ones with a value text.
    for (const auto& object : menu->createdObjects)
        if (object->name() == "Stat") values.push_back(StatsMenuBuilder::Text(object.Get(), "Value Text"));
    // The strings are copies, so they stay valid after closing, and the next call begins with a
    // menu of its own.
    menu->Close();
    return values;
}

TEST_F(BoosterModuleTest, ARealisticWorldLengthensTheBurnButNotTheShownEfficiency) {
    BoosterModule* booster = MakeBooster("Rows");
    EXPECT_EQ(StatValues(*booster, driver), (std::vector<std::string>{" 10t", " 32s", " 200 Isp", " 1.6"}));

    // Realistic: a quarter of the dry fraction (0.05) and half again the ISP: 1.9 t for 57 s.
    const testing::StandInWorld world(Difficulty::Realistic());
    // 0.2 / 4 = 0.05 dry leaves 2 * 0.95 = 1.9 t of fuel. With an ISP of 200 * 1.5 = 300 the burn
    // lasts 1.9 * 300 / 10 = 57 s, while the row goes on showing the 200 the part was given.
    EXPECT_FLOAT_EQ(booster->GetDryFraction(), 0.05f);
    EXPECT_EQ(StatValues(*booster, driver), (std::vector<std::string>{" 10t", " 57s", " 200 Isp", " 1.9"}));

    StatsMenu* hidden = StatsMenuBuilder::Build();
    // Drawn directly, not through Open, so an empty row list can come from the flag alone.
    booster->showDescription = false;
    booster->DrawStats(*hidden, PartDrawSettings::World);
    EXPECT_TRUE(hidden->rows.empty());
}

// No career manager exists here, which counts as having the throttle. Fire then toggles the primed
// state, and the throttle does the lighting.
TEST_F(BoosterModuleTest, InASandboxFiringPrimesAndTheThrottleLightsIt) {
    BoosterModule* booster = MakeBooster("Primed");
    Launch({booster});
    booster->Fire();
    EXPECT_TRUE(booster->boosterPrimed.Value());
    booster->Fire();
    EXPECT_FALSE(booster->boosterPrimed.Value());
    EXPECT_EQ(toast->lines, (std::vector<std::string>{"Booster: On", "Booster: Off"}));
    EXPECT_FALSE(booster->IsBurning());

    booster->Fire();
    // The limit itself does not light it: the comparison is strict.
    booster->SetThrottle(0.01f);
    EXPECT_FALSE(booster->IsBurning()) << "the throttle must open past 0.01";
    booster->SetThrottle(0.5f);
    EXPECT_TRUE(booster->IsBurning());
    EXPECT_FALSE(booster->boosterPrimed.Value());
    // Half throttle still gives full output, as a solid booster has no partial thrust. Lighting
    // clears the primed state without an "Off" toast, so the count stays at the three from Fire.
    EXPECT_EQ(booster->throttle_Out.Value(), 1.0f);
    EXPECT_EQ(toast->lines.size(), 3u);
}

TEST_F(BoosterModuleTest, ThePrimedToastIsSkippedWhenTheThrottleIsAlreadyOpen) {
    BoosterModule* booster = MakeBooster("Open throttle");
    Launch({booster});
    // The throttle opens while the booster is unprimed, so nothing lights until Fire, which then
    // primes and ignites in one call.
    booster->SetThrottle(1.0f);
    booster->Fire();
    EXPECT_TRUE(booster->IsBurning());
    EXPECT_TRUE(toast->lines.empty());
}

TEST_F(BoosterModuleTest, BeforeTheUpgradeBoostersTappedTogetherLightTogether) {
    SceneObject::Create("Career")->AddComponent<CareerWithoutThrottle>();
    std::vector<BoosterModule*> boosters{MakeBooster("A"), MakeBooster("B"), MakeBooster("C")};
    Launch(boosters);

    // Every tap moves the whole group's ignition to a full delay after itself. The taps come 0.3 s
    // apart, so the first booster waits 0.6 s longer than it would alone.
    float lastTap = 0.0f;
    for (BoosterModule* booster : boosters) {
        booster->Fire();
        // Taken before stepping, so it is the time Fire itself saw.
        lastTap = engine::Time::unscaledTime();
        driver.StepFrames(15);  // 0.3 s between taps
    }
    EXPECT_FLOAT_EQ(boosters[0]->fireTime, lastTap + BoosterModule::kGroupedIgnitionDelay);
    for (BoosterModule* booster : boosters) {
        EXPECT_EQ(booster->fireTime, boosters[0]->fireTime);
        EXPECT_FALSE(booster->boosterPrimed.Value());
    }
    // Stops about one step short of the due time, leaving room for rounding in the clock. The two
    // frames after it carry the time past the due moment, by which all three must burn.
    while (engine::Time::unscaledTime() < lastTap + BoosterModule::kGroupedIgnitionDelay - kStep) {
        driver.Step();
        for (BoosterModule* booster : boosters)
            ASSERT_FALSE(booster->IsBurning()) << engine::Time::unscaledTime();
    }
    driver.StepFrames(2);
    for (BoosterModule* booster : boosters) EXPECT_TRUE(booster->IsBurning());
}

TEST_F(BoosterModuleTest, BeforeTheUpgradeTheOnlyBoosterThatCanLightLightsAtOnce) {
    SceneObject::Create("Career")->AddComponent<CareerWithoutThrottle>();
    BoosterModule* full = MakeBooster("Full");
    BoosterModule* empty = MakeBooster("Empty");
    // Drained after MakeBooster, so it is unlit and cannot be lit. The group wait counts only
    // boosters that could still ignite, and that leaves one.
    empty->fuelPercent.SetValue(0.0f);
    Launch({full, empty});
    full->Fire();
    EXPECT_TRUE(full->IsBurning());
    // -1 means no ignition is scheduled: the booster was lit directly and not through a delay that
    // had run out.
    EXPECT_EQ(full->fireTime, -1.0f);
}

TEST_F(BoosterModuleTest, APartlyBurntBoosterResumesBurningWhenLoaded) {
    struct Case {
        float fuel;
        bool burning;
    };
    // Only a level strictly between empty and full shows a burn that had begun. At 0 there is
    // nothing left to burn, and at 1 the booster was never lit.
    const Case cases[] = {{0.0f, false}, {0.4f, true}, {1.0f, false}};
    for (const Case& c : cases) {
        BoosterModule* booster = MakeBooster("Loaded");
        booster->fuelPercent.SetValue(c.fuel);
        // MakeBooster has initialized it with a full tank already; this second call meets the
        // changed level, as loading a saved booster would.
        booster->Initialize();
        EXPECT_EQ(booster->IsBurning(), c.burning) << c.fuel;
    }
}

TEST_F(BoosterModuleTest, BurningDrainsTheFuelPushesAndBurnsOut) {
    BoosterModule* booster = MakeBooster("Burning", "1");  // 320 s
    Rocket* rocket = Launch({booster}, true);
    // 0.001 of a 320 s burn is 0.32 s, or about 16 steps: long enough to measure one step's drain
    // of 0.02 / 320 = 0.0000625, and far inside the 20 s waited below.
    booster->fuelPercent.SetValue(0.001f);
    // Skips priming and its toast, so the burn-out message is the sole line expected at the end.
    booster->Fire_Instantly();
    driver.Step();
    EXPECT_NEAR(booster->fuelPercent.Value(), 0.001f - kStep / 320.0f, 1e-7f);
    EXPECT_GT(rocket->rb2d->velocity().y, 0.0f) << "pushed along its thrust";

    StepUntil(engine::Time::unscaledTime() + 20.0f);
    EXPECT_FALSE(booster->IsBurning());
    // Compared exactly: the last step takes more than is left, and the level must stop at 0 and
    // not go below it.
    EXPECT_EQ(booster->fuelPercent.Value(), 0.0f);
    EXPECT_EQ(booster->throttle_Out.Value(), 0.0f);
    EXPECT_EQ(toast->lines, (std::vector<std::string>{"Out of Solid Fuel"}))
        << "the player's rocket hears of it";
}

TEST_F(BoosterModuleTest, InfiniteFuelAndZeroThrustLeaveTheFuelAlone) {
    auto* cheats = SceneObject::Create("Cheats")->AddComponent<World::CheatsMenu>();
    cheats->settings.infiniteFuel = true;
    BoosterModule* cheating = MakeBooster("Cheating");
    Launch({cheating});
    cheating->Fire_Instantly();
    driver.StepFrames(10);
    EXPECT_TRUE(cheating->IsBurning());
    EXPECT_EQ(cheating->fuelPercent.Value(), 1.0f);

    // Turned off first, so that the second half depends on the zero thrust alone.
    cheats->settings.infiniteFuel = false;
    BoosterModule* idle = MakeBooster("No thrust", "0");
    Launch({idle});
    // Dividing by a thrust of 0 gives an infinite burn time, and a step divided by infinity drains
    // nothing. The booster stays lit with its tank full.
    EXPECT_EQ(idle->GetBurnTime(), std::numeric_limits<float>::infinity());
    idle->Fire_Instantly();
    driver.StepFrames(10);
    EXPECT_TRUE(idle->IsBurning());
    EXPECT_EQ(idle->fuelPercent.Value(), 1.0f);
}

TEST_F(BoosterModuleTest, AScaledBoosterPushesHarderOnlyWhereCheatsAreAllowed) {
    struct Case {
        bool cheats;
        float gain;  // of velocity in one step, over an unscaled booster's
    };
    for (const Case c : {Case{false, 1.0f}, Case{true, 2.0f}}) {
        SCOPED_TRACE(c.cheats ? "cheats" : "no cheats");
        // Made anew for each case and gone at the end of it, so one case's cheat permission does
        // not reach the next.
        const testing::StandInWorld world(Difficulty::Normal(), c.cheats);
        BoosterModule* plain = MakeBooster("Plain");
        BoosterModule* scaled = MakeBooster("Scaled");
        Rocket* plainRocket = Launch({plain});
        Rocket* scaledRocket = Launch({scaled});
        scaled->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
        plain->Fire_Instantly();
        scaled->Fire_Instantly();
        driver.Step();
        const float v = plainRocket->rb2d->velocity().y;
        ASSERT_GT(v, 0.0f);
        // Both rockets start at rest with the same mass, so the velocity ratio is the thrust
        // ratio. A scale of 2 in both directions doubles the push; it does not quadruple it.
        EXPECT_NEAR(scaledRocket->rb2d->velocity().y / v, c.gain, 1e-4f);
    }
}

TEST_F(BoosterModuleTest, TheExhaustTriggerLeadsTheBurningBoosterByOneStep) {
    BoosterModule* booster = MakeBooster("Leading");
    SceneObject* holder = SceneObject::Create("Heat Holder", booster->transform());
    holder->transform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
    // Starts switched off, so finding it active proves that the module turned it on.
    holder->SetActive(false);
    booster->heatHolder = holder;
    booster->heatOn.SetValue(true);
    Rocket* rocket = Launch({booster});
    SceneObject::Create("Flight")->AddComponent<testing::StandInFlightScene>();
    booster->Fire_Instantly();
    // 25 m/s over a 0.02 s step is a lead of 0.5, taking the holder from -1 to -0.5. The velocity
    // must be set before the step, as the lead is taken from it.
    rocket->rb2d->SetVelocity({0.0f, 25.0f});
    driver.Step();
    EXPECT_TRUE(holder->activeSelf()) << "lit with its heat on";
    // The step's own push comes after: the lead is the velocity the step began with.
    EXPECT_NEAR(holder->transform()->localPosition().y, -1.0f + 25.0f * kStep, 1e-5f);

    booster->heatOn.SetValue(false);
    BoosterModule* cold = MakeBooster("Cold");
    // Left as created, unlike the first holder, so the module itself has to switch it off although
    // the booster burns.
    SceneObject* coldHolder = SceneObject::Create("Heat Holder", cold->transform());
    cold->heatHolder = coldHolder;
    cold->heatOn.SetValue(false);
    Launch({cold});
    cold->Fire_Instantly();
    driver.Step();
    EXPECT_FALSE(coldHolder->activeSelf()) << "its heat switched off";
}

TEST_F(BoosterModuleTest, CoveredBurningAndEmptyBoostersRefuseWithTheirToasts) {
    // Covered: a part joined on top lies against the booster's top surface.
    BoosterModule* covered = MakeBooster("Covered");
    SceneObject* top = SceneObject::Create("Top", covered->transform());
    auto* surface = top->AddComponent<CustomSurfaces>();
    // Both parts stand at the same place, so this surface and the cover's, given the same points,
    // coincide along y = 2 from -0.5 to 0.5.
    surface->SetSurfaces({std::make_shared<const Surfaces>(std::vector<Vector2>{{-0.5f, 2}, {0.5f, 2}},
                                                           top->transform(), false)});
    surface->attachmentSurfaces = false;
    covered->surfaceForCover = surface;
    Part* cover = StandInRockets::MakePart("Cover");
    auto* bottom = cover->sceneObject()->AddComponent<CustomSurfaces>();
    bottom->SetSurfaces({std::make_shared<const Surfaces>(std::vector<Vector2>{{-0.5f, 2}, {0.5f, 2}},
                                                          cover->transform(), false)});
    // The cover is a joined part of the same rocket: part 0 is the booster, part 1 the cover. The
    // rocket is also made the player's, or the refusals would not be heard.
    Rocket* rocket = rockets.MakeRocket({covered->sceneObject()->GetComponent<Part>(), cover}, {{0, 1}});
    covered->SetRocket(rocket);
    SceneObject::Create("Player")->AddComponent<World::PlayerController>()->player.SetValue(rocket);

    BoosterModule* burning = MakeBooster("Burning");
    BoosterModule* empty = MakeBooster("Empty");
    empty->fuelPercent.SetValue(0.0f);
    // These two join the rocket by hand, without a place in its part list or any joint, so nothing
    // covers them.
    for (BoosterModule* booster : {burning, empty}) {
        booster->SetRocket(rocket);
        booster->transform()->SetParent(rocket->transform(), false);
    }
    burning->Fire_Instantly();
    ASSERT_TRUE(burning->IsBurning());
    // Starts the record afresh, so that what follows holds the three refusals alone, in firing
    // order.
    toast->lines.clear();

    for (BoosterModule* booster : {covered, burning, empty}) booster->Fire();
    EXPECT_EQ(toast->lines, (std::vector<std::string>{"Cannot ignite a covered booster",
                                                      "Solid fuel boosters cannot be turned off once ignited",
                                                      "Out of Solid Fuel"}));
    EXPECT_FALSE(covered->IsBurning());
    EXPECT_FALSE(empty->IsBurning());
    // A refusal must not leave a booster primed, or opening the throttle later would try to light
    // it.
    EXPECT_FALSE(covered->boosterPrimed.Value());
    EXPECT_FALSE(empty->boosterPrimed.Value());
}

TEST_F(BoosterModuleTest, AnotherRocketsBoostersRefuseSilently) {
    BoosterModule* empty = MakeBooster("Silent");
    empty->fuelPercent.SetValue(0.0f);
    // Same empty tank as before, but no player controller holds this rocket, so the refusal goes
    // unannounced.
    Launch({empty});
    empty->Fire();
    EXPECT_TRUE(toast->lines.empty());
}

}  // namespace
}  // namespace Tavo
