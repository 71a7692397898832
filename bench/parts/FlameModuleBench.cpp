// One frame's rebuild of an exhaust flame of 8, 16 and 32 points: the flame module filling its engine mesh
// (whose setters take their vectors by value, so every frame copies them), against a plain loop writing the
// same vertices, texture coordinates and colours into arrays it reuses, without any mesh.
#include "src/app/GeneratedAssets.h"
#include "src/parts/PartFields.h"
#include "src/parts/geometry/QuadMapping.h"
#include "src/parts/modules/FlameModule.h"
#include "tests/parts/modules/TestFlames.h"

#include "engine/render/RenderFields.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Rebuilds three flames of different point counts through the flame module and through a plain
// loop, and times both. The plain side samples two width profiles, blends them, and writes four
// strips of quads with their coordinates and fades. Shared() makes the flames once and compares
// the two results bit for bit before a benchmark gets to use them. Both sides read the same flame
// fields, so these must stay unchanged between the check and the timing.
constexpr float kOffset = 0.25f;  // the texture offset, fixed so both sides give the same numbers

struct Plain {
    std::vector<Vector2> points;
    std::vector<Vector2> vacuumPoints;
    std::vector<Vector3> vertices;
    std::vector<Vector3> uvs;
    std::vector<Color> colors;
};

// Samples the curve backwards: point 0 lies at the far end of the flame and the last one at t = 0.
// With a last key at 4, 8 points and a throttle of 0.8, t runs from 3.2 down to 0. The count must
// be at least 2, or the division by last is by zero.
void Profile(const Tavo::FlameModule& flame, const engine::FloatCurve& curve, Vector3 scale,
             std::vector<Vector2>& out) {
    const float length = curve.LastKeyTime();
    const float last = static_cast<float>(flame.count - 1);
    out.clear();
    for (int i = 0; i < flame.count; ++i) {
        const float t = (length - length * static_cast<float>(i) / last) * flame.throttle;
        out.emplace_back(flame.startWidth + scale.z * scale.x * curve.Evaluate(t), -scale.z * scale.y * t);
    }
}

// The flame's outline, strips and fades written straight into reused arrays.
void BuildPlain(const Tavo::FlameModule& flame, Plain& out) {
    // Both profiles have flame.count points, so they can be blended index by index.
    Profile(flame, flame.ground, flame.scaleGround, out.points);
    Profile(flame, flame.vac, flame.scaleVac, out.vacuumPoints);
    // Limits the blend to 0 to 1; fmax also turns a NaN into 0. At 0.3, a ground width of 2 and a
    // vacuum width of 4 give 2.6.
    const float blend = std::fmin(std::fmax(flame.vacuum, 0.0f), 1.0f);
    for (std::size_t i = 0; i < out.points.size(); ++i)
        out.points[i] = out.points[i] + (out.vacuumPoints[i] - out.points[i]) * blend;
    const float wide = flame.edgePercent + 1.0f;
    // Gives the x of edge j, from left to right, for a half-width w. With edgePercent 0.2,
    // edgeFixed 0.1 and w = 1 the five edges are -1.3, -1, 0, 1 and 1.3: two soft borders around
    // two inner strips.
    const auto edge = [&](int j, float w) {
        const std::array<float, 5> edges = {-wide * w - flame.edgeFixed, -w, 0.0f, w,
                                            flame.edgeFixed + wide * w};
        return edges[static_cast<std::size_t>(j)];
    };
    // Opacity at the five edges, full on the centre line and zero at the outer borders.
    constexpr std::array<float, 5> columns = {0.0f, 0.7f, 1.0f, 0.7f, 0.0f};
    const float last = static_cast<float>(flame.count - 1);
    out.vertices.clear();
    out.uvs.clear();
    out.colors.clear();
    // Four strips of count - 1 quads with four vertices each: 8 points make 16 * 7 = 112 vertices.
    // The strip-by-strip order has to match the module's, because the check compares the arrays in
    // sequence.
    for (int j = 0; j < 4; ++j) {
        const float u0 = kOffset + flame.textureAmount * static_cast<float>(j) / 4.0f;
        const float u1 = kOffset + flame.textureAmount * static_cast<float>(j + 1) / 4.0f;
        for (int k = 0; k + 1 < flame.count; ++k) {
            const Vector2 n = out.points[static_cast<std::size_t>(k + 1)];
            const Vector2 f = out.points[static_cast<std::size_t>(k)];
            // The corners go round the quad: a and b on the row of point k + 1, c and d back along
            // the row of point k. Coordinates and colours below follow the same order.
            const Vector2 a{edge(j, n.x), n.y}, b{edge(j + 1, n.x), n.y}, c{edge(j + 1, f.x), f.y},
                d{edge(j, f.x), f.y};
            out.vertices.insert(out.vertices.end(), {Vector3(a), Vector3(b), Vector3(c), Vector3(d)});
            // The weights belong to one quad, so neighbouring quads write their own corners
            // instead of sharing vertices.
            const std::array<float, 4> w = Tavo::QuadMapping::GetProjectiveWeights(a, b, c, d);
            const float vn = static_cast<float>(k + 1) / last;
            const float vf = static_cast<float>(k) / last;
            // u and v are stored multiplied by the corner's weight, with the weight third;
            // dividing by the third value gives u and v back. This keeps the texture straight on
            // quads that narrow towards one end.
            out.uvs.insert(out.uvs.end(),
                           {Vector3(u0 * w[0], vn * w[0], w[0]), Vector3(u1 * w[1], vn * w[1], w[1]),
                            Vector3(u1 * w[2], vf * w[2], w[2]), Vector3(u0 * w[3], vf * w[3], w[3])});
            // The fade along the flame: v is 0 at the far end and 1 at the last point, and
            // opacityPower bends the curve between them.
            const float rn = std::pow(vn, flame.opacityPower);
            const float rf = std::pow(vf, flame.opacityPower);
            const float c0 = columns[static_cast<std::size_t>(j)];
            const float c1 = columns[static_cast<std::size_t>(j + 1)];
            out.colors.insert(out.colors.end(), {Color(1, 1, 1, c0 * rn), Color(1, 1, 1, c1 * rn),
                                                 Color(1, 1, 1, c1 * rf), Color(1, 1, 1, c0 * rf)});
        }
    }
}

