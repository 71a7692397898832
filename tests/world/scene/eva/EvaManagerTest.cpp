// The EVA manager with the game's own astronaut and flag templates, on a flat Earth whose scene origin is
// at the top of its surface.
#include "src/world/scene/eva/EvaManager.h"

#include "tests/parts/modules/ToastLines.h"
#include "tests/world/SolarSystemFixture.h"
#include "tests/world/scene/RecordingPlayerController.h"

#include "src/app/GeneratedAssets.h"
#include "src/career/AstronautManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/WorldFields.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/world_base/Planet.h"

#include "engine/audio/AudioFields.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsFields.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderFields.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace Tavo::World {
namespace {

// Runs an EvaManager with loaded astronaut and flag templates, and checks how it spawns, removes,
// plants and saves. The fixture sets up a view, a player controller, a message log and a roster of
// Ada and Bob before it creates the manager. Tests place things with At() and put an astronaut in
// control with Walker(), since planting and taking down a flag depend on who the player is.
// Spawned astronauts and flags sit in the manager's eva and flags lists, from which the roster's
// save is checked. Both planets share this radius, so one position can be tried on either.
constexpr double kRadius = 100000.0;
constexpr double kPi = std::numbers::pi;

// Records the plantings the manager reports.
class PlantRecorder final : public StatsRecorder {
public:
    // One angle in degrees for each report, so its size also tells how many plantings were
    // reported.
    std::vector<double> planted;
    void OnPlantFlag(double degrees) override { planted.push_back(degrees); }
};

template <class T>
T* LoadTemplate(const char* file, const char* name) {
    std::vector<std::string> warnings;
    engine::SceneObject* root =
        engine::TemplateLoader::LoadFile(engine::Resources::root() / "World" / file, file, name, &warnings);
    // A warning fails the test but does not stop it. The fatal ASSERT form can't be used here,
    // because it needs a function that returns void.
    EXPECT_TRUE(warnings.empty()) << file;
    // Null when the file gives no root, or when the root lacks a T, so callers that depend on the
    // result check it.
    return root ? root->GetComponent<T>() : nullptr;
}

class EvaManagerTest : public ::testing::Test {
protected:
    EvaManagerTest() {
        // The field registrations come before any template is loaded, because the loader needs
        // them to fill in the components that the files describe.
        engine::PhysicsFields::Register();
        engine::RenderFields::Register();
        engine::AudioFields::Register();
        WorldFields::Register();
        GeneratedAssets::AddResourceRoot();  // the flag's picture
        view = engine::SceneObject::Create("View")->AddComponent<WorldView>();
        WorldView::main = view;
        // Moves the scene origin from the planet's centre to the top of its surface, where
        // Walker() puts the astronaut. Scene coordinates then stay small, although world positions
        // are near 100000.
        view->positionOffset.SetValue(Double2(0, kRadius));
        controller =
            engine::SceneObject::Create("Controller")->AddComponent<testing::RecordingPlayerController>();
        toast = engine::SceneObject::Create("Toast")->AddComponent<testing::ToastLines>();
        roster = engine::SceneObject::Create("Roster")->AddComponent<AstronautManager>();
        for (const char* name : {"Ada", "Bob"}) {
            // The entries are shared pointers: a spawned astronaut holds the same object as the
            // roster, so a death set through one is seen through the other.
            auto entry = std::make_shared<Astronauts::Data>();
            entry->astronautName = name;
            roster->state.astronauts.push_back(entry);
        }
        manager = engine::SceneObject::Create("EVA Manager")->AddComponent<EvaManager>();
        // The templates are prototypes and do not count as walkers: after one spawn the tests
        // expect exactly one entry in manager->eva.
        manager->astronautTemplate = LoadTemplate<Astronaut_EVA>("Astronaut.template.json", "Astronaut");
        manager->flagTemplate = LoadTemplate<PlantedFlag>("Flag.template.json", "Flag");
        driver.Step();
    }
    // These statics would otherwise still point at this test's objects when the next test begins.
    ~EvaManagerTest() override {
        EvaManager::main = nullptr;
        AstronautManager::main = nullptr;
        PlayerController::main = nullptr;
        MsgDrawer::main = nullptr;
        WorldView::main = nullptr;
    }

