// A capsule on a heat shield with a parachute on top, over the built-in system's Earth, enters the air at
// 2 km/s 15° below the horizon with its shield to the flow: it slows, the shield warms first, the re-entry
// flames come on and the temperature bars show the shield; below the heating speed the flames go out and
// everything cools back to ambient. An open parachute then draws the centre of pressure up to its canopy.
#include "src/app/Base.h"
#include "src/app/services/WorldTime.h"
#include "src/parts/Part.h"
#include "src/parts/PartSave.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/modules/HeatModule.h"
#include "src/parts/modules/ParachuteModule.h"
#include "src/world/WorldView.h"
#include "src/world/aero/AeroEffectMesh.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/hud/TemperatureBarsDisplay.h"
#include "src/parts/rendering/BaseMesh.h"
#include "engine/render/mesh/Mesh.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/game/GameTestScene.h"
#include "tests/world/aero/FlightRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace Tavo {
namespace {

class AeroSceneTest : public testing::GameTestScene {
protected:
    void SetUp() override {
        StartIntoHomeWithSolarSystem();
        if (HasFatalFailure()) return;
        auto* world = engine::SceneObject::Create("World");
        view = world->AddComponent<WorldView>();
        clock = world->AddComponent<WorldTime>();
        controller = world->AddComponent<World::PlayerController>();
        driver.Step();
        view->canVelocityOffset.SetValue(true);
    }
    void TearDown() override {
        World::PlayerController::main = nullptr;
        GameTestScene::TearDown();
    }

    Planet& Earth() { return *Base::planetLoader->planets.at("Earth"); }
    Part* Make(const std::string& variant, float y) {
        if (!parts) parts = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        // A part with no variants of its own (the parachute) comes from a save of its name.
        const auto found = parts->partVariants.find(variant);
        Part* part = nullptr;
        if (found != parts->partVariants.end()) {
            part = parts->CreatePart(found->second, false);
        } else {
            PartSave save;
            save.name = variant;
            part = parts->CreatePart(save, nullptr, "Default", PartCreationMode::Allow).part;
        }
        EXPECT_TRUE(part) << variant;
        part->SetPosition({0, y});
        return part;
    }

