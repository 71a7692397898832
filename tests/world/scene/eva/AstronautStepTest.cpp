// The astronaut's movement step as its physics drives it: walking, turning, jumping, landing, getting up
// and the jet pack, each through AddLocalVelocity and the physics step after it.
#include "src/world/scene/eva/Astronaut_EVA.h"

#include "tests/parts/modules/ToastLines.h"
#include "tests/world/RecordingClock.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/career/AstronautManager.h"
#include "src/app/services/Astronauts.h"
#include "src/app/services/GameManager.h"
#include "src/foundation/util/MathUtility.h"
#include "src/input/InputEndData.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/translations/TranslationField.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/Arrowkeys.h"
#include "src/world/WorldFields.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world_base/Planet.h"
#include "tests/parts/StandInRockets.h"
#include "tests/world/RocketRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tavo::World {
namespace {

constexpr float kStep = 0.02f;
constexpr double kRadius = 100000.0;
constexpr double kGravity = 9.8;
// The walking curves, flat so each value is plain: top speed, run and stop acceleration, jump speed.
constexpr float kTopSpeed = 2.5f;
// One step of 0.02 s adds 0.1 m/s, so the top speed of 2.5 is reached in 25 steps.
constexpr float kRun = 5.0f;
// Braking takes 0.2 m/s a step, twice what running adds.
constexpr float kStop = 10.0f;
constexpr float kJump = 4.0f;

// A curve with a single key, so the fixture's numbers do not depend on the pull at which the curve
// is read.
engine::FloatCurve Flat(float value) {
    return engine::FloatCurve({{0.0f, value}});
}

// An astronaut wired as its template wires it, on the top of a bare round world of Earth's pull, with the
// scene's origin on the surface below it.
class AstronautStepTest : public ::testing::Test {
protected:
    // WorldView::main and its offset have to be in place before MakeAstronaut, whose Place call
    // converts between world and local coordinates. The roster gets the record first too, so the
    // astronaut is known to it from the start.
    AstronautStepTest() {
        engine::Time::SetFixedDeltaTime(kStep);
        WorldFields::Register();
        clock = engine::SceneObject::Create("Clock")->AddComponent<testing::RecordingClock>();
        toast = engine::SceneObject::Create("Toast")->AddComponent<testing::ToastLines>();
        view = engine::SceneObject::Create("View")->AddComponent<WorldView>();
        WorldView::main = view;
        view->positionOffset.SetValue(Double2(0, kRadius));

        roster = engine::SceneObject::Create("Roster")->AddComponent<AstronautManager>();
        roster->state.astronauts.push_back(record);
        MakeAstronaut();
    }
    // A fresh astronaut standing at the top of the world; the fixture's fields then name its parts.
    Astronaut_EVA* MakeAstronaut() {
        engine::SceneObject* object = engine::SceneObject::Create("Astronaut");
        // Stays inactive until its references are set, so that it does not run half wired.
        object->SetActive(false);
        object->SetLayer(engine::Layers::Number("Astronaut"));
        location = object->AddComponent<WorldLocation>();
        body = object->AddComponent<engine::RigidBody>();
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({0.9f, 1.8f});
        // The box then spans 0.05 to 1.85 above the feet.
        box->SetOffset({0.0f, 0.95f});  // as in the template: clear of the ground it stands on
        keys = object->AddComponent<Arrowkeys>();
        eva = object->AddComponent<Astronaut_EVA>();
        resources = object->AddComponent<Astronaut_Resources>();
        resources->astronaut = eva;
        eva->resources = resources;
        eva->location = location;
        eva->rb2d = body;
        eva->arrowkeys = keys;
        // The same shared record that the roster holds, so a death can be read from record->alive
        // even after the astronaut is gone. A second astronaut made by this fixture shares it as
        // well, and a test that needs it alive must set it back.
        eva->astronaut = record;
        eva->maxSpeed = Flat(kTopSpeed);
        eva->runAcceleration = Flat(kRun);
        eva->stopAcceleration = Flat(kStop);
        eva->jumpVelocity = Flat(kJump);
        eva->collisions = {"Default", "Celestial Body"};
        // The sprite is a sibling of the thrusters, not their parent, so mirroring its scale
        // leaves their directions alone.
        eva->sprite = engine::SceneObject::Create("Sprite", object->transform())->transform();
        eva->mapIcon = object->AddComponent<MapIcon>();
        eva->mapIcon->mapIcon = engine::SceneObject::Create("Map Icon", object->transform());
        // The jet pack's thrusters, placed and turned as in the template: each pushes along its local -x.
        struct Mount {
            engine::Vector2 at;
            float degrees;
        };
        // The order must match the slots below and the index names used with Levels. A turn of -90
        // degrees carries local -x to straight up, so the two down thrusters lift; the right one,
        // at 0, pushes left, and the left one, at 180, pushes right.
        const Mount places[] = {{{-0.45f, 1.3f}, 180}, {{0.45f, 1.3f}, 0},     {{-0.35f, 1.75f}, 90},
                                {{0.35f, 1.75f}, 90},  {{-0.35f, 0.45f}, -90}, {{0.35f, 0.45f}, -90}};
        engine::Ref<MoveModule>* slots[] = {&eva->thruster_Left,      &eva->thruster_Right,
                                            &eva->thruster_Up_Left,   &eva->thruster_Up_Right,
                                            &eva->thruster_Down_Left, &eva->thruster_Down_Right};
        for (int i = 0; i < Astronaut_EVA::ThrusterCount; ++i) {
            engine::SceneObject* thruster = engine::SceneObject::Create("Thruster", object->transform());
            thruster->transform()->SetLocalPosition({places[i].at.x, places[i].at.y, 0.0f});
            thruster->transform()->SetLocalEulerAngles({0.0f, 0.0f, places[i].degrees});
            *slots[i] = thruster->AddComponent<MoveModule>();
        }
        // 1.1 is the height of the centre of mass when it stands upright, so the feet are on the
        // surface.
        location->SetValue(Location(&earth(), {0, kRadius + 1.1}, {}));
        object->SetActive(true);
        driver.Step();
        // Whatever the first step did to position and speed is undone here, so a test begins at
        // rest at standing height.
        Place(1.1, {});
        return eva;
    }
    // These pointers are static and would carry over into the next test. Most tests set just some
    // of them, and clearing one that is already null does no harm.
    ~AstronautStepTest() override {
        WorldView::main = nullptr;
        CheatsMenu::main = nullptr;
        EvaManager::main = nullptr;
        GameManager::main = nullptr;
        AstronautManager::main = nullptr;
    }

