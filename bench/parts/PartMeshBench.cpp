// Part meshes on the frame's path. Draw collection and sort of 200 part meshes (pipes of several image
// sets in two layers, their images and depths in property blocks) against 200 plain mesh renderers of one
// material; and a striped tank's whole mesh rebuild against handing its finished vertex arrays to a
// reused mesh.
#include "src/app/Base.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/ColorTexture.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/parts/rendering/PipeMesh.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "src/parts/rendering/ShadowTexture.h"
#include "src/parts/rendering/ShapeTexture.h"
#include "tests/parts/rendering/MeshFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using engine::SceneObject;
using Tavo::PartTexture;

// Laid out as 20 columns by 10 rows. The draw checks below spell their counts out as 199 * 3 + 1
// and 200, so a new value here needs new numbers there.
constexpr int kParts = 200;

std::shared_ptr<engine::Sprite> Image(int width, int height) {
    return engine::Sprite::Create(engine::Texture::Create(width, height, {200, 200, 200, 255}));
}

// Image i is 32 wide and 64 * (i + 1) high and is stored with the value i + 1: Layer(2) would hold
// a 32x64 image with 1 and a 32x128 image with 2.
PartTexture Layer(int images) {
    PartTexture texture;
    for (int i = 0; i < images; ++i)
        texture.textures.push_back({Image(32, 64 * (i + 1)), static_cast<float>(i + 1)});
    return texture;
}

// Borders and a tiled middle: the tank's stripes, a dozen slices or so.
PartTexture Stripes() {
    PartTexture texture = Layer(1);
    // The borders take 0.125 of the image at each end, which leaves 0.75 of it for the tiled
    // center.
    texture.border_Bottom.uvSize = 0.125f;
    texture.border_Top.uvSize = 0.125f;
    texture.center.mode = Tavo::CenterMode::Tile;
    return texture;
}

struct Scene {
    // Declared before graphics, which is built on driver.engine(): members are destroyed in
    // reverse order, so graphics goes while the engine still exists.
    engine::HeadlessDriver driver;
    std::unique_ptr<engine::Graphics> graphics;
    engine::Camera* camera = nullptr;
    std::vector<SceneObject*> parts;
    std::vector<SceneObject*> plain;
    Tavo::PipeMesh* tank = nullptr;

    Scene() {
        Tavo::PartFields::Register();
        engine::RenderFields::Register();
        graphics = std::make_unique<engine::Graphics>(driver.engine(),
                                                      std::make_unique<engine::HeadlessRenderDevice>());
        // No part is created through this loader here. It carries the part material and is
        // published through Tavo::Base::partsLoader before the first PipeMesh is added below.
        SceneObject* holder = SceneObject::Create("Parts");
        holder->SetActive(false);
        auto* loader = holder->AddComponent<Tavo::PartsLoader>();
        loader->partMaterial = engine::Material::Create(Tavo::PartShaders::Part());
        Tavo::Base::partsLoader = loader;
        auto* manager = SceneObject::Create("Sorting")->AddComponent<Tavo::RenderSortingManager>();
        // Both names given to SetSortingLayer below must be listed here.
        manager->layers = {"Held", "Rockets"};
        auto* cameraObject = SceneObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -60});
        camera = cameraObject->AddComponent<engine::Camera>();
        // The parts span x from -20 to 18 and y from -25 to 20, plus their own height of 4. The
        // draw checks count every one of them, so the grid and this view have to be changed
        // together.
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(40);

        auto stacked = std::make_shared<Tavo::ColorTexture>();
        stacked->multiple = true;
        // Three segments make three sub-meshes, and so three draws, for each part that uses this
        // texture.
        stacked->segments = {{1.0f, Layer(1)}, {-1.0f, Layer(1)}, {0.0f, Layer(1)}};
        auto striped = std::make_shared<Tavo::ColorTexture>();
        striped->colorTex = Stripes();
        auto shadow = std::make_shared<Tavo::ShadowTexture>();
        shadow->texture = Layer(1);
        auto shape = std::make_shared<Tavo::ShapeTexture>();
        shape->shapeTex = Layer(1);
        shape->shadowTex = shadow;

        for (int i = 0; i < kParts; ++i) {
            SceneObject* object = SceneObject::Create("Part");
            // The division i / 20 is done on integers before the cast, so it gives the row: part 0
            // is at (-20, -25), part 21 at (-18, -20) and part 199 at (18, 20).
            object->transform()->SetPosition(
                {static_cast<float>(i % 20) * 2 - 20, static_cast<float>(i / 20) * 5 - 25, 0});
            auto* pipe = object->AddComponent<Tavo::testing::FixedPipe>();
            pipe->shape.AddPoint({0, 0}, {2, 0});
            pipe->shape.AddPoint({0, 4}, {2, 0});
            auto* mesh = object->AddComponent<Tavo::PipeMesh>();
            mesh->pipeData = pipe;
            // Part 0 alone is striped and becomes the tank. The other 199 share one stacked color
            // texture, and all 200 share one shape texture.
            mesh->textures.texture = {i == 0 ? striped : stacked, shape};
            // Neighbours alternate between the layers, 100 parts in each, so creation order is not
            // already grouped by layer. The tank, at index 0, is in "Rockets".
            mesh->SetSortingLayer(i % 2 ? "Held" : "Rockets");
            parts.push_back(object);
            if (i == 0) tank = mesh;
        }
        // The same geometry under one material without blocks.
        const auto material = engine::Material::Create();
        for (SceneObject* part : parts) {
            SceneObject* object = SceneObject::Create("Plain");
            object->transform()->SetPosition(part->transform()->position());
            // The mesh comes from the part's own filter, so the parts must be built first. Most of
            // these meshes have three sub-meshes, yet with a single material each renderer is
            // expected to draw once.
            object->AddComponent<engine::MeshFilter>()->SetMesh(
                part->GetComponent<engine::MeshFilter>()->mesh());
            object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
            plain.push_back(object);
        }
    }

    // Hides before it shows, so an object in both lists would end up visible. After construction
    // both sets are active, which is why the draw benchmarks call this before they count.
    void Show(const std::vector<SceneObject*>& shown, const std::vector<SceneObject*>& hidden) {
        for (SceneObject* o : hidden) o->SetActive(false);
        for (SceneObject* o : shown) o->SetActive(true);
    }
    // Renders one frame and returns the number of draws in its last pass, or 0 if there was no
    // pass. The cast holds because the constructor installs a HeadlessRenderDevice.
    std::size_t Draws() {
        graphics->device().BeginFrame(1280, 960);  // drops the last frame's record
        graphics->RenderCamera(*camera);
        const auto& passes = static_cast<engine::HeadlessRenderDevice&>(graphics->device()).passes();
        return passes.empty() ? 0 : passes.back().draws.size();
    }
};

