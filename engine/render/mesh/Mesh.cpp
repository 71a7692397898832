/*
 * Stores vertex channels and sub-mesh index lists, and counts changes in version_ so a device can
 * tell that its copy is out of date. SetVertices, SetColors, SetUVs and SetIndices pass their
 * local list to the matching Swap method, which exchanges storage and does the checks. Vertices
 * must come before indices, because SwapIndices tests them against the current vertex count.
 * RecalculateNormals works from TriangleIndices, which tests the indices again.
 */
#include "engine/render/mesh/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/InstanceId.h"

#include <cassert>
#include <string>

namespace engine {

Mesh::Mesh() : instanceId_(NextInstanceId()), subMeshes_(1) {}
Mesh::~Mesh() = default;

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::move(name));
    return mesh;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    for (auto& channel : uvs_) channel.clear();
    // Drops the other sub-meshes with their storage; the first one keeps its index capacity.
    subMeshes_.resize(1);
    subMeshes_[0].indices.clear();
    subMeshes_[0].topology = MeshTopology::Triangles;
    bounds_ = {};
    Changed();
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    SwapVertices(vertices);
}

// The caller's list ends up with the old vertices' storage, emptied but with its capacity. Index
// lists are not checked again here, so after a shrink they may point past the end until they are
// set anew.
void Mesh::SwapVertices(std::vector<Vector3>& vertices) {
    vertices_.swap(vertices);
    vertices.clear();
    RecalculateBounds();  // culling must never see stale bounds
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    SwapColors(colors);
}

void Mesh::SwapColors(std::vector<Color>& colors) {
    colors_.swap(colors);
    colors.clear();
    Changed();
}

void Mesh::SetUVs(int channel, std::vector<Vector3> uvs) {
    SwapUVs(channel, uvs);
}

void Mesh::SwapUVs(int channel, std::vector<Vector3>& uvs) {
    assert(channel >= 0 && channel < kUVChannels && "Mesh::SetUVs: channel must be 0..5");
    // Where asserts are compiled out, a bad channel leaves the caller's list as it was, neither
    // swapped nor cleared.
    if (channel < 0 || channel >= kUVChannels) return;
    uvs_[static_cast<size_t>(channel)].swap(uvs);
    uvs.clear();
    Changed();
}

void Mesh::SetUVs(int channel, const std::vector<Vector2>& uvs) {
    std::vector<Vector3> full;
    full.reserve(uvs.size());
    // A q of 1 makes the shader's divide do nothing: (0.25, 0.5) becomes (0.25, 0.5, 1).
    for (Vector2 uv : uvs) full.emplace_back(uv.x, uv.y, 1.0f);
    SetUVs(channel, std::move(full));
}

const std::vector<Vector3>& Mesh::uvs(int channel) const {
    assert(channel >= 0 && channel < kUVChannels && "Mesh::uvs: channel must be 0..5");
    return uvs_[static_cast<size_t>(channel)];
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(count < 1 ? 1 : count));
    Changed();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices, MeshTopology topology, int subMesh) {
    SwapIndices(indices, topology, subMesh);
}

void Mesh::SwapIndices(std::vector<std::uint32_t>& indices, MeshTopology topology, int subMesh) {
    assert(subMesh >= 0 && subMesh < subMeshCount() && "Mesh::SetIndices: no such sub-mesh");
    if (subMesh < 0 || subMesh >= subMeshCount()) return;
    SubMesh& target = subMeshes_[static_cast<size_t>(subMesh)];
    target.topology = topology;
    // Six indices fill two triangles but not whole quads (6 % 4 = 2), so as Quads they are
    // refused.
    const size_t group = topology == MeshTopology::Quads ? 4 : 3;
    std::string problem;
    if (indices.size() % group != 0) problem = "index count is not a whole number of primitives";
    for (std::uint32_t index : indices)
        if (problem.empty() && index >= vertices_.size()) problem = "index past the last vertex";
    if (!problem.empty()) {
        Log::Error("Mesh \"" + name_ + "\": " + problem + "; sub-mesh " + std::to_string(subMesh) +
                   " left empty");
        target.indices.clear();
    } else {
        target.indices.swap(indices);
    }
    // Empties either the replaced storage or the refused list, so the caller gets an empty list in
    // both cases.
    indices.clear();
    Changed();
}

std::vector<std::uint32_t> Mesh::TriangleIndices(int subMesh) const {
    std::vector<std::uint32_t> out;
    if (subMesh < 0 || subMesh >= subMeshCount()) return out;
    const SubMesh& s = subMeshes_[static_cast<size_t>(subMesh)];
    const std::uint32_t limit = static_cast<std::uint32_t>(vertices_.size());
    auto valid = [limit](std::initializer_list<std::uint32_t> list) {
        for (std::uint32_t i : list)
            if (i >= limit) return false;
        return true;
    };
    if (s.topology == MeshTopology::Quads) {
        out.reserve(s.indices.size() / 4 * 6);
        // Comparing q + 3 with the size holds for an empty list too, where size() - 3 would wrap
        // round. Quad 0, 1, 2, 3 gives 0, 1, 2 and 0, 2, 3; one bad corner drops the whole quad.
        for (size_t q = 0; q + 3 < s.indices.size(); q += 4) {
            const std::uint32_t a = s.indices[q], b = s.indices[q + 1], c = s.indices[q + 2],
                                d = s.indices[q + 3];
            if (!valid({a, b, c, d})) continue;
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    } else {
        out.reserve(s.indices.size());
        for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
            const std::uint32_t a = s.indices[t], b = s.indices[t + 1], c = s.indices[t + 2];
            if (!valid({a, b, c})) continue;
            out.insert(out.end(), {a, b, c});
        }
    }
    return out;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_[0];
    Vector3 hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_ = Bounds::MinMax(lo, hi);
}

// Adds up unnormalised cross products, whose length is twice the triangle's area, so large
// triangles weigh more. The sums run over the sub-meshes together, so a vertex shared between two
// is smoothed across both. For (0, 0, 0), (0, 1, 0), (1, 1, 0) the product is (0, 0, -1).
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3::Zero());
    for (int s = 0; s < subMeshCount(); ++s) {
        const std::vector<std::uint32_t> tris = TriangleIndices(s);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const Vector3& a = vertices_[tris[t]];
            const Vector3& b = vertices_[tris[t + 1]];
            const Vector3& c = vertices_[tris[t + 2]];
            const Vector3 n = Vector3::Cross(b - a, c - a);
            sums[tris[t]] += n;
            sums[tris[t + 1]] += n;
            sums[tris[t + 2]] += n;
        }
    }
    for (Vector3& n : sums) n = n.Normalized();
    normals_ = std::move(sums);
    Changed();
}

}  // namespace engine
