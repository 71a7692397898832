// The overlay drawer's discs, as the hold grid marks magnets every frame: 500 centres of 12 segments drawn
// through GLDrawer::DrawCircles inside the build camera's pass, beside a plain loop filling the same quads
// into a mesh and drawing it the same way. Both run as one headless frame each.
#include "bench/world/CheckedMain.h"
#include "src/builds/GLDrawer.h"
#include "src/builds/LineDrawer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace Tavo;

// 500 centres of 12 segments with four corners each make 24000 vertices per frame.
constexpr int kCentres = 500;
constexpr int kSegments = 12;
constexpr float kRadius = 0.15f;
constexpr float kDepth = 0.5f;

// Lets one registered line drawer switch between the two ways of drawing. `draw` has to be set
// before a frame runs, since calling an empty std::function throws.
class CallbackDrawer : public LineDrawer {
public:
    std::function<void()> draw;
    void Draw() override { draw(); }
};

// Holds the camera with its overlay drawer and the recording device. The callback is registered by
// address, so the scene must stay where it was built, as the static in TheScene ensures.
struct Scene {
    Scene() {
        auto device = std::make_unique<engine::HeadlessRenderDevice>();
        // Taken before the device is moved into the graphics, which owns it from then on; this
        // pointer is only for reading what was drawn.
        recorder = device.get();
        graphics = std::make_unique<engine::Graphics>(driver.engine(), std::move(device));
        auto* object = engine::SceneObject::Create("Build Camera");
        object->transform()->SetPosition({10, 50, -40});
        camera = object->AddComponent<engine::Camera>();
        drawer = object->AddComponent<GLDrawer>();
        GLDrawer::Register(&callback);
        // Twenty centres to a row, with rows half a unit apart: centre 45 stands at (5, 1).
        for (int i = 0; i < kCentres; ++i)
            centres.push_back({static_cast<float>(i % 20), static_cast<float>(i / 20) * 0.5f});
        // Created once and refilled every frame, so the plain loop is not charged for making a
        // mesh or fetching a material.
        plainMesh = engine::Mesh::Create("Plain");
        plainMaterial = GLDrawer::GetDepthMaterial(kDepth);
    }

    // The plain reference: the same offsets and quads, written straight into a mesh.
    void DrawPlainly() {
        // The offsets are worked out once per frame and reused for all centres. Segments are 30
        // degrees apart, so offset 3 points straight up by the radius, to within rounding.
        float offsetX[kSegments], offsetY[kSegments];
        for (int i = 0; i < kSegments; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
            offsetX[i] = kRadius * std::cos(angle);
            offsetY[i] = kRadius * std::sin(angle);
        }
        std::vector<engine::Vector3> corners;
        corners.reserve(centres.size() * kSegments * 4);
        for (const engine::Vector2 c : centres)
            for (int i = 0; i < kSegments; ++i) {
                // Wraps from segment 11 back to 0, which closes the disc.
                const int next = (i + 1) % kSegments;
                // Each segment is a triangle drawn as a quad, with the centre as both first and
                // last corner. The order of the corners matters, because the check compares them
                // one by one.
                corners.emplace_back(c.x, c.y, 0.0f);
                corners.emplace_back(c.x + offsetX[next], c.y + offsetY[next], 0.0f);
                corners.emplace_back(c.x + offsetX[i], c.y + offsetY[i], 0.0f);
                corners.emplace_back(c.x, c.y, 0.0f);
            }
        std::vector<std::uint32_t> indices(corners.size());
        // No corners are shared between quads, so each index is simply its own position.
        for (std::uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
        plainMesh->Clear();
        // The colours, like the indices above, take their count from `corners`, so both have to be
        // made before the vertices are moved out of it.
        plainMesh->SetColors(std::vector<engine::Color>(corners.size(), engine::Color(0, 1, 0, 1)));
        plainMesh->SetVertices(std::move(corners));
        plainMesh->SetIndices(std::move(indices), engine::MeshTopology::Quads);
        // Drawn at once with the camera's own matrices, as this runs inside that camera's pass.
        engine::Graphics::main()->DrawMeshNow(*plainMesh, 0, *plainMaterial, nullptr, engine::Matrix4x4::Identity(),
                                              camera->worldToCameraMatrix(), camera->projectionMatrix());
    }
    void UseGame() {
        // Stays in place until the other Use call replaces it, so each benchmark picks its own
        // before the first frame.
        callback.draw = [this] { GLDrawer::DrawCircles(centres, kRadius, kSegments, {0, 1, 0, 1}, kDepth); };
    }
    void UsePlain() {
        callback.draw = [this] { DrawPlainly(); };
    }
    // One frame; what the camera's pass drew last.
    const engine::Mesh* Frame() {
        // The recording is emptied first, so that the front pass below belongs to this frame and
        // records do not pile up over many iterations.
        recorder->Clear();
        driver.Step();
        const auto& draws = recorder->passes().front().draws;
        // Null when the pass drew nothing. The mesh is not owned by the caller and may be refilled
        // by a later frame, so its vertices must be copied if they are to be kept.
        return draws.empty() ? nullptr : draws.back().mesh;
    }

    // Declared first and so destroyed last, after the graphics built on its engine.
    engine::HeadlessDriver driver{1.0f / 60.0f};
    engine::HeadlessRenderDevice* recorder = nullptr;
    std::unique_ptr<engine::Graphics> graphics;
    engine::Camera* camera = nullptr;
    GLDrawer* drawer = nullptr;
    CallbackDrawer callback;
    std::vector<engine::Vector2> centres;
    std::shared_ptr<engine::Mesh> plainMesh;
    std::shared_ptr<engine::Material> plainMaterial;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void Check() {
    Scene& scene = TheScene();
    scene.UseGame();
    const engine::Mesh* game = scene.Frame();
    // Copied before the plain frame runs, since the game's mesh may not keep its content.
    const std::vector<engine::Vector3> gameVertices = game ? game->vertices() : std::vector<engine::Vector3>{};
    scene.UsePlain();
    const engine::Mesh* plain = scene.Frame();
    // The fixed count of 24000 also rules out two equally empty or equally short results. The
    // vertices are then compared exactly, which ends at the first difference.
    bool same = plain && gameVertices.size() == plain->vertices().size() &&
                gameVertices.size() == static_cast<size_t>(kCentres * kSegments * 4);
    for (size_t i = 0; same && i < gameVertices.size(); ++i) same = gameVertices[i] == plain->vertices()[i];
    if (!same) {
        std::fprintf(stderr, "GLDrawerBench: the drawer and the plain loop fill different quads\n");
        std::exit(1);
    }
}

void BM_DrawCircles_Game(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.UseGame();
    // Times a whole headless frame. The cost of stepping the engine is in both figures, so the
    // difference between them comes from the drawing.
    for (auto _ : state) benchmark::DoNotOptimize(scene.Frame());
}
BENCHMARK(BM_DrawCircles_Game)->Unit(benchmark::kMicrosecond);

void BM_DrawCircles_Plain(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.UsePlain();
    for (auto _ : state) benchmark::DoNotOptimize(scene.Frame());
}
BENCHMARK(BM_DrawCircles_Plain)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Check);
}
