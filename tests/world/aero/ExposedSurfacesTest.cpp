#include "src/world/aero/Aero.h"
#include "tests/world/aero/PlainExposureSweep.h"
#include "tests/world/aero/TestAero.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace Tavo::World::Drag {
namespace {

using engine::Vector2;
using testing::TestHeatModule;

class ExposedSurfacesTest : public ::testing::Test {
protected:
    TestHeatModule* Module(const char* name) {
        auto* module = engine::SceneObject::Create(name)->AddComponent<TestHeatModule>();
        module->name = name;
        return module;
    }
    static DragSurface Surface(Vector2 a, Vector2 b, HeatModuleBase* module) {
        return DragSurface(module, module->valid, Line2(a, b));
    }
    static void ExpectLine(const Line2& line, Vector2 start, Vector2 end) {
        EXPECT_NEAR(line.start.x, start.x, 1e-5f);
        EXPECT_NEAR(line.start.y, start.y, 1e-5f);
        EXPECT_NEAR(line.end.x, end.x, 1e-5f);
        EXPECT_NEAR(line.end.y, end.y, 1e-5f);
    }

    engine::HeadlessDriver driver;
};

TEST_F(ExposedSurfacesTest, OfTwoParallelEdgesOnlyTheFrontOneFacesTheFlow) {
    TestHeatModule* front = Module("Front");
    TestHeatModule* back = Module("Back");
    for (const bool frontFirst : {true, false}) {
        std::vector<DragSurface> input = {Surface({0, 1}, {2, 1}, front), Surface({0, 0}, {2, 0}, back)};
        if (!frontFirst) std::swap(input[0], input[1]);
        const std::vector<DragSurface> exposed = Aero::GetExposedSurfaces(input);
        ASSERT_EQ(exposed.size(), 1u) << frontFirst;
        EXPECT_EQ(exposed[0].heatModule.Get(), front);
        ExpectLine(exposed[0].line, {0, 1}, {2, 1});
        EXPECT_FLOAT_EQ(Aero::GetDragArea(exposed).area, 2.0f);
    }
    EXPECT_TRUE(Aero::GetExposedSurfaces({}).empty());
}

TEST_F(ExposedSurfacesTest, DragAreaWeighsSlantedPiecesLessAndSkipsSlivers) {
    TestHeatModule* m = Module("Part");
    struct Case {
        Line2 line;
        float area;
    };
    for (const Case& c :
         {Case{{{0, 0}, {1, 1}}, 0.5f}, Case{{{0, 0}, {3, 3}}, 1.5f}, Case{{{0, 0}, {1, 0}}, 1.0f},
          Case{{{0, 0}, {0.009f, 0}}, 0.0f}, Case{{{0, 0}, {0.01f, 0}}, 0.01f}}) {
        const Aero::DragArea drag = Aero::GetDragArea({Surface(c.line.start, c.line.end, m)});
        EXPECT_FLOAT_EQ(drag.area, c.area) << c.line.end.x;
        if (c.area > 0) {
            EXPECT_FLOAT_EQ(drag.centre.x, (c.line.start.x + c.line.end.x) / 2);
        } else {
            EXPECT_EQ(drag.centre, Vector2());
        }
    }
}

TEST_F(ExposedSurfacesTest, CrossingEdgesSplitWhereTheyCross) {
    TestHeatModule* rising = Module("Rising");
    TestHeatModule* falling = Module("Falling");
    const std::vector<DragSurface> exposed =
        Aero::GetExposedSurfaces({Surface({0, 0}, {2, 2}, rising), Surface({0, 2}, {2, 0}, falling)});
    ASSERT_EQ(exposed.size(), 2u);
    EXPECT_EQ(exposed[0].heatModule.Get(), falling);
    ExpectLine(exposed[0].line, {0, 2}, {1, 1});
    EXPECT_EQ(exposed[1].heatModule.Get(), rising);
    ExpectLine(exposed[1].line, {1, 1}, {2, 2});
}

TEST_F(ExposedSurfacesTest, AHigherEdgeInsideALowerOneCutsItInThree) {
    TestHeatModule* wide = Module("Wide");
    TestHeatModule* step = Module("Step");
    const std::vector<DragSurface> exposed =
        Aero::GetExposedSurfaces({Surface({0, 0}, {4, 0}, wide), Surface({1, 1}, {2, 1}, step)});
    ASSERT_EQ(exposed.size(), 3u);
    EXPECT_EQ(exposed[0].heatModule.Get(), wide);
    ExpectLine(exposed[0].line, {0, 0}, {1, 0});
    EXPECT_EQ(exposed[1].heatModule.Get(), step);
    ExpectLine(exposed[1].line, {1, 1}, {2, 1});
    EXPECT_EQ(exposed[2].heatModule.Get(), wide);
    ExpectLine(exposed[2].line, {2, 0}, {4, 0});

    // Lower and inside: hidden; side by side with a gap: both, in x order.
    EXPECT_EQ(Aero::GetExposedSurfaces({Surface({0, 1}, {4, 1}, wide), Surface({1, 0}, {2, 0}, step)}).size(),
              1u);
    const std::vector<DragSurface> apart =
        Aero::GetExposedSurfaces({Surface({3, 0}, {4, 0}, step), Surface({0, 0}, {1, 0}, wide)});
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart[0].heatModule.Get(), wide);
    EXPECT_EQ(apart[1].heatModule.Get(), step);
}

