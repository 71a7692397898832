/*
 * Turns a list of points into a flat strip of quads, with two vertices per point, and hands it to
 * the renderer as one draw call. Setters only store a value and mark the mesh stale; the next call
 * to bounds or CollectDraws rebuilds it, so many changes between two draws cost one rebuild. The
 * strip is widened in the xy plane alone, while z is carried over from the points.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"

#include <algorithm>

namespace engine {
namespace {

// Joins get wider to keep the strip's edges parallel, but no more than this many half-widths.
constexpr float kMaxMiter = 2.0f;

// A quarter turn counter-clockwise: (1, 0) gives (0, 1), so the normal points to the left of the
// line's direction.
Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}

}  // namespace

LineRenderer::LineRenderer() : mesh_(Mesh::Create("Line")) {
    SetSharedMaterial(Material::defaultMaterial());
}
LineRenderer::~LineRenderer() = default;

// Points that remain keep their positions, and a negative count empties the line.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(count, 0)), Vector3::Zero());
    Dirty();
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::Zero();
    return positions_[static_cast<size_t>(index)];
}

// An index out of range is ignored and does not make the mesh stale.
void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = position;
    Dirty();
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
    Dirty();
}

void LineRenderer::SetUseWorldSpace(bool world) {
    useWorldSpace_ = world;
    Dirty();
}
void LineRenderer::SetLoop(bool loop) {
    loop_ = loop;
    Dirty();
}
void LineRenderer::SetStartWidth(float width) {
    startWidth_ = width;
    Dirty();
}
void LineRenderer::SetEndWidth(float width) {
    endWidth_ = width;
    Dirty();
}
void LineRenderer::SetWidthMultiplier(float multiplier) {
    widthMultiplier_ = multiplier;
    Dirty();
}
void LineRenderer::SetStartColor(Color color) {
    startColor_ = color;
    Dirty();
}
void LineRenderer::SetEndColor(Color color) {
    endColor_ = color;
    Dirty();
}
void LineRenderer::SetTextureMode(LineTextureMode mode) {
    textureMode_ = mode;
    Dirty();
}

// Const because bounds needs it: the flag is mutable and the mesh is changed through its pointer.
// With fewer than two points the mesh stays cleared.
void LineRenderer::Rebuild() const {
    dirty_ = false;
    mesh_->Clear();
    std::vector<Vector3> points = positions_;
    // Repeats the first point at the end so that the closing segment has a length and a quad of
    // its own. Two points stay an open line.
    if (loop_ && points.size() > 2) points.push_back(points.front());
    const size_t n = points.size();
    if (n < 2) return;

    std::vector<float> along(n, 0.0f);  // length from the start
    // Lengths are measured in 3D, though the directions below use only x and y.
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    const float total = along[n - 1];

    std::vector<Vector3> vertices;
    std::vector<Vector3> uvs;
    std::vector<Color> colors;
    vertices.reserve(2 * n);
    uvs.reserve(2 * n);
    colors.reserve(2 * n);
    Vector2 lastNormal(0, 1);
    for (size_t i = 0; i < n; ++i) {
        // At the seam the neighbours wrap past the repeated point. A looped triangle has n = 4, so
        // point 0 looks back to points[2] and point 3 looks ahead to points[1]; both ends get the
        // same normal and the seam lines up.
        const bool closed = loop_ && n > 3;
        const Vector3 prev = i > 0 ? points[i - 1] : (closed ? points[n - 2] : points[i]);
        const Vector3 next = i + 1 < n ? points[i + 1] : (closed ? points[1] : points[i]);
        Vector2 inDir = (points[i] - prev).XY().Normalized();
        Vector2 outDir = (next - points[i]).XY().Normalized();
        // An open end, or a point repeated in the list, has a direction on one side only and
        // borrows it for the other.
        if (inDir == Vector2::Zero()) inDir = outDir;
        if (outDir == Vector2::Zero()) outDir = inDir;
        Vector2 normal = Perpendicular((inDir + outDir).Normalized());
        float miter = 1.0f;
        if (normal == Vector2::Zero()) {
            normal = lastNormal;  // a point on top of its neighbours, or a hairpin turn
        } else {
            const float cosine =
                Vector2::Dot(normal, Perpendicular(outDir == Vector2::Zero() ? inDir : outDir));
            // A right-angle turn has a cosine of about 0.71 and widens the join 1.41 times. From a
            // turn of 120 degrees on, where the cosine is 0.5 or less, the factor stays at 2, so
            // sharp corners do not grow long spikes.
            miter = cosine > 1.0f / kMaxMiter ? 1.0f / cosine : kMaxMiter;
        }
        lastNormal = normal;
        // When all points coincide the total is zero, so the index gives the fraction instead of a
        // division by zero.
        const float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        const float halfWidth =
            (startWidth_ + (endWidth_ - startWidth_) * t) * widthMultiplier_ * 0.5f * miter;
        const Color color = Color::Lerp(startColor_, endColor_, t);
        const float u = textureMode_ == LineTextureMode::Tile ? along[i] : t;
        const Vector3 offset(normal.x * halfWidth, normal.y * halfWidth, 0);
        vertices.push_back(points[i] - offset);
        vertices.push_back(points[i] + offset);
        uvs.emplace_back(u, 0.0f, 1.0f);
        uvs.emplace_back(u, 1.0f, 1.0f);
        colors.push_back(color);
        colors.push_back(color);
    }
    std::vector<std::uint32_t> indices;
    indices.reserve((n - 1) * 4);
    // Goes around each segment's quad: the first is 0, 1, 3, 2 and the next 2, 3, 5, 4, sharing
    // the vertices of the point between them.
    for (std::uint32_t i = 0; i + 1 < n; ++i)
        indices.insert(indices.end(), {2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2});
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUVs(0, std::move(uvs));
    mesh_->SetColors(std::move(colors));
    mesh_->SetIndices(std::move(indices), MeshTopology::Quads);
}

Bounds LineRenderer::bounds() const {
    if (dirty_) Rebuild();
    if (useWorldSpace_) return mesh_->bounds();
    return mesh_->bounds().Transformed(transform()->localToWorldMatrix());
}

void LineRenderer::CollectDraws(std::vector<DrawCall>& out) {
    if (dirty_) Rebuild();
    const Material* material = sharedMaterial().get();
    if (!material || mesh_->subMesh(0).indices.empty()) return;
    DrawCall d;
    d.mesh = mesh_.get();
    d.material = material;
    d.block = PropertyBlockFor(0);
    // World-space points are already in the mesh as they are, so the object's own transform must
    // not move them again.
    d.model = useWorldSpace_ ? Matrix4x4::Identity() : transform()->localToWorldMatrix();
    out.push_back(d);
}

}  // namespace engine