struct Scene {
    engine::HeadlessDriver driver;
    std::array<Tavo::FlameModule*, 3> flames{};  // 8, 16 and 32 points

    Scene() {
        Tavo::PartFields::Register();
        engine::RenderFields::Register();
        Tavo::GeneratedAssets::AddResourceRoot();
        for (std::size_t i = 0; i < flames.size(); ++i) {
            // Point counts of 8, 16 and 32 for i = 0, 1 and 2; FlameOf relies on this order.
            Tavo::FlameModule* flame = Tavo::testing::MakeEngineFlame(8 << i);
            flame->throttle = 0.8f;
            flame->vacuum = 0.3f;
            flames[i] = flame;
        }
        driver.Step();  // started, each with its mesh
    }
};

bool SameAsPlain(Tavo::FlameModule& flame) {
    // Rebuilds with the fixed offset first, so the mesh holds the same texture shift that the
    // plain side uses.
    flame.RebuildMesh(kOffset);
    Plain plain;
    BuildPlain(flame, plain);
    const engine::Mesh& mesh = *flame.GetComponent<engine::MeshFilter>()->mesh();
    // The size test must come first, since std::equal reads as many elements from y as x has.
    const auto same = [](const auto& x, const auto& y) {
        return x.size() == y.size() &&
               std::equal(x.begin(), x.end(), y.begin(),
                          [](const auto& p, const auto& q) { return std::memcmp(&p, &q, sizeof p) == 0; });
    };
    return mesh.vertexCount() == 16 * (flame.count - 1) && same(mesh.vertices(), plain.vertices) &&
           same(mesh.uvs(0), plain.uvs) && same(mesh.colors(), plain.colors);
}

// Builds and checks on the first call only; later calls just return the scene.
Scene& Shared() {
    static Scene scene;
    static const bool checked = [] {
        for (Tavo::FlameModule* flame : scene.flames)
            if (!SameAsPlain(*flame)) return false;
        return true;
    }();
    if (!checked) {
        std::fprintf(stderr, "FlameModuleBench: the flame's mesh and the plain arrays disagree\n");
        std::abort();
    }
    return scene;
}

Tavo::FlameModule& FlameOf(const benchmark::State& state) {
    // Maps the argument to an index: 8 / 8 = 1 gives 0, 16 gives 1 and 32 gives 2. A further
    // argument would need another flame in the array.
    return *Shared().flames[static_cast<std::size_t>(std::log2(state.range(0) / 8))];
}

void FlameRebuildMesh(benchmark::State& state) {
    Tavo::FlameModule& flame = FlameOf(state);
    for (auto _ : state) {
        flame.RebuildMesh(kOffset);
        // Looking up the filter and its mesh happens inside the timed loop, so its cost is part of
        // the result.
        benchmark::DoNotOptimize(flame.GetComponent<engine::MeshFilter>()->mesh()->vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * 16 * (flame.count - 1));
}
BENCHMARK(FlameRebuildMesh)->Arg(8)->Arg(16)->Arg(32);

void PlainReusedArrays(benchmark::State& state) {
    Tavo::FlameModule& flame = FlameOf(state);
    // Lives outside the loop: only the first iteration has to grow the arrays.
    Plain plain;
    for (auto _ : state) {
        BuildPlain(flame, plain);
        benchmark::DoNotOptimize(plain.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * 16 * (flame.count - 1));
}
BENCHMARK(PlainReusedArrays)->Arg(8)->Arg(16)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
