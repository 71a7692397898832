/*
 * Checks how a rocket gathers the edges that face the airflow from its parts' surface modules, and
 * how it applies parachute drag and tells flames about the air. The rocket keeps a copy of the
 * parts' point chains between calls, so most of the work here is changing parts and comparing the
 * result with a plain reading that keeps nothing. A chain counts by its winding: outlines run
 * clockwise, so an edge that goes left to right once turned into the flow's frame faces the flow.
 * Tests build the parts first, then the rocket, then give it its aero component with Equip.
 */
#include "src/world/aero/Aero_Rocket.h"

#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/CustomPipe.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/CustomSurfaces.h"
#include "src/parts/geometry/ModelSurface.h"
#include "src/parts/geometry/PipeSurface.h"
#include "src/parts/geometry/SurfaceData.h"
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
#include "engine/math/Matrix4x4.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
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
        // The points go up the left side, along the top and down the right; the closing edge runs
        // back from right to left. Unturned, only the top (-1, 2) to (1, 2) goes left to right and
        // so faces the flow.
        auto chain = std::make_shared<const Surfaces>(std::vector<Vector2>{{-1, 0}, {-1, 2}, {1, 2}, {1, 0}},
                                                      part->transform(), true);
        surfaces->SetSurfaces({chain});
        return part;
    }
    // Rocket and aero point at each other, and the rocket needs a location before the driver
    // steps. The aero component stays enabled here, so driver.Step runs it.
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
    // Mirroring on one axis turns the clockwise outline counter-clockwise, which without a
    // correction would make the bottom look like the top.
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
    // The mirrored top goes from x = 5 + 1 = 6 to 5 - 1 = 4, so its ends are swapped to run from 4
    // to 6.
    EXPECT_EQ(surfaces[1].line.start, Vector2(4, 2));
    EXPECT_EQ(surfaces[1].line.end, Vector2(6, 2));

    // Turned half round (a vehicle falling straight down), the bottom faces the flow; the sides, turned by
    // a float's pi, lean by a hair and may come along as slivers.
    aero->GetDragSurfaces(Matrix2x2::FromAngle(3.1415927f), surfaces);
    // The same list is passed again and must hold only the new edges. The 2 m sides lean by less
    // than a millionth of a metre and the bottoms are 2 m wide, so a limit of 0.001 parts them
    // clearly.
    std::erase_if(surfaces, [](const DragSurface& s) { return s.line.SizeX() < 1e-3f; });
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_NEAR(surfaces[0].line.start.y, 0.0f, 1e-5f);
    EXPECT_NEAR(surfaces[0].line.end.y, 0.0f, 1e-5f);
}

// The outline read plainly from every surface module's published chains, as the flow sees it.
std::vector<DragSurface> PlainDragSurfaces(PartHolder& holder, const Matrix2x2& rotation) {
    std::vector<DragSurface> out;
    for (SurfaceData* module : holder.GetModules<SurfaceData>()) {
        if (!module->Drag()) continue;
        const engine::Vector3 scale = module->transform()->lossyScale();
        // Winding reverses only when exactly one axis is negative. A scale of (-1, 1) flips; (-1,
        // -1) amounts to a half turn and keeps the outline clockwise.
        const bool flip = (scale.y > 0) != (scale.x > 0);
        const engine::Matrix4x4& toScene = module->transform()->localToWorldMatrix();
        HeatModuleBase* heat = module->heatModule.Get();
        for (const auto& chain : module->surfacesFast()) {
            // A chain may be null or hold a single point, and neither has an edge. Leaving early
            // also keeps n - 1 below from wrapping round, as n is unsigned.
            if (!chain || chain->points.size() < 2) continue;
            std::vector<Vector2> placed;
            for (const Vector2 p : chain->points) {
                const engine::Vector3 scene = toScene.MultiplyPoint3x4({p.x, p.y, 0.0f});
                // The point goes to the scene first and is then turned into the flow's frame, so
                // the part's own position, scale and rotation are already in it.
                placed.push_back(Matrix2x2::Multiply(rotation, Vector2(scene.x, scene.y)));
            }
            const std::size_t n = placed.size();
            // A loop of four points has four edges, the last leading back to the first through the
            // modulo; an open chain of four has three.
            for (std::size_t k = 0; k < (chain->loop ? n : n - 1); ++k) {
                Vector2 a = placed[k];
                Vector2 b = placed[(k + 1) % n];
                if (flip) std::swap(a, b);
                // The comparison is strict, so an upright edge, which has no width across the
                // flow, is left out.
                if (b.x > a.x) out.emplace_back(heat, heat ? heat->valid : nullptr, Line2(a, b));
            }
        }
    }
    return out;
}

