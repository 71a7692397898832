/*
 * Checks when a part breaks from a collision, what gets reported for it, and when engine or
 * booster exhaust heats it. Most tests make a rocket of one part and hand the module a built
 * Collision or a trigger collider directly, which fixes speed, normals and layer exactly; two
 * tests let bodies fall onto ground so that the contact arrives through physics. Outcomes are read
 * from three places: the list of destroyed rockets, the crash log, and the part's temperature
 * together with the heated-module list. The cheats menu and the world base are static, so the
 * fixture resets them after each test.
 */
#include "src/parts/geometry/ColliderModule.h"

#include "src/app/Base.h"
#include "src/stats/StatsRecorder.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/world/aero/Aero_Rocket.h"
#include "src/world/aero/HeatManager.h"
#include "src/world/scene/CheatsMenu.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/StandInWorld.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using testing::StandInRockets;

// Ground objects carry this layer, which makes a hit on them a terrain collision and a recorded
// crash. A hit on a rocket part's collider, which is not given it, counts as a rocket collision.
constexpr int kTerrainLayer = 1;
// Exhaust triggers must be on this layer to heat anything: moving the same trigger to layer 0
// stops the heating.
constexpr int kFlameLayer = 2;

// Keeps the speeds in the order they are reported, so a test can check both that a crash was
// recorded and that it happened once.
class CrashLog final : public StatsRecorder {
public:
    std::vector<float> crashes;
    void OnCrash(float speed) override { crashes.push_back(speed); }
};

// One part on its own stand-in rocket, with a box collider judged by a collider module.
struct RocketPart {
    Part* part;
    ColliderModule* module;
    engine::BoxCollider* collider;
    // After a breakup this serves as an address to look up in the destroyed list. The rocket
    // itself goes at the end of that frame, so it must not be dereferenced after a later step.
    Rocket* rocket;
    CrashLog* stats;
};

class ColliderModuleTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver{0.02f};
    StandInRockets rockets;

    // Runs before the members are destroyed, so the static pointers are cleared while the scene is
    // still there and the next test starts without cheats or a world.
    ~ColliderModuleTest() override {
        World::CheatsMenu::main = nullptr;
        Base::worldBase = nullptr;
    }

    RocketPart MakeRocketPart(const std::string& name, ImpactTolerance tolerance,
                              const std::string& mass = "1") {
        // Mass is handed over as text, which is why the mass cases below are strings.
        Part* part = StandInRockets::MakePart(name, nullptr, mass);
        auto* collider = part->sceneObject()->AddComponent<engine::BoxCollider>();
        auto* module = part->sceneObject()->AddComponent<ColliderModule>();
        module->impactTolerance = tolerance;
        Rocket* rocket = rockets.MakeRocket({part}, {});
        // The player's, so that its end is reported with the reason.
        rocket->isPlayer.SetValue(true);
        // The rocket and its stats must be in place before the step at the end, as that is when
        // the module starts.
        module->SetRocket(rocket);
        // Kept apart from the rocket, which goes at the end of the frame it breaks up in.
        auto* stats = SceneObject::Create("Crash Log")->AddComponent<CrashLog>();
        rocket->stats = stats;
        driver.Step();  // the module starts: layers and heat target found
        return {part, module, collider, rocket, stats};
    }

    static engine::BoxCollider* MakeGround() {
        SceneObject* object = SceneObject::Create("Ground");
        object->SetLayer(kTerrainLayer);
        // With a height of 1 the ground fills y from -11 to -10, well below the rockets, which
        // stay near the origin. The hand-made hits therefore get no real contact mixed in.
        object->transform()->SetPosition({0.0f, -10.5f, 0.0f});
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({100.0f, 1.0f});
        return box;
    }

    // One contact per normal, all with the same relative velocity.
    static void Hit(RocketPart& target, engine::Collider& other, std::vector<Vector2> normals,
                    Vector2 relativeVelocity) {
        // Position and separation stay at zero. What differs between cases is the normals and the
        // relative velocity.
        std::vector<engine::ContactPoint> contacts;
        for (Vector2 n : normals) contacts.push_back({{0.0f, 0.0f}, n, 0.0f});
        const engine::Collision collision{target.collider, &other,           nullptr,
                                          nullptr,         relativeVelocity, contacts};
        // Calls the target's module alone. The other collider's part is not told of the hit, so it
        // cannot break or add a crash of its own.
        target.module->OnCollisionEnter(collision);
    }

    // Compares addresses and does not touch the rocket, so it also works once the rocket is gone.
    // The reason is written on a match and otherwise keeps the caller's value.
    bool Destroyed(const Rocket* rocket, DestructionReason* reason = nullptr) const {
        for (const auto& entry : rockets.destroyed)
            if (entry.rocket == rocket) {
                if (reason) *reason = entry.reason;
                return true;
            }
        return false;
    }
};

