/*
 * Checks that variables and everything that reads them survive the way from template text to a
 * cloned part. The loader fills a VariablesModule on the root and a VariableGauge on a child,
 * using the field names registered for the gauge. Cloning must then point every reference and
 * formula at the clone's own module, so that changes on the original do not leak into it. Further
 * tests cover a root without variables, the declarations themselves, and the errors for malformed
 * fields. RegisterGauge has to run before the first Load, which SetUp takes care of.
 */
#include "src/foundation/variables/TemplateVariables.h"

#include "src/foundation/FoundationFields.h"
#include "src/foundation/variables/Bool_Local.h"
#include "src/foundation/variables/Bool_Reference.h"
#include "src/foundation/variables/Composed_Float.h"
#include "src/foundation/variables/Composed_Pipe.h"
#include "src/foundation/variables/Composed_Rect.h"
#include "src/foundation/variables/Float_Local.h"
#include "src/foundation/variables/Float_Reference.h"
#include "src/foundation/variables/MinMaxRange.h"
#include "src/foundation/variables/String_Reference.h"
#include "src/foundation/variables/VariablesModule.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/AssetError.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tavo::Variables {

// A module of a part that reads its part's variables in every way a template can name them.
class VariableGauge : public engine::Component {
public:
    Float_Local initial;
    Bool_Local shown;
    // The references read one variable by name, with a local value to fall back on.
    Float_Reference level;
    Bool_Reference open;
    String_Reference label;
    // The composed fields are formulas over variable names, written as text in the template and
    // computed from the module's current values.
    Composed_Float doubled;
    Composed_Rect area;
    Composed_Pipe pipe;
    MinMaxRange range;
};

namespace {

using engine::SceneObject;

// SetUp calls this for every test, but the static's initializer runs once per process, so the
// types are registered a single time. The strings are the keys used in the template text; a key
// without a registration fails to load.
void RegisterGauge() {
    static const bool registered = [] {
        FoundationFields::Register();
        engine::FieldRegistry::Register<VariableGauge>()
            .Field("initial", &VariableGauge::initial)
            .Field("shown", &VariableGauge::shown)
            .Field("level", &VariableGauge::level)
            .Field("open", &VariableGauge::open)
            .Field("label", &VariableGauge::label)
            .Field("doubled", &VariableGauge::doubled)
            .Field("area", &VariableGauge::area)
            .Field("pipe", &VariableGauge::pipe)
            .Field("range", &VariableGauge::range);
        return true;
    }();
    (void)registered;
}

// The variables sit on the root and the gauge on the child "Body", so loading has to connect the
// two across objects. "height" has no data at all, while "nickname" has an explicit null; the
// declaration test tells these apart from a real default such as 2.5 for "width".
constexpr const char* kPart = R"({
    "components": [
        {"type": "VariablesModule", "fields": {
            "doubleVariables": {"saves": [
                {"name": "width", "save": true, "data": 2.5},
                {"name": "height"}]},
            "boolVariables": {"saves": [{"name": "deployed", "save": true, "data": true}]},
            "stringVariables": {"saves": [
                {"name": "skin", "data": "Metal"},
                {"name": "nickname", "save": true, "data": null}]}}}
    ],
    "children": [{"name": "Body", "components": [
        {"type": "VariableGauge", "fields": {
            "initial": 0.25,
            "shown": true,
            "level": {"variableName": "width", "localValue": 7},
            "open": {"variableName": "deployed"},
            "label": {"variableName": "skin"},
            "doubled": "width * 2",
            "area": {"position": {"x": "width", "y": "1"}, "size": {"x": "width + 1", "y": "height"}},
            "pipe": {"points": [{"position": {"x": "0", "y": "0"}, "width": {"x": "width", "y": "0"}},
                                {"position": {"x": "0", "y": "height"}, "width": {"x": "1", "y": "0"}}]},
            "range": {"min": "0", "max": "width"}}}]}]
})";

class TemplateVariablesTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGauge(); }

    SceneObject* Load(const char* text) { return engine::TemplateLoader::LoadText(text, "part", "Part"); }
    // Looks the gauge up anew in the given part, so the same helper serves an original and its
    // clone.
    static VariableGauge* GaugeOf(SceneObject* part) {
        return part->Find("Body")->GetComponent<VariableGauge>();
    }
    static VariablesModule* VariablesOf(SceneObject* part) { return part->GetComponent<VariablesModule>(); }

    engine::HeadlessDriver driver;
};