// The rocket keeps the parts' chains side by side between steps; what it reads must stay what the modules
// publish now: after new chains, a part gone, a module switched off and a part moved.
TEST_F(Aero_RocketTest, TheDragEdgesFollowEveryChangeToThePartsChains) {
    std::vector<Part*> parts;
    std::vector<Tavo::testing::GivenSurfaces*> modules;
    // The remainders mix the awkward shapes. Part 0 gets an open outline, a one-point chain, a
    // null chain and a loose segment all at once, while part 1 has just a closed outline and is
    // mirrored.
    for (int i = 0; i < 40; ++i) {
        Part* part = StandInRockets::MakePart("Part");
        auto* module = part->sceneObject()->AddComponent<Tavo::testing::GivenSurfaces>();
        const float w = 1.0f + 0.25f * static_cast<float>(i % 3);
        SurfaceData::Chains chains = {std::make_shared<const Surfaces>(
            std::vector<Vector2>{{-w, 0}, {-w, 2}, {0, 2.5f}, {w, 2}, {w, 0}}, part->transform(),
            i % 4 != 0)};
        if (i % 5 == 0)
            chains.push_back(
                std::make_shared<const Surfaces>(std::vector<Vector2>{{0, 3}}, part->transform(), true));
        if (i % 7 == 0) chains.push_back(nullptr);
        if (i % 3 == 0)
            chains.push_back(std::make_shared<const Surfaces>(std::vector<Vector2>{{-0.5f, 3}, {0.5f, 3.2f}},
                                                              part->transform(), false));
        module->SetSurfaces(chains);
        part->transform()->SetLocalPosition(
            {0.1f * static_cast<float>(i % 2), 2.5f * static_cast<float>(i), 0});
        if (i % 6 == 1) part->transform()->SetLocalScale({-1, 1, 1});
        parts.push_back(part);
        modules.push_back(module);
    }
    Rocket* rocket = rockets.MakeRocket(parts, {});
    Aero_Rocket* aero = Equip(*rocket);
    driver.Step();

    // Tilting gives one of each outline's two upright sides a width of about 2 × sin 0.3 = 0.59
    // across the flow, so sides are compared as well as roofs.
    const Matrix2x2 tilt = Matrix2x2::FromAngle(0.3f);
    const auto expectPlain = [&](const char* after) {
        std::vector<DragSurface> surfaces;
        aero->GetDragSurfaces(tilt, surfaces);
        const std::vector<DragSurface> expected = PlainDragSurfaces(*rocket->partHolder, tilt);
        // A failed size check leaves only the lambda, which keeps the loop from reading past the
        // shorter list; the test then goes on to the next change.
        ASSERT_EQ(surfaces.size(), expected.size()) << after;
        for (std::size_t i = 0; i < surfaces.size(); ++i) {
            // Edges are matched by index, so the kept copy must give them in the same order as the
            // modules, not merely the same set.
            EXPECT_EQ(surfaces[i].heatModule.Get(), expected[i].heatModule.Get()) << after << ", edge " << i;
            EXPECT_EQ(surfaces[i].valid, expected[i].valid) << after << ", edge " << i;
            EXPECT_EQ(surfaces[i].line.start, expected[i].line.start) << after << ", edge " << i;
            EXPECT_EQ(surfaces[i].line.end, expected[i].line.end) << after << ", edge " << i;
        }
    };
    expectPlain("the first step");
    // Nothing has changed since the last call, so this reads the copy as it was kept.
    expectPlain("a second step");
    // Part 3 drops from seven points in two chains to four in one, so a copy laid out side by side
    // must also move the points of the parts behind it.
    modules[3]->SetSurfaces({std::make_shared<const Surfaces>(
        std::vector<Vector2>{{-3, 0}, {-3, 1}, {3, 1}, {3, 0}}, parts[3]->transform(), true)});
    expectPlain("new chains");
    // The module stays on the rocket with nothing to show, unlike the next change, where the part
    // itself goes.
    modules[8]->SetSurfaces({});
    expectPlain("no chains");
    // The local lists keep their old numbering, so parts[12] and modules[10] below still mean the
    // parts made under those numbers.
    rocket->partHolder->RemoveParts({parts[5]});
    expectPlain("a part gone");
    modules[10]->SetEnabled(false);
    expectPlain("a module off");
    // Switched back on together with the next change, so one comparison covers the return of
    // module 10 and the loss of module 11.
    modules[10]->SetEnabled(true);
    modules[11]->dragSurfaces = false;
    expectPlain("drag off");
    // No chain is published here. Only the transform differs, so the placed positions have to come
    // from where the part is now.
    parts[12]->transform()->SetLocalPosition({4, 0, 0});
    expectPlain("a part moved");
}