TEST_F(ColliderModuleTest, SpeedLimitsFollowTheTolerance) {
    const std::pair<ImpactTolerance, float> limits[] = {{ImpactTolerance::Low, 2.5f},
                                                        {ImpactTolerance::Medium, 5.5f},
                                                        {ImpactTolerance::High, 12.5f},
                                                        {ImpactTolerance::Wheel, 50.5f}};
    // The limit depends on the tolerance alone, so a module with no part, rocket or started frame
    // is enough.
    ColliderModule* module = SceneObject::Create("Limits")->AddComponent<ColliderModule>();
    EXPECT_EQ(module->impactTolerance, ImpactTolerance::Medium);
    for (const auto& [tolerance, limit] : limits) {
        module->impactTolerance = tolerance;
        // Exact comparison is fine here, because halves such as 2.5 and 50.5 have exact float
        // values.
        EXPECT_EQ(module->GetImpactSpeedLimit(), limit) << static_cast<int>(tolerance);
    }
}

TEST_F(ColliderModuleTest, GroundHitsBreakPartsAboveTheirLimitAndCountAsCrashes) {
    struct Case {
        std::string name;
        ImpactTolerance tolerance;
        std::vector<Vector2> normals;
        Vector2 relativeVelocity;
        bool destroyed;
    };
    // An impact counts as the speed along the normal plus half the total speed, divided by 1.5.
    // Head-on at 5 gives 5, under the medium limit of 5.5 but over the low one of 2.5. For the two
    // contact points, the normal across the motion gives 2.5 / 1.5 = 1.67 and would be survived,
    // while the other gives 5 and breaks the part.
    const std::vector<Case> cases{
        // (5 + 2.5) / 1.5 = 5.
        {"head-on at 5, medium", ImpactTolerance::Medium, {{0, 1}}, {0, 5}, false},
        {"head-on at 5, low", ImpactTolerance::Low, {{0, 1}}, {0, 5}, true},
        // (0 + 3) / 1.5 = 2.
        {"sliding at 6, low", ImpactTolerance::Low, {{0, 1}}, {6, 0}, false},
        // The hardest contact point counts: head-on through the second normal.
        {"grazing and head-on points", ImpactTolerance::Low, {{1, 0}, {0, 1}}, {0, 5}, true},
        {"moving apart", ImpactTolerance::Low, {{0, 1}}, {0, -30}, false},
    };
    engine::BoxCollider* ground = MakeGround();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rocket per case, since a broken one would still be in the destroyed list for the
        // next.
        RocketPart target = MakeRocketPart(c.name, c.tolerance);
        Hit(target, *ground, c.normals, c.relativeVelocity);
        DestructionReason reason{};
        EXPECT_EQ(Destroyed(target.rocket, &reason), c.destroyed);
        // A hit that the part survives is not recorded as a crash, even when it touches the
        // ground.
        if (!c.destroyed) {
            EXPECT_TRUE(target.stats->crashes.empty());
            continue;
        }
        EXPECT_EQ(reason, DestructionReason::TerrainCollision);
        ASSERT_EQ(target.stats->crashes.size(), 1u);
        EXPECT_EQ(target.stats->crashes[0], c.relativeVelocity.Magnitude());
    }
}

TEST_F(ColliderModuleTest, AMuchHeavierPartShrugsOffOtherPartsButNotAnEqualOne) {
    struct Case {
        std::string mass;
        bool destroyed;
    };
    // More than 5 times the other part's mass survives whatever the speed.
    const Case cases[] = {{"6", false}, {"5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mass " + c.mass);
        RocketPart light = MakeRocketPart("Light " + c.mass, ImpactTolerance::High, "1");
        RocketPart target = MakeRocketPart("Heavy " + c.mass, ImpactTolerance::Low, c.mass);
        Hit(target, *light.collider, {{0, 1}}, {0, 40});
        DestructionReason reason{};
        EXPECT_EQ(Destroyed(target.rocket, &reason), c.destroyed);
        if (c.destroyed) {
            EXPECT_EQ(reason, DestructionReason::RocketCollision);
        }
        EXPECT_TRUE(target.stats->crashes.empty()) << "only ground hits are crashes";
    }
}

