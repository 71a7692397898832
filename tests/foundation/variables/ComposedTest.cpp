/*
 * Checks how numbers, vectors, rectangles and pipes composed from expression texts follow the
 * variables they read. The fixture puts a variables module on a scene object; a test binds texts
 * to it, reads the value or subscribes, then changes a variable and looks at the result, the
 * notifications and, through Counted, the computations. Binding comes before the first read or
 * subscription, because that is when the expression is first computed. Within a test the module is
 * shared, so later steps see the variables as earlier ones left them.
 */
#include "src/foundation/variables/Composed_Float.h"
#include "src/foundation/variables/Composed_Pipe.h"
#include "src/foundation/variables/Composed_PipePoint.h"
#include "src/foundation/variables/Composed_Rect.h"
#include "src/foundation/variables/Composed_Vector2.h"
#include "src/foundation/variables/MinMaxRange.h"
#include "src/foundation/variables/VariablesModule.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace Tavo::Variables {
namespace {

// Only the address matters: it sets this file's handler keys apart from those made with another
// pointer.
const int kTag = 0;
engine::HandlerKey Key(int id = 0) {
    return engine::HandlerKey(&kTag, static_cast<std::uint64_t>(id));
}

// Counts how often a composed kind computes.
template <class Base>
class Counted : public Base {
public:
    using Base::Base;
    using Base::Recalculate;
    int computations = 0;

protected:
    // The return type is taken from the base, so one template fits kinds that yield a float, a
    // vector, a rectangle or a shared shape. The count rises before the base computes, so a
    // computation that throws is counted too.
    auto ComputeValue(bool subscribe) -> decltype(Base::ComputeValue(subscribe)) override {
        ++computations;
        return Base::ComputeValue(subscribe);
    }
};

class ComposedTest : public testing::Test {
protected:
    void SetUp() override {
        module = engine::SceneObject::Create("part")->AddComponent<VariablesModule>();
        Set("a", 3);
        Set("b", 4);
        Set("unrelated", 1);
    }
    void Set(const std::string& name, double value) {
        module->doubleVariables.SetValue(name, value, {true, false});
    }

    // Assigns the text directly and so bypasses the constructor, which would turn a text with a
    // capital E into "0".
    void Bind(Composed_Float& f, const std::string& text) {
        f.input = text;
        f.variables = module;
    }
    void Bind(Composed_Vector2& v, const std::string& x, const std::string& y) {
        Bind(v.x, x);
        Bind(v.y, y);
    }

    // Notifications of a composed value after the call made at subscription.
    template <class C>
    int& Watch(C& composed, int id = 0) {
        // The handler keeps a reference to its counter, so the counter is allocated separately:
        // growing the vector then moves the pointers but not the integers.
        counters.push_back(std::make_unique<int>(0));
        int& count = *counters.back();
        composed.OnChange() += engine::Handler<>::Keyed(Key(id), [&count] { ++count; });
        // Subscribing has already called the handler once; without this reset the counts below
        // would be one too high.
        count = 0;
        return count;
    }