    Planet& earth() { return planets["Earth"]; }
    // The centre of mass `height` above the surface at the top of the world, moving at `velocity`.
    void Place(double height, Double2 velocity, float rotation = 0.0f) {
        // The rotation has to come first. SetLocalPosition places the centre of mass, which lies
        // 1.1 from the body's origin along its up direction, so turning the body afterwards would
        // swing the centre away from the height asked for. Airtime is left as it was; tests that
        // need to be airborne or standing set it themselves.
        body->SetRotation(rotation);
        body->SetAngularVelocity(0.0f);
        eva->SetLocalPosition(WorldView::ToLocalPosition({0, kRadius + height}));
        body->SetVelocity(WorldView::ToLocalVelocity(velocity));
    }
    // One movement step with this step's gravity, then the physics step that moves the body.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Gravity is handed in as a change of speed, -0.196 m/s a step. Tests that look at the
            // movement step alone call AddLocalVelocity directly, so the body has not moved on
            // when they check it.
            eva->AddLocalVelocity({0.0f, static_cast<float>(-kGravity * kStep)});
            driver.Step();
        }
    }
    // Reads y alone and leaves out the curve of the world. That is enough near the top: 2 m along
    // the ground, the surface has dropped by 2² / 200000, or 0.00002 m.
    double Height() const { return WorldView::ToGlobalPosition(eva->LocalPosition()).y - kRadius; }
    Double2 Velocity() const { return WorldView::ToGlobalVelocity(body->velocity()); }
    // Reads the level each thruster was last told to take, by the same index as ThrusterLevels, so
    // a whole set can be compared with an empty one at once.
    Astronaut_EVA::ThrusterLevels Levels() const {
        Astronaut_EVA::ThrusterLevels levels{};
        for (int i = 0; i < Astronaut_EVA::ThrusterCount; ++i)
            levels[static_cast<std::size_t>(i)] =
                eva->thrusters[static_cast<std::size_t>(i)]->targetTime.Value();
        return levels;
    }
    CheatsMenu& Cheats() {
        // Made on first use, so tests that need no cheats run without the menu. The return below
        // relies on the component setting CheatsMenu::main as it is added.
        if (!CheatsMenu::main) engine::SceneObject::Create("Cheats")->AddComponent<CheatsMenu>();
        return *CheatsMenu::main;
    }

    engine::HeadlessDriver driver{kStep};
    testing::SolarSystem planets{
        {{"Earth", kRadius, kGravity, 20000.0, std::nullopt, 0.0, 0.0, 0.0, -1, std::nullopt}}};
    std::shared_ptr<Astronauts::Data> record =
        std::make_shared<Astronauts::Data>(Astronauts::Data{"Ada", true});
    AstronautManager* roster = nullptr;
    testing::RecordingClock* clock = nullptr;
    testing::ToastLines* toast = nullptr;
    WorldView* view = nullptr;
    // This pointer and those below name the parts of the astronaut made last and do not notice
    // when it is removed. Tests that outlive an astronaut watch it through an engine::Ref, which
    // turns false then.
    WorldLocation* location = nullptr;
    engine::RigidBody* body = nullptr;
    Arrowkeys* keys = nullptr;
    Astronaut_EVA* eva = nullptr;
    Astronaut_Resources* resources = nullptr;
};

