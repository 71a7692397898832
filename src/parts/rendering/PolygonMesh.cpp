/*
 * Turns a polygon outline into mesh buffers: one vertex per outline point, and index triples that
 * fan each convex piece over those shared vertices. Initialize ties GenerateMesh to the polygon's
 * change and depth events and builds once; each later run fills fresh buffers from the outline's
 * current state. Position, texture coordinates, tint, shading and cut width are appended in one
 * loop, so the per-vertex arrays keep equal lengths.
 */
#include "src/parts/rendering/PolygonMesh.h"

#include "src/parts/geometry/PolygonData.h"
#include "src/parts/geometry/QuadMapping.h"

#include "engine/core/Handler.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Tavo {

void PolygonMesh::Initialize() {
    if (PolygonData* shape = polygonModule.Get()) {
        shape->onChange.AddOnChange(engine::Handler<>::Bind(this, &PolygonMesh::GenerateMesh));
        shape->SubscribeToComposedDepth(engine::Handler<>::Bind(this, &PolygonMesh::GenerateMesh));
    }
    // Set before the first build, because GenerateMesh hands this flag to the regeneration gate.
    initialized = true;
    GenerateMesh();
}

void PolygonMesh::GenerateMesh() {
    PolygonData* shape = polygonModule.Get();
    if (!PassRegenerationGate(initialized, shape)) return;

    MeshBuffers data;
    std::vector<std::uint32_t> indices;
    const std::vector<engine::Vector2> empty;
    // Without a polygon the reference binds to the empty list, so the code below runs with zero
    // points and needs no separate branch.
    const std::vector<engine::Vector2>& points = shape && shape->polygon ? shape->polygon->vertices() : empty;
    // Each index is that of the first equal point, so repeated points share a vertex.
    auto indexOf = [&points](engine::Vector2 p) {
        // A point that is not found yields points.size(), the value the triangle loop tests for.
        std::uint32_t i = 0;
        while (i < points.size() && !(points[i] == p)) ++i;
        return i;
    };
    if (shape && shape->polygon) {
        for (const ConvexPolygon& piece : shape->polygon->convexPolygons()) {
            const std::vector<engine::Vector2>& p = piece.vertices();
            if (p.empty()) continue;
            const std::uint32_t b = indexOf(p[0]);
            // A fan around the piece's first point: four points give (0, 1, 2) and (0, 2, 3), and
            // fewer than three give nothing.
            for (size_t i = 1; i + 1 < p.size(); ++i) {
                const std::uint32_t c = indexOf(p[i]);
                const std::uint32_t d = indexOf(p[i + 1]);
                // A piece point that is not an outline point has no vertex to name.
                if (b == points.size() || c == points.size() || d == points.size()) continue;
                indices.insert(indices.end(), {b, c, d});
            }
        }
    }

    // The order colour, shape, shadow has to match the image list pushed below, since the layer
    // number picks both the rectangle and the uv buffer.
    const Line2 rects[3] = {texture.colorTex.GetUVRect(*transform()),
                            texture.shapeTex.GetUVRect(*transform()),
                            texture.shadowTex.GetUVRect(*transform())};
    const ColorModule* source = colorModule.Get();
    // Module mode with no module set falls back to colorBasic, just as Local does.
    const engine::Color tint = type == ColorType::Module && source ? source->GetColor() : colorBasic;
    data.vertices.reserve(points.size());
    for (engine::Vector2 p : points) {
        data.vertices.emplace_back(p.x, p.y, 0.0f);
        const engine::Vector2 uv =
            bounds.size() >= 4 ? QuadMapping::MapToUnitSquare(p, bounds) : engine::Vector2(0.0f, 0.0f);
        for (int layer = 0; layer < 3; ++layer) {
            const engine::Vector2 at = rects[layer].Lerp(uv.x, uv.y);
            data.uvs[static_cast<size_t>(layer)].emplace_back(at.x, at.y, 1.0f);
        }
        data.colors.push_back(tint);
        data.shading.emplace_back(0.0f, 0.0f, 1.0f);
        data.cutWidth.emplace_back(1.0f, 1.0f, 1.0f);
    }
    auto image = [](const BasicTexture::Layer& layer) {
        return layer.texture ? layer.texture->texture() : nullptr;
    };
    data.textures.push_back({image(texture.colorTex), image(texture.shapeTex), image(texture.shadowTex)});
    ApplyMeshData(data, std::move(indices), shape ? shape->BaseDepth() : 0.0f, 0.0f,
                  engine::MeshTopology::Triangles);
}

}  // namespace Tavo
