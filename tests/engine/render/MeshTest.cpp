#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/render/mesh/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Mesh;
using engine::MeshTopology;
using engine::Vector3;

// A quad's four corners with projective coordinates (u q, v q, q): splitting it into triangles must keep
// every vertex as it is, so the q weights still reach the shader.
TEST(MeshTest, QuadsSplitIntoTrianglesOverTheSameVertices) {
    auto mesh = Mesh::Create();
    mesh->SetVertices(
        {{-2, -2, 0}, {-1, 2, 0}, {1, 2, 0}, {2, -2, 0}, {5, 5, 0}, {6, 5, 0}, {6, 6, 0}, {5, 6, 0}});
    const std::vector<Vector3> uvs = {{0, 0, 2}, {0, 1, 1}, {1, 1, 1}, {2, 0, 2},
                                      {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    mesh->SetUVs(0, uvs);
    mesh->SetIndices({0, 1, 2, 3, 4, 5, 6, 7}, MeshTopology::Quads);
    EXPECT_EQ(mesh->TriangleIndices(0), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(mesh->uvs(0).size(), uvs.size());
    EXPECT_FLOAT_EQ(mesh->uvs(0)[0].z, 2.0f);
    EXPECT_EQ(mesh->subMesh(0).topology, MeshTopology::Quads);
}

TEST(MeshTest, BadIndexListsAreRefusedAndLogged) {
    std::vector<std::string> errors;
    const engine::HandlerKey key(&errors);
    engine::Log::Subscribe(key, [&errors](std::string_view message, std::string_view, engine::LogType type) {
        if (type == engine::LogType::Error) errors.emplace_back(message);
    });
    auto mesh = Mesh::Create("Plate");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    struct Case {
        std::vector<std::uint32_t> indices;
        MeshTopology topology;
        bool accepted;
    };
    const Case cases[] = {
        {{0, 1, 2}, MeshTopology::Triangles, true},     {{0, 1, 2, 3}, MeshTopology::Quads, true},
        {{0, 1, 2, 3}, MeshTopology::Triangles, false}, {{0, 1, 2}, MeshTopology::Quads, false},
        {{0, 1, 4}, MeshTopology::Triangles, false},    {{}, MeshTopology::Triangles, true},
    };
    for (const Case& c : cases) {
        errors.clear();
        mesh->SetIndices(c.indices, c.topology);
        EXPECT_EQ(mesh->subMesh(0).indices.size(), c.accepted ? c.indices.size() : 0u) << c.indices.size();
        EXPECT_EQ(errors.size(), c.accepted ? 0u : 1u) << c.indices.size();
        if (!errors.empty()) {
            EXPECT_NE(errors[0].find("Plate"), std::string::npos);
        }
    }
    engine::Log::Unsubscribe(key);
    // Vertices that shrink under a list leave out what now points past them, not crash the draw.
    mesh->SetIndices({0, 1, 2, 1, 3, 2}, MeshTopology::Triangles);
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(mesh->TriangleIndices(0), (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(MeshTest, SubMeshesBoundsAndNormals) {
    auto mesh = Mesh::Create();
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {-1, -1, 4}});
    EXPECT_EQ(mesh->bounds().min(), Vector3(-1, -1, 0));
    EXPECT_EQ(mesh->bounds().max(), Vector3(2, 3, 4));
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({0, 2, 3}, 1);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    mesh->RecalculateNormals();
    ASSERT_EQ(mesh->normals().size(), 4u);
    EXPECT_EQ(mesh->normals()[1], Vector3(0, 0, 1));  // only in the flat triangle, which faces +z
    mesh->Clear();
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_TRUE(mesh->subMesh(0).indices.empty());
}

// A mesh refilled every frame through the swap setters: each fill lands in the mesh as the plain setters
// would put it, and the caller gets back the storage the mesh held, empty, so two buffers take turns and
// nothing is allocated after the first rounds.
TEST(MeshTest, SwapSettersTradeStorageWithTheCaller) {
    auto mesh = Mesh::Create();
    std::vector<Vector3> vertices, uvs;
    std::vector<engine::Color> colors;
    std::vector<std::uint32_t> indices;
    std::vector<const void*> seen;  // every buffer address either side has used
    const auto note = [&seen](const void* p) {
        if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
    };
    for (int round = 0; round < 6; ++round) {
        const float x = static_cast<float>(round);
        vertices.assign({{x, 0, 0}, {x + 1, 0, 0}, {x, 2, 0}});
        uvs.assign({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
        colors.assign(3, engine::Color(1, 1, 1, 0.5f));
        indices.assign({0, 1, 2});
        const std::uint64_t before = mesh->version();
        mesh->Clear();
        mesh->SwapVertices(vertices);
        mesh->SwapColors(colors);
        mesh->SwapUVs(0, uvs);
        mesh->SwapIndices(indices, MeshTopology::Triangles);
        EXPECT_GT(mesh->version(), before);
        ASSERT_EQ(mesh->vertexCount(), 3);
        EXPECT_EQ(mesh->vertices()[1].x, x + 1);
        EXPECT_EQ(mesh->bounds().min().x, x);  // the bounds follow the new vertices
        EXPECT_EQ(mesh->colors().size(), 3u);
        EXPECT_EQ(mesh->uvs(0).size(), 3u);
        EXPECT_EQ(mesh->subMesh(0).indices, (std::vector<std::uint32_t>{0, 1, 2}));
        // Handed back empty: the caller never sees the mesh's old contents.
        EXPECT_TRUE(vertices.empty() && colors.empty() && uvs.empty() && indices.empty()) << round;
        note(vertices.data());
        note(mesh->vertices().data());
    }
    EXPECT_LE(seen.size(), 3u);  // at most the first empty one and the two that take turns

    // A list the mesh refuses leaves the sub-mesh empty and comes back empty too.
    indices.assign({0, 1, 7});
    mesh->SwapIndices(indices, MeshTopology::Triangles);
    EXPECT_TRUE(mesh->subMesh(0).indices.empty());
    EXPECT_TRUE(indices.empty());
}