// Built on the first call and shared by all benchmarks in the process, so what one benchmark shows
// or hides is still so when the next one starts.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Unlike assert, this also stops the run in builds with NDEBUG, so no timing is reported for a
// scene that is not the one described.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "PartMeshBench: %s\n", what);
    std::abort();
}

void BM_CollectAndSortPartMeshes(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Show(scene.parts, scene.plain);
    // This untimed frame also takes any work that only the first render after the switch has to
    // do. The expected count is 199 * 3 + 1 = 598.
    const std::size_t draws = scene.Draws();
    Check(draws == 199 * 3 + 1, "every stacked part draws its three sub-meshes, the striped tank one");
    for (auto _ : state) benchmark::DoNotOptimize(scene.Draws());
}
BENCHMARK(BM_CollectAndSortPartMeshes);

void BM_CollectAndSortPlainRenderers(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Show(scene.plain, scene.parts);
    Check(scene.Draws() == 200, "every plain renderer draws once");
    for (auto _ : state) benchmark::DoNotOptimize(scene.Draws());
}
BENCHMARK(BM_CollectAndSortPlainRenderers);

void BM_TankGenerateMesh(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Show(scene.parts, scene.plain);
    scene.tank->GenerateMesh();
    // Each slice is a quad with four vertices of its own: bottom border, one tile and top border
    // give 12.
    Check(scene.tank->GetComponent<engine::MeshFilter>()->mesh()->vertexCount() == 4 * 3,
          "the tank has its two borders and one tile");
    for (auto _ : state) scene.tank->GenerateMesh();
}
BENCHMARK(BM_TankGenerateMesh);

void BM_TankArraysIntoReusedMesh(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.tank->GenerateMesh();
    const engine::Mesh& built = *scene.tank->GetComponent<engine::MeshFilter>()->mesh();
    // Plain auto makes copies here, so the loop reads its input from these arrays and not from the
    // tank's mesh.
    const auto vertices = built.vertices();
    std::vector<std::vector<engine::Vector3>> uvs;
    for (int c : {0, 1, 2, 3, 5}) uvs.push_back(built.uvs(c));
    const auto colors = built.colors();
    // The first sub-mesh is enough, because the tank has only one.
    const auto indices = built.subMesh(0).indices;
    auto mesh = engine::Mesh::Create();
    const auto fill = [&] {
        mesh->Clear();
        mesh->SetVertices(vertices);
        int k = 0;
        // Channel 4 is skipped, so the position in uvs differs from the channel number: k runs
        // from 0 to 4 while c runs 0, 1, 2, 3, 5, and channel 5 takes uvs[4]. This list must match
        // the one that filled uvs.
        for (int c : {0, 1, 2, 3, 5}) mesh->SetUVs(c, uvs[static_cast<std::size_t>(k++)]);
        mesh->SetColors(colors);
        mesh->SetIndices(indices, engine::MeshTopology::Quads);
        mesh->RecalculateBounds();
    };
    // Filled once before timing, so each timed pass refills a mesh that has already held arrays of
    // these sizes.
    fill();
    Check(mesh->vertices().size() == built.vertices().size() && mesh->uvs(5) == built.uvs(5),
          "the same arrays");
    for (auto _ : state) fill();
}
BENCHMARK(BM_TankArraysIntoReusedMesh);

}  // namespace

BENCHMARK_MAIN();