TEST_F(AstronautStepTest, WalkingRunsUpToTopSpeedOnTheGroundAndRefusesWarpUntilItHasStopped) {
    auto& texts = TranslationState::current();
    keys->rawArrowkeysAxis.SetValue({1, 0});
    Step(10);
    // Ten steps at 0.1 m/s each give 1 m/s, still below the cap.
    EXPECT_NEAR(Velocity().x, kRun * 10 * kStep, 1e-4);
    // Without a cap the 50 steps in all would reach 5 m/s; the cap takes hold at step 25.
    Step(40);
    EXPECT_NEAR(Velocity().x, kTopSpeed, 1e-4) << "capped at the top speed";
    EXPECT_EQ(eva->airtime, 0.0f);
    EXPECT_NEAR(Height(), 1.1, 0.01) << "it stays standing on the surface";
    EXPECT_NEAR(Velocity().y, 0.0, 1e-4);

    // Emptied first, since the comparison below is with the whole list and must find this one
    // refusal.
    clock->said.clear();
    EXPECT_FALSE(eva->CanTimewarp(*toast, true));
    EXPECT_EQ(clock->said,
              std::vector<std::string>{texts.Cannot_Timewarp_While_Moving_On_Surface().ToText()});

    // Letting go brakes harder than running speeds up.
    keys->rawArrowkeysAxis.SetValue({0, 0});
    Step(10);
    // 2.5 less ten times 0.2 leaves 0.5 m/s.
    EXPECT_NEAR(Velocity().x, kTopSpeed - kStop * 10 * kStep, 1e-4);
    Step(20);
    // Exactly zero, not merely close: the brake's last step takes just what is left instead of
    // pushing the astronaut backwards.
    EXPECT_EQ(Velocity().x, 0.0);
    EXPECT_TRUE(eva->CanTimewarp(*toast, true));
}

// Two separate things are followed here. facingDirection takes the sign of the input and keeps its
// old value without one, while the sprite's mirroring goes by the ground speed from before the
// step. That is why the row that starts exactly still has a facing of 1 and a sprite still
// mirrored.
TEST_F(AstronautStepTest, TheSpriteLooksTheWayTheBodyMovesWhileTheFacingFollowsTheInput) {
    struct Case {
        const char* what;
        float input;
        double speed;  // along the ground, before the step
        int facing;
        float spriteX;
    };
    // The sprite starts mirrored and facing left each time.
    const std::vector<Case> cases{
        {"right while moving right", 1, 1, 1, 1},      {"right while still sliding left", 1, -1, 1, -1},
        {"right while exactly still", 1, 0, 1, -1},    {"left while moving right", -1, 1, -1, 1},
        {"no input while moving right", 0, 1, -1, -1},
    };
    for (const Case& c : cases) {
        eva->facingDirection = -1;
        // A size other than 1 shows that just the sign of x changes. Starting mirrored means the
        // rows that expect 1 fail if the step never touches the sprite.
        eva->sprite->SetLocalScale({-2.0f, 2.0f, 1.0f});
        Place(1.1, {c.speed, 0});
        keys->rawArrowkeysAxis.SetValue({c.input, 0});
        // No gravity and no physics step, so the ground speed set by Place is the one the sprite
        // is judged by.
        eva->AddLocalVelocity({});
        EXPECT_EQ(eva->facingDirection, c.facing) << c.what;
        EXPECT_EQ(eva->sprite->localScale().x, 2.0f * c.spriteX) << c.what << ": the size stays";
    }
}