TEST_F(TemplateVariablesTest, AClonedPartReadsAndFollowsOnlyItsOwnVariables) {
    // Stays loaded next to the clone, because the test later changes its variables to see whether
    // the clone reacts.
    SceneObject* original = Load(kPart);
    ASSERT_NE(original, nullptr);
    SceneObject* clone = engine::CloneObject(*original);
    VariableGauge* gauge = GaugeOf(clone);
    VariablesModule* variables = VariablesOf(clone);
    // One check for each depth at which a module pointer can sit: directly in a reference, in a
    // formula, in a formula inside a rect, and in a list element. A pointer left on the original
    // would make all later values meaningless, so these stop the test.
    ASSERT_EQ(gauge->level.referenceToVariables.Get(), variables);
    ASSERT_EQ(gauge->doubled.variables.Get(), variables);
    ASSERT_EQ(gauge->area.size.x.variables.Get(), variables);
    ASSERT_EQ(gauge->pipe.points[1].position.y.variables.Get(), variables);

    // With the clone's width at 2.5, the formula width * 2 gives 5 and the rect's width + 1 gives
    // 3.5.
    EXPECT_FLOAT_EQ(gauge->level.Value(), 2.5f);
    EXPECT_FLOAT_EQ(gauge->doubled.Value(), 5.0f);
    EXPECT_TRUE(gauge->open.Value());
    EXPECT_EQ(gauge->label.Value(), std::optional<std::string>("Metal"));
    EXPECT_FLOAT_EQ(gauge->area.Value().width, 3.5f);
    EXPECT_FLOAT_EQ(gauge->range.max.Value(), 2.5f);

    int changes = 0;
    // The address of the counter doubles as a key that no other handler here uses.
    gauge->level.OnChange() += engine::Handler<>::Keyed(engine::HandlerKey(&changes, 0), [&] { ++changes; });
    // Forgets the call made by subscribing.
    changes = 0;

    // The template's own variables change: nothing of the clone moves.
    VariablesOf(original)->doubleVariables.GetVariable("width")->SetValue(10.0);
    // The gauge's "open" names this variable, so it would turn false if it still read the
    // original.
    VariablesOf(original)->boolVariables.GetVariable("deployed")->SetValue(false);
    EXPECT_FLOAT_EQ(gauge->level.Value(), 2.5f);
    EXPECT_FLOAT_EQ(gauge->doubled.Value(), 5.0f);
    EXPECT_TRUE(gauge->open.Value());
    EXPECT_FLOAT_EQ(gauge->range.max.Value(), 2.5f);
    EXPECT_EQ(changes, 0);

    // Its own do, and everything that reads them follows.
    variables->doubleVariables.GetVariable("width")->SetValue(4.0);
    // After width becomes 4, the formulas follow without a reload: 4 * 2 = 8, 4 + 1 = 5, and the
    // range's upper end is 4.
    EXPECT_FLOAT_EQ(gauge->level.Value(), 4.0f);
    EXPECT_FLOAT_EQ(gauge->doubled.Value(), 8.0f);
    EXPECT_FLOAT_EQ(gauge->area.Value().width, 5.0f);
    EXPECT_FLOAT_EQ(gauge->range.max.Value(), 4.0f);
    // Stops the test on a wrong size, since the next line indexes into the points.
    ASSERT_EQ(gauge->pipe.Value()->points.size(), 2u);
    EXPECT_FLOAT_EQ(gauge->pipe.Value()->points[0].width.x, 4.0f);
    // One write to the variable, one notification: the subscription made through the reference
    // sits on the clone's variable.
    EXPECT_EQ(changes, 1);
    // Writes go the other way too: through the reference into the clone's variable. 1.5 has an
    // exact float form, so no rounding shows up in the double, and the original keeps its 10.
    gauge->level.SetValue(1.5f);
    EXPECT_DOUBLE_EQ(variables->doubleVariables.GetVariable("width")->Value(), 1.5);
    EXPECT_DOUBLE_EQ(VariablesOf(original)->doubleVariables.GetVariable("width")->Value(), 10.0);
}

TEST_F(TemplateVariablesTest, WithoutVariablesOnTheRootReferencesStayLocal) {
    // "level" names a variable, but this root has no VariablesModule to find it in. Loading and
    // cloning must still succeed.
    SceneObject* menu = Load(R"({"children": [{"name": "Body", "components": [
        {"type": "VariableGauge", "fields": {"level": {"variableName": "width", "localValue": 0.75},
                                             "open": {"localValue": true}}}]}]})");
    ASSERT_NE(menu, nullptr);
    SceneObject* clone = engine::CloneObject(*menu);
    VariableGauge* gauge = GaugeOf(clone);
    // With no module the pointer stays empty, and reads come from the localValue given in the
    // template, here 0.75.
    EXPECT_FALSE(gauge->level.referenceToVariables);
    EXPECT_TRUE(gauge->level.Local());
    EXPECT_FLOAT_EQ(gauge->level.Value(), 0.75f);
    EXPECT_TRUE(gauge->open.Value());
    float seen = 0;
    // The handler takes a double even though the reference is a Float_Reference. Subscribing first
    // sets seen to 0.75, so the final 0.5 proves that the local write notified.
    gauge->level.OnChange() += engine::Handler<double>::Keyed(
        engine::HandlerKey(&seen, 0), [&](double v) { seen = static_cast<float>(v); });
    gauge->level.SetValue(0.5f);
    EXPECT_FLOAT_EQ(seen, 0.5f);
}