    Planet& earth() const { return planets["Earth"]; }
    // `height` above the ground at `arc` metres along the surface from its top (positive to the left).
    Location At(double arc, double height, const Planet* planet = nullptr) const {
        const Planet& on = planet ? *planet : earth();
        // Arc length over radius gives the angle in radians, counted from the top at a right
        // angle. An arc of 40 adds 40 / 100000 = 0.0004, and since angles grow anticlockwise, that
        // is to the left.
        const double angle = kPi / 2 + arc / kRadius;
        return Location(const_cast<Planet*>(&on), Double2::CosSin(angle, kRadius + height), Double2::zero());
    }
    std::shared_ptr<Astronauts::Data> Entry(const std::string& name) const {
        return roster->GetAstronautByName(name);
    }
    // An astronaut of the roster outside and in control, its centre of mass `height` above the ground.
    Astronaut_EVA* Walker(double height, int facing = 1) {
        // After the name and place come rotation, angular velocity, ragdoll, fuel fraction and
        // temperature: here upright, still, standing and with a full tank.
        Astronaut_EVA* astronaut = manager->SpawnEVA("Ada", At(0, height), 0, 0, false, 1, 0);
        astronaut->facingDirection = facing;
        astronaut->location->SetValue(At(0, height));
        // Replaces the astronaut's stats so that the test can read what PlantFlag reports. The
        // recorder lives on the astronaut's own object, so read it before that astronaut is
        // destroyed. Each new walker starts with an empty one.
        auto* stats = astronaut->sceneObject()->AddComponent<PlantRecorder>();
        astronaut->stats = stats;
        recorder = stats;
        // Makes this astronaut the player. This also counts as someone taking over, which clears a
        // fade to black that is under way.
        controller->player.SetValue(astronaut);
        return astronaut;
    }

