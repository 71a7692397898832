// Burn marks in steady re-entry. `ApplyBurnMarks` of a 100-part rocket whose parts are all burnt already:
// each step examines one part and finds nothing to redo; beside it a plain loop making the same decisions
// from flat arrays of the parts' burn intensities and world directions. And `ApplyEverything` of a part of
// 12 meshes (64 vertices each) beside a plain loop writing the same burn coordinates and profile into
// arrays it reuses.
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/rendering/BurnMark.h"
#include "src/parts/rendering/BurnMarkManager.h"
#include "src/world/aero/DragSurface.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using Tavo::Line2;

// Times burn-mark code on a scene that is built once and shared by all four benchmarks. Shared()
// builds the scene on first use, runs the manager and the plain loops side by side and aborts if
// their results differ, so a timing is only reported for work that matched. The plain loops start
// from values read out of the already burnt parts, so the scene's constructor has to finish first.
// The same check also gives the wide part its burn mark, which the two 12-mesh benchmarks then
// read.
constexpr int kParts = 100;
constexpr int kMeshes = 12;
constexpr int kVertices = 64;
// Both sides get this temperature. The plain step looks at a part only if the intensity derived
// from it is above 0.1; a colder value would leave just the opacity to compute.
constexpr float kTemperature = 1650.0f;

// A ring of vertices, so the part has width and height.
std::shared_ptr<engine::Mesh> Ring(float cx, float cy) {
    // Places the vertices on an ellipse 0.5 wide and 0.8 high to either side of (cx, cy): i = 0
    // gives (cx + 0.5, cy) and i = 16, a quarter turn, gives (cx, cy + 0.8). Only vertices are
    // set, as the plain loop reads nothing else from a mesh.
    auto mesh = engine::Mesh::Create();
    std::vector<Vector3> vertices;
    for (int i = 0; i < kVertices; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kVertices;
        vertices.emplace_back(cx + 0.5f * std::cos(a), cy + 0.8f * std::sin(a), 0.0f);
    }
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

// The meshes are laid out in rows of four by m % 4 and the integer division m / 4, so m = 5 is
// centred at (0.3, 0.4). Neighbouring rings overlap, and the bounds of the part come from all of
// them together. A null holder makes a part outside the rocket.
Tavo::Part* MakePart(engine::Transform* holder, float y, int meshes) {
    auto* part = engine::SceneObject::Create("Part", holder)->AddComponent<Tavo::Part>();
    part->transform()->SetLocalPosition({0, y, 0});
    for (int m = 0; m < meshes; ++m) {
        auto* child = engine::SceneObject::Create("Mesh", part->transform());
        child->AddComponent<engine::MeshFilter>()->SetMesh(
            Ring(0.3f * static_cast<float>(m % 4), 0.4f * static_cast<float>(m / 4)));
        child->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create());
    }
    return part;
}

// Twenty segments laid end to end from x = -1 to x = 1 at y = 200. The rocket's parts stand at y =
// 0 to 198 and reach 0.8 higher, so the line lies just above the top one.
std::vector<Tavo::World::Drag::DragSurface> FrontSurfaces() {
    std::vector<Tavo::World::Drag::DragSurface> out;
    for (int i = 0; i < 20; ++i)
        out.emplace_back(nullptr, nullptr,
                         Line2({-1.0f + 0.1f * static_cast<float>(i), 200.0f},
                               {-0.9f + 0.1f * static_cast<float>(i), 200.0f}));
    return out;
}

struct Scene {
    // Declared first, so it exists before the constructor body creates scene objects and is
    // destroyed after the other members.
    engine::HeadlessDriver driver;
    Tavo::BurnMarkManager* manager = nullptr;
    Tavo::PartHolder* holder = nullptr;
    Tavo::Part* wide = nullptr;  // the 12-mesh part
    std::vector<Tavo::World::Drag::DragSurface> surfaces = FrontSurfaces();
    Tavo::Matrix2x2 rotation = Tavo::Matrix2x2::FromAngle(0.3f);
    // Is 100 once the constructor is done. Callers count on from it with a step of their own and
    // leave this one unchanged.
    int step = 0;

