/*
 * Pins down when an observable holder counts an assignment as a change and in which order it tells
 * its subscribers. SetValue passes the proposed value through the filter, compares the result with
 * the stored value by the rule of its type, and on a difference stores it and runs three handler
 * lists: no argument, new value, then old and new value. Subscribing with += calls the handler at
 * once, so the tests reset their counters or logs afterwards, or count that call in. The equality
 * tests share a table runner, while the later ones cover nesting, removal, copying, destroyed
 * subscribers and the value-free event.
 */
#include "src/foundation/variables/Bool_Local.h"
#include "src/foundation/variables/Double2_Local.h"
#include "src/foundation/variables/Double_Local.h"
#include "src/foundation/variables/Event_Local.h"
#include "src/foundation/variables/Float_Local.h"
#include "src/foundation/variables/Planet_Local.h"
#include "src/foundation/variables/Vector2_Local.h"
#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// Stands in for the planet component of the world layer: identity and destroyed state are all a
// Planet_Local needs of it.
namespace Tavo {
class Planet : public engine::Component {};
}  // namespace Tavo

namespace Tavo::Variables {
namespace {

// NaN is unequal even to itself, which makes it the probe for whether a holder uses plain == or a
// rule of its own.
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const int kTags[8] = {};
// Each element of kTags has its own address and so gives a distinct key; i must stay within 0 to
// 7. Handlers with the same key count as equal, which is what removal goes by.
engine::HandlerKey Key(int i) {
    return engine::HandlerKey(&kTags[i]);
}

// Counts the notifications of one holder: how many rounds ran and what the last one said.
template <class Holder>
struct Watch {
    using T = std::decay_t<decltype(std::declval<Holder&>().Value())>;
    int rounds = 0;
    std::vector<T> olds;
    std::vector<T> news;

