/*
 * Collects triangles into batches, one run per texture: Use picks the batch, and the Add calls
 * append vertices and the indices that refer to them. Batches past used_ are spare storage from
 * earlier fills.
 */
#include "engine/ui/UIMesh.h"

namespace engine {

void UIMesh::Clear() {
    for (Batch& b : batches_) {
        // Dropped so that a spare batch does not keep its texture alive.
        b.texture.reset();
        b.vertices.clear();
        b.indices.clear();
    }
    used_ = 0;
}

bool UIMesh::empty() const {
    for (size_t i = 0; i < used_; ++i)
        if (!batches_[i].indices.empty()) return false;
    return true;
}

UIMesh::Batch& UIMesh::Use(const std::shared_ptr<Texture>& texture) {
    // Only the last batch is compared, which keeps the order of drawing: textures A, B, A give
    // three batches. A returned reference may dangle after the next Use, since the vector can
    // grow.
    if (used_ > 0 && batches_[used_ - 1].texture == texture) return batches_[used_ - 1];
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[used_++];
    b.texture = texture;
    return b;
}

void UIMesh::AddQuad(Batch& batch, const Vertex& lowerLeft, const Vertex& upperLeft, const Vertex& upperRight,
                     const Vertex& lowerRight) {
    // Indices count from the batch's first vertex: with 4 vertices present, the quad adds 4, 5, 6
    // and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), {lowerLeft, upperLeft, upperRight, lowerRight});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UIMesh::AddRect(Batch& batch, const Rect& r, const Rect& uv, Color color) {
    AddQuad(batch, {Vector3(r.xMin(), r.yMin(), 0), color, Vector2(uv.xMin(), uv.yMin())},
            {Vector3(r.xMin(), r.yMax(), 0), color, Vector2(uv.xMin(), uv.yMax())},
            {Vector3(r.xMax(), r.yMax(), 0), color, Vector2(uv.xMax(), uv.yMax())},
            {Vector3(r.xMax(), r.yMin(), 0), color, Vector2(uv.xMax(), uv.yMin())});
}

void UIMesh::AddTriangle(Batch& batch, const Vertex& a, const Vertex& b, const Vertex& c) {
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), {a, b, c});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2});
}

}  // namespace engine
