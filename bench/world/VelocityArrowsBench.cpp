// One redraw of the velocity arrows near the ground, horizontal and vertical, with 300 raycast targets
// strewn over the screen: the arrows planned, clamped to the safe area and the targets, and drawn (texts
// set, laid out, lifted). Beside it the clamp alone, and a plain loop casting the same two rays against
// the same 300 boxes kept as plain numbers. Where the arrows stop is checked equal once, before any timing.
#include "bench/world/CheckedMain.h"
#include "src/input/Raycastable.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/WorldFields.h"
#include "src/world/scene/hud/ArrowScreenClamp.h"
#include "src/world/scene/hud/VelocityArrowDrawer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/layout/ContentFitter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using World::ArrowScreenClamp;
using World::VelocityArrowDrawer;

constexpr int kTargets = 300;
constexpr Vector2 kScreen{1080, 1920};
// The middle of the screen: 1080 / 2 and 1920 / 2. Both arrows start here.
constexpr Vector2 kOrigin{540, 960};
// Taken from the clamp itself, so the plain rays keep the same distance if that margin is changed.
constexpr float kMargin = ArrowScreenClamp::kMargin;

// With the pivot at (0, 0) the position is the lower left corner, so the rectangle covers min to
// min + size.
engine::RectTransform* Rect(const char* name, Vector2 min, Vector2 size,
                            engine::Transform* parent = nullptr) {
    auto* rect = engine::SceneObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->transform()->SetPosition({min.x, min.y, 0});
    return rect;
}

// Builds the same tree twice, once for the arrow and once for its shadow: a holder, in it the
// line, and in that the text. All three references of each must be set, as the drawer is given
// nothing else to draw with.
void MakeArrow(World::Arrow& arrow, engine::Transform* root) {
    for (bool shadow : {false, true}) {
        auto* holder = engine::SceneObject::Create(shadow ? "Shadow" : "Arrow", root);
        auto* holderRect = holder->AddComponent<engine::RectTransform>();
        auto* lineObject = engine::SceneObject::Create("Line", holder->transform());
        auto* lineRect = lineObject->AddComponent<engine::RectTransform>();
        lineRect->SetPivot({1, 0.5f});
        lineRect->SetSizeDelta({0, 6});
        auto* line = lineObject->AddComponent<engine::Image>();
        auto* textObject = engine::SceneObject::Create("Text", lineObject->transform());
        textObject->AddComponent<engine::RectTransform>();
        textObject->AddComponent<engine::TextLabel>()->SetFontSize(85);
        // Sizes the text's rectangle to its content in both directions, so a new text also brings
        // layout work.
        auto* fitter = textObject->AddComponent<engine::ContentFitter>();
        fitter->SetHorizontalFit(engine::ContentFitMode::PreferredSize);
        fitter->SetVerticalFit(engine::ContentFitMode::PreferredSize);
        auto* text = textObject->AddComponent<TextAdapter>();
        (shadow ? arrow.holder_Shadow : arrow.holder) = holderRect;
        (shadow ? arrow.line_Shadow : arrow.line) = line;
        (shadow ? arrow.text_Shadow : arrow.text) = text;
    }
}

// The drawer with its two arrows over a safe area the size of a phone screen, 300 raycast targets off
// the arrows' ways except two that stop them, and a descent near the ground.
struct Scene {
    engine::HeadlessDriver driver{1.0f / 60.0f};
    engine::RectTransform* safeArea = nullptr;
    VelocityArrowDrawer* drawer = nullptr;
    std::vector<engine::RectTransform*> targets;
    VelocityArrowDrawer::Situation situation;