TEST_F(ExposedSurfacesTest, AnEdgeReachingLeftPastTheEnvelopeFillsTheGapAndTakesWhatItCovers) {
    TestHeatModule* low = Module("Low");
    TestHeatModule* high = Module("High");
    TestHeatModule* long_ = Module("Long");
    // Two short edges, then a long middle one that is below the first and above the second.
    const std::vector<DragSurface> exposed = Aero::GetExposedSurfaces(
        {Surface({0, 2}, {1, 2}, high), Surface({2, 0}, {3, 0}, low), Surface({-1, 1}, {4, 1}, long_)});
    ASSERT_EQ(exposed.size(), 3u);
    ExpectLine(exposed[0].line, {-1, 1}, {0, 1});
    EXPECT_EQ(exposed[0].heatModule.Get(), long_);
    EXPECT_EQ(exposed[1].heatModule.Get(), high);
    ExpectLine(exposed[2].line, {1, 1}, {4, 1});
    EXPECT_EQ(exposed[2].heatModule.Get(), long_) << "the gap, the lower edge and the rest are one piece";
}

// Equal ends keep the Shell sort's order, and of two level edges the later one in that order faces the
// flow. Here the sort's first pass (gap 2) moves the second copy ahead of the first, where a stable sort
// would keep them in input order.
TEST_F(ExposedSurfacesTest, LevelEdgesWithEqualEndsFollowTheShellSortsOrder) {
    TestHeatModule* first = Module("First");
    TestHeatModule* second = Module("Second");
    TestHeatModule* far = Module("Far");
    std::vector<DragSurface> input = {Surface({4, -5}, {5, -5}, far), Surface({0, 0}, {1, 0}, first),
                                      Surface({0, 0}, {1, 0}, second), Surface({5, -5}, {6, -5}, far)};
    std::vector<DragSurface> exposed;
    Aero::GetExposedSurfaces(input, exposed);
    EXPECT_EQ(input[0].heatModule.Get(), second) << "sorted in place";
    EXPECT_EQ(input[1].heatModule.Get(), first);
    ASSERT_EQ(exposed.size(), 3u);
    EXPECT_EQ(exposed[0].heatModule.Get(), first);
    ExpectLine(exposed[0].line, {0, 0}, {1, 0});
}

// Many edges sharing a few end points: the sort in place leaves them exactly as a Shell sort halving its
// gap from half the count leaves them (the order of equal ends decides which level edge faces the flow).
TEST_F(ExposedSurfacesTest, ManyEdgesWithSharedEndsSortAsTheHalvingShellSortOrdersThem) {
    TestHeatModule* modules[3] = {Module("A"), Module("B"), Module("C")};
    // Five ends each shared; or, from 400 edges on, ends falling in threes, far from sorted.
    for (const int count : {5, 16, 37, 100, 400, 1000}) {
        std::vector<DragSurface> input;
        for (int i = 0; i < count; ++i) {
            const float end =
                count < 400 ? static_cast<float>((i * 7) % 5) : static_cast<float>((count - i) / 3);
            const float height = static_cast<float>(i % 4);
            input.push_back(Surface({end - 1.0f - 0.1f * static_cast<float>(i % 3), height}, {end, height},
                                    modules[i % 3]));
        }
        std::vector<DragSurface> expected = input;
        testing::PlainExposureSweep::Sort(expected);
        std::vector<DragSurface> exposed;
        Aero::GetExposedSurfaces(input, exposed);
        ASSERT_EQ(input.size(), expected.size());
        for (std::size_t i = 0; i < input.size(); ++i) {
            EXPECT_EQ(input[i].heatModule.Get(), expected[i].heatModule.Get()) << count << " edges, at " << i;
            EXPECT_EQ(input[i].line.start.x, expected[i].line.start.x) << count << " edges, at " << i;
            EXPECT_EQ(input[i].line.start.y, expected[i].line.start.y) << count << " edges, at " << i;
        }
    }
}

