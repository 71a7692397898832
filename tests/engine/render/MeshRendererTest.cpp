// The mesh renderer draws the mesh of the object's mesh filter as it stands at each frame: one added
// after it first looked, none once the filter is gone, a new filter's mesh after that.
#include "RenderTestScene.h"

#include "engine/core/Destroy.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::shared_ptr<engine::Mesh> Triangle(const char* name) {
    auto mesh = engine::Mesh::Create(name);
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

class MeshRendererTest : public RenderTestScene {
protected:
    // The meshes drawn in the last frame's first pass.
    std::vector<const engine::Mesh*> Drawn() {
        driver.Step();
        std::vector<const engine::Mesh*> meshes;
        if (!recorder->passes().empty())
            for (const engine::DrawCall& d : recorder->passes()[0].draws) meshes.push_back(d.mesh);
        return meshes;
    }
};

TEST_F(MeshRendererTest, DrawsTheMeshOfTheFilterItHasNow) {
    MakeCamera();
    auto* object = engine::SceneObject::Create("Shape");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::Material::Create());
    EXPECT_TRUE(Drawn().empty()) << "no filter yet";

    const auto first = Triangle("first");
    auto* filter = object->AddComponent<engine::MeshFilter>();
    filter->SetMesh(first);
    EXPECT_EQ(Drawn(), std::vector<const engine::Mesh*>{first.get()}) << "a filter added later";

    const auto changed = Triangle("changed");
    filter->SetMesh(changed);
    EXPECT_EQ(Drawn(), std::vector<const engine::Mesh*>{changed.get()}) << "the filter's mesh changed";

    engine::DestroyImmediate(filter);
    EXPECT_TRUE(Drawn().empty()) << "the filter is gone";

    const auto second = Triangle("second");
    object->AddComponent<engine::MeshFilter>()->SetMesh(second);
    EXPECT_EQ(Drawn(), std::vector<const engine::Mesh*>{second.get()}) << "a new filter";
}

}  // namespace
