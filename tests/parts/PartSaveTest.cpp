/*
 * Checks the JSON form of a saved part and how a save is taken from a live one. The first tests go
 * through text in both directions: what is left out when empty, which names are told apart by
 * case, and what a missing member becomes. The last builds a part with flagged variables and looks
 * at which of them reach the save.
 */
#include "src/parts/PartSave.h"

#include "src/foundation/io/JsonFiles.h"
#include "src/parts/PartFields.h"
#include "tests/parts/StandInRockets.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Tavo {
namespace {

using testing::StandInRockets;

TEST(PartSave, EmptyVariableMapsAndNoBurnsAreLeftOut) {
    PartSave save;
    save.name = "Capsule";
    const std::string json = JsonFiles::ToJson(save);
    // The quotes belong to the search: they pin the whole key, and the case keeps "N" apart from
    // the "n" that holds the name.
    EXPECT_EQ(json.find("\"N\""), std::string::npos) << json;
    EXPECT_EQ(json.find("\"B\""), std::string::npos) << json;
    EXPECT_EQ(json.find("\"T\""), std::string::npos) << json;
    EXPECT_EQ(json.find("\"burns\""), std::string::npos) << json;
    // JSON has no number for infinity, so the default temperature is written as a string and must
    // come back as negative infinity.
    EXPECT_NE(json.find("\"t\":\"-Infinity\""), std::string::npos) << "never heated: " << json;

    const PartSave read = *JsonFiles::FromJson<PartSave>(json);
    EXPECT_TRUE(std::isinf(read.temperature) && read.temperature < 0.0f);
    EXPECT_EQ(read.name, "Capsule");
}

TEST(PartSave, MembersAreReadByCaseSensitiveName) {
    // The text holds both "n" and "N" and both "t" and "T", with different types behind them.
    // Matching without regard to case would send a map to the name or the temperature.
    const PartSave save = *JsonFiles::FromJson<PartSave>(R"({"n": "Fuel Tank", "p": {"x": 1.5, "y": -2},
        "o": {"x": -1, "y": 1, "z": 90}, "t": 250.5, "N": {"width": 2, "height": 4}, "B": {"on": true},
        "T": {"label": "A"}, "burns": {"angle": 10, "intensity": 0.5, "x": 0.25, "top": "", "bottom": ""}})");
    EXPECT_EQ(save.name, "Fuel Tank");
    EXPECT_EQ(save.position.x, 1.5f);
    EXPECT_EQ(save.position.y, -2.0f);
    EXPECT_EQ(save.orientation, Orientation(-1.0f, 1.0f, 90.0f));
    EXPECT_EQ(save.temperature, 250.5f);
    EXPECT_EQ(save.NUMBER_VARIABLES, (PartSave::Numbers{{"width", 2.0}, {"height", 4.0}}));
    EXPECT_EQ(save.TOGGLE_VARIABLES, (PartSave::Toggles{{"on", true}}));
    EXPECT_EQ(save.TEXT_VARIABLES, (PartSave::Texts{{"label", std::string("A")}}));
    ASSERT_TRUE(save.burns.has_value());
    EXPECT_EQ(save.burns->intensity, 0.5f);

    // Written back in the same order and form, read again unchanged.
    const PartSave again = *JsonFiles::FromJson<PartSave>(JsonFiles::ToJson(save));
    // Comparing the two texts covers all written members at once, including their order.
    EXPECT_EQ(JsonFiles::ToJson(again), JsonFiles::ToJson(save));
    EXPECT_EQ(again.NUMBER_VARIABLES, save.NUMBER_VARIABLES);
}

TEST(PartSave, MissingNameAndOrientationHaveDefaults) {
    // Only a position and an empty map are given, so the name and the orientation checked below
    // come from the defaults.
    const PartSave save = *JsonFiles::FromJson<PartSave>(R"({"p": {"x": 1, "y": 0}, "N": {}})");
    EXPECT_EQ(save.name, "");
    EXPECT_EQ(save.orientation, Orientation(1.0f, 1.0f, 0.0f));
    const std::string json = JsonFiles::ToJson(save);
    EXPECT_EQ(json.find("\"n\""), std::string::npos) << "an empty name stays absent: " << json;
    EXPECT_EQ(json.find("\"N\""), std::string::npos) << "an empty map stays absent: " << json;
}

TEST(PartSave, ALivePartSavesOnlyItsFlaggedVariables) {
    engine::HeadlessDriver driver;
    PartFields::Register();
    Part* part = StandInRockets::MakePart("Fuel Tank");
    part->SetPosition({2.0f, 3.5f});
    part->temperature = 120.0f;
    part->orientation->orientation.SetValue({1.0f, -1.0f, 180.0f});
    // Taken by reference, so the values land in the part's own variables and not in a copy.
    auto& numbers = part->variablesModule->doubleVariables;
    // The second flag decides about saving: width has it and is saved, scratch lacks it and is
    // not. The first flag is true for all three variables, so it makes no difference here.
    numbers.SetValue("width", 2.0, {true, true});
    numbers.SetValue("scratch", 9.0, {true, false});
    part->variablesModule->boolVariables.SetValue("on", true, {true, false});

    // The same part listed twice gives two saves, one for each entry.
    const std::vector<PartSave> saves = PartSave::CreateSaves({part, part});
    ASSERT_EQ(saves.size(), 2u);
    const PartSave& save = saves[0];
    EXPECT_EQ(save.name, "Fuel Tank");
    EXPECT_EQ(save.position.x, 2.0f);
    EXPECT_EQ(save.position.y, 3.5f);
    EXPECT_EQ(save.orientation, Orientation(1.0f, -1.0f, 180.0f));
    EXPECT_EQ(save.temperature, 120.0f);
    EXPECT_EQ(save.NUMBER_VARIABLES, (PartSave::Numbers{{"width", 2.0}}));
    EXPECT_TRUE(save.TOGGLE_VARIABLES.empty());
    EXPECT_FALSE(save.burns.has_value());
}

}  // namespace
}  // namespace Tavo
