/*
 * Checks that SurfaceCollider turns the chains of a surface module into EdgeCollider components on
 * the same scene object, one per chain and in the same order. The module has to be assigned to the
 * collider before Initialize builds the first set.
 */
#include "src/parts/geometry/SurfaceCollider.h"

#include "src/parts/geometry/CustomSurfaces.h"
#include "tests/parts/geometry/PipeShapesTest.h"

#include "engine/physics/EdgeCollider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

class SurfaceColliderTest : public testing::ShapeModuleTest {};

TEST_F(SurfaceColliderTest, SurfaceChainsGetOneEdgeColliderEachAndKeepExtraOnes) {
    auto* surfaces = Add<CustomSurfaces>();
    auto* collider = surfaces->sceneObject()->AddComponent<SurfaceCollider>();
    collider->surfaces = surfaces;
    const auto chain = [&](std::vector<Vector2> points) {
        return std::make_shared<const Surfaces>(std::move(points), surfaces->transform(), false);
    };
    surfaces->SetSurfaces({chain({{0, 0}, {1, 0}}), chain({{0, 1}, {1, 2}, {2, 1}})});
    collider->Initialize();
    std::vector<engine::EdgeCollider*> edges = surfaces->sceneObject()->GetComponents<engine::EdgeCollider>();
    ASSERT_EQ(edges.size(), 2u);
    ExpectPoints(edges[0]->points(), {{0, 0}, {1, 0}});
    ExpectPoints(edges[1]->points(), {{0, 1}, {1, 2}, {2, 1}});

    // Fewer chains: the first collider is reused, the second keeps its old points.
    surfaces->SetSurfaces({chain({{5, 5}, {6, 5}})});
    // Initialize is not called a second time: SetSurfaces alone carries the new points to the
    // collider. The count stays at 2, so code that walks the components can meet more of them than
    // there are chains.
    edges = surfaces->sceneObject()->GetComponents<engine::EdgeCollider>();
    ASSERT_EQ(edges.size(), 2u);
    ExpectPoints(edges[0]->points(), {{5, 5}, {6, 5}});
    ExpectPoints(edges[1]->points(), {{0, 1}, {1, 2}, {2, 1}});
}

}  // namespace
}  // namespace Tavo
