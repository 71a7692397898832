/*
 * Checks references that either stand for a variable declared on a part's VariablesModule or,
 * failing that, hold a value of their own. The choice is made by looking up the name once both a
 * name and a module are set; a lookup that finds nothing is final. A bound reference reads, writes
 * and subscribes on the variable itself, so references to one name share values and handlers,
 * while a local one uses localValue and its own lists. If the part goes away, the reference falls
 * back to local.
 */
#include "src/foundation/variables/Bool_Reference.h"
#include "src/foundation/variables/Double_Reference.h"
#include "src/foundation/variables/Float_Reference.h"
#include "src/foundation/variables/String_Reference.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tavo::Variables {
namespace {

const int kTag = 0;
// Two calls with the same id give equal keys, so a handler can be removed by building another one
// with the same key.
engine::HandlerKey Key(int id = 0) {
    return engine::HandlerKey(&kTag, static_cast<std::uint64_t>(id));
}

// A part's variables module with a few declared numbers.
class ReferenceTest : public testing::Test {
protected:
    void SetUp() override {
        // The fixture's driver already exists here, as members are constructed before SetUp runs.
        module = engine::SceneObject::Create("part")->AddComponent<VariablesModule>();
        Declare("thrust", 10.0);
        Declare("fill", 0.1);
    }
    // Adds the declaration with its default value in encoded form. It has to be there before a
    // reference first looks the name up.
    void Declare(const std::string& name, double value) {
        VariableSave save(name);
        save.data = VariableSave::Encode(value);
        module->doubleVariables.saves.push_back(save);
    }
    template <class R>
    R Bound(const std::string& name) {
        // An empty name gives a reference that stays local even with the module set, which the NaN
        // test relies on.
        R reference(name);
        reference.referenceToVariables = module;
        return reference;
    }

