/*
 * Checks the flame mesh that GenerateMesh builds from a list of surface pieces and a profile of
 * points running back from the surface. Pieces are joined into chains, each chain gets a row of
 * leans, and the profile is swept along it to make quads. The tests build with a straight or a
 * curved shape, then read the chains, profile, leans and vertices kept from the last build.
 */
#include "src/world/aero/AeroEffectMesh.h"

#include "src/world/aero/AeroData.h"
#include "src/world/aero/CurvedMesh.h"
#include "src/world/aero/StraightMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Tavo::World::Drag {
namespace {

using engine::Vector2;

class AeroEffectMeshTest : public ::testing::Test {
protected:
    // With size (0.2, 0.6) and a fade depth of 0.1, the fade point falls one sixth of the way
    // along the profile.
    AeroEffectMeshTest() {
        auto* object = engine::SceneObject::Create("Flame");
        object->AddComponent<engine::MeshFilter>();
        renderer = object->AddComponent<engine::MeshRenderer>();
        flame = object->AddComponent<AeroEffectMesh>();
        straight.size = {0.2f, 0.6f};
        straight.top_Fade = 0.1f;
    }

    // The two null pointers mean that these tests depend on nothing but the line of a piece.
    static DragSurface Piece(Vector2 a, Vector2 b) { return DragSurface(nullptr, nullptr, Line2(a, b)); }
    void BuildStraight(const std::vector<DragSurface>& pieces) {
        const auto points = straight.GetPoints();
        // Angle 0 goes with a default matrix, and the last null says there is no curved mesh. The
        // curved tests pass their mesh there as well.
        flame->GenerateMesh({0.0f, Matrix2x2(), &straight, points, nullptr}, pieces);
    }