    Scene() {
        // Registration comes before any of the scene's components are made.
        WorldFields::Register();
        // Leaves 60 pixels free at the bottom and the top, so the area spans y from 60 to 1860
        // over the full width.
        safeArea = Rect("Safe Area", {0, 60}, {kScreen.x, kScreen.y - 120});
        // The fixed seed gives every scene the same boxes, so the check and all three benchmarks
        // work on equal input.
        engine::Random random(54);
        for (int i = 0; i < kTargets; ++i) {
            Vector2 size{random.Range(40.0f, 160.0f), random.Range(40.0f, 160.0f)};
            Vector2 min{random.Range(0.0f, kScreen.x - size.x), random.Range(0.0f, kScreen.y - size.y)};
            // Two stand in the arrows' ways, right of and below the middle; the others keep clear of it.
            if (i < 2) {
                // The first box covers x 690 to 770 and y 920 to 1000, across the way to the
                // right, 150 pixels from the origin. The second covers x 500 to 580 and y 710 to
                // 790, its top edge 170 pixels below the origin.
                size = {80, 80};
                min = i == 0 ? Vector2{kOrigin.x + 150, kOrigin.y - 40}
                             : Vector2{kOrigin.x - 40, kOrigin.y - 250};
            } else if (std::abs(min.x + size.x / 2 - kOrigin.x) < 320 &&
                       std::abs(min.y + size.y / 2 - kOrigin.y) < 320) {
                // A box whose centre is near the origin on both axes is moved up or down out of
                // the way. One at y 900 with height 100 goes to 480, and its centre from 10 pixels
                // below the origin to 430.
                min.y = min.y < kOrigin.y ? min.y - 420 : min.y + 420;
            }
            min.y = std::clamp(min.y, 0.0f, kScreen.y - size.y);
            engine::RectTransform* rect = Rect("Target", min, size);
            rect->sceneObject()->AddComponent<Raycastable>();
            targets.push_back(rect);
        }
        auto* root = engine::SceneObject::Create("Velocity Arrows");
        // Kept inactive while the safe area and both arrows are filled in, then switched on and
        // stepped for one frame, so the drawer isn't run half set up.
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>();
        drawer = root->AddComponent<VelocityArrowDrawer>();
        drawer->safeArea = safeArea;
        MakeArrow(drawer->velocity_X, root->transform());
        MakeArrow(drawer->velocity_Y, root->transform());
        root->SetActive(true);
        driver.Step();

        // The velocity points right and down, towards the two boxes placed in the arrows' ways.
        // With other signs the arrows would miss them.
        situation.location = Location(engine::Ref<Planet>(), {0, 1.7e6 + 2000}, {6, -12});
        situation.sizeRadius = 8;
        situation.radiusPixels = 120;
        situation.belowArrowHeight = true;
    }

    void Redraw() { drawer->DrawArrows(VelocityArrowDrawer::PlanArrows(situation), kOrigin); }

    // Where the two holders stand after a redraw, horizontal first. PlainRays keeps the same
    // order, since Check compares by index.
    std::vector<Vector2> Tips() const {
        std::vector<Vector2> tips;
        for (const World::Arrow* arrow : {&drawer->velocity_X, &drawer->velocity_Y}) {
            const engine::Vector3 at = arrow->holder->transform()->position();
            tips.push_back({at.x, at.y});
        }
        return tips;
    }
};

// The same two rays, cast by hand against the boxes as plain numbers.
struct PlainRays {
    struct Box {
        float minX, minY, maxX, maxY;
    };
    Box area{};
    std::vector<Box> boxes;
    std::vector<Vector2> offsets;

    explicit PlainRays(const Scene& scene) {
        const auto a = scene.safeArea->GetWorldCorners();
        // The area shrinks by the margin, and the boxes below grow by it. A ray without width then
        // stops at the same distance from both.
        area = {a[0].x + kMargin, a[0].y + kMargin, a[2].x - kMargin, a[2].y - kMargin};
        for (const engine::RectTransform* rect : scene.targets) {
            const auto c = rect->GetWorldCorners();
            boxes.push_back({c[0].x - kMargin, c[0].y - kMargin, c[2].x + kMargin, c[2].y + kMargin});
        }
        const auto plans = VelocityArrowDrawer::PlanArrows(scene.situation);
        // The full arrows as planned, before anything shortens them.
        for (const VelocityArrowDrawer::Plan* plan : {&plans.x, &plans.y})
            offsets.push_back({plan->direction.x * plan->reach, plan->direction.y * plan->reach});
    }