TEST_F(ColliderModuleTest, CollisionImmunitySparesPartContactsOnly) {
    engine::BoxCollider* ground = MakeGround();
    RocketPart other = MakeRocketPart("Other", ImpactTolerance::High);

    RocketPart onPart = MakeRocketPart("On part", ImpactTolerance::Low);
    // Two rockets get the same immunity and the same hit at 20, far over the low limit. The one
    // hitting a part is spared, the one hitting the ground breaks.
    onPart.rocket->EnableCollisionImmunity(1.5f);
    Hit(onPart, *other.collider, {{0, 1}}, {0, 20});
    EXPECT_FALSE(Destroyed(onPart.rocket));

    RocketPart onGround = MakeRocketPart("On ground", ImpactTolerance::Low);
    onGround.rocket->EnableCollisionImmunity(1.5f);
    Hit(onGround, *ground, {{0, 1}}, {0, 20});
    EXPECT_TRUE(Destroyed(onGround.rocket));

    // Once the immunity has run out, part contacts count again.
    onPart.rocket->collisionImmunity = engine::Time::timeSinceSceneLoad() - 0.01f;
    // The immunity field holds the scene time at which it ends, so a value just behind the clock
    // means it has run out. The hit is the one survived above, and this time the part breaks.
    Hit(onPart, *other.collider, {{0, 1}}, {0, 20});
    EXPECT_TRUE(Destroyed(onPart.rocket));
}

TEST_F(ColliderModuleTest, UnbreakablePartsCheatIgnoresEveryHit) {
    // Adding the component is enough to bring the cheat into force. The fixture's destructor takes
    // it out again.
    SceneObject::Create("Cheats")->AddComponent<World::CheatsMenu>()->settings.unbreakableParts = true;
    engine::BoxCollider* ground = MakeGround();
    RocketPart target = MakeRocketPart("Unbreakable", ImpactTolerance::Low);
    Hit(target, *ground, {{0, 1}}, {0, 100});
    EXPECT_FALSE(Destroyed(target.rocket));
    EXPECT_TRUE(target.stats->crashes.empty());
}

// A falling rocket meets real ground: the contact reaches the module through the physics world.
TEST_F(ColliderModuleTest, AFallingLowPartBreaksOnTheGroundAndRecordsItsSpeed) {
    MakeGround();
    RocketPart target = MakeRocketPart("Falling", ImpactTolerance::Low);
    // The body is added after MakeRocketPart, whose step would otherwise already have moved the
    // rocket before its start position and speed are set.
    auto* body = target.rocket->sceneObject()->AddComponent<engine::RigidBody>();
    body->SetMass(1.0f);
    target.rocket->rb2d = body;
    body->SetPosition({0.0f, -9.45f});
    body->SetVelocity({0.0f, -5.0f});
    // Stops at the first breakup, which keeps the rocket from being used further, and gives up
    // after ten steps if no contact comes.
    for (int i = 0; i < 10 && !Destroyed(target.rocket); ++i) driver.Step();
    DestructionReason reason{};
    ASSERT_TRUE(Destroyed(target.rocket, &reason));
    EXPECT_EQ(reason, DestructionReason::TerrainCollision);
    ASSERT_EQ(target.stats->crashes.size(), 1u);
    // The speed has passed through the simulation, so it is compared with a margin instead of
    // exactly.
    EXPECT_NEAR(target.stats->crashes[0], 5.0f, 0.01f);
}

TEST_F(ColliderModuleTest, AHitOnAModuleOutsideAnyPartIsLoggedAndTheGameRunsOn) {
    std::vector<std::string> errors;
    // The key is made from the address of the error list and identifies this subscription when it
    // is removed.
    const engine::HandlerKey key(&errors);
    engine::Log::Subscribe(key, [&](std::string_view message, std::string_view, engine::LogType) {
        errors.emplace_back(message);
    });
    MakeGround();
    // A collider module with a body but no Part on itself or above it, which makes the search for
    // its part fail on contact.
    SceneObject* loose = SceneObject::Create("Loose collider");
    auto* body = loose->AddComponent<engine::RigidBody>();
    body->SetMass(1.0f);
    loose->AddComponent<engine::BoxCollider>();
    loose->AddComponent<ColliderModule>()->impactTolerance = ImpactTolerance::Low;
    body->SetPosition({0.0f, -9.45f});
    body->SetVelocity({0.0f, -10.0f});
    driver.StepFrames(10);
    // Comes before the assertions because a failed ASSERT leaves the function at once, and the
    // handler holds a reference to the local error list.
    engine::Log::Unsubscribe(key);

    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Could not find part in parent tree"), std::string::npos) << errors.front();
    EXPECT_TRUE(loose->GetComponent<ColliderModule>()) << "the contact is skipped, nothing is destroyed";
}

// Engine and booster parts with their exhaust triggers, and a target part on a rocket whose heating is
// watched.
class ExhaustHeatingTest : public ColliderModuleTest {
protected:
    // Can be initialised here because the base fixture, with its driver and rockets, is complete
    // before this class's members are set up.
    RocketPart target = MakeRocketPart("Heated", ImpactTolerance::Medium);
    World::Drag::HeatManager* heating = nullptr;

