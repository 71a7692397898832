#include "src/world/aero/Aero_Rocket.h"

#include "src/parts/Part.h"
#include "src/parts/geometry/Surfaces.h"
#include "src/parts/modules/FlameModule.h"
#include "src/parts/modules/ParachuteModule.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/SeparatorRig.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Tavo::World::Drag {
namespace {

using engine::Vector2;
using testing::StandInRockets;

class Aero_RocketTest : public ::testing::Test {
protected:
    // A part whose outline is a clockwise 2 × 2 square standing on its origin.
    Part* SquarePart(const char* name, bool drag = true) {
        Part* part = StandInRockets::MakePart(name);
        auto* surfaces = part->sceneObject()->AddComponent<Tavo::testing::GivenSurfaces>();
        surfaces->dragSurfaces = drag;
        auto chain = std::make_shared<const Surfaces>(std::vector<Vector2>{{-1, 0}, {-1, 2}, {1, 2}, {1, 0}},
                                                      part->transform(), true);
        surfaces->SetSurfaces({chain});
        return part;
    }
    Aero_Rocket* Equip(Rocket& rocket) {
        auto* aero = rocket.sceneObject()->AddComponent<Aero_Rocket>();
        aero->rocket = &rocket;
        rocket.aero = aero;
        rocket.location = rocket.sceneObject()->AddComponent<WorldLocation>();
        return aero;
    }

    engine::HeadlessDriver driver{0.02f};
    StandInRockets rockets;
};

TEST_F(Aero_RocketTest, TheEdgesFacingTheFlowAreTheTopOfEachOutlineMirroredOrNot) {
    Part* plain = SquarePart("Plain");
    Part* mirrored = SquarePart("Mirrored");
    mirrored->transform()->SetLocalScale({-1, 1, 1});
    mirrored->transform()->SetLocalPosition({5, 0, 0});
    Part* hidden = SquarePart("No drag", false);
    Rocket* rocket = rockets.MakeRocket({plain, mirrored, hidden}, {});
    Aero_Rocket* aero = Equip(*rocket);
    driver.Step();

    std::vector<DragSurface> surfaces;
    aero->GetDragSurfaces(Matrix2x2(), surfaces);
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(surfaces[0].line.start, Vector2(-1, 2));
    EXPECT_EQ(surfaces[0].line.end, Vector2(1, 2));
    EXPECT_EQ(surfaces[0].heatModule.Get(), plain) << "the part heats as its own object";
    EXPECT_EQ(surfaces[0].valid, plain->valid);
    EXPECT_EQ(surfaces[1].line.start, Vector2(4, 2));
    EXPECT_EQ(surfaces[1].line.end, Vector2(6, 2));

    // Turned half round (a vehicle falling straight down), the bottom faces the flow; the sides, turned by
    // a float's pi, lean by a hair and may come along as slivers.
    aero->GetDragSurfaces(Matrix2x2::FromAngle(3.1415927f), surfaces);
    std::erase_if(surfaces, [](const DragSurface& s) { return s.line.SizeX() < 1e-3f; });
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_NEAR(surfaces[0].line.start.y, 0.0f, 1e-5f);
    EXPECT_NEAR(surfaces[0].line.end.y, 0.0f, 1e-5f);
}

TEST_F(Aero_RocketTest, AnOpenParachutePullsTheCentreOfPressureByItsShareOfTheDrag) {
    auto* view = engine::SceneObject::Create("View")->AddComponent<WorldView>();
    view->SetEnabled(false);
    Part* body = StandInRockets::MakePart("Body");
    Part* chute = StandInRockets::MakePart("Parachute");
    chute->transform()->SetLocalPosition({0, 10, 0});
    auto* parachute = chute->sceneObject()->AddComponent<ParachuteModule>();
    parachute->drag = engine::FloatCurve({{0, 0}, {2, 80}});
    Rocket* rocket = rockets.MakeRocket({body, chute}, {{0, 1}});
    auto* rb = rocket->sceneObject()->AddComponent<engine::RigidBody>();
    rb->SetMass(1.0f);
    rocket->rb2d = rb;
    Aero_Rocket* aero = Equip(*rocket);
    rb->SetVelocity({0, -10});

    struct Case {
        float target;
        bool counts;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        parachute->targetState.SetValue(c.target);
        parachute->state.SetValue(2.0f);
        float dragFactor = 2000.0f;
        Vector2 centre(0, 0);
        aero->ApplyParachuteDrag(dragFactor, centre);
        if (!c.counts) {
            EXPECT_EQ(dragFactor, 2000.0f) << c.target;
            EXPECT_EQ(centre, Vector2(0, 0));
            continue;
        }
        // 80 × 10² against 2000: four fifths of the way to the canopy.
        EXPECT_FLOAT_EQ(dragFactor, 10000.0f) << c.target;
        EXPECT_NEAR(centre.y, 8.0f, 1e-4f);
    }
}

TEST_F(Aero_RocketTest, FlamesAreToldHowThinTheAirIs) {
    Part* engine = StandInRockets::MakePart("Engine");
    auto* flame = engine->sceneObject()->AddComponent<FlameModule>();
    flame->count = 2;
    Rocket* rocket = rockets.MakeRocket({engine}, {});
    Aero_Rocket* aero = Equip(*rocket);
    (void)aero;
    testing::SolarSystem system({testing::EarthAndMoon()[0], testing::BareBody("Rock", 1000.0)});
    Planet& earth = system["Earth"];
    struct Case {
        Planet* planet;
        double height;
        float vacuum;
    };
    const double halfAir = 30000.0 * std::log(2.0) / 10.0;  // about half the sea-level density
    for (const Case& c :
         {Case{&earth, 0.0, 0.0f}, Case{&earth, 40000.0, 1.0f}, Case{&system["Rock"], 0.0, 1.0f}}) {
        flame->vacuum = -1.0f;
        rocket->location->SetValue(
            Location(c.planet, Double2(0.0, c.planet->Radius() + c.height), Double2()));
        driver.Step();
        EXPECT_FLOAT_EQ(flame->vacuum, c.vacuum) << c.planet->codeName << " at " << c.height;
    }
    rocket->location->SetValue(Location(&earth, Double2(0.0, earth.Radius() + halfAir), Double2()));
    driver.Step();
    EXPECT_NEAR(flame->vacuum, 0.5f, 0.01f);
}

}  // namespace
}  // namespace Tavo::World::Drag
