/*
 * Checks how a translation file is read into a table and how a table is written back out. Parse
 * starts from the English texts, replaces the entries that the file gives, and returns the table
 * with two lists: exported keys the file lacks, and entries that match no key of their section.
 * Export also changes the table it is given, adding variants before it writes, so tests that
 * compare afterwards must use that same table. Expected lists are built from the property table
 * itself and follow it when keys are added.
 */
#include "src/translations/IniFormatError.h"
#include "src/translations/IniParser.h"
#include "src/translations/TranslationProperty.h"
#include "src/translations/TranslationSerializer.h"
#include "tests/foundation/io/LogCounter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Tavo::FieldReference;
using Tavo::IniParser;
using Tavo::Tavo_Translation;
using Tavo::TranslationField;
using Tavo::TranslationProperty;
using Tavo::TranslationSerializer;
using Tavo::UnexportedAttribute;
using testing::ElementsAre;
using testing::Pair;

namespace {

// Gives what Parse should report as missing for a file without entries. Tests compare this list
// with ==, so its order, that of GetTranslationProperties(), matters as much as its content.
std::vector<FieldReference> ExportedReferences() {
    std::vector<FieldReference> all;
    for (const auto& [property, group] : TranslationSerializer::GetTranslationProperties())
        if (!property->Has<UnexportedAttribute>()) all.emplace_back(property->name, group->group);
    return all;
}

// Key and group must both agree: Cancel under Main Menu is not the same reference as Cancel under
// General.
bool Contains(const std::vector<FieldReference>& list, const FieldReference& reference) {
    return std::find(list.begin(), list.end(), reference) != list.end();
}

std::string ExportDefault() {
    // Export alters its argument, so it gets a table made for this call alone.
    Tavo_Translation table = TranslationSerializer::CreateDefault();
    return TranslationSerializer::Export(table);
}

}  // namespace

TEST(TranslationSerializer, AFileWithOneEntryKeepsEnglishForTheRest) {
    auto result = TranslationSerializer::Parse("[General]\nCancel=Abbrechen");
    EXPECT_EQ(result.translation.Cancel().ToText(), "Abbrechen");
    EXPECT_EQ(result.translation.Close().ToText(), "Close");
    EXPECT_TRUE(result.unnecessary.empty());
    std::vector<FieldReference> expected = ExportedReferences();
    // This needs Cancel to stay an exported key of General, as erase must be given an element that
    // exists.
    expected.erase(std::find(expected.begin(), expected.end(), FieldReference("Cancel", "General")));
    EXPECT_EQ(result.missing, expected) << "every exported key but Cancel, in table order";
}

