// A canvas of 20 panels (a canvas group each, a mask on every fourth) of 10 images each: its drawing walk
// from the lists the canvas keeps, beside the same walk over the hierarchy finding each object's groups,
// graphics and masks by a type search as it goes. Checked once to draw the same graphics in the same order.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace engine;

// Both walks use one scene, which TheScene builds on first use. Canvas::PrepareDraws is timed
// against Searched, which starts SearchWalk at the canvas object and collects the graphics that
// PrepareForDraw accepts. Alpha goes down the recursion by value and masks on a shared stack, so
// one panel's settings don't reach the next. main compares the results first, which also keeps
// building the scene out of the timed loops.
constexpr int kPanels = 20;
constexpr int kImages = 10;

struct Scene {
    HeadlessDriver driver;
    Canvas* canvas = nullptr;

    Scene() {
        canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        for (int p = 0; p < kPanels; ++p) {
            SceneObject* panel = SceneObject::Create("Panel", canvas->transform());
            panel->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
            panel->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
            // Panels 0, 4, 8, 12 and 16, so 50 of the 200 images are walked with a mask on the
            // stack.
            if (p % 4 == 0) panel->AddComponent<RectMask>();
            for (int i = 0; i < kImages; ++i) {
                SceneObject* image = SceneObject::Create("Image", panel->transform());
                image->AddComponent<RectTransform>()->SetSizeDelta({20, 20});
                image->AddComponent<Image>();
            }
        }
        driver.Step();
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Parents come before their children in out. alpha is a copy, so a group's factor reaches this
// object and its descendants but not its siblings: an image under a panel at 0.9 gets 1.0 × 0.9 =
// 0.9.
void SearchWalk(SceneObject& object, float alpha, std::vector<const RectMask*>& masks,
                std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rect = RectTransform::Of(object);
    if (rect) rect->Sync();
    const auto& components = object.components();
    // A loop of its own, so that the groups count for the object's graphics whatever the order of
    // its components.
    for (const auto& c : components)
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            group && group->isActiveAndEnabled())
            alpha *= group->alpha();
    for (const auto& c : components)
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->isActiveAndEnabled())
            if (graphic->PrepareForDraw(alpha, masks)) out.push_back(graphic);
    const RectMask* mask = nullptr;
    for (const auto& c : components)
        if (const auto* m = dynamic_cast<const RectMask*>(c.get()); m && rect && m->isActiveAndEnabled())
            mask = m;
    // Pushed after the object's own graphics were prepared, so it applies to descendants only. Of
    // several enabled masks the last one counts.
    if (mask) masks.push_back(mask);
    for (size_t i = 0; i < object.childCount(); ++i) SearchWalk(*object.GetChild(i), alpha, masks, out);
    if (mask) masks.pop_back();
}

std::vector<Graphic*> Searched(Canvas& canvas) {
    std::vector<Graphic*> out;
    std::vector<const RectMask*> masks;
    SearchWalk(*canvas.sceneObject(), 1.0f, masks, out);
    return out;
}

void CheckSameResults() {
    Canvas& canvas = *TheScene().canvas;
    const std::vector<Graphic*> listed = canvas.PrepareDraws();
    // The count of 20 × 10 = 200 is tested too, since two empty lists would be equal. Comparing
    // the vectors covers order as well as membership.
    if (listed.size() != kPanels * kImages || listed != Searched(canvas)) {
        std::fprintf(stderr, "the listed walk and the searching walk draw different graphics\n");
        std::exit(1);
    }
}

void CanvasDrawsFromLists(benchmark::State& state) {
    Canvas& canvas = *TheScene().canvas;
    for (auto _ : state) benchmark::DoNotOptimize(canvas.PrepareDraws().data());
}
BENCHMARK(CanvasDrawsFromLists)->Unit(benchmark::kMicrosecond);

void CanvasDrawsBySearch(benchmark::State& state) {
    Canvas& canvas = *TheScene().canvas;
    // Searched builds its vectors anew on each call, so their allocations are part of the time.
    for (auto _ : state) benchmark::DoNotOptimize(Searched(canvas).data());
}
BENCHMARK(CanvasDrawsBySearch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CheckSameResults();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
