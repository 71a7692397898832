/*
 * Checks how mesh data reaches the renderer: which faces share a sub-mesh, which material a slot
 * gets, and which images and depths go into its property block. GenerateMesh() builds vertex
 * buffers and hands them on, and the tests read the result back from the part's mesh and renderer.
 * The sorting manager, the parts loader and the build scene are global and change the outcome, so
 * they are set up before the mesh is generated. Polygon meshes take their outline from a shape and
 * follow its output, while model setup writes depth and light values onto existing renderers.
 */
#include "src/parts/rendering/BaseMesh.h"

#include "src/parts/rendering/ModelSetup.h"
#include "src/parts/rendering/PolygonMesh.h"
#include "tests/parts/rendering/MeshFixture.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector3;

// Hands fixed quads to the base: one per entry of `sets`, each with its own four vertices.
class QuadsMesh : public BaseMesh {
public:
    std::vector<PartTextureSet> sets;
    float baseDepth = 0.0f;
    // Counts rebuilds, so a test can tell a skipped one from one with the same result.
    int generated = 0;

    void GenerateMesh() override {
        ++generated;
        MeshBuffers data;
        std::vector<std::uint32_t> indices;
        // Quad q spans x from q to q + 1 and owns vertices 4q to 4q + 3. No corner is shared, so
        // the indices alone show which quads landed in which sub-mesh.
        for (size_t quad = 0; quad < sets.size(); ++quad) {
            const float x = static_cast<float>(quad);
            for (Vector3 v :
                 {Vector3(x, 0, 0), Vector3(x, 1, 0), Vector3(x + 1, 1, 0), Vector3(x + 1, 0, 0)}) {
                indices.push_back(static_cast<std::uint32_t>(data.vertices.size()));
                data.vertices.push_back(v);
                for (auto& channel : data.uvs) channel.emplace_back(0.0f, 0.0f, 1.0f);
                data.colors.push_back(engine::Color::White());
                data.shading.emplace_back(0.0f, 0.0f, 1.0f);
                data.cutWidth.emplace_back(1.0f, 1.0f, 1.0f);
            }
            // One texture set for each face, where the other buffers have one entry for each
            // vertex.
            data.textures.push_back(sets[quad]);
        }
        ApplyMeshData(data, std::move(indices), baseDepth, 1.0f, engine::MeshTopology::Quads);
    }
};

class BaseMeshTest : public testing::MeshFixture {
protected:
    QuadsMesh* Quads(std::vector<PartTextureSet> sets) {
        auto* mesh = part->sceneObject()->AddComponent<QuadsMesh>();
        mesh->sets = std::move(sets);
        return mesh;
    }

    PartTextureSet a{engine::Texture::Create(2, 2), engine::Texture::Create(2, 2),
                     engine::Texture::Create(2, 2)};
    // Differs from a in the shape image only, so grouping by the colour image alone would wrongly
    // merge the two. It reads a, which therefore has to be declared first.
    PartTextureSet b{a.colorTexture, engine::Texture::Create(2, 2), a.shadowTexture};
};

