/*
 * Checks the built-in English table: that its properties are complete, unique and in their
 * declared order, that chosen texts and variants read as expected, and that entries belong to one
 * table. Properties() describes the keys without a table, and GetValue fetches the matching field
 * from a given one, so several tests walk all keys in a single loop. The key and group counts and
 * the positions are fixed numbers, so adding, removing or moving a key means changing them here
 * too.
 */
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationProperty.h"
#include "src/translations/TranslationSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

using Tavo::NumberedKeysAttribute;
using Tavo::Tavo_Translation;
using Tavo::TranslationField;
using Tavo::TranslationGroupAttribute;
using Tavo::TranslationProperty;
using Tavo::TranslationSerializer;
using Tavo::UnexportedAttribute;

TEST(Tavo_Translation, EveryKeyHasAnEnglishText) {
    Tavo_Translation table;
    for (const TranslationProperty& property : Tavo_Translation::Properties()) {
        const TranslationField& field = property.GetValue(table);
        // Variant 0 is the plain text that ToText gives. Without it there is nothing to read, so
        // the test stops at once and names the key.
        ASSERT_TRUE(field.HasVariant(0)) << property.name;
        EXPECT_FALSE(field.ToText().empty()) << property.name;
        for (const auto& [number, text] : field.GetVariants())
            EXPECT_FALSE(text.empty()) << property.name << number;
    }
}

TEST(Tavo_Translation, KeysAndGroupsAsDeclared) {
    const auto& properties = Tavo_Translation::Properties();
    EXPECT_EQ(properties.size(), 525u);
    std::set<std::string> names;
    std::set<std::string> groups;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        // The stored index must equal the position in the list, and a lookup by name must return
        // the very same element, not an equal copy.
        EXPECT_EQ(properties[i].index, i);
        EXPECT_TRUE(names.insert(properties[i].name).second) << properties[i].name << " twice";
        EXPECT_EQ(Tavo_Translation::FindProperty(properties[i].name), &properties[i]);
    }
    // Many properties share a group, so the set reduces them to distinct names. "None", the group
    // of the keys that come before any declared one, counts as well.
    for (const auto& [property, group] : TranslationSerializer::GetTranslationProperties())
        groups.insert(group->group);
    EXPECT_EQ(groups.size(), 37u);
    EXPECT_EQ(Tavo_Translation::FindProperty("NoSuchKey"), nullptr);

    EXPECT_EQ(properties.front().name, "None");
    EXPECT_EQ(properties.back().name, "Out_Of_Fuel");
    const auto pairs = TranslationSerializer::GetTranslationProperties();
    EXPECT_EQ(pairs[0].second->group, "None") << "the group before any is declared";
    // Position 2, because None and Font come first.
    EXPECT_EQ(pairs[2].first->name, "Cancel");
    EXPECT_EQ(pairs[2].second->group, "General");
    const TranslationProperty& stateOn = *Tavo_Translation::FindProperty("State_On");
    EXPECT_TRUE(stateOn.Has<NumberedKeysAttribute>());
    EXPECT_TRUE(Tavo_Translation::FindProperty("Kerolox")->Has<UnexportedAttribute>());
    // Numbered keys can be marked on a single property, as for State_On, or on the group
    // attribute, as here for Sun.
    const auto* planets = Tavo_Translation::FindProperty("Sun")->Get<TranslationGroupAttribute>();
    ASSERT_NE(planets, nullptr);
    EXPECT_TRUE(planets->numberedKeys);
}

TEST(Tavo_Translation, DefaultsAsTheGameShowsThem) {
    Tavo_Translation table;
    struct Case {
        // Refers to an entry inside `table`, so the table has to outlive the cases.
        const TranslationField& field;
        int variant;
        const char* text;
    };
    const Case cases[] = {
        {table.Earth(), 3, "Earth's"},
        {table.Earth(), 5, "Earth"},
        {table.Sun(), 2, "The Sun"},
        {table.Blueprint(), 1, "blueprint"},
        {table.Jupiter(), 3, "Jupiter's"},
        {table.Load_Failed(), 0, "Could not load %filetype{1}% from %filepath%"},
        {table.Resume_Game(), 0, "Resume Game"},  // the key with blanks
        {table.Select_Solar_System__NotFound(), 0,
         "Solar system could not be found:\n%system%\n\nSelect a new solar system"},
        {table.Io(), 0, "Io"},  // the key itself
        {table.Font(), 0, "normal"},
        {table.First_Time_Playing_Question(), 0, "First time playing\nKestrel Orbiter?"},
        {table.Landed_At_Landmark__Short(), 0, "Landed on the surface of %planet{1}%\n- %landmark% -"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.field.GetVariant(c.variant), c.text);
    // %filetype{1}% takes variant 1 of the injected field, "blueprint", and %filepath% takes the
    // plain text "/x".
    EXPECT_EQ(
        std::string(table.Load_Failed().Inject(table.Blueprint(), "filetype").InjectText("/x", "filepath")),
        "Could not load blueprint from /x");
}

TEST(Tavo_Translation, AnEntryIsMadeOnceAndKept) {
    Tavo_Translation table;
    // The reference is kept across later calls: a change made through it must show up when the
    // entry is asked for again.
    TranslationField& first = table.Earth();
    first.SetVariant(9, "changed");
    EXPECT_EQ(&table.Earth(), &first);
    EXPECT_EQ(table.Earth().GetVariant(9), "changed");
    EXPECT_FALSE(Tavo_Translation().Earth().HasVariant(9)) << "another table has its own entries";
}

// The credits are lines of names and roles with size tags.
TEST(Tavo_Translation, CreditsUseSizeTags) {
    const std::string credits = Tavo_Translation().Credits_Text().ToText();
    EXPECT_NE(credits.find("<size="), std::string::npos);
    EXPECT_NE(credits.find("</size>"), std::string::npos);
    EXPECT_GT(std::count(credits.begin(), credits.end(), '\n'), 10);
}

// Placeholders are written as %name% or %name{n}%, never half-open.
TEST(Tavo_Translation, PlaceholdersAreWellFormed) {
    Tavo_Translation table;
    // Removing the well-formed placeholders must leave no percent sign: "%filetype{1}% from
    // %filepath%" leaves " from ", while "%planet{1%" keeps its signs and fails. A literal percent
    // sign in a text would fail too.
    const std::regex placeholder("%[A-Za-z_]+(\\{\\d+\\})?%");
    for (const TranslationProperty& property : Tavo_Translation::Properties()) {
        // Walks all variants and not just variant 0, since each one is a text of its own.
        for (const auto& [number, text] : property.GetValue(table).GetVariants()) {
            const std::string rest = std::regex_replace(text, placeholder, "");
            EXPECT_EQ(rest.find('%'), std::string::npos) << property.name << ": " << text;
        }
    }
}