    // Connects the rocket to a heat manager through its aero component, so that heated parts land
    // in a list the tests can read. This comes after the step in MakeRocketPart.
    ExhaustHeatingTest() {
        auto* aero = target.rocket->sceneObject()->AddComponent<World::Drag::Aero_Rocket>();
        heating = target.rocket->sceneObject()->AddComponent<World::Drag::HeatManager>();
        aero->heatManager = heating;
        target.rocket->aero = aero;
    }

    // One step of exhaust contact takes a part at ambient to 150 degrees per second of it.
    bool Heated() const { return target.part->Temperature() == engine::Time::fixedDeltaTime() * 150.0f; }
    // Negative infinity stands for a part at ambient. Heated expects exactly one step's rise, so
    // without this reset the heat of one case would add to the next and fail the comparison.
    void Cool() {
        target.part->SetTemperature(-std::numeric_limits<float>::infinity());
        heating->heatedModules.clear();
    }

    // The trigger sits on a child of a child, as in the templates' heat holders.
    template <class Propulsion>
    static engine::BoxCollider* MakeFlame(Propulsion*& module) {
        // The module's type follows from the pointer the caller passes in, which is set here,
        // while the trigger is returned.
        Part* part = StandInRockets::MakePart("Propulsion");
        module = part->sceneObject()->AddComponent<Propulsion>();
        // The module stays disabled and still counts as the flame's source: its heatOn flag, which
        // the cases set directly, decides the outcome.
        module->SetEnabled(false);
        SceneObject* nozzle = SceneObject::Create("Nozzle", part->transform());
        SceneObject* holder = SceneObject::Create("Flame", nozzle->transform());
        holder->SetLayer(kFlameLayer);
        auto* trigger = holder->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        return trigger;
    }

    // Empty unless a case needs cheats, so the other cases run with no world at all. As a member
    // of the derived class it is destroyed before the base destructor clears the world pointer.
    std::optional<testing::StandInWorld> world;
};

TEST_F(ExhaustHeatingTest, ForeignFlamesHeatUnlessCheatsAllowAndTheHeatIsOff) {
    EngineModule* engineModule = nullptr;
    BoosterModule* booster = nullptr;
    engine::BoxCollider* engineFlame = MakeFlame(engineModule);
    engine::BoxCollider* boosterFlame = MakeFlame(booster);
    struct Case {
        std::string name;
        bool cheats;
        bool heatOn;
        bool heats;
    };
    // The heat switch matters only with cheats allowed. Without them a flame heats even while its
    // switch is off.
    const Case cases[] = {
        {"no cheats, heat off", false, false, true},
        {"cheats, heat off", true, false, false},
        {"cheats, heat on", true, true, true},
    };
    for (const Case& c : cases) {
        for (engine::BoxCollider* flame : {engineFlame, boosterFlame}) {
            SCOPED_TRACE(c.name + (flame == engineFlame ? ", engine" : ", booster"));
            // Drops the previous case's world first, or a case without cheats would still see the
            // one that allowed them.
            world.reset();
            if (c.cheats) world.emplace(Difficulty::Normal(), true);
            // Both modules get the same setting, so the result does not depend on which flame is
            // being tried.
            engineModule->heatOn.SetValue(c.heatOn);
            booster->heatOn.SetValue(c.heatOn);
            Cool();
            target.module->OnTriggerStay(*flame);
            EXPECT_EQ(Heated(), c.heats) << target.part->Temperature();
            if (c.heats) {
                ASSERT_EQ(heating->heatedModules.size(), 1u);
                EXPECT_EQ(heating->heatedModules[0].Get(), target.part) << "the part is its own heat module";
            }
        }
    }
}

TEST_F(ExhaustHeatingTest, OwnNozzleAndOtherLayersNeverHeat) {
    EngineModule* engineModule = nullptr;
    engine::BoxCollider* flame = MakeFlame(engineModule);
    // There is no world here, so this flame would heat the part if it belonged to another. Being
    // the part's own nozzle is the one thing that stops it.
    target.module->ownEngineNozzle = flame;
    target.module->OnTriggerStay(*flame);
    EXPECT_FALSE(Heated());

    // Now the flame counts as foreign, which leaves the layer as the sole reason for not heating.
    // No cooling is needed in between, since the first contact left the part cold.
    target.module->ownEngineNozzle = nullptr;
    flame->sceneObject()->SetLayer(0);
    target.module->OnTriggerStay(*flame);
    EXPECT_FALSE(Heated());
    EXPECT_TRUE(heating->heatedModules.empty());
}

}  // namespace
}  // namespace Tavo