    // Declared before the driver and therefore destroyed after it, so the counters still exist
    // while the driver shuts down.
    std::vector<std::unique_ptr<int>> counters;
    // As a member it is constructed before SetUp creates the scene object, and it stays until the
    // test body has finished.
    engine::HeadlessDriver driver;
    VariablesModule* module = nullptr;
};

TEST_F(ComposedTest, ComputesOnceAndAgainOnlyWhenAnInputChanges) {
    Counted<Composed_Float> value;
    Bind(value, "a*b");
    EXPECT_EQ(value.Value(), 12);
    EXPECT_EQ(value.Value(), 12);
    EXPECT_EQ(value.computations, 1);

    // Subscribing to a value that was already read computes nothing more, which is why the count
    // is still 1 below.
    int& notified = Watch(value);
    Set("unrelated", 5);
    EXPECT_EQ(value.computations, 1) << "not an input";
    Set("a", 0.5);
    // The recalculation happens inside Set, not at the next read: the count is checked before
    // Value is called.
    EXPECT_EQ(value.computations, 2);
    EXPECT_EQ(value.Value(), 2);
    EXPECT_EQ(notified, 1);

    Set("b", 4);  // unchanged variable: no recalculation at all
    EXPECT_EQ(value.computations, 2);
}

// The input does change, but 3*0+1 and 9*0+1 are both 1, and a number notifies only when its
// result differs.
TEST_F(ComposedTest, ARecalculationToTheSameNumberNotifiesNothing) {
    Composed_Float value;
    Bind(value, "a*0+1");
    int& notified = Watch(value);
    Set("a", 9);
    EXPECT_EQ(notified, 0);
}

// Watch causes the first computation, giving 9. Setting a to 2 runs two more: the first moves the
// result to 4 and notifies, the second finds 4 again and stays silent.
TEST_F(ComposedTest, ANameUsedTwiceRecalculatesTwiceButNotifiesOnce) {
    Counted<Composed_Float> value;
    Bind(value, "a*a");
    int& notified = Watch(value);
    Set("a", 2);
    EXPECT_EQ(value.computations, 3) << "one registration per occurrence";
    EXPECT_EQ(notified, 1);
}

TEST_F(ComposedTest, AnOverrideHoldsUntilTheNextRecalculation) {
    Composed_Float value;
    Bind(value, "a");
    EXPECT_EQ(value.Value(), 3);
    value.SetValue(70);
    EXPECT_EQ(value.Value(), 70);
    Set("a", 5);
    EXPECT_EQ(value.Value(), 5);

    Composed_Float early;
    // By now a is 5, so that is what the first computation yields, not the 3 set up at the start.
    Bind(early, "a");
    early.SetValue(70);
    EXPECT_EQ(early.Value(), 5) << "an override before the first read is replaced by the first computation";
}

TEST_F(ComposedTest, SubscribingComputesFirstThenCallsOnce) {
    Composed_Float value;
    Bind(value, "b");
    // A start value that b never has, so a handler that ran without reading the result would show.
    float seen = -1;
    int calls = 0;
    value.OnChange() += engine::Handler<>::Keyed(Key(), [&] {
        ++calls;
        seen = value.Value();
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 4);
}

// The rule looks for the letter, not for a valid exponent, so HEIGHT is replaced as well while a
// small e stays. Vectors meet it through their seven-digit text: 0.00005 is written 5E-05 and
// 12345678 is written 1.234568E+07, and both end up as "0".
TEST_F(ComposedTest, TextsWithACapitalEBecomeZero) {
    struct Case {
        const char* text;
        const char* input;
    };
    const Case cases[] = {{"1E3", "0"}, {"e", "e"}, {"HEIGHT", "0"}, {"a*2", "a*2"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(Composed_Float(c.text).input, c.input) << c.text;

    struct VectorCase {
        engine::Vector2 v;
        const char* x;
        const char* y;
    };
    const VectorCase vectors[] = {
        {{0.00005f, 2.5f}, "0", "2.5"},
        {{1.23456789f, 12345678.0f}, "1.234568", "0"},
        {{0.0001f, 9999999.0f}, "0.0001", "9999999"},
        {{-0.5f, 100.0f}, "-0.5", "100"},
        {{0.0f, 1.0f / 3.0f}, "0", "0.3333333"},
    };
    for (const VectorCase& c : vectors) {
        const Composed_Vector2 composed(c.v);
        EXPECT_EQ(composed.x.input, c.x) << c.v.x;
        EXPECT_EQ(composed.y.input, c.y) << c.v.y;
    }
    // Templates set the input directly; the rule is the constructor's only.
    Composed_Float direct;
    Bind(direct, "1E3");
    EXPECT_THROW(direct.Value(), std::runtime_error);
}

// "a+" fails while compiling, whereas "a+ghost" compiles and fails when evaluated. Both behave
// alike to the reader: the first read throws, and later reads return 0 without throwing again.
TEST_F(ComposedTest, AFailedExpressionReportsOnceAndStaysZero) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {{"does not compile", "a+"}, {"undeclared name", "a+ghost"}};
    for (const Case& c : cases) {
        Composed_Float value;
        Bind(value, c.text);
        EXPECT_THROW(value.Value(), std::runtime_error) << c.name;
        EXPECT_EQ(value.Value(), 0) << c.name;
        int& notified = Watch(value);
        Set("a", value.Value() + 10);
        EXPECT_EQ(notified, 0) << c.name << ": never recalculated";
    }
}

TEST_F(ComposedTest, VectorsComputeThreeTimesWhenFirstReadAndKeepTheirTolerance) {
    Counted<Composed_Vector2> vector;
    Bind(vector, "a", "b");
    EXPECT_EQ(vector.Value(), engine::Vector2(3, 4));
    // One more than the number of components, the same n + 1 pattern as the points of a pipe.
    EXPECT_EQ(vector.computations, 3);

    int& notified = Watch(vector);
    // Floats near 3 are about 2.4e-7 apart, so the change survives narrowing; it is the vector's
    // comparison, not rounding, that keeps it silent.
    Set("a", 3.000001);  // x moves by 1e-6: below the vector's tolerance
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(vector.Value().x, 3.0f) << "the stored vector did not move";
    Set("a", 5);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(vector.Value().x, 5.0f);
}

TEST_F(ComposedTest, RectsNotifyOnEveryRecalculation) {
    Counted<Composed_Rect> rect;
    Bind(rect.position, "a", "b");
    Bind(rect.size, "2", "1");
    EXPECT_EQ(rect.Value().x, 3);
    EXPECT_EQ(rect.Value().height, 1);
    int& notified = Watch(rect);
    // Callable from here because Counted makes Recalculate public. No variable has changed, so the
    // two notifications show that a rectangle does not compare old and new.
    rect.Recalculate();
    rect.Recalculate();
    EXPECT_EQ(notified, 2) << "same numbers, still a change";
    Set("b", 6);
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(rect.Value().y, 6);
}

TEST_F(ComposedTest, PipePointsLeaveTheirHeightAndCutsUnset) {
    Composed_PipePoint point({1, 2}, {3, 0});
    const PipePoint value = point.Value();
    EXPECT_EQ(value.position, engine::Vector2(1, 2));
    EXPECT_EQ(value.width, engine::Vector2(3, 0));
    // NaN compares unequal even to itself, so these fields can only be checked with isnan.
    EXPECT_TRUE(std::isnan(value.height) && std::isnan(value.cutLeft) && std::isnan(value.cutRight));
}

TEST_F(ComposedTest, PipesRebuildTheWholeShape) {
    Counted<Composed_Pipe> pipe;
    for (int i = 0; i < 3; ++i) pipe.points.emplace_back();
    Bind(pipe.points[0].position, "0", "0");
    Bind(pipe.points[0].width, "a", "0");
    Bind(pipe.points[1].position, "0", "b");
    Bind(pipe.points[1].width, "2", "0");
    Bind(pipe.points[2].position, "3", "b");
    Bind(pipe.points[2].width, "1", "0");

    // Holding the first shape keeps it alive, so the rebuilt one cannot reuse its address and the
    // pointer comparison below is meaningful.
    const std::shared_ptr<PipeShape> first = pipe.Value();
    EXPECT_EQ(pipe.computations, 4) << "n + 1 for n points";
    ASSERT_EQ(first->points.size(), 3u);
    EXPECT_EQ(first->points[0].width, engine::Vector2(3, 0));
    // Heights add up along the path: from (0,0) to (0,4) is 4, and on to (3,4) is 3 more, giving
    // 7.
    EXPECT_EQ(first->points[1].height, 4);
    EXPECT_EQ(first->points[2].height, 7);
    EXPECT_EQ(first->points[2].cutLeft, 0);
    EXPECT_EQ(first->points[2].cutRight, 1);

    int& notified = Watch(pipe);
    Set("b", 1);
    EXPECT_EQ(notified, 2) << "two points read b: each rebuilds the pipe";
    EXPECT_NE(pipe.Value(), first) << "a new shape object";
    EXPECT_EQ(pipe.Value()->points[1].height, 1);
}

TEST_F(ComposedTest, MinMaxRangeReadsBothBounds) {
    MinMaxRange range;
    Bind(range.min, "a");
    Bind(range.max, "a*b");
    EXPECT_EQ(range.min.Value(), 3);
    EXPECT_EQ(range.max.Value(), 12);
}

TEST_F(ComposedTest, ACopyComputesOnItsOwn) {
    Composed_Float original;
    Bind(original, "a");
    EXPECT_EQ(original.Value(), 3);
    // The copy is taken after the original was computed, so the test also covers a source that
    // already follows its variable. Both must react to the later change, each for itself.
    Composed_Float copy(original);
    EXPECT_EQ(copy.input, "a");
    int& notified = Watch(copy);
    Set("a", 8);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(copy.Value(), 8);
    EXPECT_EQ(original.Value(), 8);
}

// A part module that holds a composed value over the part's variables and reads it while it goes.
class ComposedHolder : public engine::Component {
public:
    Composed_Float value;
    // Static so that the reading can be checked after the component is gone; -1 means OnDestroy
    // never stored one.
    static inline float readInDestroy = -1;

protected:
    void OnDestroy() override {
        // Writes before reading: 42 can only come back if the change still reaches the composed
        // value at this point.
        value.variables->doubleVariables.SetValue("a", 42, {});
        readInDestroy = value.Value();
    }
};

TEST_F(ComposedTest, SubscriptionsEndWithTheComposedValuesOwner) {
    auto* holder = engine::SceneObject::Create("module")->AddComponent<ComposedHolder>();
    Bind(holder->value, "a");
    EXPECT_EQ(holder->value.Value(), 3);

    // The variables belong to another scene object, so they outlive the holder and can be set
    // again afterwards.
    engine::DestroyImmediate(holder->sceneObject());
    EXPECT_EQ(ComposedHolder::readInDestroy, 42) << "still recalculated while its owner is being destroyed";
    Set("a", 7);  // the freed value's handler stays on the variable but is skipped

    auto standalone = std::make_unique<Composed_Float>();
    Bind(*standalone, "a*2");
    EXPECT_EQ(standalone->Value(), 14);
    // This value has no component as owner, so its own destruction must be enough to silence its
    // handler. The last Set has no expectation after it: the test passes if the call touches
    // nothing that was freed.
    standalone.reset();
    Set("a", 8);
}

}  // namespace
}  // namespace Tavo::Variables