TEST_F(BaseMeshTest, QuadsOfDifferentImagesGetSubMeshesInTheOrderTheyFirstAppear) {
    Manager({"Rockets"});
    // Quads 0, 1 and 3 use a, and quad 2 uses b. Sub-mesh 0 thus collects indices 0 to 7 and 12 to
    // 15, and sub-mesh 1 gets 8 to 11.
    QuadsMesh* mesh = Quads({a, a, b, a});
    mesh->sortingLayer = "Rockets";
    // A burn profile written before the rebuild stays.
    engine::MaterialPropertyBlock burn;
    burn.SetTexture("_Offset", a.colorTexture);
    // The filter and renderer exist before the rebuild, so GenerateMesh() has to pick up this
    // renderer and add to its block for slot 0 rather than replace either.
    part->sceneObject()->AddComponent<engine::MeshFilter>();
    part->sceneObject()->AddComponent<engine::MeshRenderer>()->SetPropertyBlock(burn, 0);
    mesh->GenerateMesh();

    const engine::Mesh* m = MeshOf(*mesh);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->subMeshCount(), 2);
    EXPECT_EQ(m->subMesh(0).indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15}));
    EXPECT_EQ(m->subMesh(1).indices, (std::vector<std::uint32_t>{8, 9, 10, 11}));
    EXPECT_EQ(m->subMesh(0).topology, engine::MeshTopology::Quads);

    const engine::MeshRenderer* renderer = RendererOf(*mesh);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0], renderer->sharedMaterials()[1]) << "one shared material";
    EXPECT_EQ(renderer->sharedMaterials()[0], RenderSortingManager::main->GetPartMaterial(3000));
    const PartTextureSet* expected[2] = {&a, &b};
    // The slots share one material, so their images can differ only through a block for each slot.
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        const engine::MaterialPropertyBlock* block = renderer->PropertyBlockFor(slot);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->GetTexture("_ColorTexture"), expected[slot]->colorTexture);
        EXPECT_EQ(block->GetTexture("_ShapeTexture"), expected[slot]->shapeTexture);
        EXPECT_EQ(block->GetTexture("_ShadowTexture"), expected[slot]->shadowTexture);
        EXPECT_FLOAT_EQ(block->GetFloat("_BaseDepth"), 0.5f);
    }
    EXPECT_EQ(renderer->PropertyBlockFor(0)->GetTexture("_Offset"), a.colorTexture);

    // One image set again: one sub-mesh, the mesh reused.
    mesh->sets = {b, b};
    // The former second slot has to disappear, and slot 0 must now carry b's shape image instead
    // of a's.
    mesh->GenerateMesh();
    EXPECT_EQ(MeshOf(*mesh), m);
    EXPECT_EQ(m->subMeshCount(), 1);
    EXPECT_EQ(m->subMesh(0).indices.size(), 8u);
    EXPECT_EQ(renderer->sharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->PropertyBlockFor(0)->GetTexture("_ShapeTexture"), b.shapeTexture);
}

TEST_F(BaseMeshTest, DepthSitsInsideTheLayersSliceOrAroundTheMiddleWithoutAManager) {
    QuadsMesh* mesh = Quads({a});
    mesh->baseDepth = 1.0f;
    mesh->sortingLayer = "Second";
    mesh->GenerateMesh();
    // Without a manager the base depth of 1 is scaled by 0.02 and added to the middle: 0.5 + 1 x
    // 0.02 = 0.52.
    EXPECT_FLOAT_EQ(BlockFloat(*mesh, "_BaseDepth"), 0.52f);
    EXPECT_FLOAT_EQ(BlockFloat(*mesh, "_DepthMultiplier"), 0.02f);
    EXPECT_EQ(RendererOf(*mesh)->sharedMaterial(), loader->partMaterial) << "the base material, queue 3000";

    // Four layers make slices of 0.25. Second lies just above the bottom one, from 0.25 to 0.5
    // with its middle at 0.375. The multiplier shrinks to 0.02 / 4 = 0.005, and 0.375 + 1 x 0.005
    // = 0.38.
    Manager({"Top", "Third", "Second", "Bottom"});
    mesh->renderQueueOffset = 2;
    mesh->GenerateMesh();
    EXPECT_NEAR(BlockFloat(*mesh, "_BaseDepth"), 0.38f, 1e-6f);
    EXPECT_FLOAT_EQ(BlockFloat(*mesh, "_DepthMultiplier"), 0.005f);
    EXPECT_EQ(RendererOf(*mesh)->sharedMaterial()->renderQueue(), 3052);

    Base::partsLoader = nullptr;
    mesh->GenerateMesh();
    EXPECT_FALSE(RendererOf(*mesh)->sharedMaterial()) << "no loader: the slot stays empty";
}

TEST_F(BaseMeshTest, OnlyANewSortingLayerRebuilds) {
    QuadsMesh* mesh = Quads({a});
    mesh->SetSortingLayer("Rockets");
    // Naming the current layer again must not trigger a rebuild, so the count stays at 1.
    mesh->SetSortingLayer("Rockets");
    EXPECT_EQ(mesh->generated, 1);
    mesh->SetSortingLayer("Held");
    EXPECT_EQ(mesh->generated, 2);
}

