/*
 * Checks how surface modules build their chains and how other code uses them. CustomSurfaces and
 * ModelSurface turn editable point lists into chains, IsSurfaceCovered compares a chain with the
 * parts joined to its own, and EdgePipe lays a band along the chains of the module it refers to.
 * The tests change the point lists first and then call Output, Initialize or InitializePart, since
 * the chains are made from the points at that time.
 */
#include "src/parts/geometry/SurfaceData.h"

#include "src/parts/geometry/BoxPolygon.h"
#include "src/parts/geometry/CustomSurfaces.h"
#include "src/parts/geometry/EdgePipe.h"
#include "src/parts/geometry/ModelSurface.h"
#include "src/parts/PartFields.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/geometry/PipeShapesTest.h"

#include "engine/core/templates/CloneObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::StandInRockets;

class SurfaceDataTest : public testing::ShapeModuleTest {
protected:
    void SetUp() override { PartFields::Register(); }

    // A unit-square part at the position, its outline an attachment surface.
    static Part* MakeBoxPart(const char* name, Vector2 position) {
        Part* part = StandInRockets::MakePart(name);
        part->SetPosition(position);
        part->sceneObject()->AddComponent<BoxPolygon>();
        part->InitializePart();
        return part;
    }

    StandInRockets rockets;
};

TEST_F(SurfaceDataTest, CoveredWhenAJoinedPartLiesAgainstTheFirstChain) {
    Part* tank = StandInRockets::MakePart("Tank");
    auto* surfaces = tank->sceneObject()->AddComponent<CustomSurfaces>();
    // Emptied first so that the two chains added below are the only ones. The one at y = 1 goes in
    // first and is thus the chain that decides coverage.
    surfaces->pointsArray.clear();
    for (const float y : {1.0f, 0.0f}) {
        ComposedSurfaces& chain = surfaces->pointsArray.emplace_back();
        SetPoints(chain.points, {{0, y}, {1, y}});
    }
    tank->InitializePart();
    ASSERT_EQ(surfaces->surfaces().size(), 2u);

    struct Case {
        const char* name;
        Vector2 neighbour;
        bool joined;
        bool covered;
    };
    // The neighbour at (0, 1) has its bottom side on the first chain, and the one at (0, -1) has
    // its top side on the second. The one at (1, 0) has its top side on the line y = 1, but starts
    // where the chain ends, so they share no length.
    const Case cases[] = {
        {"joined on the first chain", {0, 1}, true, true},
        {"joined against the second chain only", {0, -1}, true, false},
        {"joined beside, touching neither", {1, 0}, true, false},
        {"on the first chain but not joined", {0, 1}, false, false},
    };
    for (const Case& c : cases) {
        Part* neighbour = MakeBoxPart("Neighbour", c.neighbour);
        Part* other = MakeBoxPart("Other", {5, 5});
        // The pairs are indices into the part list given to MakeRocket. The tank is joined to the
        // far part in each case, so the last case shows that a joint to some other part does not
        // make a touching neighbour count.
        std::vector<std::pair<int, int>> joints{{0, 2}};
        if (c.joined) joints.push_back({0, 1});
        rockets.MakeRocket({tank, neighbour, other}, joints);
        EXPECT_EQ(surfaces->IsSurfaceCovered(), c.covered) << c.name;
    }
    // A part that was never put in a rocket has no joined neighbours, and the query must answer
    // false for it.
    EXPECT_FALSE(
        StandInRockets::MakePart("Loose")->sceneObject()->AddComponent<CustomSurfaces>()->IsSurfaceCovered());
}