TEST_F(AstronautStepTest, StandingItTurnsUprightAtAHundredDegreesASecondAboutItsCentreOfMass) {
    struct Case {
        float from;
        float expected;
    };
    // A step of 0.02 s turns it by 2 degrees, the shorter way to upright: 30 becomes 28, while 190
    // goes on to 192 because 360 is nearer than 0. From -1 it stops at 0 rather than swinging
    // past.
    for (const Case& c : std::vector<Case>{{30, 28}, {-1, 0}, {-30, -28}, {190, 192}, {-179, -177}}) {
        Place(1.1, {}, c.from);
        // Zero airtime is what makes it count as standing; the upright turn is tested for that
        // state.
        eva->airtime = 0.0f;
        // A leftover spin that the step has to clear, or physics would go on turning the body on
        // top of the 2 degrees.
        body->SetAngularVelocity(40.0f);
        const engine::Vector2 centre = eva->LocalPosition();
        eva->AddLocalVelocity({});
        EXPECT_NEAR(body->rotation(), c.expected, 1e-3f) << c.from;
        EXPECT_EQ(body->angularVelocity(), 0.0f) << c.from;
        // Only the stand height may move it afterwards, and that straight up or down.
        EXPECT_NEAR(eva->LocalPosition().x, centre.x, 1e-4f) << c.from;
        // The map icon shows the body's turn.
        EXPECT_NEAR(MathUtility::NormalizeAngle180(eva->mapIcon->mapIcon->transform()->localEulerAngles().z -
                                                   (c.from - 90.0f)),
                    0.0, 1e-3)
            << c.from;
    }
}

TEST_F(AstronautStepTest, HoldingUpJumpsOnceAndAgainOnlyAfterLettingGo) {
    keys->verticalAxis.SetValue({0, 1});
    keys->rawArrowkeysAxis.SetValue({0, 1});
    // Changes are kept rather than speeds, because a second jump would show as a rise even while
    // the speed itself is still falling.
    std::vector<double> rises;  // step-to-step change of the vertical speed
    double before = Velocity().y;
    for (int i = 0; i < 10; ++i) {
        Step();
        rises.push_back(Velocity().y - before);
        before = Velocity().y;
    }
    // 4 + 0.05 - 0.196 gives 3.854 m/s.
    EXPECT_NEAR(rises[0], kJump + 0.05 - kGravity * kStep, 1e-4) << "the jump, less its step's gravity";
    for (std::size_t i = 1; i < rises.size(); ++i) EXPECT_LT(rises[i], 0.0) << "no second jump at step " << i;
    EXPECT_GT(eva->airtime, 0.0f);

    Step(60);  // back down
    // An ASSERT, because the next check means something just when it is standing again: in the
    // air, no jump would prove nothing.
    ASSERT_EQ(eva->airtime, 0.0f);
    EXPECT_NEAR(Height(), 1.1, 0.01);
    Step(5);
    EXPECT_NEAR(Velocity().y, 0.0, 1e-4) << "held all along: still no jump";

    keys->rawArrowkeysAxis.SetValue({0, 0});
    // One step with the key up is enough to allow the next jump.
    Step();
    keys->rawArrowkeysAxis.SetValue({0, 1});
    Step();
    EXPECT_NEAR(Velocity().y, kJump + 0.05 - kGravity * kStep, 1e-4) << "pressed again";
}