TEST_F(BaseMeshTest, InsideASceneAPolygonMeshWaitsForItsPartOutsideItBringsItsShapeUpToDate) {
    auto* shape = part->sceneObject()->AddComponent<testing::FixedPolygon>();
    shape->points = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    auto* mesh = part->sceneObject()->AddComponent<PolygonMesh>();
    mesh->polygonModule = shape;
    mesh->bounds = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

    // While the build scene is entered, GenerateMesh() leaves both the mesh and the shape alone.
    // Clearing BuildManager::main below puts the same objects outside a scene, and the same call
    // then asks the shape for its output once.
    EnterBuildScene();
    mesh->GenerateMesh();
    EXPECT_FALSE(MeshOf(*mesh)) << "nothing drawn before the part sets it up";
    EXPECT_EQ(shape->outputs, 0);
    BuildManager::main = nullptr;

    mesh->GenerateMesh();
    EXPECT_EQ(shape->outputs, 1);
    const engine::Mesh* m = MeshOf(*mesh);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertexCount(), 4);
    // The square is split into two triangles, hence 6 indices and not the 4 of a quad.
    EXPECT_EQ(m->subMesh(0).indices.size(), 6u);
    EXPECT_EQ(m->subMesh(0).topology, engine::MeshTopology::Triangles);
    EXPECT_EQ(m->name(), "BaseMesh");
    EXPECT_EQ(mesh->ownedMesh.get(), m);
}

TEST_F(BaseMeshTest, APolygonMeshLaysTheTextureOverItsBoundsAndTintsByItsType) {
    auto* shape = part->sceneObject()->AddComponent<testing::FixedPolygon>();
    // The fifth point lies below the bounds, which are 2 wide and 2 high. So (1, -1) maps to u = 1
    // / 2 and v = -1 / 2, while (2, 2) maps to (1, 1).
    shape->points = {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {1, -1}};
    shape->baseDepth = 0.5f;
    auto* mesh = part->sceneObject()->AddComponent<PolygonMesh>();
    mesh->polygonModule = shape;
    mesh->bounds = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
    mesh->texture.colorTex.texture = Picture(4, 4);
    // Both flips are off, so the expected coordinates do not depend on where the light is.
    mesh->texture.colorTex.flipToLight_X = false;
    mesh->texture.colorTex.flipToLight_Y = false;
    mesh->type = PolygonMesh::ColorType::Local;
    mesh->colorBasic = engine::Color(1, 0, 0, 1);
    mesh->Initialize();

    const engine::Mesh* m = MeshOf(*mesh);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->vertexCount(), 5);
    EXPECT_EQ(m->subMesh(0).indices.size(), 9u) << "a convex pentagon as three triangles";
    EXPECT_NEAR(m->uvs(0)[2].x, 1.0f, 1e-5f);
    EXPECT_NEAR(m->uvs(0)[2].y, 1.0f, 1e-5f);
    EXPECT_NEAR(m->uvs(0)[4].x, 0.5f, 1e-5f);
    EXPECT_NEAR(m->uvs(0)[4].y, -0.5f, 1e-5f) << "not clamped";
    EXPECT_EQ(m->colors()[3], engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m->uvs(5)[0].z, 1.0f);
    EXPECT_FLOAT_EQ(m->uvs(3)[0].x, 1.0f);
    // The shape's own depth of 0.5 goes in here: 0.5 + 0.5 x 0.02 = 0.51.
    EXPECT_FLOAT_EQ(BlockFloat(*mesh, "_BaseDepth"), 0.51f);
    EXPECT_FLOAT_EQ(BlockFloat(*mesh, "_DepthMultiplier"), 0.0f);
    EXPECT_EQ(RendererOf(*mesh)->PropertyBlockFor(0)->GetTexture("_ColorTexture"),
              mesh->texture.colorTex.texture->texture());

    // The shape's changes rebuild it.
    shape->points = {{0, 0}, {0, 2}, {2, 0}};
    // Nothing but Output() is called, so the mesh must already be listening to the shape. It
    // refills the mesh it has: m stays valid and drops from 5 vertices to 3.
    shape->Output();
    EXPECT_EQ(m->vertexCount(), 3);
    EXPECT_EQ(MeshOf(*mesh), m);
}