    Scene() {
        auto* rocket = engine::SceneObject::Create("Rocket");
        holder = rocket->AddComponent<Tavo::PartHolder>();
        std::vector<Tavo::Part*> parts;
        for (int i = 0; i < kParts; ++i)
            parts.push_back(MakePart(rocket->transform(), 2.0f * static_cast<float>(i), 1));
        holder->SetParts(parts);
        manager = rocket->AddComponent<Tavo::BurnMarkManager>();
        manager->partHolder = holder;
        wide = MakePart(nullptr, 0, kMeshes);
        driver.Step();
        // Every part burnt once: the steady state that follows.
        for (; step < kParts; ++step) manager->ApplyBurnMarks(surfaces, kTemperature, rotation, 0.3f, step);
    }
};

// The same decisions from flat arrays: opacity, intensity, the part of the step, and whether it burns again.
struct Plain {
    std::vector<float> intensity;
    std::vector<float> worldAngle;  // radians
    float opacity = 1.0f;
    // Shared() requires this to be still zero after its 300 steps; otherwise the benchmark would
    // not be measuring the steady state.
    int reburns = 0;

    // Handles one part a step and updates the opacity whether or not a part was looked at, so a
    // full round over 100 parts takes 100 steps.
    void Step(const Tavo::Matrix2x2& rotation, float temperature, int step) {
        const float target = Tavo::BurnMarkManager::TargetOpacity(temperature);
        const float c = Tavo::BurnMarkManager::Intensity(temperature);
        const int n = static_cast<int>(intensity.size());
        // The test for n > 0 also protects the remainder below from a division by zero.
        if (c > 0.1f && n > 0) {
            // With 100 parts, step 237 looks at part 37.
            const std::size_t k = static_cast<std::size_t>(step % n);
            const Vector2 flow = Tavo::Matrix2x2::Multiply(rotation, Vector2(0.0f, 1.0f));
            // The turn in degrees from the part's stored world angle to the flow. The difference
            // is not wrapped into -180 to 180 here.
            const float turn =
                (std::atan2(flow.y, flow.x) - worldAngle[k]) * 180.0f / std::numbers::pi_v<float>;
            float applied = 0;
            // Reburns decides and also hands back, through its last argument, the intensity to
            // store.
            if (Tavo::BurnMarkManager::Reburns(intensity[k], c, turn, applied)) {
                intensity[k] = applied;
                ++reburns;
            }
        }
        opacity = target;
    }
};

// Copies the decisions' inputs out of the scene, in the order of the holder's parts, so index k
// means the same part on both sides. It dereferences the burn mark and burn of each part, so all
// of them must have been burnt before.
Plain PlainOf(Scene& scene) {
    Plain plain;
    for (Tavo::Part* part : scene.holder->parts) {
        plain.intensity.push_back(part->burnMark->burn->intensity);
        plain.worldAngle.push_back(part->burnMark->GetAngleRadWorld());
    }
    plain.opacity = scene.manager->opacity;
    return plain;
}

// ApplyEverything's vertex and profile work, into reused arrays.
struct PlainMarks {
    // Vertices turned into the burn's frame. They are kept between the two passes of Apply because
    // the texture coordinates need the bounds of the whole part first.
    std::vector<std::vector<Vector2>> framed;
    std::vector<std::vector<Vector3>> uvs;
    std::vector<engine::Color32> profile;