// A Local field is written in the template as the bare value, without an object around it, and
// must come through the copy unchanged.
TEST_F(TemplateVariablesTest, HoldersKeepTheirInitialValueThroughAClone) {
    SceneObject* clone = engine::CloneObject(*Load(kPart));
    VariableGauge* gauge = GaugeOf(clone);
    EXPECT_FLOAT_EQ(gauge->initial.Value(), 0.25f);
    EXPECT_TRUE(gauge->shown.Value());
}

TEST_F(TemplateVariablesTest, DeclarationsKeepNamesSaveFlagsAndDefaultsWhenReadAndCloned) {
    SceneObject* original = Load(kPart);
    // The same expectations run on the original and on its clone, so a failure in only one round
    // tells loading and cloning apart.
    for (SceneObject* part : {original, engine::CloneObject(*original)}) {
        VariablesModule* v = VariablesOf(part);
        ASSERT_EQ(v->doubleVariables.saves.size(), 2u);
        EXPECT_EQ(v->doubleVariables.saves[0].name, "width");
        EXPECT_TRUE(v->doubleVariables.saves[0].save);
        EXPECT_DOUBLE_EQ(v->doubleVariables.saves[0].DecodeDefault<double>(), 2.5);
        EXPECT_EQ(v->doubleVariables.saves[1].name, "height");
        EXPECT_FALSE(v->doubleVariables.saves[1].save);
        // A missing "data" leaves the encoded default empty instead of encoding a zero.
        EXPECT_TRUE(v->doubleVariables.saves[1].data.empty()) << "no default";
        ASSERT_EQ(v->boolVariables.saves.size(), 1u);
        EXPECT_TRUE(v->boolVariables.saves[0].DecodeDefault<bool>());
        ASSERT_EQ(v->stringVariables.saves.size(), 2u);
        EXPECT_EQ(v->stringVariables.saves[0].DecodeDefault<std::optional<std::string>>(),
                  std::optional<std::string>("Metal"));
        EXPECT_TRUE(v->stringVariables.saves[1].save);
        // A null default for a text variable decodes to no text, which is different from the empty
        // text.
        EXPECT_EQ(v->stringVariables.saves[1].DecodeDefault<std::optional<std::string>>(), std::nullopt);
    }
}

TEST_F(TemplateVariablesTest, MalformedFieldsFailNamingTheField) {
    // Each fragment breaks one field, and the error text has to contain the dotted path to it,
    // such as area.position.z for an unknown key two levels down. The cases mix unknown keys with
    // values of the wrong kind: a number where an object or formula text belongs, and an object
    // where a list belongs.
    struct Case {
        const char* fields;
        const char* mentions;
    } cases[] = {
        {R"("level": 3)", "level"},
        {R"("level": {"variable": "width"})", "level.variable"},
        {R"("doubled": 2)", "doubled"},
        {R"("area": {"position": {"z": "1"}})", "area.position.z"},
        {R"("range": {"mid": "1"})", "range.mid"},
        {R"("pipe": {"points": {}})", "pipe.points"},
    };
    for (const Case& c : cases) {
        // The fragment is wrapped into an otherwise complete template, so the broken field is the
        // only reason to fail.
        const std::string text = std::string(R"({"children": [{"name": "Body", "components": [
            {"type": "VariableGauge", "fields": {)") +
                                 c.fields + "}}]}]}";
        // EXPECT_THROW would not give access to the message, which is what this loop checks.
        try {
            Load(text.c_str());
            // Reports the accepted fragment without ending the test, so the remaining cases still
            // run.
            ADD_FAILURE() << c.fields << " was accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    // In order: an entry without a name, text as the default of a number, a number as the default
    // of a bool, and an unknown key in place of "saves".
    const char* declarations[] = {
        R"({"doubleVariables": {"saves": [{"save": true}]}})",
        R"({"doubleVariables": {"saves": [{"name": "w", "data": "wide"}]}})",
        R"({"boolVariables": {"saves": [{"name": "b", "data": 1}]}})",
        R"({"boolVariables": {"list": []}})",
    };
    for (const char* fields : declarations) {
        const std::string text =
            std::string(R"({"components": [{"type": "VariablesModule", "fields": )") + fields + "}]}";
        // Here only the type of the error is checked, not its wording.
        EXPECT_THROW(Load(text.c_str()), engine::AssetError) << fields;
    }
}

}  // namespace
}  // namespace Tavo::Variables