TEST(TranslationSerializer, MissingAndUnnecessaryEntries) {
    struct Case {
        const char* what;
        const char* text;
        // Compared whole and in order, whereas the long list of missing keys is only probed for
        // the references named in the next two members.
        std::vector<FieldReference> unnecessary;
        std::vector<FieldReference> alsoMissing;  // exported keys expected among the missing
        std::vector<FieldReference> notMissing;
    };
    // A key counts only under the section of its own group. Cancel under Main Menu is therefore
    // surplus there and still missing under General. Braces with letters are not read as a number,
    // so Blueprint{a} is looked up under its full spelling and reported that way, while empty
    // braces or a number that does not fit drop the entry without a report.
    const Case cases[] = {
        {"a key under another group's section",
         "[Main Menu]\nCancel=Abbrechen",
         {{"Cancel", "Main Menu"}},
         {{"Cancel", "General"}},
         {}},
        {"keys the table lacks, in file order",
         "[General]\nCancel=A\nNoSuchKey=x\n[Made Up]\nOther=y\nCancel=z",
         {{"NoSuchKey", "General"}, {"Other", "Made Up"}, {"Cancel", "Made Up"}},
         {},
         {{"Cancel", "General"}}},
        {"an unexported key given is no surplus", "[Resource Types]\nKerolox=RP-1", {}, {}, {}},
        {"entries before the first header are ignored",
         "Cancel=x\n[General]\nClose=y",
         {},
         {{"Cancel", "General"}},
         {{"Close", "General"}}},
        {"unreadable numbers are skipped, not surplus",
         "[Saving]\nBlueprint{}=x\nBlueprint{99999999999}=y",
         {},
         {{"Blueprint", "Saving"}},
         {}},
        {"a key with letters in braces matches nothing",
         "[Saving]\nBlueprint{a}=x",
         {{"Blueprint{a}", "Saving"}},
         {{"Blueprint", "Saving"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = TranslationSerializer::Parse(c.text);
        EXPECT_EQ(result.unnecessary, c.unnecessary);
        for (const FieldReference& reference : c.alsoMissing)
            EXPECT_TRUE(Contains(result.missing, reference)) << reference.MenuName();
        for (const FieldReference& reference : c.notMissing)
            EXPECT_FALSE(Contains(result.missing, reference)) << reference.MenuName();
        EXPECT_FALSE(Contains(result.missing, {"Kerolox", "Resource Types"}))
            << "unexported keys are never missing";
    }
    // A misplaced entry must not reach the table either: Cancel keeps its English text.
    EXPECT_EQ(TranslationSerializer::Parse("[Main Menu]\nCancel=Abbrechen").translation.Cancel().ToText(),
              "Cancel");
}

// A value far beyond any text of the table is cut to the bound, in UTF-16 units and never inside a
// character, with a log line naming its key; a value at the bound is kept whole.
TEST(TranslationSerializer, AnOverlongValueIsCutWithALogLine) {
    const std::size_t bound = TranslationSerializer::kMaxValueLength;
    const std::string atBound(bound, 'a');
    // "😀" is two UTF-16 units: after bound - 1 letters it would pass the bound, so it is left out.
    const std::string emoji = std::string(bound - 1, 'b') + "\xF0\x9F\x98\x80" + "tail";
    const std::string huge(10'000'000, 'c');
    Tavo::testing::LogCounter log;
    auto result = TranslationSerializer::Parse("[General]\nCancel=" + atBound + "\nClose=" + emoji +
                                               "\n[Main Menu]\nPlay=" + huge + "\n");
    EXPECT_EQ(result.translation.Cancel().ToText(), atBound);
    // The cut ends the value. One unit is still free after the last b, but nothing of the emoji or
    // of the tail behind it is used to fill it.
    EXPECT_EQ(result.translation.Close().ToText(), std::string(bound - 1, 'b'));
    EXPECT_EQ(result.translation.Play().ToText(), std::string(bound, 'c'));
    // Three long values give two lines, since the one exactly at the bound is not cut.
    EXPECT_EQ(log.lines(), 2);
    EXPECT_THAT(log.text(), testing::HasSubstr("General / Close"));
    EXPECT_THAT(log.text(), testing::HasSubstr("Main Menu / Play"));
}

TEST(TranslationSerializer, NumberedKeysGiveVariants) {
    struct Case {
        const char* what;
        const char* text;
        const char* key;
        std::vector<std::pair<int, std::string>> variants;
    };
    // The first readable entry for a key drops all its English variants, and later ones add to
    // what the file has given: Earth{3} alone leaves just variant 3, and Moon{2}, Moon{0}, Moon{1}
    // come out in that order. Repeating the same spelling, as with Help, joins the values as
    // lines. Two spellings of variant 0, Cancel{0} and Cancel, are separate entries instead, so
    // the later one replaces the earlier.
    const Case cases[] = {
        {"only variant 3 replaces them all", "[Planets]\nEarth{3}=Erdes", "Earth", {{3, "Erdes"}}},
        {"bare key and {0} are the same, the later wins",
         "[General]\nCancel{0}=first\nCancel=second",
         "Cancel",
         {{0, "second"}}},
        {"text after the braces is ignored",
         "[Saving]\nBlueprint{1}abc=bauplan",
         "Blueprint",
         {{1, "bauplan"}}},
        {"empty braces are skipped", "[Saving]\nBlueprint{}=x\nBlueprint{2}=y", "Blueprint", {{2, "y"}}},
        {"variants in file order",
         "[Planets]\nMoon{2}=c\nMoon{0}=a\nMoon{1}=b",
         "Moon",
         {{2, "c"}, {0, "a"}, {1, "b"}}},
        {"a multi-line value",
         "[General]\nHelp=line one\nHelp=line two",
         "Help",
         {{0, "line one\nline two"}}},
        {"the unexported key is still read", "[Resource Types]\nKerolox=RP-1", "Kerolox", {{0, "RP-1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto result = TranslationSerializer::Parse(c.text);
        const TranslationProperty* property = Tavo_Translation::FindProperty(c.key);
        // A key that the table does not know ends the whole test here, before the pointer is used.
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->GetValue(result.translation).GetVariants(), c.variants);
    }
    auto onlyThree = TranslationSerializer::Parse("[Planets]\nEarth{3}=Erdes");
    // The English variant 0 is gone too, so reading Earth without a number would now give an empty
    // text.
    EXPECT_FALSE(onlyThree.translation.Earth().HasVariant(0));
}

TEST(TranslationSerializer, AnEmptyFileGivesTheDefaultTexts) {
    auto empty = TranslationSerializer::Parse("");
    // This table has been through neither Parse nor Export, so equality means that reading an
    // empty file leaves the built-in texts exactly as they are constructed.
    Tavo_Translation fresh;
    for (const TranslationProperty& property : Tavo_Translation::Properties())
        EXPECT_EQ(property.GetValue(empty.translation), property.GetValue(fresh)) << property.name;
    EXPECT_EQ(empty.missing, ExportedReferences());
}

TEST(TranslationSerializer, BrokenIniFailsTheParse) {
    // The header is never closed. The error leaves Parse, so the caller gets no half-filled table.
    EXPECT_THROW(TranslationSerializer::Parse("[General\nCancel=x"), Tavo::IniFormatError);
}

TEST(TranslationSerializer, ExportedDefaultLayout) {
    // The layout is checked in two ways: through the parser for sections, keys and comments, and
    // on the raw text for indentation and blank lines.
    const std::string text = ExportDefault();
    const IniParser ini(text);
    const std::vector<std::string> sections = ini.GetSectionNames();
    ASSERT_GE(sections.size(), 3u);
    EXPECT_EQ(sections[0], "None");
    EXPECT_EQ(sections[1], "General");
    // With position 0, rfind can match only at the very start, which makes this a test of how the
    // text begins.
    EXPECT_EQ(text.rfind("[None]\n    None=None\n    Font=normal\n\n[General]\n    Cancel=Cancel\n", 0), 0u)
        << text.substr(0, 200);
    // These four groups are left out whole, and the count below rests on that: 37 - 4 = 33. Adding
    // a group, or hiding one, means changing that number.
    for (const char* hidden : {"Setting Titles PC", "Settings PC", "Mod Loader", "Astronaut"})
        EXPECT_EQ(std::count(sections.begin(), sections.end(), hidden), 0) << hidden;
    EXPECT_EQ(sections.size(), 33u) << "37 groups, 4 of them unexported";

    const auto& planets = ini.data().sections().Find("Planets")->get()->values();
    for (const auto& [key, value] : planets)
        EXPECT_NE(key.find('{'), std::string::npos) << key << " is numbered";
    EXPECT_NE(planets.Find("Mercury{0}"), nullptr) << "also a key with one variant";
    EXPECT_EQ(planets.Find("Mercury"), nullptr);
    EXPECT_EQ(planets.Find("Earth{3}")->value, "Earth's");

    // Numbering a single variant is not decided by section here: State_On and State_Off are
    // written with {0}, while Torque_Module_Torque beside them has no braces.
    const auto& modules = ini.data().sections().Find("Modules")->get()->values();
    EXPECT_EQ(modules.Find("State_On{0}")->value, "On");
    EXPECT_EQ(modules.Find("State_Off{0}")->value, "Off");
    EXPECT_NE(modules.Find("Torque_Module_Torque"), nullptr) << "others with one variant stay bare";

    // Part names and resource types come out with a lower-case variant 1. Having two variants,
    // they are written with numbers, as Capsule_Name{0} and Capsule_Name{1}.
    const auto& parts = ini.data().sections().Find("Part Names")->get()->values();
    EXPECT_EQ(parts.Find("Capsule_Name{0}")->value, "Capsule");
    EXPECT_EQ(parts.Find("Capsule_Name{1}")->value, "capsule");
    EXPECT_EQ(parts.Find("Solid_Rocket_Booster{1}")->value, "solid rocket booster");
    const auto& resources = ini.data().sections().Find("Resource Types")->get()->values();
    EXPECT_EQ(resources.Find("Liquid_Fuel{1}")->value, "liquid fuel");
    // Kerolox is hidden on its own inside a group that is exported, so both of its possible
    // spellings are looked for, and then the word anywhere in the text.
    EXPECT_EQ(resources.Find("Kerolox"), nullptr);
    EXPECT_EQ(resources.Find("Kerolox{0}"), nullptr);
    EXPECT_EQ(text.find("Kerolox"), std::string::npos);

    const auto& saving = ini.data().sections().Find("Saving")->get()->values();
    EXPECT_EQ(saving.Find("Blueprint{2}")->value, "blueprints");
    // The parser keeps the comment as it stands after the hash sign, with its leading space and
    // its line break.
    EXPECT_EQ(saving.Find("Blueprint{0}")->commentBefore, " filetype (injected)\n");
    EXPECT_EQ(saving.Find("Blueprint{1}")->commentBefore, std::nullopt)
        << "markers go with the first variant";
    // Placeholders are written out unfilled, because they are filled only when a text is used. The
    // comment line starts at the left edge, the entry four spaces in.
    EXPECT_NE(text.find("\n# Load failure\n    Load_Failed=Could not load %filetype{1}% from %filepath%\n"),
              std::string::npos);
}

TEST(TranslationSerializer, ModifiersWorkOnTheTableGiven) {
    Tavo_Translation table;
    // The returned text is dropped on purpose: this test looks at what the call did to the table.
    TranslationSerializer::Export(table);
    EXPECT_THAT(table.Capsule_Name().GetVariants(), ElementsAre(Pair(0, "Capsule"), Pair(1, "capsule")));
    EXPECT_EQ(table.Kerolox().GetVariant(1), "kerolox") << "unexported keys of the group get the variant too";
    // Cancel lies outside the groups that get a lower-case variant and keeps its single text.
    EXPECT_THAT(table.Cancel().GetVariants(), ElementsAre(Pair(0, "Cancel")));
}

// What the game exports reads back into the same table, with nothing missing and nothing extra.
TEST(TranslationSerializer, TheExportReadsBackWhole) {
    // Compared below in the state Export leaves it in, so the variants added there are expected
    // back from the text as well.
    Tavo_Translation exported;
    const std::string text = TranslationSerializer::Export(exported);
    auto result = TranslationSerializer::Parse(text);
    // The message after an expectation is evaluated only when it fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(result.missing.empty()) << result.missing.front().MenuName();
    EXPECT_TRUE(result.unnecessary.empty()) << result.unnecessary.front().MenuName();
    for (const TranslationProperty& property : Tavo_Translation::Properties()) {
        // Such keys are not in the text, so what Export added to them, such as "kerolox" as
        // variant 1, cannot come back.
        if (property.Has<UnexportedAttribute>()) continue;
        EXPECT_EQ(property.GetValue(result.translation), property.GetValue(exported)) << property.name;
    }
    Tavo_Translation again = std::move(result.translation);
    EXPECT_EQ(IniParser(TranslationSerializer::Export(again)).GetSectionNames(),
              IniParser(text).GetSectionNames());
}
