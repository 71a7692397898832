#pragma once
#include "engine/math/Rect.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace uitest {

// What a graphic's prepared mesh covers, in its local space: triangle area and bounding box.
struct Coverage {
    float area = 0;
    engine::Rect bounds;
    int triangles = 0;
};

inline Coverage Cover(const engine::Mesh& mesh) {
    Coverage c;
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    const auto& v = mesh.vertices();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto indices = mesh.TriangleIndices(s);
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const engine::Vector3 a = v[indices[i]], b = v[indices[i + 1]], d = v[indices[i + 2]];
            c.area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
            ++c.triangles;
            for (const engine::Vector3& p : {a, b, d}) {
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
        }
    }
    if (c.triangles > 0) c.bounds = engine::Rect::MinMaxRect(minX, minY, maxX, maxY);
    return c;
}

// Prepares a graphic as a canvas would, with no masks and full alpha, and reports its coverage.
inline Coverage Prepared(engine::Graphic& g, float alpha = 1,
                         std::span<const engine::RectMask* const> masks = {}) {
    g.PrepareForDraw(alpha, masks);
    return Cover(g.mesh());
}

}  // namespace uitest