// A craft keeps the order its edges were sorted into while their ends stand the same way round; every
// step's pieces are still what a fresh sweep gives, when a tie comes or goes, ends pass each other, the
// count changes or an end is not a number.
TEST_F(ExposedSurfacesTest, TheLastStepsOrderIsTakenOnlyWhileTheEndsKeepIt) {
    TestHeatModule* modules[3] = {Module("A"), Module("B"), Module("C")};
    // Level edges of three owners, ends given per step; equal ends decide which owner faces the flow.
    const auto craft = [&](const std::vector<float>& ends) {
        std::vector<DragSurface> edges;
        for (std::size_t i = 0; i < ends.size(); ++i)
            edges.push_back(Surface({ends[i] - 2.0f, 0.0f}, {ends[i], 0.0f}, modules[i % 3]));
        return edges;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Step {
        const char* what;
        std::vector<float> ends;
    };
    const Step steps[] = {
        {"first", {3, 1, 1, 2, 1, 3, 2}},
        {"the same ends", {3, 1, 1, 2, 1, 3, 2}},
        {"moved, same order", {3.5f, 1.5f, 1.5f, 2.5f, 1.5f, 3.5f, 2.5f}},
        {"a tie broken", {3.5f, 1.5f, 1.25f, 2.5f, 1.5f, 3.5f, 2.5f}},
        {"the tie back", {3.5f, 1.5f, 1.5f, 2.5f, 1.5f, 3.5f, 2.5f}},
        {"two ends passed", {3.5f, 2.6f, 1.5f, 2.5f, 1.5f, 3.5f, 1.5f}},
        {"a new tie", {3.5f, 2.5f, 1.5f, 2.5f, 1.5f, 3.5f, 1.5f}},
        {"one edge fewer", {3.5f, 2.5f, 1.5f, 2.5f, 1.5f, 3.5f}},
        {"not a number", {3.5f, 2.5f, nan, 2.5f, 1.5f, 3.5f}},
        {"after it", {3.5f, 2.5f, 1.5f, 2.5f, 1.5f, 3.5f}},
    };
    Aero::SortMemory memory;
    for (const Step& step : steps) {
        std::vector<DragSurface> input = craft(step.ends);
        std::vector<DragSurface> fresh = input;
        testing::PlainExposureSweep::Sort(fresh);
        const std::vector<DragSurface> expected = testing::PlainExposureSweep::Exposed(input);
        std::vector<DragSurface> exposed;
        Aero::GetExposedSurfaces(input, exposed, &memory);
        for (std::size_t i = 0; i < input.size(); ++i)
            EXPECT_EQ(input[i].heatModule.Get(), fresh[i].heatModule.Get()) << step.what << ", edge " << i;
        ASSERT_EQ(exposed.size(), expected.size()) << step.what;
        for (std::size_t i = 0; i < exposed.size(); ++i)
            EXPECT_EQ(exposed[i].heatModule.Get(), expected[i].heatModule.Get())
                << step.what << ", piece " << i;
    }
}

// Crafts as the game builds them, seen in the flow frame: a core of stacked boxes and adapters of a few
// widths, pairs of side columns with nose cones, some set off by a gap, a cone on top; every outline
// clockwise, the whole tilted. Neighbours share corners, many edges end at the same x, most lie behind
// others and the cones cross what is beside them. The sweep gives what the plain one gives, to the bit and
// piece by piece.
TEST_F(ExposedSurfacesTest, GeneratedCraftsComeOutAsThePlainSweepGivesThem) {
    TestHeatModule* modules[5] = {Module("A"), Module("B"), Module("C"), Module("D"), Module("E")};
    struct Craft {
        int parts;
        float angle;  // radians
        unsigned seed;
    };
    for (const Craft& craft :
         {Craft{12, 0.0f, 1}, Craft{100, 0.0f, 2}, Craft{100, 0.05f, 3}, Craft{300, -0.3f, 4},
          Craft{300, 0.8f, 5}, Craft{1000, 0.0f, 6}, Craft{1000, 0.02f, 7}, Craft{1000, -1.2f, 8}}) {
        std::mt19937 random(craft.seed);
        const auto pick = [&](std::initializer_list<float> values) {
            return values.begin()[random() % values.size()];
        };
        const float c = std::cos(craft.angle);
        const float s = std::sin(craft.angle);
        std::vector<DragSurface> input;
        int part = 0;
        // Keeps the edges of a clockwise outline that run left to right after the tilt.
        const auto add = [&](const std::vector<Vector2>& outline) {
            HeatModuleBase* owner = modules[part++ % 5];
            for (std::size_t k = 0; k < outline.size(); ++k) {
                const Vector2 p = outline[k];
                const Vector2 q = outline[(k + 1) % outline.size()];
                const Vector2 a(p.x * c - p.y * s, p.x * s + p.y * c);
                const Vector2 b(q.x * c - q.y * s, q.x * s + q.y * c);
                if (b.x > a.x) input.push_back(Surface(a, b, owner));
            }
        };
        // From (x0, y) to (x1, y + h), the top's half width w1 and the bottom's w0.
        const auto segment = [&](float x, float y, float w0, float w1, float h) {
            add({{x - w0, y}, {x - w1, y + h}, {x + w1, y + h}, {x + w0, y}});
        };
        float y = 0.0f;
        float w = 1.0f;
        while (part < craft.parts) {
            const float h = pick({0.5f, 0.75f, 1.0f, 2.0f});
            const float top = random() % 5 == 0 ? pick({0.5f, 1.0f, 1.25f}) : w;
            segment(0.0f, y, w, top, h);
            if (random() % 4 == 0) {
                const float side = pick({0.25f, 0.5f});
                const float gap = pick({0.0f, 0.0f, 0.1f});
                const float tall = h * pick({1.0f, 2.0f, 3.0f});
                for (const float x : {-w - gap - side, w + gap + side}) {
                    segment(x, y, side, side, tall);
                    add({{x - side, y + tall}, {x, y + tall + 3 * side}, {x + side, y + tall}});
                }
            }
            y += h;
            w = top;
        }
        add({{-w, y}, {0.0f, y + 2 * w}, {w, y}});
        const std::vector<DragSurface> expected = testing::PlainExposureSweep::Exposed(input);
        std::vector<DragSurface> exposed;
        Aero::GetExposedSurfaces(input, exposed);
        ASSERT_EQ(exposed.size(), expected.size()) << craft.parts << " parts at " << craft.angle;
        for (std::size_t i = 0; i < exposed.size(); ++i) {
            EXPECT_EQ(exposed[i].heatModule.Get(), expected[i].heatModule.Get())
                << craft.parts << " parts, " << i;
            EXPECT_EQ(exposed[i].valid, expected[i].valid) << craft.parts << " parts, " << i;
            for (const auto& [got, want] : {std::pair{exposed[i].line.start, expected[i].line.start},
                                            {exposed[i].line.end, expected[i].line.end}}) {
                EXPECT_EQ(std::bit_cast<std::uint32_t>(got.x), std::bit_cast<std::uint32_t>(want.x))
                    << craft.parts << " parts, piece " << i;
                EXPECT_EQ(std::bit_cast<std::uint32_t>(got.y), std::bit_cast<std::uint32_t>(want.y))
                    << craft.parts << " parts, piece " << i;
            }
        }
    }
}

TEST_F(ExposedSurfacesTest, SteepAndNarrowPiecesDoNotHeat) {
    TestHeatModule* m = Module("Part");
    std::vector<DragSurface> pieces = {Surface({0, 0}, {0.2f, 0.99f}, m), Surface({1, 0}, {1.2f, 1.01f}, m),
                                       Surface({2, 0}, {2.1f, 0}, m), Surface({3, 0}, {3.11f, 0}, m)};
    Aero::FilterBySlope(pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_FLOAT_EQ(pieces[0].line.end.y, 0.99f);
    EXPECT_FLOAT_EQ(pieces[1].line.start.x, 3.0f);
}

TEST_F(ExposedSurfacesTest, EdgesBesideAHigherStepAreInItsLee) {
    TestHeatModule* m = Module("Part");
    // A 1 m step up in the middle: 0.2 m of the lower edges either side is trimmed off, and the narrow
    // piece right of the step falls inside the lee and goes.
    std::vector<DragSurface> pieces = {Surface({0, 0}, {2, 0}, m), Surface({2, 1}, {3, 1}, m),
                                       Surface({3, 0}, {3.15f, 0}, m), Surface({3.15f, 0}, {5, 0}, m)};
    Aero::TrimStepShadows(pieces);
    ASSERT_EQ(pieces.size(), 3u);
    ExpectLine(pieces[0].line, {0, 0}, {1.8f, 0});
    ExpectLine(pieces[1].line, {2, 1}, {3, 1});
    ExpectLine(pieces[2].line, {3.2f, 0}, {5, 0});

    // Two pieces are left as they are, but for the narrow ones.
    std::vector<DragSurface> two = {Surface({0, 0}, {1, 0}, m), Surface({1, 1}, {1.05f, 1}, m)};
    Aero::TrimStepShadows(two);
    ASSERT_EQ(two.size(), 1u);
    ExpectLine(two[0].line, {0, 0}, {1, 0});
}

TEST_F(ExposedSurfacesTest, RotatedSurfacesTurnBothEnds) {
    TestHeatModule* m = Module("Part");
    const std::vector<Line2> lines =
        Aero::RotateSurfaces({Surface({1, 0}, {1, 2}, m)}, Matrix2x2::FromAngle(1.5707964f));
    ASSERT_EQ(lines.size(), 1u);
    ExpectLine(lines[0], {0, 1}, {-2, 1});
}

}  // namespace
}  // namespace Tavo::World::Drag
