#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/device/GpuResource.h"
#include "engine/render/mesh/MeshTopology.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Vertex data and one or more index lists (sub-meshes, one material each). Texture coordinates have three
// components so trapezoids can carry projective (u q, v q, q) coordinates that shaders divide by q;
// splitting quads into triangles keeps them per vertex, so nothing of the mapping is lost. Channels left
// empty read as defaults when drawn: normal (0, 0, -1), colour white, uv (0, 0, 1).
class Mesh {
public:
    static constexpr int kUVChannels = 6;

    struct SubMesh {
        std::vector<std::uint32_t> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };

    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int instanceId() const { return instanceId_; }

    // Empties every channel and leaves one empty sub-mesh; capacity is kept for the next fill.
    void Clear();

    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetColors(std::vector<Color> colors);
    const std::vector<Color>& colors() const { return colors_; }
    // Channel 0..5. Two-component coordinates get q = 1.
    void SetUVs(int channel, std::vector<Vector3> uvs);
    void SetUVs(int channel, const std::vector<Vector2>& uvs);
    const std::vector<Vector3>& uvs(int channel) const;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // At least 1; new sub-meshes are empty, dropped ones are gone.
    void SetSubMeshCount(int count);
    // Indices must lie below the vertex count (set vertices first) and fill whole triangles or quads;
    // a list that does not is refused with an error in the log and the sub-mesh left empty.
    void SetIndices(std::vector<std::uint32_t> indices, MeshTopology topology, int subMesh = 0);
    // For meshes filled again and again: each takes the caller's list as Set would and hands the storage
    // it replaces back empty, so the caller's next fill reuses it instead of allocating.
    void SwapVertices(std::vector<Vector3>& vertices);
    void SwapColors(std::vector<Color>& colors);
    void SwapUVs(int channel, std::vector<Vector3>& uvs);
    void SwapIndices(std::vector<std::uint32_t>& indices, MeshTopology topology, int subMesh = 0);
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0) {
        SetIndices(std::move(indices), MeshTopology::Triangles, subMesh);
    }
    const SubMesh& subMesh(int index) const { return subMeshes_[static_cast<size_t>(index)]; }
    // The sub-mesh as triangles: quads (a, b, c, d) become (a, b, c) and (a, c, d). Triangles that point
    // past the current vertices are left out.
    std::vector<std::uint32_t> TriangleIndices(int subMesh) const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of its triangles' normals.
    void RecalculateNormals();

    // For render devices: bumps on every change.
    std::uint64_t version() const { return version_; }
    GpuResource* gpu() const { return gpu_.get(); }
    void SetGpu(std::unique_ptr<GpuResource> resource) const { gpu_ = std::move(resource); }

private:
    void Changed() { ++version_; }

    std::string name_ = "Mesh";
    int instanceId_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::array<std::vector<Vector3>, kUVChannels> uvs_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace engine
