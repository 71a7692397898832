// A rocket of the game's template and parts in flight over the built-in solar system splits when a part
// goes: the first part's piece stays the rocket, the other becomes a rocket of the template that carries
// on where its parts were.
#include "src/world/JointGroup.h"

#include "tests/parts/ListeningRevertMenu.h"
#include "src/app/services/WorldTime.h"
#include "src/menus/HomeMenu.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/VariantRef.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/RocketManager.h"
#include "src/world/Throttle.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/RocketResources.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/StagingDrawer.h"
#include "src/world/scene/FlightWorldTime.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/terrain/TerrainColliderManager.h"
#include "src/world_base/SolarSystemLoader.h"
#include "tests/game/GameTestScene.h"
#include "tests/parts/modules/StandInFlightScene.h"

#include "src/app/TemplateCopy.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/app/services/GameManager.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/modules/DockingPortModule.h"
#include "src/parts/modules/ResourceModule.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

class RocketSplitSceneTest : public testing::GameTestScene {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
        // The flight is put together in the home scene, where engines stay cold while the title screen is up.
        if (HomeMenu* home = HomeMenu::main.Get()) engine::DestroyImmediate(home->sceneObject());
        world = engine::SceneObject::Create("World");
        world->SetActive(false);
        view = world->AddComponent<WorldView>();
        controller = world->AddComponent<World::PlayerController>();
        world->AddComponent<testing::StandInFlightScene>();
        world->AddComponent<World::FlightWorldTime>();
        auto* ground = engine::SceneObject::Create("Terrain Colliders");
        ground->SetLayer(engine::Layers::Number("Celestial Body"));
        ground->AddComponent<TerrainColliderManager>();
        revert = world->AddComponent<testing::ListeningRevertMenu>();
        auto* manager = world->AddComponent<RocketManager>();
        manager->rocketTemplateObject = engine::Resources::Load<Rocket>("Rocket");
        ASSERT_TRUE(manager->rocketTemplateObject);
        world->SetActive(true);
        driver.Step();
    }

    // A part by variant name, or by part name for a part without variants.
    static Part* Make(const std::string& name) {
        PartsLoader& loader = *Base::partsLoader;
        if (const auto found = loader.partVariants.find(name); found != loader.partVariants.end())
            return loader.CreatePart(found->second, false);
        return loader.CreatePart(VariantRef(loader.parts.at(name).Get(), -1, -1), false);
    }
    // A column of part variants stacked bottom up, centred on `x`; `flipped` ones stand upside down.
    struct Column {
        std::vector<std::string> variants;
        float x = 0;
        std::vector<std::string> flipped = {};
    };
    // A design of the columns, with stages of part indexes counted across the columns in order.
    static Blueprint Design(const std::vector<Column>& columns, std::vector<StageSave> stages = {}) {
        std::vector<Part*> parts;
        for (const Column& column : columns) {
            float top = 0;
            for (const std::string& variant : column.variants) {
                Part* part = Make(variant);
                if (std::ranges::find(column.flipped, variant) != column.flipped.end() && part->orientation)
                    part->orientation->orientation.SetValue(Orientation(1, -1, 0));
                engine::Rect bounds;
                EXPECT_TRUE(PartGridUtility::GetBuildBounds(bounds, false, {part})) << variant;
                PartGridUtility::MoveParts({column.x - bounds.center().x, top - bounds.yMin()}, false,
                                           {part});
                top += bounds.height;
                parts.push_back(part);
            }
        }
        std::vector<PartSave> saves = PartSave::CreateSaves(parts);
        for (Part* part : parts) engine::DestroyImmediate(part->sceneObject());
        return Blueprint(std::move(saves), std::move(stages), 0, 0, true);
    }
    static Blueprint Stack(const std::vector<std::string>& variants) { return Design({{variants}}); }
    static std::vector<Rocket*> Rockets() {
        std::vector<Rocket*> rockets;
        for (const engine::Ref<Rocket>& rocket : GameManager::main->rockets)
            if (rocket) rockets.push_back(rocket.Get());
        return rockets;
    }
    void RunFor(float seconds) {
        const float end = engine::Time::fixedTime() + seconds;
        while (engine::Time::fixedTime() < end) driver.Step();
    }

    engine::SceneObject* world = nullptr;
    WorldView* view = nullptr;
    World::PlayerController* controller = nullptr;
    testing::ListeningRevertMenu* revert = nullptr;
};