TEST_F(AstronautStepTest, LandingSlidesKnocksOverOrKillsAndAHardLandingKeepsItsVelocity) {
    struct Case {
        const char* what;
        Double2 velocity;  // along the ground, up
        bool unbreakable;
        bool ragdoll;
        bool alive;
    };
    // The rows bracket the outcomes. Coming down at 4, a ground speed of 20 knocks it over and 31
    // kills; straight down, 16 kills; 2 each way is walked off. Unbreakable parts spare the life,
    // but it is still knocked over.
    const std::vector<Case> cases{
        {"down at 4, along at 31", {31, -4}, false, true, false},
        {"down at 4, along at 20", {20, -4}, false, true, true},
        {"down at 4, along at 31, unbreakable", {31, -4}, true, true, true},
        {"down at 16", {0, -16}, false, true, false},
        {"down at 2, along at 2", {2, -2}, false, false, true},
    };
    for (const Case& c : cases) {
        // One astronaut serves every row, so what the row before may have changed, life, control,
        // ragdoll and the cheat, is set back first.
        record->alive = true;
        eva->hasControl.SetValue(true);
        eva->SetRagdoll(false);
        Cheats().settings.unbreakableParts = c.unbreakable;
        // One centimetre below standing height, so this very step finds it on the ground.
        Place(1.09, c.velocity);
        // Time in the air makes the touch a landing; with zero airtime it would be taken as
        // already standing.
        eva->airtime = 0.5f;
        eva->AddLocalVelocity({0.0f, static_cast<float>(-kGravity * kStep)});
        EXPECT_EQ(eva->airtime, 0.0f) << c.what;
        EXPECT_NEAR(Height(), 1.1, 1e-3) << c.what << ": put on the ground";
        EXPECT_EQ(eva->ragdoll, c.ragdoll) << c.what;
        EXPECT_EQ(record->alive, c.alive) << c.what;
        EXPECT_EQ(eva->hasControl.Value(), c.alive) << c.what;
        // A ragdoll keeps both parts of its velocity and leaves the impact to physics; a slide
        // loses the vertical part. The gravity passed in is in neither result, nor does the
        // walking brake take its 0.2 m/s from the slide in this step.
        const Double2 expected = c.ragdoll ? c.velocity : Double2(c.velocity.x, 0);
        EXPECT_NEAR(Velocity().x, expected.x, 1e-4) << c.what;
        EXPECT_NEAR(Velocity().y, expected.y, 1e-4) << c.what << (c.ragdoll ? ": no bounce" : ": slides");
    }
}

TEST_F(AstronautStepTest, ItLandsAndWalksOnAPartAboveTheTerrain) {
    engine::SceneObject* part = engine::SceneObject::Create("Part");
    // The slab is 0.2 thick, so its top is at 2.0 and a standing centre of mass belongs at 3.1.
    part->transform()->SetPosition({0.0f, 1.9f, 0.0f});
    part->AddComponent<engine::RigidBody>()->SetBodyType(engine::RigidBodyType::Static);
    part->AddComponent<engine::BoxCollider>()->SetSize({6.0f, 0.2f});
    driver.Step();
    eva->airtime = 0.5f;
    Place(3.4, {});
    // The fall is 0.3 m, about a quarter of a second or 13 steps. The limit of 50 ends the loop if
    // it never lands, and the check after it then fails.
    for (int i = 0; i < 50 && eva->airtime > 0.0f; ++i) Step();
    EXPECT_EQ(eva->airtime, 0.0f);
    EXPECT_FALSE(eva->ragdoll) << "a gentle landing";
    EXPECT_NEAR(Height(), 3.1, 0.01) << "on the part's top, 2 m up";
    keys->rawArrowkeysAxis.SetValue({1, 0});
    // Twenty steps reach 2 m/s in about 0.4 m, well within the 3 m from the slab's middle to its
    // edge.
    Step(20);
    EXPECT_EQ(eva->airtime, 0.0f);
    EXPECT_NEAR(Height(), 3.1, 0.01);
    EXPECT_GT(Velocity().x, 1.0);
}

// The resting height falls with the sine of the lean, as 1.1 - 0.6 × sin: 30 degrees gives 0.8 and
// 90 gives 0.5. 150 degrees has the same sine as 30 and so the same height.
TEST_F(AstronautStepTest, LyingOnItsSideItsCentreOfMassRestsLower) {
    struct Case {
        float rotation;  // degrees from upright
        double height;   // of the centre of mass once down
    };
    for (const Case& c : std::vector<Case>{{0, 1.1}, {90, 0.5}, {30, 0.8}, {-90, 1.1}, {150, 0.8}}) {
        // Just below the expected height and moving down, so the step takes it as a landing and
        // has to lift it to the height for its rotation.
        Place(c.height - 0.01, {0, -1}, c.rotation);
        eva->airtime = 0.5f;
        eva->AddLocalVelocity({});
        EXPECT_NEAR(Height(), c.height, 1e-4) << c.rotation;
    }
}

