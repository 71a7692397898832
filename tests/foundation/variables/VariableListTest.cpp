/*
 * Checks how variable declarations store their defaults and how a list of them behaves once used.
 * The first tests encode a default to bytes and decode it again; the others push declarations into
 * `saves`, reach live variables through GetVariable or SetValue, and read the outcome from values,
 * pointers, handler counts and GetSaveDictionary. A live variable comes from its declaration at
 * first lookup, so a default has to be in place before that call. Handlers are added under keys
 * built on one shared tag. Each list is local to its test, so the tests can run in any order.
 */
#include "src/foundation/variables/VariablesModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace Tavo::Variables {
namespace {

const int kTag = 0;
// Keys share the tag's address and differ by the number alone, so two handlers that must stay
// apart need different ids, as Key(0) and Key(1) do below.
engine::HandlerKey Key(int id = 0) {
    return engine::HandlerKey(&kTag, static_cast<std::uint64_t>(id));
}

VariableSave Declare(const std::string& name, bool save, std::vector<std::uint8_t> data = {}) {
    VariableSave declaration(name);
    declaration.save = save;
    declaration.data = std::move(data);
    return declaration;
}

TEST(VariableSave, DefaultsRoundTripThroughTheirBytes) {
    const double numbers[] = {0.0,
                              -0.0,
                              1.5,
                              -1e300,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::denorm_min()};
    for (const double n : numbers) {
        VariableSave save("n");
        save.data = VariableSave::Encode(n);
        const double back = save.DecodeDefault<double>();
        // -0.0 == 0.0 holds, so the comparison of values alone would miss a lost sign; the sign
        // bit is compared as well.
        EXPECT_EQ(std::signbit(back), std::signbit(n)) << n;
        EXPECT_EQ(back, n);
    }
    // NaN is unequal to itself and would fail the loop's EXPECT_EQ even after a perfect round
    // trip, so it is checked apart.
    VariableSave nan("n");
    nan.data = VariableSave::Encode(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(nan.DecodeDefault<double>()));

    const std::optional<std::string> texts[] = {std::nullopt, std::string(), std::string("Fuel \xC3\xA9")};
    for (const auto& t : texts) {
        VariableSave save("t");
        save.data = VariableSave::Encode(t);
        EXPECT_EQ(save.DecodeDefault<std::optional<std::string>>(), t);
    }
    for (const bool b : {false, true}) {
        VariableSave save("b");
        save.data = VariableSave::Encode(b);
        EXPECT_EQ(save.DecodeDefault<bool>(), b);
    }
}

TEST(VariableSave, MissingDataGivesTheZeroValueAndBadDataFails) {
    VariableSave empty("x");
    EXPECT_EQ(empty.DecodeDefault<double>(), 0.0);
    EXPECT_FALSE(empty.DecodeDefault<bool>());
    EXPECT_EQ(empty.DecodeDefault<std::optional<std::string>>(), std::nullopt)
        << "no text, not the empty text";

    VariableSave wrongKind("x");
    wrongKind.data = VariableSave::Encode(true);
    EXPECT_THROW(wrongKind.DecodeDefault<double>(), std::runtime_error);
    VariableSave truncated("x");
    // Two bytes follow the 'd', too few for the eight of a double, so decoding has to throw
    // instead of reading past the end.
    truncated.data = {'d', 1, 2};
    EXPECT_THROW(truncated.DecodeDefault<double>(), std::runtime_error);
}

TEST(VariableList, LiveVariablesStartAtTheirDefaultAndAreMadeOnce) {
    DoubleVariableList list;
    list.saves.push_back(Declare("mass", false, VariableSave::Encode(2.5)));
    list.saves.push_back(Declare("thrust", false));
    auto* mass = list.GetVariable("mass");
    ASSERT_NE(mass, nullptr);
    EXPECT_EQ(mass->Value(), 2.5);
    EXPECT_EQ(list.GetVariable("mass"), mass);
    EXPECT_EQ(list.GetVariable("thrust")->Value(), 0.0);
    EXPECT_EQ(list.GetVariable("Mass"), nullptr) << "names match case-sensitively";

    // Declarations added later leave existing live variables where they are.
    for (int i = 0; i < 100; ++i) list.saves.push_back(Declare("v" + std::to_string(i), false));
    EXPECT_EQ(list.GetVariable("mass"), mass);
    // The live variable's link to its declaration must still lead to "mass" after a hundred
    // additions, which can make a growing container move its elements.
    EXPECT_EQ(mass->declaration->name, "mass");
}

TEST(VariableList, ADefaultThatDoesNotDecodeFailsTheFirstUse) {
    DoubleVariableList list;
    list.saves.push_back(Declare("mass", false, VariableSave::Encode(std::string("heavy"))));
    EXPECT_THROW(list.GetVariable("mass"), std::runtime_error);
}

TEST(VariableList, DuplicateNamesUseTheLastDeclaration) {
    DoubleVariableList list;
    list.saves.push_back(Declare("size", true, VariableSave::Encode(1.0)));
    list.saves.push_back(Declare("size", false, VariableSave::Encode(2.0)));
    EXPECT_EQ(list.GetVariable("size")->Value(), 2.0);
    const auto saved = list.GetSaveDictionary();
    // Two declarations share one name and so give one entry, holding 2.0 from the later default,
    // not 1.0.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(*saved.Find("size"), 2.0)
        << "the first declaration is flagged, the second one's value is written";
}

TEST(VariableList, SaveDictionaryHoldsFlaggedVariablesInDeclarationOrder) {
    DoubleVariableList list;
    EXPECT_TRUE(list.GetSaveDictionary().empty());
    list.saves.push_back(Declare("b", true, VariableSave::Encode(2.0)));
    list.saves.push_back(Declare("hidden", false, VariableSave::Encode(9.0)));
    list.saves.push_back(Declare("a", true, VariableSave::Encode(1.0)));
    // Sorting by name would put "a" first, so finding "b" first proves declaration order. No
    // variable was looked up before, so the dictionary does not depend on earlier GetVariable
    // calls.
    const auto saved = list.GetSaveDictionary();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.begin()->first, "b");
    EXPECT_EQ(std::next(saved.begin())->first, "a");
    EXPECT_FALSE(saved.Contains("hidden"));
}