// Chains change only by being published, and each kind of module publishes from its own inputs: after
// every such change the rocket's kept copy reads what the modules publish now, the pipe's reduced outline
// apart from its detailed one among them.
TEST_F(Aero_RocketTest, EachKindOfSurfaceModuleRebuiltReachesTheKeptChains) {
    const auto pipeShape = [](CustomPipe& pipe, float width, int sections) {
        pipe.composedShape.points.clear();
        // Makes one point more than there are sections, one unit apart: 4 sections give heights 0
        // to 4.
        for (int i = 0; i <= sections; ++i)
            pipe.composedShape.points.emplace_back(Vector2(0, float(i)), Vector2(width, 0));
    };
    // Composed points cannot be assigned: the list is made again.
    const auto customPoints = [](CustomSurfaces& module, std::initializer_list<Vector2> points) {
        module.pointsArray[0].points.clear();
        for (const Vector2 p : points) module.pointsArray[0].points.emplace_back(p);
    };
    Part* modelPart = StandInRockets::MakePart("Model");
    auto* model = modelPart->sceneObject()->AddComponent<ModelSurface>();
    model->points = {{{{-1, 0}, {-1, 1}, {1, 1}, {1, 0}}, true}};
    model->Output();
    Part* customPart = StandInRockets::MakePart("Custom");
    customPart->transform()->SetLocalPosition({0, 3, 0});
    auto* custom = customPart->sceneObject()->AddComponent<CustomSurfaces>();
    customPoints(*custom, {{-1, 0}, {0, 1}, {1, 0}});
    custom->Output();
    Part* polygonPart = StandInRockets::MakePart("Polygon");
    polygonPart->transform()->SetLocalPosition({0, 6, 0});
    auto* polygon = polygonPart->sceneObject()->AddComponent<CustomPolygon>();
    polygon->polygonVertices = {{-1, 0}, {-1, 1}, {1, 1}, {1, 0}};
    polygon->Output();
    Part* pipePart = StandInRockets::MakePart("Pipe");
    pipePart->transform()->SetLocalPosition({0, 9, 0});
    auto* pipe = pipePart->sceneObject()->AddComponent<CustomPipe>();
    pipeShape(*pipe, 2, 4);
    pipe->Initialize();
    auto* band = pipePart->sceneObject()->AddComponent<PipeSurface>();
    band->pipeData = pipe;
    band->left = band->right = false;
    // Comes after the pipe's own Initialize, since the band takes its shape from the pipe.
    band->Initialize();

    Rocket* rocket = rockets.MakeRocket({modelPart, customPart, polygonPart, pipePart}, {});
    Aero_Rocket* aero = Equip(*rocket);
    driver.Step();

    // Turned so that slanted tops face the flow as well as flat ones.
    const Matrix2x2 tilt = Matrix2x2::FromAngle(-0.4f);
    // Compares the lines alone; heat modules and valid flags are covered by the test before this
    // one.
    const auto expectPlain = [&](const std::string& after) {
        std::vector<DragSurface> surfaces;
        aero->GetDragSurfaces(tilt, surfaces);
        const std::vector<DragSurface> expected = PlainDragSurfaces(*rocket->partHolder, tilt);
        ASSERT_EQ(surfaces.size(), expected.size()) << after;
        for (std::size_t i = 0; i < surfaces.size(); ++i) {
            EXPECT_EQ(surfaces[i].line.start, expected[i].line.start) << after << ", edge " << i;
            EXPECT_EQ(surfaces[i].line.end, expected[i].line.end) << after << ", edge " << i;
        }
    };
    expectPlain("the first step");

    // The module is the one whose stamp must rise, which need not be the one that apply touches:
    // for the band, apply changes only the pipe.
    struct Change {
        const char* name;
        SurfaceData* module;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a model's new points", model,
         [&] {
             model->points = {{{{-2, 0}, {-2, 2}, {2, 2}, {2, 0}}, true}, {{{0, 2}, {1, 3}}, false}};
             model->Output();
         }},
        {"custom points", custom,
         [&] {
             customPoints(*custom, {{-3, 0}, {-1, 2}, {3, 0}});
             custom->pointsArray[0].loop = true;
             custom->Output();
         }},
        {"a new polygon", polygon,
         [&] {
             polygon->polygonVertices = {{-2, 0}, {0, 2}, {2, 0}};
             polygon->Output();
         }},
        {"a detailed and a reduced outline", polygon,
         [&] {
             // The two outlines differ on purpose: one has a flat top at height 1, the other a
             // peak at height 3. A copy taken from the wrong one would give other edges.
             polygon->SetPolygon(std::make_shared<const Polygon>(std::vector<Vector2>{{-2, 0}, {-2, 1}, {2, 1}, {2, 0}}),
                                 std::make_shared<const Polygon>(std::vector<Vector2>{{-2, 0}, {0, 3}, {2, 0}}));
         }},
        {"a wider pipe, the band following it", band,
         [&] {
             // Only the pipe is told to publish, so a higher stamp on the band shows that it
             // rebuilt itself in answer.
             pipeShape(*pipe, 4, 6);
             pipe->Output();
         }},
        {"a pipe without its reduced outline", pipe,
         [&] {
             pipe->reduceResolution = false;
             pipe->Output();
         }},
        {"no chains", model, [&] { model->SetSurfaces({}); }},
    };
    // The changes pile up, each one starting from the state the last one left.
    for (const Change& change : changes) {
        const std::uint64_t before = change.module->SurfacesStamp();
        change.apply();
        // The stamp has to grow on every publication, including the last one that publishes an
        // empty list, since an unchanged stamp would hide the change.
        EXPECT_GT(change.module->SurfacesStamp(), before) << change.name;
        expectPlain(change.name);
    }
}

