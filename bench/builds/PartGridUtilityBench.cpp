// A press on the build grid: GetClickedPart over every part of a 100- and a 1000-part design (unit outlines
// in rows with gaps, so presses land inside, near and far from them), beside a plain loop over flat arrays
// of the same world pieces that applies the same distances and rule. Both find the same polygon for every
// press.
#include "bench/world/CheckedMain.h"
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/Polygon.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace Tavo;
using engine::Vector2;

constexpr float kThreshold = 0.3f;  // the build grid's
constexpr int kColumns = 10;
constexpr float kPitch = 1.25f;  // unit squares 0.25 apart

// One click outline as flat data: its world pieces and drawing depth.
struct FlatOutline {
    std::vector<ConvexPolygon> pieces;
    float depth;
};

struct Design {
    explicit Design(int parts) {
        for (int i = 0; i < parts; ++i) {
            Part* part = testing::StandInRockets::MakePart("Part");
            part->SetPosition(
                {static_cast<float>(i % kColumns) * kPitch, static_cast<float>(i / kColumns) * kPitch});
            auto* object = engine::SceneObject::Create("Outline", part->transform());
            auto* outline = object->AddComponent<CustomPolygon>();
            outline->polygonVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            outline->baseDepth = static_cast<float>(i % 7) * 0.1f;
            outline->Output();
            this->parts.push_back(part);
            flat.push_back(
                {outline->polygon->GetConvexPolygonsWorld(*outline->transform()), outline->baseDepth});
            outlines.push_back(outline);
        }
        // Inside, in a gap near two outlines, near a corner and far off.
        const float rows = static_cast<float>((parts + kColumns - 1) / kColumns);
        for (float y = 0.1f; y < rows * kPitch; y += 0.37f)
            for (float x = -0.4f; x < kColumns * kPitch; x += 0.29f) presses.push_back({x, y});
    }

    // The same rule over flat arrays: hits within the threshold; the deepest of those holding the press;
    // else the nearest strictly within it.
    int PlainClick(Vector2 point) const {
        constexpr float inf = std::numeric_limits<float>::infinity();
        hits.clear();
        distances.clear();
        for (int i = 0; i < static_cast<int>(flat.size()); ++i) {
            const float d = Polygon::GetSignedDistance(point, flat[static_cast<size_t>(i)].pieces);
            if (d <= kThreshold) {
                hits.push_back(i);
                distances.push_back(d);
            }
        }
        if (hits.empty()) return -1;
        if (hits.size() == 1) return hits.front();
        float best = -inf;
        int deepest = -1, count = 0;
        float nearest = inf;
        for (size_t k = 0; k < hits.size(); ++k) {
            const float depth = distances[k] < 0.0f ? flat[static_cast<size_t>(hits[k])].depth : -inf;
            if (depth < best) continue;
            if (depth > best) {
                count = 0;
                nearest = inf;
                deepest = -1;
            }
            best = depth;
            ++count;
            if (deepest < 0 || distances[k] < nearest) {
                nearest = distances[k];
                deepest = hits[k];
            }
        }
        if (count == 1) return deepest;
        return nearest < kThreshold ? deepest : -1;
    }
    int GameClick(Vector2 point) const {
        const std::optional<PartPolygonHit> hit = PartGridUtility::GetClickedPart(parts, point, kThreshold);
        if (!hit) return -1;
        for (int i = 0; i < static_cast<int>(outlines.size()); ++i)
            if (outlines[static_cast<size_t>(i)] == hit->polygon) return i;
        return -2;
    }

    std::vector<Part*> parts;
    std::vector<PolygonData*> outlines;
    std::vector<FlatOutline> flat;
    std::vector<Vector2> presses;
    mutable std::vector<int> hits;
    mutable std::vector<float> distances;
};

struct Scene {
    Scene() {
        PartFields::Register();
        small = std::make_unique<Design>(100);
        large = std::make_unique<Design>(1000);
    }
    Design& Of(int parts) { return parts == 100 ? *small : *large; }

    engine::HeadlessDriver driver;
    std::unique_ptr<Design> small;
    std::unique_ptr<Design> large;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void Check() {
    for (int parts : {100, 1000}) {
        const Design& design = TheScene().Of(parts);
        int found = 0;
        for (Vector2 press : design.presses) {
            const int game = design.GameClick(press);
            const int plain = design.PlainClick(press);
            if (game != plain) {
                std::fprintf(stderr, "PartGridUtilityBench: %d parts, press (%g, %g): game %d, plain %d\n",
                             parts, press.x, press.y, game, plain);
                std::exit(1);
            }
            if (game >= 0) ++found;
        }
        if (found == 0 || found == static_cast<int>(design.presses.size())) {
            std::fprintf(stderr, "PartGridUtilityBench: the presses should hit and miss\n");
            std::exit(1);
        }
    }
}

void BM_GetClickedPart_Game(benchmark::State& state) {
    const Design& design = TheScene().Of(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(design.GameClick(design.presses[i]));
        i = (i + 1) % design.presses.size();
    }
}
BENCHMARK(BM_GetClickedPart_Game)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GetClickedPart_Plain(benchmark::State& state) {
    const Design& design = TheScene().Of(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(design.PlainClick(design.presses[i]));
        i = (i + 1) % design.presses.size();
    }
}
BENCHMARK(BM_GetClickedPart_Plain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Check);
}