    // Distance along a ray of unit length to a box: 0 if it starts inside, -1 if it misses or the
    // box lies behind. Each axis gives a span in which the ray is between the two sides, and the
    // ray is in the box where the spans overlap. Going right from x = 540 to a box from 690 to
    // 770, margin aside, the span is 150 to 230 and the result 150.
    static float Enter(float px, float py, float dx, float dy, const Box& b) {
        float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
        const float p[2] = {px, py}, d[2] = {dx, dy}, lo[2] = {b.minX, b.minY}, hi[2] = {b.maxX, b.maxY};
        for (int axis = 0; axis < 2; ++axis) {
            // A ray parallel to the sides can't be divided by its zero component. It misses if it
            // starts outside them; otherwise this axis sets no limit.
            if (d[axis] == 0.0f) {
                if (p[axis] < lo[axis] || p[axis] > hi[axis]) return -1.0f;
                continue;
            }
            float t1 = (lo[axis] - p[axis]) / d[axis], t2 = (hi[axis] - p[axis]) / d[axis];
            // For a negative direction the far side comes out first, so the two are put in order.
            if (t1 > t2) std::swap(t1, t2);
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
        }
        // Moves the entry up to the start of the ray. For a box behind, the exit is negative and
        // so falls before it, which makes it a miss.
        enter = std::max(enter, 0.0f);
        return leave >= enter ? enter : -1.0f;
    }

    Vector2 Tip(Vector2 offset) const {
        float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        const float dx = offset.x / length, dy = offset.y / length;
        // Cast backwards from the planned tip, so the hit tells how far the arrow sticks out of
        // the area. Margin aside, a tip at x = 1140 with the edge at 1080 gives 60 to take off. A
        // tip inside gives 0 and stays.
        const float h = Enter(kOrigin.x + offset.x, kOrigin.y + offset.y, -dx, -dy, area);
        if (h > 0.0f) length = std::max(length - h, 0.0f);
        for (const Box& box : boxes)
            if (const float c = Enter(kOrigin.x, kOrigin.y, dx, dy, box); c >= 0.0f)
                length = std::min(length, c);
        return {kOrigin.x + dx * length, kOrigin.y + dy * length};
    }

    std::vector<Vector2> Tips() const {
        std::vector<Vector2> tips;
        for (Vector2 offset : offsets) tips.push_back(Tip(offset));
        return tips;
    }
};

void Check() {
    Scene scene;
    scene.Redraw();
    const std::vector<Vector2> ours = scene.Tips();
    const std::vector<Vector2> plain = PlainRays(scene).Tips();
    bool stopped = false;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // A thousandth of a pixel is allowed, since the two sides reach the point through
        // different float operations.
        if (std::abs(ours[i].x - plain[i].x) > 1e-3f || std::abs(ours[i].y - plain[i].y) > 1e-3f) {
            std::fprintf(stderr, "arrow %zu stops at (%g, %g), the plain rays at (%g, %g)\n", i, ours[i].x,
                         ours[i].y, plain[i].x, plain[i].y);
            std::exit(1);
        }
        const auto plans = VelocityArrowDrawer::PlanArrows(scene.situation);
        const VelocityArrowDrawer::Plan& plan = i == 0 ? plans.x : plans.y;
        // An arrow counts as stopped if it ends more than one pixel short of its planned reach, so
        // rounding alone can't pass for a stop.
        stopped |= std::hypot(ours[i].x - kOrigin.x, ours[i].y - kOrigin.y) < plan.reach - 1.0f;
    }
    // If both arrows ran to their full length, the comparison above could pass without any stop
    // having been tested.
    if (!stopped) {
        std::fprintf(stderr, "no arrow met a target: the benchmark would not measure the stops\n");
        std::exit(1);
    }
}

void ArrowRedraw(benchmark::State& state) {
    // The scene is built before the loop, so the timing holds only redraws. No frame is stepped
    // between them.
    Scene scene;
    for (auto _ : state) {
        scene.Redraw();
        benchmark::DoNotOptimize(scene.drawer->velocity_X.holder.Get());
    }
}

void ArrowClampsOnly(benchmark::State& state) {
    Scene scene;
    // Used here only for its offsets, so the clamp gets the same two arrows as the plain loop.
    const PlainRays rays(scene);
    for (auto _ : state)
        for (Vector2 offset : rays.offsets)
            benchmark::DoNotOptimize(ArrowScreenClamp::Clamp(kOrigin, offset, *scene.safeArea));
}

void PlainRayBoxLoop(benchmark::State& state) {
    Scene scene;
    // The boxes are copied out of the scene once, so the loop reads plain numbers and no engine
    // objects.
    const PlainRays rays(scene);
    for (auto _ : state)
        for (Vector2 offset : rays.offsets) benchmark::DoNotOptimize(rays.Tip(offset));
}

BENCHMARK(ArrowRedraw);
BENCHMARK(ArrowClampsOnly);
BENCHMARK(PlainRayBoxLoop);

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &Tavo::Check);
}