TEST_F(RocketSplitSceneTest, TheOtherPieceFliesOnAsARocketOfItsOwnWhereItsPartsWere) {
    RocketManager::SpawnBlueprint(Stack({"Fuel Tank_0_0", "Fuel Tank_0_0", "Probe_0_0"}));
    std::vector<Rocket*> rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    Rocket& rocket = *rockets[0];
    RunFor(2);
    ASSERT_TRUE(rocket.PhysicsMode());
    rocket.rocketName = "Kestrel";
    rocket.throttle->throttleOn.SetValue(true);
    rocket.throttle->throttlePercent.SetValue(0.7f);
    const std::vector<Part*> parts = rocket.partHolder->parts;
    ASSERT_EQ(parts.size(), 3u);
    std::vector<Vector2> before;
    for (const Part* part : parts) before.push_back(part->transform()->position().XY());
    const Double2 velocity = rocket.location->velocity.Value();

    // The middle tank goes: the lower tank keeps the rocket, the probe flies on as a new one.
    Part* middle = parts[1];
    JointGroup::DestroyPart(*middle, rocket, DestructionReason::Overheat);
    rockets = Rockets();
    ASSERT_EQ(rockets.size(), 2u);
    Rocket& child = *rockets[1];
    EXPECT_EQ(rocket.partHolder->parts, std::vector<Part*>{parts[0]});
    EXPECT_EQ(child.partHolder->parts, std::vector<Part*>{parts[2]});
    EXPECT_EQ(parts[0]->Position(), Vector2(0, 0));
    EXPECT_EQ(parts[2]->Position(), Vector2(0, 0));
    for (const std::size_t i : {std::size_t{0}, std::size_t{2}})
        EXPECT_NEAR((parts[i]->transform()->position().XY() - before[i]).Magnitude(), 0.0f, 1e-4f) << i;
    EXPECT_EQ(child.rocketName, "Kestrel");
    EXPECT_TRUE(child.throttle->throttleOn.Value());
    EXPECT_EQ(child.throttle->throttlePercent.Value(), 0.7f);
    EXPECT_TRUE(child.PhysicsMode());
    EXPECT_NEAR(child.collisionImmunity - engine::Time::timeSinceSceneLoad(), 0.1f, 1e-4f);
    EXPECT_NEAR((child.location->velocity.Value() - velocity).magnitude(), 0.0, 1e-6);
    EXPECT_EQ(rocket.rocketName, "Kestrel");

    // Only changed transforms sync, yet the probe's colliders ride the child's body from the next step.
    driver.Step();
    const std::vector<engine::Collider*> colliders =
        parts[2]->sceneObject()->GetComponentsInChildren<engine::Collider>(true);
    ASSERT_FALSE(colliders.empty());
    for (const engine::Collider* collider : colliders) {
        if (collider->enabled()) {
            EXPECT_EQ(collider->attachedRigidBody(), child.rb2d.Get());
        }
    }
}

static ResourceModule* TankGroup(Part& part) {
    for (ResourceModule* tank : part.GetModules<ResourceModule>())
        if (tank->parent) return tank->parent.Get();
    return nullptr;
}
static DockingPortModule* Port(Rocket& rocket) {
    for (Part* part : rocket.partHolder->parts)
        if (auto* port = part->sceneObject()->GetComponentInChildren<DockingPortModule>(true)) return port;
    return nullptr;
}