TEST_F(AstronautStepTest, DeathStartsTheFadeAndTakesControlAndLife) {
    auto* manager = engine::SceneObject::Create("EVA Manager")->AddComponent<EvaManager>();
    // The fade has to be on the manager before Die is called, since Die is what starts it.
    manager->fadeToBlack = engine::SceneObject::Create("Fade")->AddComponent<MoveModule>();
    eva->hasControl.SetValue(true);
    eva->Die(0.25f);
    EXPECT_FALSE(eva->hasControl.Value());
    EXPECT_FALSE(record->alive);
    EXPECT_TRUE(eva->ragdoll);
    EXPECT_EQ(manager->fadeToBlack->animationTime, 8.0f);
    EXPECT_EQ(manager->fadeToBlack->targetTime.Value(), 1.0f);
    EXPECT_NEAR(manager->fadeToBlack->time.Value(), 0.25f, 0.01f) << "starts where it was asked to";

    // A dead astronaut never gets up.
    Place(1.1, {});
    // 300 steps are 6 s, longer than the 5 s after which a living ragdoll gets up whatever its
    // motion.
    for (int i = 0; i < 300; ++i) eva->AddLocalVelocity({});
    EXPECT_TRUE(eva->ragdoll);
}

TEST_F(AstronautStepTest, ADeadAstronautIsRemovedOnceTheFadeIsMostlyBlack) {
    struct Case {
        float start;
        float removedAfter;  // s
    };
    for (const Case& c : std::vector<Case>{{0.0f, 5.6f}, {0.5f, 1.6f}, {0.9f, 0.0f}}) {
        Astronaut_EVA* dying = MakeAstronaut();
        const engine::Ref<Astronaut_EVA> alive(dying);
        dying->Die(c.start);
        int frames = 0;
        // 400 frames are 8 s, so an astronaut that is never removed fails the test instead of
        // hanging it.
        while (alive && frames < 400) {
            // Just the driver runs: the removal has to come from the astronaut's own updates,
            // without any movement step.
            driver.Step();
            ++frames;
        }
        // One and a half steps of tolerance leaves room for the single frame that even the 0.9 row
        // needs.
        EXPECT_NEAR(frames * kStep, c.removedAfter, kStep * 1.5f) << c.start;
        EXPECT_FALSE(alive) << c.start;
    }
    EXPECT_FALSE(record->alive);
}

// Both causes remove the astronaut by the next step, unlike Die, which waits for the fade.
TEST_F(AstronautStepTest, MeetingTheTerrainOnRailsOrOverheatingKillsIt) {
    const engine::Ref<Astronaut_EVA> first(eva);
    eva->OnTerrainCollision();
    driver.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(record->alive);

    // The second astronaut shares the record that the first one's death has marked.
    record->alive = true;
    // MakeAstronaut also points resources at the new astronaut's component, so the overheating
    // below reaches the second one and not the one just removed.
    const engine::Ref<Astronaut_EVA> second(MakeAstronaut());
    resources->OnOverheat(true);
    driver.Step();
    EXPECT_FALSE(second);
    EXPECT_FALSE(record->alive);
}

TEST_F(AstronautStepTest, ARagdollGetsUpOnceStillForASecondOrAfterFiveSecondsAnyway) {
    struct Case {
        const char* what;
        bool inRoster;
        float spin;     // degrees per second
        float upAfter;  // s; 0: never
    };
    const std::vector<Case> cases{
        {"still", true, 0, 1.0f},
        {"still, not in the roster", false, 0, 1.0f},
        {"spinning", true, 50, 5.0f},
    };
    // The loop runs movement steps without physics steps, so the body hangs at 30 m, away from the
    // ground, and keeps the spin it was given.
    for (const Case& c : cases) {
        // Without a record there is nothing to say it is dead, so it gets up like a living one.
        eva->astronaut = c.inRoster ? record : nullptr;
        Place(30, {});
        eva->SetRagdoll(true);
        // Set after Place, which clears the spin.
        body->SetAngularVelocity(c.spin);
        int steps = 0;
        while (eva->ragdoll && steps < 400) {
            eva->AddLocalVelocity({});
            ++steps;
        }
        // The time has to be passed, not just reached, so one more step is needed: 51 steps for
        // the still rows and 251 for the spinning one.
        EXPECT_NEAR(steps * kStep, c.upAfter + kStep, 1e-3) << c.what;
    }
}

