// One map frame of 200 labels that all take part in the overlap tests: the game's label drawer placing
// its pooled texts and resolving their overlaps by priority, beside a plain pairwise loop over the same
// boxes, positions and priorities working out which labels fade and which go.
#include "bench/world/CheckedMain.h"
#include "src/world/maps/MapView.h"
#include "src/world/scene/hud/ElementDrawer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderFields.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace Tavo;
using engine::Vector2;

constexpr int kLabels = 200;
constexpr double kDistance = 100000;  // a constant size of 0.01 is one map unit
constexpr float kMargin = 1.0f;

struct Label {
    std::string text;
    Vector2 position;
    std::int32_t priority;
};

// What the plain loop decides for one label.
struct Outcome {
    bool shown = true;
    float alpha = 1.0f;
};

struct Scene {
    engine::HeadlessDriver driver{1.0f / 60.0f};
    World::ElementDrawer* drawer = nullptr;
    std::vector<Label> labels;
    std::vector<Vector2> sizes;  // half width and height of each drawn label, as the drawer sees them

    Scene() {
        engine::Log::SetDefaultSinkEnabled(false);
        engine::RenderFields::Register();
        auto* view = engine::SceneObject::Create("Map View")->AddComponent<MapView>();
        view->distance.SetValue(kDistance);
        engine::SceneObject* label = engine::SceneObject::Create("Label Template");
        label->SetActive(false);
        label->AddComponent<engine::TextRenderer>()->SetCharacterSize(0.25f);
        drawer = engine::SceneObject::Create("Map Labels")->AddComponent<World::ElementDrawer>();
        drawer->labelTemplate = label->GetComponent<engine::TextRenderer>();
        driver.Step();

        // Crowded enough that most labels meet a few others: a 400 x 250 field for labels some 20 wide.
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < kLabels; ++i)
            labels.push_back({"Craft " + std::to_string(i),
                              {next() * 400.0f, next() * 250.0f},
                              static_cast<std::int32_t>(next() * 5.0f)});
        Frame();
        for (const World::TextElement& element : drawer->textElements) {
            const engine::Vector3 extents = element.renderer->bounds().extents;
            sizes.push_back({extents.x * 0.85f, extents.y * 0.85f});
        }
    }

    void Frame() {
        drawer->ResetElements();
        for (const Label& label : labels)
            drawer->DrawTextElement(label.text, {0, 0}, 30, {1, 1, 1, 1}, label.position, label.priority,
                                    true, 2);
    }

    // Every pair once, the later label against each earlier one; the lower priority gives way.
    void PlainFrame(std::vector<Outcome>& out) const {
        out.assign(labels.size(), Outcome{});
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) {
                const float gapX =
                    std::fabs(labels[i].position.x - labels[j].position.x) - sizes[i].x - sizes[j].x;
                const float gapY =
                    std::fabs(labels[i].position.y - labels[j].position.y) - sizes[i].y - sizes[j].y;
                if (gapX > kMargin || gapY > kMargin || labels[i].priority == labels[j].priority) continue;
                Outcome& yielding = labels[i].priority < labels[j].priority ? out[i] : out[j];
                const float ratio = std::min(std::max(gapX, gapY) / kMargin, 1.0f);
                if (ratio > 0.0f)
                    yielding.alpha = ratio;
                else
                    yielding.shown = false;
            }
    }

    static void Fail(const char* why) {
        std::fprintf(stderr, "%s\n", why);
        std::exit(1);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void CheckSameResults() {
    Scene& scene = TheScene();
    scene.Frame();
    std::vector<Outcome> plain;
    scene.PlainFrame(plain);
    if (scene.drawer->textElements.size() != static_cast<std::size_t>(kLabels))
        Scene::Fail("no label per label");
    int hidden = 0, faded = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const World::TextElement& element = scene.drawer->textElements[i];
        if (element.label->activeSelf() != plain[i].shown)
            Scene::Fail("a label is shown by one and not the other");
        if (element.renderer->color().a != plain[i].alpha) Scene::Fail("a label fades differently");
        hidden += plain[i].shown ? 0 : 1;
        faded += plain[i].alpha < 1.0f ? 1 : 0;
    }
    // Both ways must have work to agree on.
    if (hidden == 0 || faded == 0) Scene::Fail("the field is too sparse to test overlaps");
    std::printf("%d labels: %d hidden, %d faded\n", kLabels, hidden, faded);
}

void BM_ElementDrawerFrame_200Labels(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) scene.Frame();
    benchmark::DoNotOptimize(scene.drawer->elements.size());
}
BENCHMARK(BM_ElementDrawerFrame_200Labels)->Unit(benchmark::kMicrosecond);

void BM_PlainPairwise_200Labels(benchmark::State& state) {
    Scene& scene = TheScene();
    std::vector<Outcome> out;
    for (auto _ : state) {
        scene.PlainFrame(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainPairwise_200Labels)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, CheckSameResults);
}