TEST_F(SurfaceDataTest, CustomSurfacesMakeAChainPerEntryAndMoveTheOlderSingleChain) {
    auto* module = Add<CustomSurfaces>();
    SetPoints(module->pointsArray[0].points, {{0, 0}, {1, 0}, {1, 1}});
    module->pointsArray[0].loop = true;
    module->Initialize();
    ASSERT_EQ(module->surfaces().size(), 1u);
    // Three points in a loop give three segments, the third running from (1, 1) back to (0, 0). An
    // open chain of three points would give two.
    EXPECT_EQ(module->surfaces()[0]->GetSurfacesWorld().size(), 3u);
    EXPECT_EQ(module->surfacesFast(), module->surfaces());

    SetPoints(module->points, {{2, 2}, {3, 3}});
    module->loop = false;
    // The single chain in points and loop replaces the entry in pointsArray instead of being added
    // to it, and points is left empty. Output then rebuilds the chains; the loop flag of the old
    // entry was true, so the false seen at the end came across with the points.
    module->MoveLegacyPoints();
    EXPECT_TRUE(module->points.empty());
    ASSERT_EQ(module->pointsArray.size(), 1u);
    module->Output();
    ExpectPoints(module->surfaces()[0]->points, {{2, 2}, {3, 3}});
    EXPECT_FALSE(module->surfaces()[0]->loop);
}

TEST_F(SurfaceDataTest, EdgePipeFindsAModelSurfacesChainsWhenThePartIsSetUp) {
    // The template: a model surface along an L and a band along it.
    engine::SceneObject* original = engine::SceneObject::Create("Bracket");
    auto* model = original->AddComponent<ModelSurface>();
    model->points = {{{{0, 0}, {0, 2}, {2, 2}}, false}};
    auto* edge = original->AddComponent<EdgePipe>();
    // The reference is set on the template only. The copy's band must find its chains without
    // being assigned a module here.
    edge->surfaceData = model;
    edge->width = 0.5f;
    edge->reduceResolution = false;

    engine::SceneObject* copy = engine::CloneObject(*original, nullptr);
    auto* copiedModel = copy->GetComponent<ModelSurface>();
    ASSERT_EQ(copiedModel->surfaces().size(), 1u) << "made as the copy was created";
    EXPECT_EQ(copiedModel->surfaces()[0]->points.size(), 3u);
    auto* copiedEdge = copy->GetComponent<EdgePipe>();
    copiedEdge->Initialize();
    // Up the chain the band lies to the right (+x), then along the top below it (-y); the corner mitres.
    ASSERT_EQ(copiedEdge->pipe->points.size(), 3u);
    // The first three corners are the inner rim in chain order, the last three are the chain
    // itself backwards, which closes the band.
    ExpectPoints(copiedEdge->polygon->vertices(),
                 {{0.5f, 0}, {0.5f, 1.5f}, {2, 1.5f}, {2, 2}, {0, 2}, {0, 0}});

    // A model surface made by code has no chains until something asks: the band runs it.
    auto* bare = Add<ModelSurface>();
    // Clearing the chains makes sure that the one counted after the band's Initialize was built
    // from points during that call.
    bare->SetSurfaces({});
    bare->points = {{{{0, 0}, {0, 1}}, false}};
    auto* band = bare->sceneObject()->AddComponent<EdgePipe>();
    band->surfaceData = bare;
    band->Initialize();
    ASSERT_EQ(bare->surfaces().size(), 1u);
    EXPECT_EQ(band->pipe->points.size(), 2u);
}

TEST_F(SurfaceDataTest, EdgePipeFlatEndsLieAlongTheAxis) {
    auto* model = Add<ModelSurface>();
    model->points = {{{{0, 0}, {1, 1}}, false}};
    model->Output();
    auto* edge = model->sceneObject()->AddComponent<EdgePipe>();
    edge->surfaceData = model;
    edge->flatStart = true;
    edge->flatEnd = true;
    edge->Initialize();
    // The end offsets run along +x and -x to the line one width off the edge.
    const std::vector<PipePoint>& points = edge->pipe->points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].width.y, 0, 1e-5f);
    EXPECT_NEAR(points[1].width.y, 0, 1e-5f);
    // On a 45 degree edge, a step of √2 along x moves √2 · sin 45° = 1 away from the edge's line.
    // A square-cut end would instead have equal x and y parts.
    EXPECT_NEAR(std::abs(points[0].width.x), std::sqrt(2.0f), 1e-5f);
}

}  // namespace
}  // namespace Tavo