TEST_F(Aero_RocketTest, AnOpenParachutePullsTheCentreOfPressureByItsShareOfTheDrag) {
    auto* view = engine::SceneObject::Create("View")->AddComponent<WorldView>();
    view->SetEnabled(false);
    Part* body = StandInRockets::MakePart("Body");
    Part* chute = StandInRockets::MakePart("Parachute");
    chute->transform()->SetLocalPosition({0, 10, 0});
    auto* parachute = chute->sceneObject()->AddComponent<ParachuteModule>();
    // The state is 2 in every round below, so the curve gives a drag of 80 each time.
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
    // The state is the same in all four rows, so the target alone decides: 1 and 2 count, 0 and 3
    // leave both values untouched.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        parachute->targetState.SetValue(c.target);
        parachute->state.SetValue(2.0f);
        // Both arguments are read and then changed in place, so they start afresh in each round.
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
        // The canopy adds 80 × 100 = 8000 to the 2000 already there. Its share is 8000 / 10000 =
        // 0.8, and 0.8 of the 10 m up to the parachute is 8.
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
    // One body has air and the other has none, so full vacuum is reached both by height and by the
    // lack of an atmosphere.
    testing::SolarSystem system({testing::EarthAndMoon()[0], testing::BareBody("Rock", 1000.0)});
    Planet& earth = system["Earth"];
    struct Case {
        Planet* planet;
        double height;
        float vacuum;
    };
    // Comes to about 2079 m, from a density falling roughly as e to the power of -10 × height /
    // 30000. The match is approximate, hence the wider tolerance of 0.01 at the end.
    const double halfAir = 30000.0 * std::log(2.0) / 10.0;  // about half the sea-level density
    for (const Case& c :
         {Case{&earth, 0.0, 0.0f}, Case{&earth, 40000.0, 1.0f}, Case{&system["Rock"], 0.0, 1.0f}}) {
        // A value outside 0 to 1, so that a step which fails to write cannot pass on the result of
        // the previous round.
        flame->vacuum = -1.0f;
        rocket->location->SetValue(
            Location(c.planet, Double2(0.0, c.planet->Radius() + c.height), Double2()));
        // The flame is not touched directly; the step runs the rocket's aero component, which
        // passes the value on.
        driver.Step();
        EXPECT_FLOAT_EQ(flame->vacuum, c.vacuum) << c.planet->codeName << " at " << c.height;
    }
    rocket->location->SetValue(Location(&earth, Double2(0.0, earth.Radius() + halfAir), Double2()));
    driver.Step();
    EXPECT_NEAR(flame->vacuum, 0.5f, 0.01f);
}

}  // namespace
}  // namespace Tavo::World::Drag