    void Apply(const Tavo::BurnMark& mark, const std::vector<const engine::Mesh*>& meshes,
               const std::vector<engine::Matrix4x4>& toPart) {
        const Tavo::BurnMark::Burn& burn = *mark.burn;
        // Turns a direction at burn.angle degrees to point along +y: an angle of 30 is turned by
        // 60, an angle of 90 not at all.
        const float a = (90.0f - burn.angle) * (std::numbers::pi_v<float> / 180.0f);
        const float c = std::cos(a);
        const float s = std::sin(a);
        framed.resize(meshes.size());
        uvs.resize(meshes.size());
        float xmin = std::numeric_limits<float>::infinity();
        float xmax = -xmin;
        float ymin = xmin;
        // First pass: transform the vertices and gather the bounds over all meshes. It can't be
        // merged with the second pass, since a later mesh may still move xmin, xmax or ymin.
        for (std::size_t m = 0; m < meshes.size(); ++m) {
            // Clearing keeps the capacity, so repeated calls with the same meshes don't allocate
            // again.
            framed[m].clear();
            for (const Vector3& v : meshes[m]->vertices()) {
                const Vector3 p = toPart[m].MultiplyPoint3x4(v);
                const Vector2 q{p.x * c - p.y * s, p.x * s + p.y * c};
                framed[m].push_back(q);
                xmin = std::min(xmin, q.x);
                xmax = std::max(xmax, q.x);
                ymin = std::min(ymin, q.y);
            }
        }
        const float span = xmax - xmin;
        // Second pass: x places the vertex along the burn texture, y is its height above the
        // lowest vertex, z its position across the part from 0 to 1. With xmin = -0.5 and a span
        // of 1.9, a vertex at 0.45 gets z = 0.5. A span of zero gives z = 0 instead of a division
        // by zero.
        for (std::size_t m = 0; m < meshes.size(); ++m) {
            uvs[m].clear();
            for (const Vector2 q : framed[m])
                uvs[m].emplace_back((burn.x + q.x) / 7.0f, q.y - ymin,
                                    span > 0 ? std::clamp((q.x - xmin) / span, 0.0f, 1.0f) : 0.0f);
        }
        // Six columns per unit of width, rounded down: a span of 1.9 gives 11. The lower limit
        // leaves a very narrow part one column, so the division by w below is never by zero.
        const int w = std::clamp(static_cast<int>(span * 6.0f), 1, Tavo::BurnMark::kMaxProfileWidth);
        profile.resize(static_cast<std::size_t>(w));
        for (int k = 0; k < w; ++k) {
            // Samples the middle of the column: with xmin = 0, a span of 2 and 12 columns, the
            // first sample is at 1/12.
            const float X = xmin + span / static_cast<float>(w) * (static_cast<float>(k) + 0.5f);
            const float top = Tavo::BurnMark::SurfaceHeight(burn.topSurfaces, X);
            const float bottom = Tavo::BurnMark::SurfaceHeight(burn.bottomSurfaces, X);
            // Red stores the top's height around a midpoint of 0.5: level with the lowest vertex
            // gives 0.5, 10 units above it 1, 10 below it 0.
            const float red = (top - ymin) / 10.0f * 0.5f + 0.5f;
            // Green stores the thickness in tenths, counted as at least 0.7: a thickness of 3
            // gives 0.3, one of 0.2 gives 0.07.
            const float green = std::max(top - bottom, 0.7f) / 10.0f;
            // A red that is not finite becomes 0 and such a green becomes 1, so no infinity or NaN
            // reaches the conversion to bytes.
            profile[static_cast<std::size_t>(k)] = engine::Color32::FromColor(
                {std::isfinite(red) ? red : 0.0f, std::isfinite(green) ? green : 1.0f, 0.0f, 0.0f});
        }
    }
};

struct WideInputs {
    // Borrowed pointers: the mesh filters must go on holding these meshes while the inputs are in
    // use.
    std::vector<const engine::Mesh*> meshes;
    std::vector<engine::Matrix4x4> toPart;
};

// Pairs each mesh with a matrix that goes from mesh space through world space into the part's
// space. The result is a snapshot, valid while neither the part nor its children move relative to
// each other.
WideInputs InputsOf(Tavo::Part& part) {
    WideInputs in;
    const engine::Matrix4x4 worldToPart = part.transform()->worldToLocalMatrix();
    for (auto* filter : part.GetComponentsInChildren<engine::MeshFilter>(true)) {
        in.meshes.push_back(filter->mesh().get());
        in.toPart.push_back(worldToPart * filter->transform()->localToWorldMatrix());
    }
    return in;
}