TEST(VariableList, SetValueWithMissingNames) {
    struct Case {
        const char* name;
        AddMissingVariables add;
        bool declared;
        bool saved;
    };
    const Case cases[] = {
        {"ignored", {false, false}, false, false},
        {"added, not saved", {true, false}, true, false},
        {"added and saved", {true, true}, true, true},
    };
    for (const Case& c : cases) {
        DoubleVariableList list;
        list.SetValue("mass", 2.5, c.add);
        EXPECT_EQ(list.Has("mass"), c.declared) << c.name;
        if (c.declared) {
            EXPECT_EQ(list.GetVariable("mass")->Value(), 2.5) << c.name;
        }
        EXPECT_EQ(list.GetSaveDictionary().Contains("mass"), c.saved) << c.name;
    }
}

TEST(VariableList, SetValueNotifiesOnlyRealChanges) {
    DoubleVariableList list;
    list.saves.push_back(Declare("x", false));
    auto* x = list.GetVariable("x");
    int rounds = 0;
    double lastOld = -1, lastNew = -1;
    x->onChange += engine::Handler<>::Keyed(Key(0), [&] { ++rounds; });
    x->onChangeOldNew += engine::Handler<double, double>::Keyed(Key(1), [&](double o, double n) {
        lastOld = o;
        lastNew = n;
    });
    EXPECT_EQ(rounds, 0) << "adding to a variable's list calls nothing";

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Step {
        double value;
        int roundsAfter;
    };
    // x starts at 0.0. Writing 0.0 or -0.0 compares equal and calls nothing; NaN is one change,
    // and a second NaN counts as the same value although NaN != NaN; 3.0 is the second change and
    // its repeat adds none.
    const Step steps[] = {{0.0, 0}, {-0.0, 0}, {nan, 1}, {nan, 1}, {3.0, 2}, {3.0, 2}};
    for (const Step& s : steps) {
        list.SetValue("x", s.value, {});
        EXPECT_EQ(rounds, s.roundsAfter) << "after " << s.value;
    }
    // The last call went from NaN to 3.0. Had the repeated 3.0 called the handler too, lastOld
    // would be 3.0.
    EXPECT_TRUE(std::isnan(lastOld));
    EXPECT_EQ(lastNew, 3.0);
}

TEST(VariableList, NoTextAndTheEmptyTextDiffer) {
    StringVariableList list;
    list.saves.push_back(Declare("name", false));
    auto* name = list.GetVariable("name");
    int rounds = 0;
    name->onChange += engine::Handler<>::Keyed(Key(), [&] { ++rounds; });
    // With no data the variable starts without text, so setting the empty text is a first change,
    // going back to none a second, and none again no change.
    name->SetValue(std::string());
    EXPECT_EQ(rounds, 1);
    name->SetValue(std::nullopt);
    EXPECT_EQ(rounds, 2);
    name->SetValue(std::nullopt);
    EXPECT_EQ(rounds, 2);
}

TEST(VariableList, LoadDictionary) {
    BoolVariableList list;
    list.saves.push_back(Declare("on", true));
    list.LoadDictionary(nullptr, {true, true});
    EXPECT_EQ(list.saves.size(), 1u) << "an absent map changes nothing";

    const OrderedMap<std::string, bool> values{{"on", true}, {"unknown", true}};
    list.LoadDictionary(&values, {false, false});
    EXPECT_TRUE(list.GetVariable("on")->Value());
    EXPECT_FALSE(list.Has("unknown")) << "a known template ignores unknown names";

    // The same map again, now with both flags set: the unknown name gets a declaration, and that
    // declaration is marked for saving.
    list.LoadDictionary(&values, {true, true});
    EXPECT_TRUE(list.Has("unknown"));
    EXPECT_TRUE(list.GetSaveDictionary().Contains("unknown")) << "a placeholder part writes them back";
}

TEST(VariableList, RegisterOnChangeAddsWithoutCalling) {
    DoubleVariableList list;
    list.saves.push_back(Declare("x", false));
    int calls = 0;
    list.RegisterOnChange(engine::Handler<>::Keyed(Key(), [&] { ++calls; }), "x");
    EXPECT_EQ(calls, 0);
    list.SetValue("x", 1.0, {});
    EXPECT_EQ(calls, 1);
}

TEST(VariableList, SaveFlagOfALiveVariable) {
    DoubleVariableList list;
    list.saves.push_back(Declare("x", true));
    list.GetVariable("x")->SetSave(false);
    EXPECT_TRUE(list.GetSaveDictionary().empty());
}

TEST(VariableList, ACopiedListStartsWithoutLiveVariables) {
    DoubleVariableList original;
    original.saves.push_back(Declare("x", false, VariableSave::Encode(1.0)));
    original.GetVariable("x")->SetValue(5.0);
    // Setting 5.0 changed the live variable, not the stored default, so the copy, which takes over
    // declarations alone, decodes 1.0 again.
    DoubleVariableList clone = original;
    EXPECT_EQ(clone.GetVariable("x")->Value(), 1.0) << "the clone starts from the declaration";
    EXPECT_NE(clone.GetVariable("x"), original.GetVariable("x"));
}

}  // namespace
}  // namespace Tavo::Variables