    // Members are built before the constructor's body runs, so the engine is up when the first
    // object is created.
    engine::HeadlessDriver driver;
    engine::MeshRenderer* renderer = nullptr;
    AeroEffectMesh* flame = nullptr;
    StraightMesh straight;
};

TEST_F(AeroEffectMeshTest, PiecesWithinThreeCentimetresFormOneChain) {
    BuildStraight({Piece({0, 0}, {1, 0}), Piece({1.02f, 0}, {2, 0})});
    ASSERT_EQ(flame->chains().size(), 1u);
    // The gap is now 0.05 instead of 0.02, over the limit of 0.03. Two chains, not three, also
    // shows that a build replaces the earlier result.
    BuildStraight({Piece({0, 0}, {1, 0}), Piece({1.05f, 0}, {2, 0})});
    ASSERT_EQ(flame->chains().size(), 2u);
    EXPECT_EQ(flame->chains()[1].front().x, 1.05f) << "a sheet of its own";
}

TEST_F(AeroEffectMeshTest, TheProfileGetsItsFadePointOnACopy) {
    BuildStraight({Piece({0, 0}, {1, 0})});
    // (0, 0), then the point at depth 0.1 on the way to (0.2, 0.6), then (0.2, 0.6).
    ASSERT_EQ(flame->profile().size(), 3u);
    EXPECT_FLOAT_EQ(flame->profile()[1].y, 0.1f);
    // The depth 0.1 is 0.1 / 0.6 = 1/6 of the way, so x is 0.2 / 6, about 0.033.
    EXPECT_NEAR(flame->profile()[1].x, 0.2f / 6.0f, 1e-6f);
    EXPECT_EQ(straight.GetPoints()[1], Vector2(0.2f, 0.6f)) << "the settings are untouched";

    CurvedMesh curved = AeroData::Current().reentry_Outer;
    const CurvedMesh before = curved;
    std::vector<Vector2> points;
    curved.GetPoints(1, points);
    flame->GenerateMesh({0.0f, Matrix2x2(), &curved, points, &curved}, {Piece({0, 0}, {1, 0})});
    EXPECT_EQ(curved.tail_Resolution, before.tail_Resolution);
    // The one extra entry is the fade point, added to the flame's own profile and not to the
    // caller's points.
    EXPECT_EQ(flame->profile().size(), points.size() + 1);
}

TEST_F(AeroEffectMeshTest, ACurvedTailHasFewerRowsForMorePiecesButAtLeastFive) {
    CurvedMesh curved;
    curved.tail_Resolution = 12;
    std::vector<Vector2> points;
    struct Case {
        int pieces;
        std::size_t rows;
    };
    // One piece keeps all 12 rows and 6 pieces leave 9. Zero pieces count like one, and a huge
    // number stops at 5. The same vector is passed each time, so GetPoints must replace its
    // contents.
    for (const Case c : {Case{1, 12}, Case{6, 9}, Case{0, 12}, Case{1000000, 5}}) {
        curved.GetPoints(c.pieces, points);
        EXPECT_EQ(points.size(), c.rows) << c.pieces;
        EXPECT_EQ(points.front(), Vector2(0, 0));
    }
    // No pieces, no flame.
    curved.GetPoints(0, points);
    // The profile is valid here, so the empty piece list alone must give an empty mesh.
    flame->GenerateMesh({0.0f, Matrix2x2(), &curved, points, &curved}, {});
    EXPECT_EQ(flame->mesh()->vertexCount(), 0);
    EXPECT_TRUE(flame->chains().empty());
}

TEST_F(AeroEffectMeshTest, AFlatChainLeansFromOneEndToTheOtherAndFadesAtTheEnds) {
    BuildStraight({Piece({0, 0}, {2, 0})});
    ASSERT_EQ(flame->chains().size(), 1u);
    // There is one list of leans per chain. It runs from -1 to 1 without stepping back.
    const std::vector<float>& leans = flame->leans()[0];
    ASSERT_GE(leans.size(), 2u);
    EXPECT_FLOAT_EQ(leans.front(), -1.0f);
    EXPECT_FLOAT_EQ(leans.back(), 1.0f);
    for (std::size_t k = 1; k < leans.size(); ++k) EXPECT_GE(leans[k], leans[k - 1]);
    // Quads of 4 vertices; the colour's alpha fades in from the surface, its blue at the chain's ends.
    const engine::Mesh& mesh = *flame->mesh();
    ASSERT_GT(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.vertexCount() % 4, 0);
    EXPECT_EQ(mesh.subMesh(0).topology, engine::MeshTopology::Quads);
    float maxBlue = 0.0f;
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
        const engine::Color c = mesh.colors()[i];
        // The piece lies on y = 0, so vertices at that height are on the surface and must be fully
        // transparent.
        if (mesh.vertices()[i].y == 0.0f) {
            EXPECT_EQ(c.a, 0.0f) << "at the surface";
        }
        // Looks at the end at x = 0; the other end, at x = 2, is not checked.
        if (std::abs(mesh.vertices()[i].x) < 1e-6f && mesh.vertices()[i].y == 0.0f) {
            EXPECT_EQ(c.b, 0.0f) << "at the chain's end";
        }
        maxBlue = std::max(maxBlue, c.b);
        EXPECT_TRUE(std::isfinite(mesh.uvs(0)[i].x) && std::isfinite(mesh.uvs(0)[i].z));
    }
    // The blue has to reach full strength somewhere, so a mesh that stayed at zero throughout
    // would not pass.
    EXPECT_EQ(maxBlue, 1.0f);
}

TEST_F(AeroEffectMeshTest, ADisabledRendererLeavesThePreviousMesh) {
    BuildStraight({Piece({0, 0}, {2, 0})});
    const int built = flame->mesh()->vertexCount();
    ASSERT_GT(built, 0);
    renderer->SetEnabled(false);
    // Uses two separate pieces in place of one, so that a rebuild would have different input to
    // work on.
    BuildStraight({Piece({0, 0}, {1, 0}), Piece({3, 0}, {4, 0})});
    EXPECT_EQ(flame->mesh()->vertexCount(), built);
}

TEST_F(AeroEffectMeshTest, TheMeshIsPlacedUpstreamAndTurnedToTheFlow) {
    straight.top_Move = 0.5f;
    // A quarter turn in radians. The angle and the matrix are passed separately and must describe
    // the same turn.
    const float angle = 1.5707964f;
    const auto points = straight.GetPoints();
    flame->GenerateMesh({angle, Matrix2x2::FromAngle(angle), &straight, points, nullptr},
                        {Piece({0, 0}, {1, 0})});
    const engine::Vector3 position = flame->transform()->position();
    // A top_Move of 0.5 becomes an offset of that length against the flow, which at this angle
    // points along negative x.
    EXPECT_NEAR(position.x, -0.5f, 1e-6f);
    EXPECT_NEAR(position.y, 0.0f, 1e-6f);
    EXPECT_NEAR(flame->transform()->eulerAngles().z, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace Tavo::World::Drag