// Both statics are initialised on the first call, scene before check, so the comparison runs once,
// outside the timed loops, whichever benchmark comes first.
Scene& Shared() {
    static Scene scene;
    static const bool checked = [] {
        Plain plain = PlainOf(scene);
        // Three full rounds over the 100 parts, with the same step number given to both sides.
        for (int i = 0; i < 300; ++i) {
            const int step = scene.step + i;
            scene.manager->ApplyBurnMarks(scene.surfaces, kTemperature, scene.rotation, 0.3f, step);
            plain.Step(scene.rotation, kTemperature, step);
        }
        for (std::size_t k = 0; k < plain.intensity.size(); ++k)
            if (plain.intensity[k] != scene.holder->parts[k]->burnMark->burn->intensity) return false;
        if (plain.reburns != 0 || plain.opacity != scene.manager->opacity) return false;

        Tavo::Part& wide = *scene.wide;
        // This mark stays on the part after the check; the 12-mesh benchmarks rely on it.
        auto* mark = wide.sceneObject()->AddComponent<Tavo::BurnMark>();
        wide.burnMark = mark;
        mark->SetBurn({0.3f, 1.0f}, *wide.transform(), 0.8f, {Line2({-2, 3}, {2, 3})},
                      {Line2({2, -2}, {-2, -2})}, 0.5f);
        mark->ApplyEverything();
        const WideInputs in = InputsOf(wide);
        PlainMarks marks;
        marks.Apply(*mark, in.meshes, in.toPart);
        for (std::size_t m = 0; m < in.meshes.size(); ++m) {
            const auto& ours = in.meshes[m]->uvs(Tavo::BurnMark::kChannel);
            // The sizes are compared first because memcmp reads ours.size() elements from both
            // arrays. Comparing bytes demands identical floats, so even 0 and -0 would count as
            // different.
            if (ours.size() != marks.uvs[m].size() ||
                std::memcmp(ours.data(), marks.uvs[m].data(), ours.size() * sizeof(Vector3)) != 0)
                return false;
        }
        return mark->profileTexture->pixels() == marks.profile;
    }();
    if (!checked) {
        std::fprintf(stderr, "BurnMarkBench: the burn marks and the plain loops disagree\n");
        std::abort();
    }
    return scene;
}

void ApplyBurnMarksSteady(benchmark::State& state) {
    Scene& scene = Shared();
    // Starts at 1100, past the steps used by the check and again at part 0, since 1100 % 100 = 0.
    int step = scene.step + 1000;
    for (auto _ : state) {
        scene.manager->ApplyBurnMarks(scene.surfaces, kTemperature, scene.rotation, 0.3f, step++);
        benchmark::DoNotOptimize(scene.manager->opacity);
    }
}
BENCHMARK(ApplyBurnMarksSteady);

void PlainBurnDecisions(benchmark::State& state) {
    Scene& scene = Shared();
    // A fresh copy for each run, stepped through the same numbers as the manager's benchmark.
    Plain plain = PlainOf(scene);
    int step = scene.step + 1000;
    for (auto _ : state) {
        plain.Step(scene.rotation, kTemperature, step++);
        benchmark::DoNotOptimize(plain.opacity);
    }
}
BENCHMARK(PlainBurnDecisions);

void ApplyEverything12Meshes(benchmark::State& state) {
    Scene& scene = Shared();
    // The burn mark exists only because Shared() has run on the line before.
    Tavo::BurnMark& mark = *scene.wide->burnMark;
    for (auto _ : state) {
        mark.ApplyEverything();
        benchmark::DoNotOptimize(mark.profileTexture.get());
    }
    // Counts vertices: 12 * 64 = 768 an iteration, as in the plain loop, so the two rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * kMeshes * kVertices);
}
BENCHMARK(ApplyEverything12Meshes);

void PlainVertexLoop12Meshes(benchmark::State& state) {
    Scene& scene = Shared();
    // Matrices and mesh pointers are gathered before timing, so the loop below measures only the
    // vertex and profile work.
    const WideInputs in = InputsOf(*scene.wide);
    PlainMarks marks;
    for (auto _ : state) {
        marks.Apply(*scene.wide->burnMark, in.meshes, in.toPart);
        benchmark::DoNotOptimize(marks.profile.data());
    }
    state.SetItemsProcessed(state.iterations() * kMeshes * kVertices);
}
BENCHMARK(PlainVertexLoop12Meshes);

}  // namespace

BENCHMARK_MAIN();
