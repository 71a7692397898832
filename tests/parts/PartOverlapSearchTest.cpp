/*
 * Holds the overlap searches against a direct test of all pieces, on random shapes and on two
 * boxes at chosen depths. Shape builds the parts, Plain gives the reference answer, and both must
 * agree on which parts are picked and in what order. The random test also counts both outcomes, so
 * that it can't pass on shapes that all overlap or all stay apart.
 */
#include "src/parts/PartOverlapSearch.h"

#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/Polygon.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using Parts = std::vector<Part*>;

// Turned boxes, triangles and L shapes (split in two pieces) at random places and angles, many of them just
// within or just beyond the rule's depth of each other; what the searches pick must be what testing every
// pair picks.
class PartOverlapSearchTest : public ::testing::Test {
protected:
    PartOverlapSearchTest() { PartFields::Register(); }

    // The part is placed and turned before the outline is made. Each outline has a corner at the
    // part's origin, so the angle swings the shape around that corner and not around its middle.
    Part* Shape(int kind, Vector2 at, float angle) {
        Part* part = testing::StandInRockets::MakePart("Part");
        part->SetPosition(at);
        part->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
        auto* outline =
            engine::SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
        switch (kind) {
            case 0:
                outline->polygonVertices = {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}};
                break;
            case 1:
                outline->polygonVertices = {{0, 0}, {1.2f, 0}, {0, 0.9f}};
                break;
            default:
                outline->polygonVertices = {{0, 0}, {1, 0}, {1, 0.3f}, {0.3f, 0.3f}, {0.3f, 1}, {0, 1}};
        }
        outline->Output();
        return part;
    }

    // The reference answer: the part's pieces against every piece of the others, with the same
    // tolerance that the utility offers for overlaps.
    static bool Plain(Part& part, const Parts& against) {
        return Polygon::Intersect(part.GetBuildColliderPolygons(false),
                                  PartGridUtility::GetAllBuildColliderPieces(against),
                                  PartGridUtility::kOverlapTolerance);
    }

    engine::HeadlessDriver driver;
};

TEST_F(PartOverlapSearchTest, SearchesPickWhatTestingEveryPairPicks) {
    // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
    engine::Random random(7);
    int overlapping = 0;
    int apart = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Parts parts;
        for (int i = 0; i < 12; ++i) {
            // Both coordinates are drawn before the call because C++ does not fix the order in
            // which arguments are evaluated. The angle is then the only draw inside it.
            const float x = random.Range(0.0f, 3.0f);
            const float y = random.Range(0.0f, 3.0f);
            parts.push_back(Shape(i % 3, {x, y}, random.Range(0.0f, 360.0f)));
        }
        const Parts group{parts[0], parts[1]};

        Parts plain;
        for (Part* part : parts)
            if (part != parts[0] && part != parts[1] && Plain(*part, group)) plain.push_back(part);
        // The group is part of the searched list and would overlap itself, so it is passed again
        // as the parts to leave out. Comparing vectors also checks that the input order is kept.
        const Parts found = PartOverlapSearch::FindOverlapping(parts, PartOverlapSearch::Collect(group),
                                                               {parts[0], parts[1]});
        EXPECT_EQ(found, plain);
        overlapping += static_cast<int>(plain.size());
        // Twelve parts less the two of the group leave ten that are tested each round.
        apart += 10 - static_cast<int>(plain.size());

        const Parts active(parts.begin(), parts.begin() + 4);
        const Parts candidates(parts.begin() + 4, parts.end());
        // Candidates are taken in order, and each must be clear of the active parts and of those
        // already kept. A rejected candidate blocks nobody: if one is dropped for touching an
        // active part, a later one that overlaps only the dropped one is still kept.
        Parts kept;
        for (Part* candidate : candidates)
            if (!Plain(*candidate, active) &&
                std::none_of(kept.begin(), kept.end(), [candidate](Part* earlier) {
                    return PartGridUtility::PartsOverlap(*candidate, *earlier);
                }))
                kept.push_back(candidate);
        EXPECT_EQ(PartOverlapSearch::FindFree(candidates, active), kept);
        for (Part* part : parts) engine::DestroyImmediate(part->sceneObject());
    }
    // Of the 400 tests over all rounds, more than 20 must fall on each side.
    EXPECT_GT(overlapping, 20);
    EXPECT_GT(apart, 20);
}

TEST_F(PartOverlapSearchTest, ShallowPenetrationAlongATurnedEdgeIsNoOverlap) {
    // Two boxes turned 30 degrees, one pushed along their shared normal into the other.
    const Vector2 normal{0.8660254f, 0.5f};
    for (const float depth : {0.05f, 0.079f, 0.081f, 0.2f}) {
        SCOPED_TRACE(depth);
        Part* a = Shape(0, {0, 0}, 30);
        // The boxes are 1 long along the normal, so at a distance of 1 their ends just touch. A
        // depth of 0.05 puts b at 0.95, which is still no overlap; the limit lies between 0.079
        // and 0.081.
        Part* b = Shape(0, normal * (1.0f - depth), 30);
        const bool plain = Plain(*b, {a});
        EXPECT_EQ(plain, depth > 0.08f);
        // With a single candidate the result holds one part or none, which makes its size a yes or
        // no.
        EXPECT_EQ(PartOverlapSearch::FindOverlapping({b}, PartOverlapSearch::Collect({a})).size() == 1,
                  plain);
        engine::DestroyImmediate(a->sceneObject());
        engine::DestroyImmediate(b->sceneObject());
    }
}

}  // namespace
}  // namespace Tavo
