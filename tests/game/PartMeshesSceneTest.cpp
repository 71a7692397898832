// The game's own tank, engine and battery drawn through the whole mesh flow in a build scene with two
// part layers: shared materials per queue, depths inside the layers' slices, a skin choice and a layer
// change, all on the meshes first made.
#include "src/app/Base.h"
#include "src/parts/geometry/PipeData.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/parts/rendering/PipeMesh.h"
#include "src/parts/rendering/PolygonMesh.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "src/parts/rendering/SkinModule.h"
#include "tests/game/GamePartTemplates.h"
#include "tests/parts/stats/StatEditScene.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/render/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/MaterialPropertyBlock.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo {
namespace {

// Sets up the two things the meshes draw on: a loader with a part material, shared through the
// static Base::partsLoader, and a sorting manager with two layers. Parts are made only in the test
// body, after both are there.
class PartMeshesSceneTest : public testing::GamePartTemplates {
protected:
    PartMeshesSceneTest() : GamePartTemplates(0.02f) {
        loader->partMaterial = engine::Material::Create(PartShaders::Part());
        Base::partsLoader = loader;
        engine::SceneObject::Create("Build")->AddComponent<testing::StatEditBuildManager>();
        manager = engine::SceneObject::Create("Sorting")->AddComponent<RenderSortingManager>();
        // The order counts. With two layers the depth range splits into halves, and the later
        // layer gets the lower one: Rockets is centred on 0.25 and Held on 0.75.
        manager->layers = {"Held", "Rockets"};
    }
    ~PartMeshesSceneTest() override { Base::partsLoader = nullptr; }

    // Returns null when the variant cannot be made, leaving the test to assert on it.
    Part* Placed(const char* variant) {
        Part* part = Make(variant);
        if (part) part->SetSortingLayer("Rockets");
        return part;
    }
    static const engine::MeshRenderer& RendererOf(const engine::Component& mesh) {
        return *mesh.GetComponent<engine::MeshRenderer>();
    }
    static const engine::Mesh* MeshOf(const engine::Component& mesh) {
        return mesh.GetComponent<engine::MeshFilter>()->mesh().get();
    }
    // Depth is read from the slot's property block and not from the material, since the material
    // is shared by many parts.
    static float BaseDepth(const engine::Component& mesh, int slot = 0) {
        return RendererOf(mesh).PropertyBlockFor(slot)->GetFloat("_BaseDepth");
    }

    RenderSortingManager* manager = nullptr;
};

TEST_F(PartMeshesSceneTest, PartsShareTheirQueuesMaterialAndFollowASkinAndALayerOnTheirOwnMeshes) {
    Part* tank = Placed("Fuel Tank_0_2");
    Part* hawk = Placed("Engine Hawk_0_0");
    Part* battery = Placed("Battery_0_0");
    ASSERT_TRUE(tank && hawk && battery);
    PipeMesh* tankMesh = tank->GetModules<PipeMesh>().front();
    std::vector<BaseMesh*> meshes;
    for (Part* part : {tank, hawk, battery})
        for (BaseMesh* mesh : part->GetModules<BaseMesh>()) meshes.push_back(mesh);
    // Three parts with one mesh each; another count would mean that a template gained or lost a
    // mesh.
    ASSERT_EQ(meshes.size(), 3u);

    // The queue for the Rockets layer. Comparing the materials themselves, not their settings,
    // shows that the parts share one instance.
    const auto material = manager->GetPartMaterial(3000);
    for (const BaseMesh* mesh : meshes) {
        SCOPED_TRACE(mesh->sceneObject()->name());
        ASSERT_TRUE(MeshOf(*mesh));
        EXPECT_GT(MeshOf(*mesh)->vertexCount(), 0);
        for (const auto& slot : RendererOf(*mesh).sharedMaterials()) EXPECT_EQ(slot, material);
    }
    // The striped tank: one sub-mesh per image set, the stripes' image on it.
    const engine::Mesh* tankShape = MeshOf(*tankMesh);
    EXPECT_EQ(tankShape->subMeshCount(), static_cast<int>(RendererOf(*tankMesh).sharedMaterials().size()));
    EXPECT_GT(tankShape->vertexCount(), 4) << "borders and tiles make several slices";
    const auto stripes =
        loader->colorTextures.at("Tank_Stripes")->colorTex.textures.front().texture->texture();
    EXPECT_EQ(RendererOf(*tankMesh).PropertyBlockFor(0)->GetTexture("_ColorTexture"), stripes);
    const float tankDepth = tank->GetModules<PipeData>().front()->BaseDepth();
    // The part's own depth moves it only slightly around the centre of its layer's slice: a base
    // depth of 2 would give 0.27.
    EXPECT_FLOAT_EQ(BaseDepth(*tankMesh), 0.25f + tankDepth * 0.01f);
    const auto* plate = battery->GetModules<PolygonMesh>().front();
    EXPECT_FLOAT_EQ(BaseDepth(*plate), 0.25f + plate->polygonModule->BaseDepth() * 0.01f);

    // A skin choice repaints the tank once.
    int repaints = 0;
    // Added before the skin is set, so the count takes in whatever that one call sets off.
    tankMesh->onSetColorTexture.AddOnChange(
        engine::Handler<>::Keyed(engine::HandlerKey(&repaints), [&repaints] { ++repaints; }));
    SkinModule* skin = tank->GetModules<SkinModule>().front();
    skin->SetTexture(SkinModule::kColorChannel, &loader->colorTextures.at("Plain_White")->colorTex);
    EXPECT_EQ(repaints, 1);
    // Compares mesh addresses. tankShape is a plain pointer, so the checks further down rely on
    // this mesh staying in use.
    EXPECT_EQ(MeshOf(*tankMesh), tankShape) << "the mesh is reused";
    const auto white = loader->colorTextures.at("Plain_White")->colorTex.textures.front().texture->texture();
    EXPECT_EQ(RendererOf(*tankMesh).PropertyBlockFor(0)->GetTexture("_ColorTexture"), white);

    // Another layer: the queue and the depth change, nothing else.
    const std::vector<engine::Vector3> vertices = tankShape->vertices();
    tank->SetSortingLayer("Held");
    EXPECT_EQ(MeshOf(*tankMesh), tankShape);
    EXPECT_EQ(tankShape->vertices(), vertices);
    // Held comes first in the list, yet its queue is 50 higher and its slice is centred on 0.75.
    EXPECT_EQ(RendererOf(*tankMesh).sharedMaterial(), manager->GetPartMaterial(3050));
    EXPECT_FLOAT_EQ(BaseDepth(*tankMesh), 0.75f + tankDepth * 0.01f);
    // The engine stayed in Rockets, so moving the tank must not change the material that both
    // shared.
    EXPECT_EQ(RendererOf(*hawk->GetModules<BaseMesh>().front()).sharedMaterial(), material);
}

}  // namespace
}  // namespace Tavo
