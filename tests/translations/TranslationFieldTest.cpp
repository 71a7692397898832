/*
 * Checks the text entries of a translation: their numbered variants, the filling of %name%
 * placeholders from another entry, and the regex wrapper. An entry keeps pairs of number and text
 * in the order first set, and a read of an absent number falls back to variant 0. Injections can
 * be chained, each working on the result of the one before, and the outcome is turned into a
 * string at the end.
 */
#include "src/translations/InjectedText.h"
#include "src/translations/RegexMatcher.h"
#include "src/translations/TranslationField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tavo::InjectedText;
using Tavo::RegexMatcher;
using Tavo::TranslationField;
using testing::ElementsAre;
using testing::Pair;

TEST(TranslationField, VariantsFallBackToTheMainText) {
    // The position in the list gives the number, here 0 to 3, so 5 and -1 have no text of their
    // own and read as variant 0.
    TranslationField earth = TranslationField::FromVariants({"Earth", "the Earth", "The Earth", "Earth's"});
    EXPECT_EQ(earth.GetVariant(3), "Earth's");
    EXPECT_EQ(earth.GetVariant(5), "Earth");
    EXPECT_EQ(earth.GetVariant(-1), "Earth");
    EXPECT_EQ(static_cast<std::string>(earth), "Earth");

    TranslationField sparse;
    sparse.SetVariant(7, "seven");
    sparse.SetVariant(0, "zero");
    // Setting 7 again replaces its text in place: the list stays 7, 0, neither sorted by number
    // nor holding 7 twice.
    sparse.SetVariant(7, "SEVEN");
    EXPECT_THAT(sparse.GetVariants(), ElementsAre(Pair(7, "SEVEN"), Pair(0, "zero")))
        << "numbers keep the order they were first set in";
    EXPECT_TRUE(sparse.HasVariant(7));
    EXPECT_FALSE(sparse.HasVariant(1));

    // An empty line still gets its line break, so the three lines give two breaks in a row.
    EXPECT_EQ(TranslationField::FromLines({"one", "", "three"}).ToText(), "one\n\nthree");
}

// A translation may give only other variants; reading it then shows nothing instead of failing.
TEST(TranslationField, WithoutVariantZeroReadsAsEmpty) {
    TranslationField onlyThree;
    onlyThree.SetVariant(3, "third");
    EXPECT_EQ(onlyThree.ToText(), "");
    // The fallback goes to number 0, not to whichever variant exists. Neither 1 nor 0 is set here,
    // so the result is empty although "third" is available.
    EXPECT_EQ(onlyThree.GetVariant(1), "");
    EXPECT_EQ(onlyThree.GetVariant(3), "third");
    EXPECT_EQ(TranslationField().ToText(), "");
}