class ModelSetupTest : public testing::MeshFixture {
protected:
    ModelSetupTest() {
        engine::Log::Subscribe(engine::HandlerKey(this, &ModelSetupTest::Key),
                               [this](std::string_view message, std::string_view, engine::LogType) {
                                   logged.emplace_back(message);
                               });
    }
    // The handler captures this and writes to logged, so it has to go before the members do. The
    // key must match the one used to subscribe; Key() does no work and just lends its address.
    ~ModelSetupTest() override { engine::Log::Unsubscribe(engine::HandlerKey(this, &ModelSetupTest::Key)); }
    void Key() {}

    engine::MeshRenderer* Renderer(const char* name) {
        SceneObject* object = SceneObject::Create(name, part);
        object->AddComponent<engine::MeshFilter>();
        return object->AddComponent<engine::MeshRenderer>();
    }

    std::vector<std::string> logged;
};

TEST_F(ModelSetupTest, MissingImagesAreReportedAndTheNextRendererIsStillSetUp) {
    Manager({"Top", "Rockets"});
    auto* model = SceneObject::Create("Engine Model", part)->AddComponent<ModelSetup>();
    engine::MeshRenderer* gone = Renderer("Gone");
    engine::MeshRenderer* kept = Renderer("Kept");
    model->meshRenderers = {gone, kept};
    // Destroyed after it was listed, and listed first, so the setup meets a dead renderer before
    // the live one. It must report one line and carry on with kept.
    engine::DestroyImmediate(gone->sceneObject());
    model->normalTex = Picture(2, 2);
    model->colorTex = Picture(2, 2);
    model->sortingLayer = "Rockets";
    model->depthOffset = 2.0f;
    model->Initialize();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Something null at Engine Model");
    EXPECT_EQ(kept->sharedMaterial(), RenderSortingManager::main->GetPartModelMaterial(3000, false));
    // Rockets is the lower of two layers, a slice from 0 to 0.5 with its middle at 0.25. With a
    // factor of 0.025 and an offset of 2 the start is 0.25 + 2 x 0.025 = 0.3.
    EXPECT_FLOAT_EQ(BlockFloat(*kept, "_DepthStart"), 0.3f);
    EXPECT_FLOAT_EQ(BlockFloat(*kept, "_DepthM"), 0.025f);

    model->colorTex = nullptr;
    logged.clear();
    // A changed layer runs the setup again. With the colour image gone the live renderer is
    // reported as well as the dead one, which makes two lines.
    model->SetSortingLayer("Top");
    EXPECT_EQ(logged,
              (std::vector<std::string>{"Something null at Engine Model", "Something null at Engine Model"}));
}

TEST_F(ModelSetupTest, TheLightIsTurnedIntoEachRenderersOwnSpace) {
    EnterBuildScene();
    auto* model = part->sceneObject()->AddComponent<ModelSetup>();
    engine::MeshRenderer* renderer = Renderer("Model");
    // The turn and the uneven scale are both needed to tell the steps apart: a light that was
    // turned but not rescaled would keep the direction (2, 1, 5) and fail.
    renderer->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    renderer->transform()->SetLocalScale({2, 1, 1});
    model->meshRenderers = {renderer};
    model->colorTex = Picture(2, 2);
    model->normalTex = Picture(2, 2);
    model->SetMesh();

    // (-1, 2, 5) turned back a quarter turn is (2, 1, 5); halved along x, (1, 1, 5).
    const Vector3 expected = Vector3(1, 1, 5) / std::sqrt(27.0f);
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    const engine::Vector4 got = block.GetVector("_LightNormal");
    EXPECT_NEAR(got.x, expected.x, 1e-5f);
    EXPECT_NEAR(got.y, expected.y, 1e-5f);
    EXPECT_NEAR(got.z, expected.z, 1e-5f);
    // The light is a direction and not a place, so its w is 0.
    EXPECT_FLOAT_EQ(got.w, 0.0f);
    EXPECT_FLOAT_EQ(BlockFloat(*renderer, "_DepthStart"), 0.5f) << "no manager: the depth as it is";
    EXPECT_EQ(renderer->sharedMaterial(), loader->partModelMaterialTexture);
}

}  // namespace
}  // namespace Tavo