TEST_F(AstronautStepTest, TheJetPackWaitsOutTheJumpThenFiresWhatTheInputAsksAndBurnsFuel) {
    keys->verticalAxis.SetValue({0, 1});
    keys->rawArrowkeysAxis.SetValue({0, 1});
    // Up alone for the jump; the sideways input is added once it is off the ground.
    Step();  // the jump
    keys->rawArrowkeysAxis.SetValue({-1, 1});
    // Until the delay is over no thruster may fire and no fuel may go, although the input already
    // asks for both directions.
    while (eva->airtime <= Astronaut_EVA::kJetPackDelay) {
        EXPECT_EQ(Levels(), Astronaut_EVA::ThrusterLevels{}) << eva->airtime;
        EXPECT_EQ(resources->fuelPercent.Value(), 1.0);
        Step();
        // Landing would set airtime back to zero and the loop would never end, so the test stops
        // here instead.
        ASSERT_GT(eva->airtime, 0.0f) << "landed before the jet pack could start";
    }
    const Double2 before = Velocity();
    const double fuel = resources->fuelPercent.Value();
    // Speed and fuel are compared across this one step, the first in which the thrusters may fire.
    Step();
    using T = Astronaut_EVA;
    const T::ThrusterLevels levels = Levels();
    EXPECT_GT(levels[T::Right], 0.0f);
    EXPECT_GT(levels[T::Down_Left], 0.0f);
    EXPECT_GT(levels[T::Down_Right], 0.0f);
    EXPECT_EQ(levels[T::Left], 0.0f);
    // Near a world of Earth's pull both down thrusters run at 1 + 6 × 0.5, the right one at 1; an upright,
    // still astronaut needs no attitude help.
    EXPECT_NEAR(levels[T::Down_Left], 4.0f, 0.05f);
    EXPECT_NEAR(levels[T::Right], 1.0f, 1e-5f);
    // Force 0.2 per level on a body of 0.2: left at 1 m/s², up at 8 against gravity.
    const Double2 change = Velocity() - before;
    EXPECT_NEAR(change.x, -1.0 * kStep, 0.002);
    EXPECT_NEAR(change.y, (8.0 - kGravity) * kStep, 0.005);
    // Fuel goes by the sum of the levels, not by the net push. Levels of 1, 4 and 4 make 9, a
    // force of 1.8, and so 1.8 × 0.02 / 200 = 0.00018 of the tank in this step. The left thruster
    // can be left out because it was found at zero above.
    const double force = (levels[T::Right] + levels[T::Down_Left] + levels[T::Down_Right] +
                          levels[T::Up_Left] + levels[T::Up_Right]) *
                         T::kThrusterForce;
    EXPECT_NEAR(fuel - resources->fuelPercent.Value(), force * kStep / 200.0, 1e-9);
}

TEST_F(AstronautStepTest, WithoutFuelTheJetPackStaysOffUnlessFuelIsInfinite) {
    keys->rawArrowkeysAxis.SetValue({0, 1});
    eva->thruster_Down_Left->SetTargetTime(1.0f);  // left over from the step before
    resources->fuelPercent.SetValue(0.0);
    Place(50, {});
    // A second in the air, so the wait after a jump is not what keeps the thrusters off.
    eva->airtime = 1.0f;
    eva->AddLocalVelocity({});
    EXPECT_EQ(Levels(), Astronaut_EVA::ThrusterLevels{});

    // With infinite fuel only the attitude hold runs on an empty tank, and nothing is burnt.
    Cheats().settings.infiniteFuel = true;
    // A positive rotation leans it left.
    Place(50, {}, 20);
    body->SetAngularVelocity(0.0f);
    eva->AddLocalVelocity({});
    const Astronaut_EVA::ThrusterLevels levels = Levels();
    // Leaning left, it is turned back clockwise.
    EXPECT_EQ(levels[Astronaut_EVA::Up_Left] + levels[Astronaut_EVA::Down_Right], 0.0f);
    // These two make a pair: one lifts on the left side, the other pushes down on the right. Both
    // turn it clockwise, and their equal levels cancel as a push. Up is still held, yet adds
    // nothing to the down thrusters on an empty tank.
    EXPECT_NEAR(levels[Astronaut_EVA::Down_Left], 0.3f, 1e-6f);
    EXPECT_NEAR(levels[Astronaut_EVA::Up_Right], 0.3f, 1e-6f);
    EXPECT_EQ(resources->fuelPercent.Value(), 0.0);
}