TEST(InjectedText, FillsPlaceholders) {
    const TranslationField sun = TranslationField::FromVariants({"Sun", "the Sun", "The Sun"});
    const TranslationField blueprint =
        TranslationField::FromVariants({"Blueprint", "blueprint", "blueprints"});
    const TranslationField moon = TranslationField::FromVariants({"Moon", "the Moon", "The Moon"});

    struct Case {
        const char* what;
        // Held as a string, so each chain is converted while the table is built and its
        // temporaries need not outlive their row.
        std::string result;
        const char* expected;
    };
    // A placeholder is filled only if its name matches in full and its braces, if any, hold digits
    // that fit a number; otherwise it stays as written. In the first case {2} picks "The Sun",
    // while the bare form reads variant 0 and gives "Sun".
    const Case cases[] = {
        {"numbered then plain", TranslationField::FromText("%planet{2}% and %planet%").Inject(sun, "planet"),
         "The Sun and Sun"},
        {"the filetype of Load_Failed",
         TranslationField::FromText("Could not load %filetype{1}% from %filepath%")
             .Inject(blueprint, "filetype")
             .InjectText("/a/b", "filepath"),
         "Could not load blueprint from /a/b"},
        {"a missing variant falls back to 0",
         TranslationField::FromText("Landed on %planet{9}%").Inject(moon, "planet"), "Landed on Moon"},
        {"every occurrence", TranslationField::FromText("%x%-%x%-%x%").InjectText("1", "x"), "1-1-1"},
        {"a name that does not occur", TranslationField::FromText("no %y% here").InjectText("1", "x"),
         "no %y% here"},
        {"a value holding the placeholder is not filled again",
         TranslationField::FromText("%x% %x%").InjectText("%x%", "x"), "%x% %x%"},
        {"leading zeros", TranslationField::FromText("%p{01}%").Inject(moon, "p"), "the Moon"},
        {"braces without digits stay", TranslationField::FromText("%name{}% and %name%").Inject(moon, "name"),
         "%name{}% and Moon"},
        {"braces with letters stay", TranslationField::FromText("%name{a}%").Inject(moon, "name"),
         "%name{a}%"},
        {"a number too large stays", TranslationField::FromText("%name{99999999999}%").Inject(moon, "name"),
         "%name{99999999999}%"},
        {"the name is literal, not a pattern",
         TranslationField::FromText("%a.b{1}% %aXb{1}%").Inject(moon, "a.b"), "the Moon %aXb{1}%"},
        {"pattern characters in the name", TranslationField::FromText("%(x)*{2}%").Inject(moon, "(x)*"),
         "The Moon"},
        {"other names are left alone", TranslationField::FromText("%a{1}% %b{1}%").Inject(moon, "a"),
         "the Moon %b{1}%"},
        {"multi-line text", TranslationField::FromText("one %p{1}%\ntwo %p{2}%").Inject(moon, "p"),
         "one the Moon\ntwo The Moon"},
        {"chained on one InjectedText", InjectedText("%a% %b{1}%").InjectText("A", "a").Inject(moon, "b"),
         "A the Moon"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

// A variant that holds its own placeholder must not be filled in for ever.
TEST(InjectedText, SelfReferringVariantsStillFinish) {
    // Variant 0 refers to variant 1, and variant 1 to itself. Inserted text is not scanned again
    // in the same call, so [%p{1}%] becomes [again %p{1}%] and the new placeholder stays. In the
    // same way [%p%] stops at the text of variant 0.
    const TranslationField loop = TranslationField::FromVariants({"%p{1}%", "again %p{1}%"});
    EXPECT_EQ(std::string(TranslationField::FromText("[%p{1}%]").Inject(loop, "p")), "[again %p{1}%]");
    EXPECT_EQ(std::string(TranslationField::FromText("[%p%]").Inject(loop, "p")), "[%p{1}%]");
}

TEST(RegexMatcher, NamedGroupsOfTheLastMatch) {
    // The name group is greedy and runs up to the last pair of braces: in a{1}{22} it takes a{1}
    // and leaves 22 for the number. The pattern has no end anchor, so the abc after the braces
    // below does not stop a match.
    RegexMatcher matcher("(?<name>.*){(?<number>\\d*)}");
    ASSERT_TRUE(matcher.Match("Blueprint{1}abc"));
    EXPECT_EQ(matcher.GetGroup("name"), "Blueprint");
    EXPECT_EQ(matcher.GetGroup("number"), "1");
    // A group the pattern does not have gives no value and raises no error, the same answer as any
    // group gives after a failed match.
    EXPECT_EQ(matcher.GetGroup("absent"), std::nullopt);
    ASSERT_TRUE(matcher.Match("a{1}{22}")) << "the longest name wins";
    EXPECT_EQ(matcher.GetGroup("name"), "a{1}");
    EXPECT_EQ(matcher.GetGroup("number"), "22");
    EXPECT_FALSE(matcher.Match("plain"));
    EXPECT_EQ(matcher.GetGroup("name"), std::nullopt) << "a failed match replaces the remembered one";

    RegexMatcher lines("^b$");
    EXPECT_TRUE(lines.Match("a\nb\nc")) << "multi-line: ^ and $ work per line";
    RegexMatcher anything(".");
    EXPECT_FALSE(anything.Match("\xFF\xFE")) << "invalid UTF-8 matches nothing, and is no error";
    // A broken pattern is reported when the matcher is made, not at the first Match.
    EXPECT_THROW(RegexMatcher("(unclosed"), std::invalid_argument);
}

TEST(RegexMatcher, EscapeMatchesTheTextItself) {
    const char* texts[] = {"a.b", "(x)*+?", "[set]{2}", "back\\slash", "$^|", "ünï cödé", "plain_name"};
    for (const char* text : texts) {
        // The anchors tie the pattern to the whole text. Without the end anchor, the second check
        // below would still find the text in front of the added x.
        RegexMatcher matcher("^" + RegexMatcher::Escape(text) + "$");
        EXPECT_TRUE(matcher.Match(text)) << text;
        EXPECT_FALSE(matcher.Match(std::string(text) + "x")) << text;
    }
}
