/*
 * Checks the text of a TorqueModule's row, when that row is drawn, and how its torque is
 * evaluated. The torque is held as input text and worked out by Value(), so most tests set the
 * text on a bare module through Make. The last one loads a template in which the text refers to a
 * variable of a VariablesModule on the same object.
 */
#include "src/parts/modules/TorqueModule.h"

#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/PartFields.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/scene/PartDrawSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavo {
namespace {

class TorqueModuleTest : public ::testing::Test {
protected:
    TorqueModuleTest() { PartFields::Register(); }

    // Sets the input text and not a number, so an expression such as "1 / 3" goes through the same
    // evaluation as a plain value.
    static TorqueModule* Make(const std::string& torque) {
        auto* module = engine::SceneObject::Create("Torque")->AddComponent<TorqueModule>();
        module->torque.input = torque;
        return module;
    }

    engine::HeadlessDriver driver;
    StatsMenu* menu = engine::SceneObject::Create("Stats")->AddComponent<StatsMenu>();
};

TEST_F(TorqueModuleTest, TheRowShowsTheShortestTextThatReadsBackAsTheFloat) {
    struct Case {
        const char* torque;
        const char* row;
    };
    // A third needs all eight digits: 0.3333333 would read back as a neighbouring float. 0.1 needs
    // one digit, although the float nearest to it is not exactly 0.1.
    for (const Case c :
         {Case{"2.5", "Torque: 2.5kN"}, Case{"0.1", "Torque: 0.1kN"}, Case{"20", "Torque: 20kN"},
          Case{"1 / 3", "Torque: 0.33333334kN"}, Case{"-4", "Torque: -4kN"}})
        EXPECT_EQ(Make(c.torque)->RowText(), c.row) << c.torque;
}

TEST_F(TorqueModuleTest, OneStatRowAtEightyOnEveryPresetUnlessHidden) {
    for (const PartDrawSettings* settings :
         {&PartDrawSettings::PickGrid, &PartDrawSettings::Build, &PartDrawSettings::World}) {
        // Made anew for each preset, since the end of the loop leaves the module hidden.
        TorqueModule* module = Make("5");
        module->DrawStats(*menu, *settings);
        ASSERT_EQ(menu->rows.size(), 1u);
        EXPECT_EQ(menu->rows[0].priority, 80);
        EXPECT_TRUE(menu->rows[0].isStat);
        // Emptied so that the check below sees only what the hidden module draws.
        menu->rows.clear();

        module->showDescription = false;
        module->DrawStats(*menu, *settings);
        EXPECT_TRUE(menu->rows.empty());
        EXPECT_FLOAT_EQ(module->torque.Value(), 5.0f) << "hidden, it still turns the rocket";
    }
}

TEST_F(TorqueModuleTest, ATemplateBindsTheTorqueToPartVariablesAndEnabledStartsTrue) {
    engine::SceneObject* object = engine::TemplateLoader::LoadText(R"({
        "components": [
            {"type": "VariablesModule", "fields": {"doubleVariables": {"saves": [{"name": "size", "data": 2}]}}},
            {"type": "TorqueModule", "fields": {"torque": "size * 3"}}]})",
                                                                   "torque", "Torque Part");
    ASSERT_NE(object, nullptr);
    auto* module = object->GetComponent<TorqueModule>();
    // The template does not mention enabled or showDescription, so these are the defaults that
    // remain after loading.
    EXPECT_TRUE(module->enabled.Value());
    EXPECT_TRUE(module->enabled.Local());
    EXPECT_TRUE(module->showDescription);
    EXPECT_FLOAT_EQ(module->torque.Value(), 6.0f);
    // Changing the variable is enough: the next Value() gives 0.5 * 3 = 1.5 in place of 2 * 3 = 6,
    // with no reload.
    object->GetComponent<Variables::VariablesModule>()->doubleVariables.GetVariable("size")->SetValue(0.5);
    EXPECT_FLOAT_EQ(module->torque.Value(), 1.5f);
}

}  // namespace
}  // namespace Tavo