TEST_F(AstronautStepTest, ItsPositionIsItsCentreOfMassAndSettingItMovesBodyAndTransform) {
    // Turned by 90 degrees, the body's up direction points along -x, so the centre of mass lies
    // 1.1 to the left of the origin.
    body->SetRotation(90.0f);
    const engine::Vector2 origin = body->position();
    EXPECT_NEAR((eva->LocalPosition() - (origin + engine::Vector2{-1.1f, 0.0f})).Magnitude(), 0.0f, 1e-5f);
    eva->SetLocalPosition({5.0f, 7.0f});
    // The centre was asked to be at x 5, so the body's origin belongs 1.1 to the right of it, at
    // 6.1.
    EXPECT_NEAR((body->position() - engine::Vector2{6.1f, 7.0f}).Magnitude(), 0.0f, 1e-5f);
    // Checked without a driver step between, so the setter itself must move the transform and not
    // leave it to the next physics step.
    EXPECT_NEAR((eva->transform()->position().XY() - engine::Vector2{6.1f, 7.0f}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((eva->LocalPosition() - engine::Vector2{5.0f, 7.0f}).Magnitude(), 0.0f, 1e-5f);

    eva->SetLocalVelocity({3.0f, 4.0f});
    EXPECT_EQ(eva->LocalVelocity(), (engine::Vector2{3.0f, 4.0f}));
    body->SetAngularVelocity(90.0f);
    EXPECT_TRUE(eva->PhysicsMode());
    eva->SetPhysicsMode(false);
    EXPECT_FALSE(eva->PhysicsMode());
    EXPECT_EQ(body->angularVelocity(), 0.0f) << "off rails it stops spinning";
    eva->SetPhysicsMode(true);
    EXPECT_TRUE(eva->PhysicsMode());
}

// A game manager whose ExitToMainMenu does nothing; the tap test needs it for its list of rockets.
class TapTestGameManager : public GameManager {
public:
    void ExitToMainMenu() override {}
};

TEST_F(AstronautStepTest, ATapOnACrewPartIsTakenOnlyWithControl) {
    auto* manager = engine::SceneObject::Create("Game")->AddComponent<TapTestGameManager>();
    testing::RocketRig rig = testing::RocketRig::Make();
    // The rocket has to be in the manager's list for a tap to find its parts.
    manager->rockets.emplace_back(rig.rocket);
    Part* capsule = testing::StandInRockets::MakePart("Capsule", rig.holder->transform());
    Part* tank = testing::StandInRockets::MakePart("Tank", rig.holder->transform());
    // The seats are the one difference in kind between the two parts: the tank gets an outline
    // too, so a tap on it does hit something and is still not taken.
    capsule->sceneObject()->AddComponent<CrewModule>();
    rig.holder->parts = {capsule, tank};
    // Gives a part a square outline one metre wide about its position. The capsule then covers x
    // 19.5 to 20.5 and the tank 29.5 to 30.5, so a tap at 40 meets neither.
    const auto outline = [](Part* part, float x) {
        part->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        auto* polygon =
            engine::SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
        polygon->polygonVertices = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        // Called once the vertices are set, so that the outline is worked out from them.
        polygon->Output();
    };
    outline(capsule, 20.0f);
    outline(tank, 30.0f);

    struct Case {
        const char* what;
        bool control;
        InputType type;
        bool click;
        float x;
        bool taken;
    };
    // The first two rows are the ones taken. Each row after them changes one condition, the click,
    // the button, the control or the place, so a failure names the condition that was missed.
    const std::vector<Case> cases{
        {"tap on the capsule", true, InputType::Touch, true, 20, true},
        {"click on the capsule", true, InputType::MouseLeft, true, 20, true},
        {"drag ending on the capsule", true, InputType::Touch, false, 20, false},
        {"right click on the capsule", true, InputType::MouseRight, true, 20, false},
        {"tap on the capsule without control", false, InputType::Touch, true, 20, false},
        {"tap on a part without seats", true, InputType::Touch, true, 30, false},
        {"tap on nothing", true, InputType::Touch, true, 40, false},
    };
    for (const Case& c : cases) {
        eva->hasControl.SetValue(c.control);
        InputEndData touch{c.type, TouchPosition{{c.x, 0.0f}}, c.click};
        EXPECT_EQ(eva->OnInputEnd_AsPlayer(touch), c.taken) << c.what;
    }
}

}  // namespace
}  // namespace Tavo::World