    engine::HeadlessDriver driver{0.02f};
    // Equal radii let At() serve both planets, and make the same position on Mars a fair test that
    // the planet is compared as well as the distance.
    testing::SolarSystem planets{{testing::BareBody("Earth", kRadius), testing::BareBody("Mars", kRadius)}};
    WorldView* view = nullptr;
    testing::RecordingPlayerController* controller = nullptr;
    testing::ToastLines* toast = nullptr;
    AstronautManager* roster = nullptr;
    EvaManager* manager = nullptr;
    PlantRecorder* recorder = nullptr;
};

TEST_F(EvaManagerTest, ASpawnedAstronautIsTheRostersOwnOnRailsAsAsked) {
    // 1.1 is the height of the astronaut's centre of mass above its feet, so this one stands on
    // the ground.
    const Location at = At(0, 1.1);
    Astronaut_EVA* astronaut = manager->SpawnEVA("Ada", at, 30, 5, true, 0.4, 250);
    ASSERT_NE(astronaut, nullptr);
    EXPECT_EQ(astronaut->astronaut, Entry("Ada")) << "the shared entry, not a copy";
    ASSERT_TRUE(astronaut->physics);
    EXPECT_FALSE(astronaut->physics->PhysicsMode());
    EXPECT_TRUE(astronaut->physics->trajectory.has_value()) << "on rails";
    // Compared exactly: the spawn must keep the given position to the last bit and not pass it
    // through the coarser scene coordinates.
    EXPECT_EQ(astronaut->location->position.Value(), at.position);
    EXPECT_EQ(astronaut->location->planet.Value().Get(), &earth());
    EXPECT_FLOAT_EQ(astronaut->rb2d->rotation(), 30.0f);
    // The angle is checked on the transform as well as on the body, so that the picture and the
    // physics agree from the first frame.
    EXPECT_NEAR(astronaut->transform()->localEulerAngles().z, 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(astronaut->rb2d->angularVelocity(), 5.0f);
    EXPECT_TRUE(astronaut->ragdoll);
    EXPECT_EQ(astronaut->sceneObject()->layer(), engine::Layers::Number("Non Colliding Parts"));
    EXPECT_DOUBLE_EQ(astronaut->resources->fuelPercent.Value(), 0.4);
    EXPECT_FLOAT_EQ(astronaut->resources->Temperature(), 250.0f);
    // The enabled astronaut has joined the list by the time SpawnEVA returns, with no step in
    // between.
    ASSERT_EQ(manager->eva.size(), 1u);
    EXPECT_EQ(manager->eva[0].Get(), astronaut);

    // Standing, it meets what an astronaut meets.
    Astronaut_EVA* other = manager->SpawnEVA("Bob", at, 0, 0, false, 1, 0);
    EXPECT_FALSE(other->ragdoll);
    EXPECT_EQ(other->sceneObject()->layer(), engine::Layers::Number("Astronaut"));
}

TEST_F(EvaManagerTest, ANameTheRosterLacksGivesAnAstronautWithoutAnEntry) {
    Astronaut_EVA* stranger = manager->SpawnEVA("Zed", At(0, 1.1), 0, 0, false, 1, 0);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(stranger->astronaut, nullptr);
    // The walker exists, but the check for live walkers goes by roster entry, and this one has
    // none.
    EXPECT_FALSE(AstronautManager::HasLiveEva("Zed"));
}

TEST_F(EvaManagerTest, WalkersAreLiveUntilRemovedAndOnlyWhileTheManagerLasts) {
    EXPECT_FALSE(AstronautManager::HasLiveEva("Ada"));
    Astronaut_EVA* ada = manager->SpawnEVA("Ada", At(0, 1.1), 0, 0, false, 1, 0);
    EXPECT_TRUE(AstronautManager::HasLiveEva("Ada"));
    EXPECT_FALSE(AstronautManager::HasLiveEva("Bob"));
    EvaManager::DestroyEVA(*ada, false);
    EXPECT_FALSE(AstronautManager::HasLiveEva("Ada")) << "gone at once, not at the frame end";

    // A second Ada is spawned so that the next check fails if walkers are still counted after the
    // manager is gone.
    manager->SpawnEVA("Ada", At(0, 1.1), 0, 0, false, 1, 0);
    // Removed at once and not at the frame end, so both the live check and the save below run
    // without a manager and have to cope with that.
    engine::DestroyImmediate(manager->sceneObject());
    EXPECT_FALSE(AstronautManager::HasLiveEva("Ada")) << "no manager, no walkers";
    Astronauts save = roster->GetAstronautSave_Game();
    EXPECT_TRUE(save.eva.empty());
}

TEST_F(EvaManagerTest, DestroyingKillsOnlyWhenAskedAndOnlyTheNamedEntry) {
    struct Case {
        const char* name;
        bool kill;
        bool adaAlive, bobAlive;
    };
    for (const Case& c :
         {Case{"Ada", false, true, true}, Case{"Ada", true, false, true}, Case{"Zed", true, true, true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.kill ? " killed" : " removed"));
        // The cases share the two roster entries, so both are brought back to life first.
        // Otherwise the death in the second case would carry over into the third.
        Entry("Ada")->alive = true;
        Entry("Bob")->alive = true;
        Astronaut_EVA* astronaut = manager->SpawnEVA(c.name, At(0, 1.1), 0, 0, false, 1, 0);
        EvaManager::DestroyEVA(*astronaut, c.kill);
        // The object is switched off at once but can still be read here; the step at the end of
        // the loop lets its removal finish.
        EXPECT_FALSE(astronaut->sceneObject()->activeSelf());
        EXPECT_TRUE(manager->eva.empty());
        EXPECT_EQ(Entry("Ada")->alive, c.adaAlive);
        EXPECT_EQ(Entry("Bob")->alive, c.bobAlive);
        driver.Step();
    }
}

TEST_F(EvaManagerTest, TheDeathFadeClearsOnlyWhenSomeoneTakesOver) {
    auto* fade = engine::SceneObject::Create("Fade")->AddComponent<MoveModule>();
    manager->fadeToBlack = fade;
    Astronaut_EVA* dying = Walker(1.1);
    // Set after Walker(), whose own change of player would have cleared the fade again. The values
    // stand for a fade nearly done and still heading for black.
    fade->SetTime(0.9f);
    fade->SetTargetTime(1.0f);

    controller->player.SetValue(nullptr);  // the dead astronaut is gone: nobody to see for
    EXPECT_FLOAT_EQ(fade->time.Value(), 0.9f);
    EXPECT_FLOAT_EQ(fade->targetTime.Value(), 1.0f);

    controller->player.SetValue(manager->SpawnEVA("Bob", At(40, 1.1), 0, 0, false, 1, 0));
    // Both values must go to zero. With the target left at 1, the screen would start to darken
    // again.
    EXPECT_FLOAT_EQ(fade->time.Value(), 0.0f) << "a revert or another craft must not stay black";
    EXPECT_FLOAT_EQ(fade->targetTime.Value(), 0.0f);
    EvaManager::DestroyEVA(*dying, false);
}

TEST_F(EvaManagerTest, PlantingChecksTheGroundAndTheOtherFlags) {
    auto& texts = TranslationState::current();
    const std::string here = texts.Cannot_Plant_Flag_Here().ToText();
    const std::string near = texts.Cannot_Plant_Flag_Near_Another_Flag().ToText();
    struct Case {
        const char* what;
        double height;                 // of the astronaut's centre of mass above the ground
        std::optional<double> flagAt;  // arc (m) from the astronaut of a flag already there
        bool flagOnMars;
        std::string message;  // empty: planted
    };
    // The rows at 29 and 31 m bracket the spacing limit, on both sides of the astronaut. The last
    // row breaks both rules at once and expects the ground message, so the ground is checked
    // before the other flags.
    const Case cases[] = {
        {"standing, no flag", 1.1, std::nullopt, false, ""},
        {"2 m from a flag", 1.1, 2.0, false, near},
        {"29 m from a flag", 1.1, -29.0, false, near},
        {"31 m from a flag", 1.1, 31.0, false, ""},
        {"2 m from a flag on another planet", 1.1, 2.0, true, ""},
        {"hovering 6 m up", 6.0, std::nullopt, false, here},
        {"hovering 6 m up beside a flag", 6.0, 2.0, false, here},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Astronaut_EVA* astronaut = Walker(c.height);
        // SpawnFlag places the flag without the checks that PlantFlag makes, so a flag can be put
        // at any distance beforehand.
        if (c.flagAt) manager->SpawnFlag(At(*c.flagAt, 0, c.flagOnMars ? &planets["Mars"] : nullptr), 1);
        // Counted after the existing flag is in place, so that the difference is the work of
        // PlantFlag alone.
        const std::size_t before = manager->flags.size();
        toast->lines.clear();
        manager->PlantFlag();
        if (c.message.empty()) {
            EXPECT_TRUE(toast->lines.empty());
            ASSERT_EQ(manager->flags.size(), before + 1);
            EXPECT_EQ(recorder->planted.size(), 1u);
        } else {
            EXPECT_EQ(toast->lines, std::vector<std::string>{c.message});
            EXPECT_EQ(manager->flags.size(), before);
            // A refused planting must not reach the statistics either.
            EXPECT_TRUE(recorder->planted.empty());
        }
        EvaManager::DestroyEVA(*astronaut, false);
        // Loops over a copy, because DestroyFlag takes the flag out of manager->flags and would
        // upset a loop over the list itself.
        for (const engine::Ref<PlantedFlag>& flag : std::vector(manager->flags))
            EvaManager::DestroyFlag(*flag);
        driver.Step();
    }
}

TEST_F(EvaManagerTest, TheFlagStandsOnTheGroundBesideTheAstronautFacingItsWay) {
    for (const int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        Astronaut_EVA* astronaut = Walker(1.1, facing);
        manager->PlantFlag();
        ASSERT_EQ(manager->flags.size(), 1u);
        const PlantedFlag& flag = *manager->flags[0];
        EXPECT_EQ(flag.direction, facing);
        const Double2 at = flag.location->position.Value();
        EXPECT_NEAR(at.magnitude(), kRadius, 1e-6) << "on the ground";
        // Facing 1 gives a smaller angle, so the flag lands to the right; facing -1 puts it to the
        // left. The 1.1 m step is divided by the astronaut's own distance from the centre,
        // 100001.1, which makes about 0.000011 radians.
        const double angle = kPi / 2 + static_cast<float>(facing) * -1.1f / (kRadius + 1.1);
        EXPECT_NEAR(at.AngleRadians(), angle, 1e-12);
        EXPECT_EQ(flag.location->velocity.Value(), Double2::zero());
        ASSERT_EQ(recorder->planted.size(), 1u);
        // The report is the flag's own angle and not the astronaut's: about 89.99937 degrees for
        // facing 1 and 90.00063 for facing -1.
        EXPECT_FLOAT_EQ(recorder->planted[0], static_cast<float>(at.AngleDegrees()));

        // It rises from the ground over the next steps.
        driver.Step();
        // After a single step the holder is still shorter than full size. A flag at full height
        // here would mean that the rise was skipped.
        EXPECT_LT(flag.holder->localScale().y, 1.0f);
        EvaManager::DestroyEVA(*astronaut, false);
        EvaManager::DestroyFlag(*manager->flags[0]);
        EXPECT_TRUE(manager->flags.empty());
        driver.Step();
    }
}

TEST_F(EvaManagerTest, APlayerThatIsNoAstronautPlantsNothing) {
    auto* rocket = engine::SceneObject::Create("Rocket")->AddComponent<Rocket>();
    controller->player.SetValue(rocket);
    // With a rocket in control the call ends quietly. The empty toast below shows that the player
    // gets no refusal either.
    manager->PlantFlag();
    EXPECT_TRUE(manager->flags.empty());
    EXPECT_TRUE(toast->lines.empty());
}

TEST_F(EvaManagerTest, AFlagCanBeTakenDownOnlyByTheAstronautBesideIt) {
    PlantedFlag* flag = manager->SpawnFlag(At(0, 0), 1);
    struct Case {
        const char* what;
        double arc, height;
        bool near;
    };
    // The rows at 5.9 and 6.1 m bracket a reach of about 6 m. The first and last rows move along
    // the ground instead, so height and sideways distance both count.
    for (const Case& c : {Case{"beside it", 3, 1.1, true}, Case{"5.9 m up", 0, 5.9, true},
                          Case{"6.1 m up", 0, 6.1, false}, Case{"10 m away", 10, 1.1, false}}) {
        SCOPED_TRACE(c.what);
        Astronaut_EVA* astronaut = Walker(1.1);
        // Walker() puts the astronaut directly over the flag, so it is moved to the case's place
        // before the question is asked.
        astronaut->location->SetValue(At(c.arc, c.height));
        EXPECT_EQ(flag->PlayerAstronautNear(), c.near);
        EvaManager::DestroyEVA(*astronaut, false);
    }
    Astronaut_EVA* elsewhere = Walker(1.1);
    // By numbers alone this is 1.1 m from the flag, well within reach, so the answer must come
    // from comparing the planets.
    elsewhere->location->SetValue(At(0, 1.1, &planets["Mars"]));
    EXPECT_FALSE(flag->PlayerAstronautNear()) << "the same spot of another planet";
    auto* rocket = engine::SceneObject::Create("Rocket")->AddComponent<Rocket>();
    controller->player.SetValue(rocket);
    EXPECT_FALSE(flag->PlayerAstronautNear());
}

TEST_F(EvaManagerTest, TheSaveHoldsLiveWalkersOfLivingEntriesAndEveryFlag) {
    // Each value differs from what a plain spawn would have, so a field left out of the save shows
    // up below as a mismatch.
    Astronaut_EVA* ada = manager->SpawnEVA("Ada", At(5, 1.1), 12, -3, true, 0.3, 280);
    ada->location->velocity.SetValue(Double2(2, 0));
    ada->stats->branch = 4;
    manager->SpawnEVA("Bob", At(-5, 1.1), 0, 0, false, 1, 0);
    Entry("Bob")->alive = false;  // dying: not saved, or the load would bring him back
    // Zed is not on the roster, so there is no entry to save him under. With Bob dead, Ada is the
    // one walker left for the save.
    manager->SpawnEVA("Zed", At(0, 1.1), 0, 0, false, 1, 0);
    manager->SpawnFlag(At(40, 0), -1);
    manager->SpawnFlag(At(0, 0, &planets["Mars"]), 1);

    const Astronauts save = roster->GetAstronautSave_Game();
    ASSERT_EQ(save.eva.size(), 1u);
    const Astronauts::EVA& walk = save.eva[0];
    EXPECT_EQ(walk.astronautName, "Ada");
    EXPECT_EQ(walk.location.address, "Earth");
    // Positions are compared exactly, since a save that rounded them would move the astronaut a
    // little at each load.
    EXPECT_EQ(walk.location.position, At(5, 1.1).position);
    EXPECT_EQ(walk.location.velocity, Double2(2, 0));
    EXPECT_FLOAT_EQ(walk.rotation, 12.0f);
    EXPECT_FLOAT_EQ(walk.angularVelocity, -3.0f);
    EXPECT_TRUE(walk.ragdoll);
    EXPECT_DOUBLE_EQ(walk.fuelPercent, 0.3);
    EXPECT_FLOAT_EQ(walk.temperature, 280.0f);
    EXPECT_EQ(walk.branch, 4);

    // Flags have no entry to be alive or dead, so both are saved, in the order they were planted
    // and each with its planet's address.
    ASSERT_EQ(save.flags.size(), 2u);
    EXPECT_EQ(save.flags[0].location.address, "Earth");
    EXPECT_EQ(save.flags[0].location.position, At(40, 0).position);
    EXPECT_EQ(save.flags[0].direction, -1);
    EXPECT_EQ(save.flags[1].location.address, "Mars");
    // Copies: the save worker writes them while the flight goes on.
    ASSERT_EQ(save.astronauts.size(), roster->state.astronauts.size());
    for (size_t i = 0; i < save.astronauts.size(); ++i) {
        // Different pointers with equal contents show a deep copy. Copying the shared pointers
        // would let later changes in flight reach the save. Bob's entry is in this list too, with
        // alive still false.
        EXPECT_NE(save.astronauts[i], roster->state.astronauts[i]);
        EXPECT_EQ(save.astronauts[i]->astronautName, roster->state.astronauts[i]->astronautName);
        EXPECT_EQ(save.astronauts[i]->alive, roster->state.astronauts[i]->alive);
    }
}

TEST(EvaManagerTemplateTest, ItMakesTheGamesAstronautsAndFlagsAndFadesTheScreenToBlack) {
    // This test runs without the fixture, so it needs its own driver and registrations before it
    // can load a template.
    engine::HeadlessDriver driver;
    engine::PhysicsFields::Register();
    engine::RenderFields::Register();
    engine::AudioFields::Register();
    WorldFields::Register();
    GeneratedAssets::AddResourceRoot();
    const EvaManager* prototype = LoadTemplate<EvaManager>("EVA Manager.template.json", "EVA Manager");
    ASSERT_NE(prototype, nullptr);
    // Works on a clone, as the game would, so the checks below also show that the links to both
    // templates and to the fade survive cloning.
    EvaManager* manager = engine::CloneObject(*prototype);
    ASSERT_TRUE(manager->astronautTemplate);
    ASSERT_TRUE(manager->flagTemplate);
    EXPECT_EQ(manager->astronautTemplate->sceneObject()->name(), "Astronaut");
    EXPECT_EQ(manager->flagTemplate->sceneObject()->name(), "Flag");

    ASSERT_TRUE(manager->fadeToBlack);
    auto* image = manager->fadeToBlack->sceneObject()->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->raycastTarget()) << "the fade never swallows a click";
    auto* canvas = manager->fadeToBlack->sceneObject()->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), engine::Canvas::RenderMode::ScreenSpaceOverlay);
    for (const float time : {0.0f, 0.5f, 1.0f}) {
        manager->fadeToBlack->SetTime(time);
        const engine::Color color = image->color();
        // A sum of zero means that red, green and blue are all zero, so the screen fades to black
        // and not through another colour.
        EXPECT_FLOAT_EQ(color.r + color.g + color.b, 0.0f) << time;
        // Alpha follows the module's time one to one: 0 is clear, 0.5 is half dark and 1 hides the
        // scene.
        EXPECT_NEAR(color.a, time, 1e-6f);
    }
    // There is no fixture destructor here, so the static pointer is cleared by hand for the tests
    // that follow.
    EvaManager::main = nullptr;
}

}  // namespace
}  // namespace Tavo::World
