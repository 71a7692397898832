/*
 * Pins down how the INI parser reads text and how it lays it out again. Text passed to the
 * constructor becomes named sections plus one global section, each with ordered keys whose values
 * carry comments and blank-line counts; ToText turns the sections back into text. Reading is
 * tested first, from tables of small inputs, then errors and editing, then the exact layout. The
 * last two tests join both halves: what was written must survive reading, and what was read must
 * survive writing.
 */
#include "src/translations/IniFormatError.h"
#include "src/translations/IniParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Tavo::IniFormatError;
using Tavo::IniParser;
using Tavo::IniSection;
using Tavo::IniValue;
using testing::ElementsAre;

namespace {

// One expected entry: section, key, value and the comments read around it.
struct Entry {
    const char* section;
    const char* key;
    const char* value;
    // Absent and empty differ: nullopt expects that no comment was read, and the comparison would
    // fail on an empty string.
    std::optional<std::string> commentAfter = std::nullopt;
    std::optional<std::string> commentBefore = std::nullopt;
    int blankLinesBefore = 0;
};

// Renders the parsed sections for failure messages, with keys and values in angle brackets so that
// stray blanks at either end show up.
std::string Describe(const IniParser& ini) {
    std::string out;
    for (const auto& [name, section] : ini.data().sections()) {
        out += "[" + name + "]";
        for (const auto& [key, value] : section->values()) out += " <" + key + ">=<" + value.value + ">";
        out += "\n";
    }
    return out;
}

}  // namespace