    engine::HeadlessDriver driver;
    // A plain pointer into the scene: it dangles once the part is destroyed.
    VariablesModule* module = nullptr;
};

TEST_F(ReferenceTest, WithoutANameItIsAnObservableValueOfItsOwn) {
    Double_Reference reference;
    reference.referenceToVariables = module;
    reference.localValue = 4.0;
    int calls = 0;
    reference.OnChange() += engine::Handler<>::Keyed(Key(), [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "called at once";
    reference.SetValue(4.0);
    EXPECT_EQ(calls, 1) << "equal: no change";
    reference.SetValue(5.0);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(reference.Local());
}

TEST_F(ReferenceTest, AnUndeclaredNameStaysLocalAndLeavesThePartAlone) {
    // The write triggers the lookup, finds no such variable and ends in localValue. It must not
    // create the variable on the module.
    auto reference = Bound<Double_Reference>("missing");
    reference.SetValue(7.0);
    EXPECT_TRUE(reference.Local());
    EXPECT_EQ(reference.localValue, 7.0);
    EXPECT_FALSE(module->doubleVariables.Has("missing"));
}

TEST_F(ReferenceTest, TwoReferencesToOneVariableShareItsHandlers) {
    auto writer = Bound<Double_Reference>("thrust");
    auto reader = Bound<Double_Reference>("thrust");
    std::vector<double> seen;
    reader.OnChange() += engine::Handler<double>::Keyed(Key(), [&](double v) { seen.push_back(v); });
    writer.SetValue(12.0);
    // 10 comes from subscribing, 12 from the other reference's write.
    EXPECT_EQ(seen, (std::vector<double>{10.0, 12.0}));
    EXPECT_EQ(module->doubleVariables.GetVariable("thrust")->Value(), 12.0);

    // The variable's own list holds the handler, so other writers reach it too.
    module->doubleVariables.SetValue("thrust", 13.0, {});
    EXPECT_EQ(seen.back(), 13.0);
    // The lambda differs from the one subscribed; the equal key alone makes this remove it.
    reader.OnChange() -= engine::Handler<double>::Keyed(Key(), [](double) {});
    writer.SetValue(14.0);
    EXPECT_EQ(seen.back(), 13.0) << "removed from the variable's list";
}

TEST_F(ReferenceTest, NaNFollowsTheRuleOfWhereTheValueLives) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        bool bound;
        int roundsForTwoNaNs;
    };
    // Bound, the first NaN replaces 10 and the second counts as equal, so one round runs. Local,
    // NaN is never == to NaN, so both assignments notify.
    const Case cases[] = {{"bound: the variable treats NaN as equal", true, 1},
                          {"local: == sees every NaN as new", false, 2}};
    for (const Case& c : cases) {
        auto reference = Bound<Double_Reference>(c.bound ? "thrust" : "");
        int rounds = 0;
        reference.OnChange() += engine::Handler<>::Keyed(Key(), [&] { ++rounds; });
        rounds = 0;
        reference.SetValue(nan);
        reference.SetValue(nan);
        EXPECT_EQ(rounds, c.roundsForTwoNaNs) << c.name;
    }
}

TEST_F(ReferenceTest, FloatReferenceIsAThirtyTwoBitViewOfTheVariable) {
    auto reference = Bound<Float_Reference>("fill");
    EXPECT_EQ(reference.Value(), 0.1f);
    reference.SetValue(0.1f);
    // Writing the float 0.1f stores its exact value widened to double, which is slightly more than
    // the declared 0.1.
    EXPECT_EQ(module->doubleVariables.GetVariable("fill")->Value(), static_cast<double>(0.1f));
    EXPECT_EQ(module->doubleVariables.GetVariable("fill")->Value(), 0.100000001490116119384765625);

    // The same object through its wider type: the double 0.1 now arrives without being rounded to
    // float first.
    Double_Reference& wide = reference;
    wide.SetValue(0.1);
    EXPECT_EQ(wide.Value(), 0.1) << "held as a Double_Reference it reads and writes 64 bits";
    EXPECT_EQ(reference.Value(), 0.1f);
}

TEST_F(ReferenceTest, ALookupBeforeTheDeclarationStaysLocalForGood) {
    auto reference = Bound<Double_Reference>("late");
    reference.SetValue(3.0);
    EXPECT_TRUE(reference.Local());
    // The name turns up on the module only after the failed lookup, so the reference keeps its own
    // 3.
    module->doubleVariables.SetValue("late", 9.0, {true, false});
    EXPECT_TRUE(reference.Local());
    EXPECT_EQ(reference.Value(), 3.0);
}

TEST_F(ReferenceTest, TheLookupWaitsForANameAndAModule) {
    Double_Reference reference("thrust");
    // Asking without a module does not use up the one lookup, unlike asking for an undeclared
    // name.
    EXPECT_TRUE(reference.Local()) << "no module yet, no lookup made";
    reference.referenceToVariables = module;
    EXPECT_FALSE(reference.Local());
    EXPECT_EQ(reference.Value(), 10.0);
}

TEST_F(ReferenceTest, AReferenceWhosePartIsGoneIsLocalAgain) {
    auto reference = Bound<Double_Reference>("thrust");
    // A marker that shows which value is read: it stays hidden behind the variable's 10 while the
    // part exists and appears once the part is gone.
    reference.localValue = -1.0;
    EXPECT_EQ(reference.Value(), 10.0);
    engine::DestroyImmediate(module->sceneObject());
    EXPECT_TRUE(reference.Local());
    EXPECT_EQ(reference.Value(), -1.0);
    reference.SetValue(2.0);  // must not touch the freed variable
    EXPECT_EQ(reference.localValue, 2.0);
}

TEST_F(ReferenceTest, HandlersSubscribedWhileLocalStayOnTheLocalLists) {
    // "on" is not declared, so the subscription lands on the reference's own list. The two calls
    // are the one at subscribing and the change to true.
    Bool_Reference reference("on");
    reference.referenceToVariables = module;
    int calls = 0;
    reference.OnChange() += engine::Handler<>::Keyed(Key(), [&] { ++calls; });
    reference.SetValue(true);
    EXPECT_EQ(calls, 2);
}

TEST_F(ReferenceTest, StringReferencesTellNoTextFromTheEmptyText) {
    String_Reference reference;
    std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> seen;
    reference.OnChange() +=
        engine::Handler<const std::optional<std::string>&, const std::optional<std::string>&>::Keyed(
            Key(), [&](const auto& o, const auto& n) { seen.emplace_back(o, n); });
    reference.SetValue(std::string());
    reference.SetValue(std::string());
    reference.SetValue(std::nullopt);
    // The second assignment of the empty text is no change, so three assignments and the
    // subscription give three entries, not four.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(std::optional<std::string>(), std::optional<std::string>()))
        << "called at once with the current value twice";
    EXPECT_EQ(seen[1].second, std::optional<std::string>(""));
    EXPECT_EQ(seen[2].second, std::nullopt);
}

}  // namespace
}  // namespace Tavo::Variables