    PartsLoader* parts = nullptr;
    WorldView* view = nullptr;
    WorldTime* clock = nullptr;
    World::PlayerController* controller = nullptr;
    testing::StandInRockets rockets;
};

TEST_F(AeroSceneTest, ACapsuleComesInHotSlowsCoolsAndItsParachutePullsTheCentreOfPressure) {
    Part* shield = Make("Heat Shield_0_0", 0.0f);
    Part* capsule = Make("Capsule_0_0", 0.5f);
    Part* chute = Make("Parachute", 2.0f);
    driver.Step();
    testing::FlightRocket flight =
        testing::MakeFlightRocket(rockets, {shield, capsule, chute}, {{0, 1}, {1, 2}}, 1.6f, true);
    ASSERT_TRUE(flight.heating);
    ASSERT_TRUE(flight.aero->reentryEdge) << "the shipped aero template";
    auto* shieldHeat = shield->sceneObject()->GetComponentInChildren<HeatModule>();
    ASSERT_TRUE(shieldHeat);

    auto* barsTemplate = engine::Resources::Load<World::TemperatureBarsDisplay>("Temperature Bars");
    ASSERT_TRUE(barsTemplate);
    World::TemperatureBarsDisplay* bars = engine::CloneObject(*barsTemplate);

    // 2 km/s at 15° below the horizon, the shield turned to the flow, where Earth's air begins to tell.
    const double angle = -15.0 * std::numbers::pi / 180.0;  // the velocity's direction, at the top of Earth
    const double radius = Earth().Radius() + 15000.0;
    const Location entry(&Earth(), Double2(0.0, radius), Double2::CosSin(angle, 2000.0));
    view->SetViewLocation(entry);
    flight.physics->SetLocationAndState(entry, true);
    const float facing = static_cast<float>((angle + std::numbers::pi / 2) * 180.0 / std::numbers::pi);
    flight.body->SetRotation(facing);
    controller->player.SetValue(flight.rocket);
    driver.Step();
    ASSERT_TRUE(flight.physics->PhysicsMode());
    ASSERT_TRUE(bars->enabled());

    const auto speed = [&] { return flight.location->velocity.Value().magnitude(); };
    const auto follow = [&] { view->SetViewLocation(flight.location->Value()); };
    World::Drag::AeroEffectMesh* edge = flight.aero->reentryEdge.Get();
    bool flamed = false;
    bool shieldFirst = false;
    bool barsShowedShield = false;
    std::string shownRow;  // the first row's texts while it shows the shield
    double peak = 0.0;
    for (int frame = 0; frame < 60 * 60 && speed() > 600.0; ++frame) {
        driver.Step();
        follow();
        if (!flight.heating->heatedModules.empty() && !shieldFirst)
            shieldFirst = flight.heating->heatedModules.front().Get() == shieldHeat;
        flamed = flamed || edge->sceneObject()->activeSelf();
        peak = std::max(peak, static_cast<double>(shieldHeat->Temperature()));
        const std::string row = bars->bars[0].temperatureText->Text();
        barsShowedShield =
            barsShowedShield || (bars->holder->activeSelf() && row.starts_with(shieldHeat->Name() + " "));
        if (barsShowedShield && shownRow.empty())
            shownRow = row + " " + bars->bars[0].temperatureDegree->Text();
    }
    EXPECT_LE(speed(), 600.0) << "the air slowed it";
    EXPECT_TRUE(shieldFirst) << "the shield warmed first";
    EXPECT_TRUE(flamed);
    EXPECT_TRUE(barsShowedShield);
    // The unit once, after the number: a second label beside it would stand alone at the row's end.
    const std::size_t unit = shownRow.find("°C");
    EXPECT_NE(unit, std::string::npos) << shownRow;
    EXPECT_EQ(shownRow.find("°C", unit + 1), std::string::npos) << shownRow;
    EXPECT_GT(peak, 1000.0);
    EXPECT_LT(peak, 6000.0 * 1.03) << "the shield holds";
    EXPECT_TRUE(shield->sceneObject() && capsule->sceneObject());

    // Below the heating speed the flames go out and everything cools to ambient.
    for (int frame = 0; frame < 60 * 300 && !flight.heating->heatedModules.empty(); ++frame) {
        driver.Step();
        follow();
    }
    EXPECT_FALSE(edge->sceneObject()->activeSelf());
    EXPECT_TRUE(flight.heating->heatedModules.empty());
    EXPECT_EQ(shieldHeat->Temperature(), -std::numeric_limits<float>::infinity());
    driver.Step();
    EXPECT_FALSE(bars->holder->activeSelf());

    // A fully open parachute draws the centre of pressure towards its canopy by its share of the drag.
    auto* parachute = chute->GetModules<ParachuteModule>().front();
    parachute->targetState.SetValue(2.0f);
    parachute->state.SetValue(2.0f);
    const engine::Vector3 canopy = parachute->parachute->position();
    const engine::Vector2 centreOfMass = flight.body->worldCenterOfMass();
    float dragFactor = 10.0f;
    engine::Vector2 centre = centreOfMass;
    flight.aero->ApplyParachuteDrag(dragFactor, centre);
    ASSERT_GT(dragFactor, 10.0f);
    const float share = (dragFactor - 10.0f) / dragFactor;
    EXPECT_NEAR(centre.x, centreOfMass.x + (canopy.x - centreOfMass.x) * share, 1e-3f);
    EXPECT_NEAR(centre.y, centreOfMass.y + (canopy.y - centreOfMass.y) * share, 1e-3f);

    // Open, the canopy is seen: meshes drawn under it, not an empty object.
    driver.Step();
    ASSERT_TRUE(parachute->parachute->sceneObject()->activeInHierarchy());
    int drawn = 0;
    for (BaseMesh* mesh : parachute->parachute->sceneObject()->GetComponentsInChildren<BaseMesh>())
        if (mesh->ownedMesh && mesh->ownedMesh->vertexCount() > 0) ++drawn;
    EXPECT_GT(drawn, 0) << "no canopy drawn";
}

}  // namespace
}  // namespace Tavo