// The whole life of a two-stage craft: it burns, drops its lower stage, docks a probe, empties one tank
// into another and is at last taken apart.
TEST_F(RocketSplitSceneTest, ACraftBurnsSeparatesDocksTransfersAndIsDestroyed) {
    auto* canvas = engine::SceneObject::Create("Flight Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* copy = TemplateCopy::Make("Staging Drawer", canvas->transform(), "test");
    ASSERT_NE(copy, nullptr);
    auto* drawer = copy->GetComponent<StagingDrawer>();
    ASSERT_NE(drawer, nullptr);
    // As the flight scene's manager does.
    drawer->Initialize_Game();
    controller->hasControl.SetValue(true);

    // Bottom up: engine 0, tank 1, separator 2, tank 3, capsule 4, port 5; beside it an upside-down port
    // 6 under a tank 7 and a probe 8, the tank to take the transfer. Stage 1 lights the engine, stage 2
    // fires the separator; the probe's own stage holds its tank.
    RocketManager::SpawnBlueprint(
        Design({{{"Engine Hawk_0_0", "Fuel Tank_0_1", "Separator_0_1", "Fuel Tank_0_1", "Capsule_0_0",
                  "Docking Port"}},
                {{"Docking Port", "Fuel Tank_0_0", "Probe_0_0"}, 6, {"Docking Port"}}},
               {{1, {0}}, {2, {2}}, {3, {7}}}));
    std::vector<Rocket*> rockets = Rockets();
    ASSERT_EQ(rockets.size(), 2u);
    Rocket* craft = rockets[0]->partHolder->parts.size() == 6 ? rockets[0] : rockets[1];
    Rocket* probe = craft == rockets[0] ? rockets[1] : rockets[0];
    const std::vector<Part*> parts = craft->partHolder->parts;
    ASSERT_EQ(parts.size(), 6u);
    // Until the flight's player controller marks its rocket, the test keeps each rocket's flag in step.
    const auto syncPlayer = [this] {
        for (Rocket* each : Rockets()) each->isPlayer.SetValue(controller->player.Value().Get() == each);
    };
    controller->player.SetValue(craft);
    syncPlayer();
    RunFor(2.5f);
    ASSERT_TRUE(craft->PhysicsMode());
    ASSERT_EQ(craft->staging->stages.size(), 2u);
    ASSERT_EQ(probe->staging->stages.size(), 1u);
    const std::vector<Part*> probeStaged = probe->staging->stages[0]->parts;
    ASSERT_EQ(probeStaged.size(), 1u);
    ASSERT_EQ(craft->resources->localGroups.size(), 2u) << "the separator parts the two tanks";

    // The engine drains only its own tank group.
    ResourceModule* lower = TankGroup(*parts[1]);
    ResourceModule* upper = TankGroup(*parts[3]);
    ASSERT_TRUE(lower && upper && lower != upper);
    const double lowerFull = lower->ResourceAmount();
    const double upperFull = upper->ResourceAmount();
    craft->throttle->throttleOn.SetValue(true);
    craft->throttle->throttlePercent.SetValue(0.05f);
    ASSERT_EQ(drawer->stagingHolder.Value().Get(), craft->staging.Get());
    ASSERT_TRUE(controller->HasControl(MsgDrawer::MainOrNone()));
    drawer->UseFirstStage();
    RunFor(1);
    craft->throttle->throttleOn.SetValue(false);
    EXPECT_LT(lower->ResourceAmount(), lowerFull);
    EXPECT_EQ(upper->ResourceAmount(), upperFull);
    ASSERT_EQ(craft->staging->stages.size(), 1u);
    RunFor(2);

    // The separator's stage: the capsule's piece stays the player's, each piece with its own groups and
    // stages.
    drawer->UseFirstStage();
    driver.Step();
    syncPlayer();
    rockets = Rockets();
    ASSERT_EQ(rockets.size(), 3u);
    Rocket* top = parts[4]->sceneObject()->GetComponentInParent<Rocket>(true);
    Rocket* bottom = parts[0]->sceneObject()->GetComponentInParent<Rocket>(true);
    ASSERT_TRUE(top && bottom && top != bottom);
    EXPECT_TRUE(top->isPlayer.Value());
    EXPECT_EQ(controller->player.Value().Get(), top);
    EXPECT_FALSE(bottom->isPlayer.Value());
    ASSERT_EQ(top->resources->localGroups.size(), 1u);
    ASSERT_EQ(bottom->resources->localGroups.size(), 1u);
    EXPECT_EQ(TankGroup(*parts[3]), top->resources->localGroups[0]);
    EXPECT_EQ(TankGroup(*parts[1]), bottom->resources->localGroups[0]);
    EXPECT_TRUE(top->staging->stages.empty() && bottom->staging->stages.empty());

    // The probe is brought over the capsule's port; the two ports dock and the probe merges in.
    RunFor(1);
    DockingPortModule* ours = Port(*top);
    DockingPortModule* theirs = Port(*probe);
    ASSERT_TRUE(ours && theirs);
    const engine::Vector3 gap =
        ours->transform()->position() + engine::Vector3(0, 0.2f, 0) - theirs->transform()->position();
    probe->rb2d->SetPosition(probe->rb2d->position() + engine::Vector2(gap.x, gap.y));
    probe->rb2d->SetVelocity(top->rb2d->velocity());
    const float topMass = top->rb2d->mass(), probeMass = probe->rb2d->mass();
    const engine::Vector2 momentum = top->rb2d->velocity() * topMass + probe->rb2d->velocity() * probeMass;
    for (int i = 0; i < 100 && Rockets().size() == 3u; ++i) driver.Step();
    ASSERT_EQ(Rockets().size(), 2u) << "the ports docked";
    syncPlayer();
    EXPECT_EQ(top->partHolder->parts.size(), 6u);
    EXPECT_TRUE(top->isPlayer.Value());
    ASSERT_EQ(top->staging->stages.size(), 1u) << "the probe's stage is appended";
    EXPECT_EQ(top->staging->stages[0]->parts, probeStaged);
    EXPECT_NEAR((top->rb2d->velocity() * top->rb2d->mass() - momentum).Magnitude(), 0.0f,
                0.05f * momentum.Magnitude() + 1.0f);
    ASSERT_EQ(top->resources->localGroups.size(), 2u) << "the ports part the two tanks";

    // The capsule piece's tank, left with half of what the probe's holds, empties into the probe's, emptied
    // first.
    Part* probeTank = nullptr;
    for (Part* part : top->partHolder->parts)
        if (part != parts[3] && TankGroup(*part)) probeTank = part;
    ASSERT_NE(probeTank, nullptr);
    ResourceModule* target = TankGroup(*probeTank);
    ResourceModule* source = TankGroup(*parts[3]);
    ASSERT_TRUE(source && target && source != target);
    target->TakeResource(target->ResourceAmount());
    source->TakeResource(source->ResourceAmount() - target->TotalResourceCapacity() / 2);
    const double total = source->ResourceAmount() + target->ResourceAmount();
    top->resources->ToggleTransfer(parts[3], source);
    top->resources->ToggleTransfer(probeTank, target);
    ASSERT_EQ(top->resources->transfers.size(), 2u);
    for (int i = 0; i < 3000 && source->ResourceAmount() > 0; ++i) driver.Step();
    EXPECT_EQ(source->ResourceAmount(), 0.0);
    EXPECT_NEAR(target->ResourceAmount(), total, 1e-6 * total);
    RunFor(0.5f);
    EXPECT_NEAR(target->ResourceAmount(), total, 1e-6 * total) << "nothing moves once the source is empty";

    // Taking the craft apart part by part: the last part destroys the rocket and tells the revert menu.
    std::vector<std::pair<Rocket*, DestructionReason>> heard;
    revert->heard = [&heard](Rocket& rocket, DestructionReason reason) {
        heard.emplace_back(&rocket, reason);
    };
    while (top->partHolder->parts.size() > 1) {
        JointGroup::DestroyPart(*top->partHolder->parts.back(), *top, DestructionReason::Overheat);
        driver.Step();
        syncPlayer();
        for (Rocket* rocket : Rockets())
            if (rocket->isPlayer.Value()) top = rocket;
    }
    ASSERT_TRUE(heard.empty()) << "the player always kept a piece";
    const std::size_t before = Rockets().size();
    Rocket* last = top;
    JointGroup::DestroyPart(*top->partHolder->parts.front(), *top, DestructionReason::Overheat);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, last);
    EXPECT_EQ(heard[0].second, DestructionReason::Overheat);
    driver.Step();
    EXPECT_EQ(Rockets().size(), before - 1);
}

}  // namespace
}  // namespace Tavo