TEST(IniParser, ReadsEntriesWithTheirComments) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<Entry> entries;
    };
    // The first marker on a line ends the value, and later ones belong to the comment: "a//b#c"
    // gives "a" with comment "b#c". A key repeated on the next line continues the value, so "one",
    // "" and "three" become "one\n\nthree". Comment lines above an entry each end in a line break,
    // while a comment after a value has none. Of the entry "key = value  ", the blanks around "="
    // stay and those at the line's ends go.
    const Case cases[] = {
        {"trailing ; note", "[S]\nkey=value;note", {{"S", "key", "value", "note"}}},
        {"// ends the value before a later #", "[S]\nkey=a//b#c", {{"S", "key", "a", "b#c"}}},
        {"# alone", "[S]\nkey=a#b;c", {{"S", "key", "a", "b;c"}}},
        {"a web address loses its // part",
         "[S]\nurl=https://example.invalid/x",
         {{"S", "url", "https:", "example.invalid/x"}}},
        {"blanks around = stay, indentation goes", "[S]\n    key = value  ", {{"S", "key ", " value"}}},
        {"nothing after =", "[S]\nkey=", {{"S", "key", ""}}},
        {"= first gives the empty key", "[S]\n=value", {{"S", "", "value"}}},
        {"only the first = splits", "[S]\na=b=c", {{"S", "a", "b=c"}}},
        {"a blank after the marker stays in the comment", "[S]\nkey=v; note", {{"S", "key", "v", " note"}}},
        {"three lines, the middle one empty", "[S]\nk=one\nk=\nk=three", {{"S", "k", "one\n\nthree"}}},
        {"a continuation line drops its trailing comment",
         "[S]\nk=one;first\nk=two;second",
         {{"S", "k", "one\ntwo", "first"}}},
        {"a comment before a continuation goes to the next new entry",
         "[S]\nk=one\n;note\nk=two\nj=x",
         {{"S", "k", "one\ntwo"}, {"S", "j", "x", std::nullopt, "note\n"}}},
        {"comment lines of all markers collect",
         "[S]\n; a\n// b\n#c\nkey=v",
         {{"S", "key", "v", std::nullopt, " a\n b\nc\n"}}},
        {"blank lines before an entry are counted",
         "[S]\na=1\n\n  \n\t\nb=2",
         {{"S", "a", "1"}, {"S", "b", "2", std::nullopt, std::nullopt, 3}}},
        {"blank lines before a header are forgotten",
         "[S]\na=1\n\n\n[T]\nb=2",
         {{"S", "a", "1"}, {"T", "b", "2"}}},
        {"blank lines around comments still count",
         "[S]\na=1\n\n;c\n\nb=2",
         {{"S", "a", "1"}, {"S", "b", "2", std::nullopt, "c\n", 2}}},
        {"lines that are no entry are ignored", "[S]\njust words\nkey=v", {{"S", "key", "v"}}},
        {"the same header twice extends the first section",
         "[A]\na=1\n[B]\nb=1\n[A]\nc=1",
         {{"A", "a", "1"}, {"A", "c", "1"}, {"B", "b", "1"}}},
        {"text after ] is ignored", "[Name] trailing words\nkey=v", {{"Name", "key", "v"}}},
        {"CRLF leaves no carriage return",
         "[S]\r\nkey=value\r\nnext=x;c\r\n",
         {{"S", "key", "value"}, {"S", "next", "x", "c"}}},
        {"a lone CR is no line break", "[S]\nkey=a\rb", {{"S", "key", "a\rb"}}},
        {"no-break spaces are trimmed like blanks", "[S]\n\xC2\xA0key=v\xC2\xA0", {{"S", "key", "v"}}},
        {"broken UTF-8 is no blank",
         "[S]\nkey=v\xE2\x80"
         "A",
         {{"S", "key",
           "v\xE2\x80"
           "A"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IniParser ini(c.text);
        // The total catches entries that should not be there; the loop over the expected ones
        // would not notice them.
        std::size_t total = 0;
        for (const auto& [name, section] : ini.data().sections()) total += section->values().size();
        EXPECT_EQ(total, c.entries.size()) << Describe(ini);
        for (const Entry& entry : c.entries) {
            // Looked up with Find, because GetSection creates a section that is missing and would
            // hide the failure.
            const IniSection* section = ini.data().sections().Find(entry.section)
                                            ? ini.data().sections().Find(entry.section)->get()
                                            : nullptr;
            // Fatal, as the pointer is used on the next line; the same holds for the value below.
            ASSERT_NE(section, nullptr) << "section " << entry.section << "\n" << Describe(ini);
            const IniValue* value = section->GetValue(entry.key);
            ASSERT_NE(value, nullptr) << "key <" << entry.key << ">\n" << Describe(ini);
            EXPECT_EQ(value->value, entry.value) << entry.key;
            EXPECT_EQ(value->commentAfter, entry.commentAfter) << entry.key;
            EXPECT_EQ(value->commentBefore, entry.commentBefore) << entry.key;
            EXPECT_EQ(value->blankLinesBefore, entry.blankLinesBefore) << entry.key;
        }
    }
}

TEST(IniParser, EntriesBeforeTheFirstHeaderAreGlobal) {
    // "First" appears twice but is listed once, at its first place, and "loose" stands before any
    // header.
    IniParser ini("loose=1\n[First]\na=1\n[Second]\nb=2\n[First]\nc=3");
    EXPECT_THAT(ini.GetSectionNames(), ElementsAre("First", "Second"));
    ASSERT_NE(ini.data().globals.GetValue("loose"), nullptr);
    EXPECT_EQ(ini.data().globals.name(), "Globals");
    // An entry from the top of the text is not a fallback for sections: asking a named section for
    // it finds nothing.
    EXPECT_EQ(ini.GetSection("First").GetValue("loose"), nullptr);
    // The global section is never written.
    EXPECT_EQ(ini.ToText().find("loose"), std::string::npos);
}

TEST(IniParser, SectionCommentsComeFromTheLinesAboveTheHeader) {
    // Only the marker itself is removed, so "# about B" and "// more" give " about B\n more\n",
    // with the blanks kept. The second [A] follows directly on [B] and brings no comment of its
    // own.
    const IniParser ini(";about A\n[A]\na=1\n# about B\n// more\n[B]\n[A]\nb=2");
    EXPECT_EQ(ini.data().sections().Find("A")->get()->comment, "about A\n")
        << "a repeated header without comment keeps the first one";
    EXPECT_EQ(ini.data().sections().Find("B")->get()->comment, " about B\n more\n");
}

TEST(IniParser, BrokenTextFails) {
    // A header without its closing bracket fails the whole text, even though the section before it
    // is well formed.
    EXPECT_THROW(IniParser("[Good]\na=1\n[Bad\nb=2"), IniFormatError);
    // A line break in a name could not be written as one header line, so the constructor refuses
    // it.
    EXPECT_THROW(IniSection("two\nlines"), std::invalid_argument);
    EXPECT_THROW(IniSection("two\r\nlines"), std::invalid_argument);
    // Only the message is checked here; that the constructor throws is already covered above.
    try {
        IniSection("a\nb");
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Section name is invalid!");
    }
    IniParser empty;
    // GetSection normally adds a section it does not find, so the name has to be refused before
    // anything is stored.
    EXPECT_THROW(empty.GetSection("x\ny"), std::invalid_argument);
    EXPECT_TRUE(empty.GetSectionNames().empty()) << "a refused name adds no section";
}

TEST(IniParser, SetValueKeepsThePlaceOfAReplacedKey) {
    IniSection section("S");
    section.SetValue("a", IniValue("1"));
    section.SetValue("b", IniValue("2"));
    // Replacing "a" changes its value in place; had it been removed and added again, the order
    // would be b, a.
    section.SetValue("a", IniValue("3"));
    std::vector<std::string> order;
    for (const auto& [key, value] : section.values()) order.push_back(key + "=" + value.value);
    EXPECT_THAT(order, ElementsAre("a=3", "b=2"));
}

TEST(IniParser, WritesTheLayoutItDescribes) {
    IniParser ini;
    // On an empty parser this creates the section, and the reference is then used to fill it.
    IniSection& first = ini.GetSection("First");
    first.comment = "About the first";
    IniValue a("1");
    a.commentBefore = "Directly under the header";
    a.blankLinesBefore = 4;  // the first entry never gets blank lines
    first.SetValue("a", a);
    IniValue b("2");
    // Written as two empty lines above b, in contrast to the ignored 4 on the first entry.
    b.blankLinesBefore = 2;
    b.commentAfter = "after b";
    first.SetValue("b", b);
    // No blank lines are asked for, yet one is written, because an entry with a comment above it
    // is set apart from the one before.
    IniValue c("3");
    c.commentBefore = "Above c";
    first.SetValue("c", c);
    // A value of several lines is written as its key repeated once per line, the empty middle line
    // as "multi=". One blank line goes before the block and one after it, so d gets one without
    // asking.
    first.SetValue("multi", IniValue("x\n\ny"));
    first.SetValue("d", IniValue("4"));
    IniSection& second = ini.GetSection("Second");
    IniValue e("5");
    // Only the first line of this comment fits behind the value; the second goes on a comment line
    // of its own below.
    e.commentAfter = "two\nlines";
    second.SetValue("e", e);

    // Comments gain "# " in front, entries are indented by four blanks, and a blank line stands
    // before each section, the first included.
    EXPECT_EQ(ini.ToText(),
              "\n"
              "# About the first\n"
              "[First]\n"
              "# Directly under the header\n"
              "    a=1\n"
              "\n"
              "\n"
              "    b=2# after b\n"
              "\n"
              "# Above c\n"
              "    c=3\n"
              "\n"
              "    multi=x\n"
              "    multi=\n"
              "    multi=y\n"
              "\n"
              "    d=4\n"
              "\n"
              "[Second]\n"
              "    e=5# two\n"
              "# lines\n");
}

// Text the writer made reads back and writes again unchanged.
TEST(IniParser, WriteReadWriteGivesTheSameText) {
    const auto build = [](IniParser& ini) {
        IniSection& general = ini.GetSection("General");
        general.comment = "First section";
        IniValue a("Cancel");
        // Written as "# Buttons" and read back as " Buttons\n", with the blank and the line break
        // now part of the comment. The writer must turn both forms into the same line, or the
        // second text would differ.
        a.commentBefore = "Buttons";
        general.SetValue("Cancel", a);
        IniValue b("On");
        b.blankLinesBefore = 1;
        general.SetValue("On", b);
        IniValue c("Off");
        c.commentAfter = "short";
        general.SetValue("Off", c);
        // Covers a block with a comment above it; the comment must appear once, not before each
        // repeated "Multi" line.
        IniValue multi("line one\nline two");
        multi.commentBefore = "A block";
        general.SetValue("Multi", multi);
        // The writer puts a blank line after the block, which is read back as a count of 1 on this
        // entry. Writing again must not add a second one to it.
        general.SetValue("After", IniValue("x"));
        IniSection& planets = ini.GetSection("Planets");
        // Braces and digits in a key are plain text: these are two different keys, not one
        // continued value.
        planets.SetValue("Earth{0}", IniValue("Earth"));
        planets.SetValue("Earth{1}", IniValue("the Earth"));
        IniValue spaced("Mars");
        spaced.blankLinesBefore = 2;
        // Two comment lines together with two blank lines, to check that neither count grows on
        // the second pass.
        spaced.commentBefore = "two lines\nof comment";
        planets.SetValue("Mars{0}", spaced);
        // A section with a comment but no entries, so its header has nothing after it to hold on
        // to.
        IniSection& empty = ini.GetSection("Empty");
        empty.comment = "nothing in here";
    };
    IniParser original;
    build(original);
    const std::string written = original.ToText();
    IniParser reread(written);
    EXPECT_EQ(reread.ToText(), written);
}

// Hand-written text: the writer puts every comment as "# " lines and lays entries out its own way, but
// what was read stays what is read.
TEST(IniParser, ReadWriteReadKeepsSectionsKeysValuesAndComments) {
    // The inputs mix markers, CRLF, repeated headers, empty values, an empty key and a section
    // without entries. In the fourth, "loose" is global and so not written; the comparison below
    // walks the named sections only.
    const char* texts[] = {
        "; about\n[Main]\nkey=value ; note\n\n\n; before b\nb=two\nmulti=1\nmulti=2\nmulti=3\nlast=x // end",
        "[A]\r\n// above\r\n    indented = spaced  \r\n[B]\r\n# one\r\n# two\r\nk=v\r\n[A]\r\nmore=1\r\n",
        "[Only]\nfirst=\n\n  \nsecond=\n=empty key\nweird key{3}=x",
        "loose=ignored\n# section note\n[S]\nk=a# b\n[T]\n",
        // The first line's comment stays on the first line, where it is read again.
        "[M]\nmulti=first ; on the first line\nmulti=second\nnext=1 ; own\n",
        // Blanks before a continuation line's (dropped) comment stay part of the value.
        "[M]\nk=a\nk=b  ; dropped\nk=\xE3\x80\x80; ideographic blank\nk=c\nk=\t\n",
    };
    for (const char* text : texts) {
        // This parse is kept as the reference and is never written; a second one of the same text
        // does the writing.
        const IniParser first(text);
        IniParser copy(text);
        const std::string written = copy.ToText();
        IniParser second(written);
        SCOPED_TRACE(text);
        // The first writing may change the layout, but from then on the text must stay the same.
        EXPECT_EQ(second.ToText(), written) << "written text, read and written again, changed";
        // Fatal, because the loop looks up each name in the second parse and dereferences the
        // result unchecked.
        ASSERT_EQ(second.GetSectionNames(), first.GetSectionNames());
        for (const auto& [name, section] : first.data().sections()) {
            const IniSection& other = **second.data().sections().Find(name);
            EXPECT_EQ(other.comment, section->comment) << name;
            // Keys are collected in order, so this checks their sequence as well as their
            // presence. The match is fatal because GetValue is dereferenced below.
            std::vector<std::string> keys, otherKeys;
            for (const auto& [key, value] : section->values()) keys.push_back(key);
            for (const auto& [key, value] : other.values()) otherKeys.push_back(key);
            ASSERT_EQ(otherKeys, keys) << name;
            for (const auto& [key, value] : section->values()) {
                const IniValue& again = *other.GetValue(key);
                EXPECT_EQ(again.value, value.value) << key;
                // Blank-line counts are not compared, as the writer adds blank lines by its own
                // rules. Comments must match to the character, so a comment read without a leading
                // blank, like one from "#x", would not fit this check.
                EXPECT_EQ(again.commentBefore, value.commentBefore) << key;
                EXPECT_EQ(again.commentAfter, value.commentAfter) << key;
            }
        }
    }
}