    // The handler captures this, so a Watch must stay where it was built and outlive the last
    // assignment to its holder.
    explicit Watch(Holder& holder) {
        holder.OnChange() += engine::Handler<typename Holder::Arg, typename Holder::Arg>::Keyed(
            Key(0), [this](typename Holder::Arg o, typename Holder::Arg n) {
                ++rounds;
                olds.push_back(o);
                news.push_back(n);
            });
        rounds = 0;  // the call at subscription is not a change
        olds.clear();
        news.clear();
    }
};

// One assignment after another from a start value: is each a change, and what stays stored?
template <class Holder, class T>
struct EqualityCase {
    // Printed when a check fails, since all cases of a table run through the same lines.
    const char* name;
    T start;
    T assigned;
    bool notifies;
};

// Holder appears in no member of EqualityCase; it is there so that this call can deduce which
// holder to build from the array alone. Every case gets a fresh holder, so no case sees the value
// or the handlers of another.
template <class Holder, class T, std::size_t N>
void RunEqualityCases(const EqualityCase<Holder, T> (&cases)[N], bool (*same)(const T&, const T&)) {
    for (const auto& c : cases) {
        Holder holder(c.start);
        Watch<Holder> watch(holder);
        holder.SetValue(c.assigned);
        EXPECT_EQ(watch.rounds, c.notifies ? 1 : 0) << c.name;
        // When no change is reported, the start value must still be stored, not the assigned one.
        // For -0 over 0 that means the stored zero keeps its positive sign.
        EXPECT_TRUE(same(holder.Value(), c.notifies ? c.assigned : c.start)) << c.name;
    }
}

// Stricter than == on zeros and looser on NaN: 0 and -0 differ by sign, and two NaNs of the same
// sign match. Without this the table could not tell a kept 0 from a stored -0, nor confirm that a
// NaN was stored.
template <class T>
bool Bits(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>)
        return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
    else
        return a == b;
}
bool SameVector(const engine::Vector2& a, const engine::Vector2& b) {
    return Bits(a.x, b.x) && Bits(a.y, b.y);
}
bool SameDouble2(const Double2& a, const Double2& b) {
    return Bits(a.x, b.x) && Bits(a.y, b.y);
}

TEST(ObsEquality, FloatAndDoubleUseExactEquality) {
    // The nextafter case is the smallest possible step up from 1, so a holder with any tolerance
    // would fail it. NaN over NaN notifies because == never holds for it.
    const EqualityCase<Float_Local, float> floats[] = {
        {"same", 1.5f, 1.5f, false},       {"different", 1.5f, 2.5f, true},
        {"-0 over 0", 0.0f, -0.0f, false}, {"NaN over NaN", kNaNf, kNaNf, true},
        {"NaN over 1", 1.0f, kNaNf, true}, {"nearest float above", 1.0f, std::nextafter(1.0f, 2.0f), true},
    };
    RunEqualityCases(floats, &Bits<float>);
    const EqualityCase<Double_Local, double> doubles[] = {
        {"-0 over 0", 0.0, -0.0, false},
        {"NaN over NaN", kNaN, kNaN, true},
        {"nearest double above", 1.0, std::nextafter(1.0, 2.0), true},
    };
    RunEqualityCases(doubles, &Bits<double>);
    const EqualityCase<Bool_Local, bool> bools[] = {{"same", true, true, false}, {"flip", true, false, true}};
    RunEqualityCases(bools, &Bits<bool>);
}

TEST(ObsEquality, VectorsCompareByTheirOwnRule) {
    // The threshold lies between the second and third case: a distance of 0.0000099 is ignored,
    // while 0.00001 is a change.
    const EqualityCase<Vector2_Local, engine::Vector2> vectors[] = {
        {"a millionth is no move", {0, 0}, {0.000001f, 0}, false},
        {"just under 1e-5 is no move", {0, 0}, {0.0000099f, 0}, false},
        {"1e-5 apart is a move", {0, 0}, {0.00001f, 0}, true},
        {"NaN is always a move", {0, 0}, {kNaNf, 0}, true},
        {"-0 is no move", {0, 0}, {-0.0f, 0}, false},
    };
    RunEqualityCases(vectors, &SameVector);
    // Double2 has no such tolerance: even 1e-300 is a change, and NaN over NaN notifies as it does
    // for a plain double.
    const EqualityCase<Double2_Local, Double2> doubles[] = {
        {"tiny difference counts", {0, 0}, {1e-300, 0}, true},
        {"-0 is equal", {0, 0}, {-0.0, 0}, false},
        {"NaN never equal", {kNaN, 0}, {kNaN, 0}, true},
    };
    RunEqualityCases(doubles, &SameDouble2);
}

TEST(ObsEquality, SmallStepsNeverMoveAVector2Local) {
    Vector2_Local holder;
    // The largest value reached here is 0.000001 * 100 * 0.05 = 0.000005, still below the 1e-5
    // threshold from the stored 0.
    for (int i = 1; i <= 100; ++i) holder.SetValue({0.000001f * static_cast<float>(i) * 0.05f, 0});
    EXPECT_EQ(holder.Value().x, 0.0f);
    // Each step is measured from the stored value, so creeping never adds up.
    for (int i = 1; i <= 100; ++i) holder.SetValue({holder.Value().x + 0.000009f, 0});
    EXPECT_EQ(holder.Value().x, 0.0f);
}

// A destroyed planet and no planet are the same value to the holder, so swapping one for the other
// is silent.
TEST(ObsEquality, PlanetsCompareByIdentityWithDestroyedAsAbsent) {
    engine::HeadlessDriver driver;
    auto* a = engine::SceneObject::Create("a")->AddComponent<Planet>();
    auto* b = engine::SceneObject::Create("b")->AddComponent<Planet>();

    Planet_Local holder{engine::Ref<Planet>(a)};
    Watch<Planet_Local> watch(holder);
    holder.SetValue(a);
    EXPECT_EQ(watch.rounds, 0) << "same planet";
    holder.SetValue(b);
    EXPECT_EQ(watch.rounds, 1) << "other planet";

    // Destroying the held planet raises no notification here: the round count is still 1 after the
    // next assignment. Local_GenericTarget, by contrast, announces the loss.
    engine::DestroyImmediate(b->sceneObject());
    EXPECT_FALSE(holder.Value()) << "a destroyed planet reads as absent";
    holder.SetValue(nullptr);
    EXPECT_EQ(watch.rounds, 1) << "empty over a destroyed planet is no change";
    // From absent to a live planet is a real change again, which brings the count to 2.
    holder.SetValue(a);
    EXPECT_EQ(watch.rounds, 2);
}

TEST(Obs, SubscribingCallsAtOnceWithTheCurrentValue) {
    Float_Local holder(3.0f);
    int plain = 0;
    std::vector<float> news;
    std::vector<std::pair<float, float>> pairs;
    // One handler of each shape, so that all three lists are seen to call at once and again on a
    // change.
    holder.OnChange() += engine::Handler<>::Keyed(Key(0), [&] { ++plain; });
    holder.OnChange() += engine::Handler<float>::Keyed(Key(1), [&](float v) { news.push_back(v); });
    holder.OnChange() += engine::Handler<float, float>::Keyed(Key(2), [&](float o, float n) {
        pairs.push_back({o, n});
    });
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(news, std::vector<float>{3.0f});
    // At subscription there is no earlier value, so the current one fills both places: 3 and 3.
    EXPECT_EQ(pairs, (std::vector<std::pair<float, float>>{{3.0f, 3.0f}}));

    holder.SetValue(4.0f);
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(news, (std::vector<float>{3.0f, 4.0f}));
    EXPECT_EQ(pairs.back(), (std::pair<float, float>{3.0f, 4.0f}));
}

TEST(Obs, FilterRunsOnEveryAssignment) {
    Float_Local holder(1.0f);
    int filterRuns = 0;
    // The filter's result is what gets compared and stored. For 50 it returns the current 1, which
    // equals the stored value, so nothing is announced.
    holder.SetFilter([&](float current, float proposed) {
        ++filterRuns;
        return proposed > 10.0f ? current : proposed;
    });
    Watch<Float_Local> watch(holder);
    holder.SetValue(1.0f);
    EXPECT_EQ(filterRuns, 1) << "also when the value is unchanged";
    holder.SetValue(50.0f);
    EXPECT_EQ(holder.Value(), 1.0f) << "filter kept the current value";
    EXPECT_EQ(watch.rounds, 0);
    holder.SetValue(5.0f);
    EXPECT_EQ(holder.Value(), 5.0f);
    EXPECT_EQ(watch.rounds, 1);
}

// A handler that assigns again: the inner assignment notifies completely before the outer one goes on,
// and the outer lists still see their own old and new values.
TEST(Obs, NestedAssignmentRunsItsWholeRoundFirst) {
    Float_Local holder(0.0f);
    std::vector<std::string> log;
    holder.OnChange() += engine::Handler<>::Keyed(Key(0), [&] {
        log.push_back("plain " + std::to_string(static_cast<int>(holder.Value())));
        // The test for 1 ends the recursion: the inner round sees 2 and assigns nothing.
        if (holder.Value() == 1.0f) holder.SetValue(2.0f);
    });
    holder.OnChange() += engine::Handler<float>::Keyed(
        Key(1), [&](float v) { log.push_back("new " + std::to_string(static_cast<int>(v))); });
    holder.OnChange() += engine::Handler<float, float>::Keyed(Key(2), [&](float o, float n) {
        log.push_back("oldnew " + std::to_string(static_cast<int>(o)) + ">" +
                      std::to_string(static_cast<int>(n)));
    });
    log.clear();

    holder.SetValue(1.0f);
    // The first handler logs "plain 1" and assigns 2. That inner assignment runs all three lists,
    // up to "oldnew 1>2", before the outer round resumes with "new 1" and "oldnew 0>1". Later
    // handlers of the outer round thus get 1 as their argument although the holder already stores
    // 2.
    const std::vector<std::string> expected = {"plain 1",    "plain 2", "new 2",
                                               "oldnew 1>2", "new 1",   "oldnew 0>1"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(holder.Value(), 2.0f);
}

TEST(Obs, ListsAreReadAtTheirOwnTurn) {
    Bool_Local holder;
    std::vector<std::string> log;
    const auto lateNew = engine::Handler<bool>::Keyed(Key(1), [&](bool) { log.push_back("late new"); });
    const auto lateOld =
        engine::Handler<bool, bool>::Keyed(Key(2), [&](bool, bool) { log.push_back("late oldnew"); });
    bool added = false;
    holder.OnChange() += engine::Handler<>::Keyed(Key(0), [&] {
        log.push_back("plain");
        // Guards two calls: the one made while subscribing, when the value is still false, and
        // later rounds, which must not add the handlers again.
        if (added || !holder.Value()) return;
        added = true;
        // Both called at once while subscribing, then again in this round, whose turn is still to come.
        holder.OnChange() += lateNew;
        holder.OnChange() += lateOld;
    });
    log.clear();
    holder.SetValue(true);
    // The first pair comes from subscribing inside the plain handler. The second pair comes from
    // the round itself, which reads the other two lists only after the plain list is done. A
    // snapshot of all lists taken at the start would miss it.
    const std::vector<std::string> expected = {"plain", "late new", "late oldnew", "late new", "late oldnew"};
    EXPECT_EQ(log, expected);
}

// Equal handlers may sit in the list more than once, and each -= takes out a single entry. The
// count goes from 0 to 2 with both entries, to 3 with one left, and stays there once the list is
// empty.
TEST(Obs, RemovingTakesTheMostRecentEqualHandler) {
    Bool_Local holder;
    int calls = 0;
    const auto handler = engine::Handler<>::Keyed(Key(0), [&] { ++calls; });
    holder.OnChange() += handler;
    holder.OnChange() += handler;
    calls = 0;
    holder.SetValue(true);
    EXPECT_EQ(calls, 2) << "added twice, called twice";
    holder.OnChange() -= handler;
    holder.SetValue(false);
    EXPECT_EQ(calls, 3);
    holder.OnChange() -= handler;
    holder.OnChange() -= handler;  // not there any more: nothing happens
    holder.SetValue(true);
    EXPECT_EQ(calls, 3);
}

TEST(Obs, CopyKeepsOnlyTheValue) {
    Float_Local original(7.0f);
    int calls = 0;
    original.OnChange() += engine::Handler<>::Keyed(Key(0), [&] { ++calls; });
    Float_Local copy(original);
    EXPECT_EQ(copy.Value(), 7.0f);
    copy.SetValue(8.0f);
    // The single call dates from subscribing to the original. The assignment to the copy adds
    // none.
    EXPECT_EQ(calls, 1) << "the copy has no subscribers of its own";
}

// A subscriber component that records what it hears.
class Listener : public engine::Component {
public:
    void Heard() { ++heard; }
    // Static, so the count can still be read after the component is gone. Each test has to reset
    // it.
    static inline int heard = 0;
};

TEST(Obs, HandlersOfDestroyedComponentsAreSkippedOnceTheirDestructionFinished) {
    Float_Local holder;  // outlives the driver's scene
    Listener::heard = 0;
    {
        engine::HeadlessDriver driver;
        auto* object = engine::SceneObject::Create("listener");
        auto* listener = object->AddComponent<Listener>();
        // Bind ties the handler to the component, which lets the holder see that its target is
        // destroyed and skip it. The Keyed handlers elsewhere have no such object behind them.
        const auto handler = engine::Handler<>::Bind(listener, &Listener::Heard);
        holder.OnChange() += handler;
        Listener::heard = 0;

        engine::Destroy(object);
        holder.SetValue(1.0f);
        EXPECT_EQ(Listener::heard, 1) << "marked for destruction: still called this frame";
        driver.Step();
        holder.SetValue(2.0f);
        EXPECT_EQ(Listener::heard, 1) << "destroyed: skipped";
        holder.OnChange() -= handler;  // still in the list, so removal finds it
        holder.SetValue(3.0f);
        EXPECT_EQ(Listener::heard, 1);
    }
}

// A component whose destroy callback writes into a holder it subscribed to: its handler still runs.
class SelfNotifier : public engine::Component {
public:
    // Must be set before the component is destroyed, as OnDestroy uses it without a check.
    Float_Local* holder = nullptr;
    void Heard() { ++heard; }
    static inline int heard = 0;

protected:
    // Adding 1 makes the assignment a real change; writing back the same value would notify
    // nobody.
    void OnDestroy() override { holder->SetValue(holder->Value() + 1.0f); }
};

TEST(Obs, HandlersRunWhileTheirObjectRunsItsOwnDestroyCallbacks) {
    // Declared before the driver, so it is still alive if the scene is torn down with the
    // component in it.
    Float_Local holder;
    SelfNotifier::heard = 0;
    engine::HeadlessDriver driver;
    auto* notifier = engine::SceneObject::Create("n")->AddComponent<SelfNotifier>();
    notifier->holder = &holder;
    holder.OnChange() += engine::Handler<>::Bind(notifier, &SelfNotifier::Heard);
    // Drops the call made by subscribing, so the expected 1 can only come from the assignment in
    // OnDestroy.
    SelfNotifier::heard = 0;
    engine::DestroyImmediate(notifier->sceneObject());
    EXPECT_EQ(SelfNotifier::heard, 1);
}

TEST(EventLocal, SubscribingCallsAtOnceAndInvokeCallsEveryHandler) {
    Event_Local event;
    event.Invoke();  // nobody listens: nothing happens
    int calls = 0;
    const auto handler = engine::Handler<>::Keyed(Key(0), [&] { ++calls; });
    // The += operator returns the event itself, which allows chaining.
    Event_Local& same = (event += handler);
    EXPECT_EQ(&same, &event);
    EXPECT_EQ(calls, 1);
    // This second entry for the same handler is added silently. The next Invoke then calls it
    // twice, taking the count from 1 to 3.
    event.AddOnChange(handler);
    EXPECT_EQ(calls, 1) << "AddOnChange does not call";
    event.Invoke();
    EXPECT_EQ(calls, 3);
    // Two entries are in the list, so two removals are needed; the operator and the named method
    // each take one.
    event -= handler;
    event.RemoveOnChange(handler);
    event.Invoke();
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace Tavo::Variables
