/*
 * Checks how records and single values are turned into JSON text and back, in memory and in files.
 * Most tests send the records from JsonTestRecords.h through ToJson() and FromJson() and compare
 * either the exact text or the values read. FromJson() has three outcomes: a value, an empty
 * optional for blank text or null, and a JsonError that names the bad value's place. The rule
 * tests ask directly which members are saved. The tests at the end use SaveJson() and TryLoad() on
 * a data folder, where failures turn into a false result and at most one log line.
 */
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/io/JsonPropertyFilter.h"
#include "src/foundation/io/SaveContractResolver.h"
#include "src/foundation/io/TypedJsonMemberRule.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/JsonTestRecords.h"
#include "tests/foundation/io/LogCounter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace Tavo {
namespace {

using testing::BurnRecord;
using testing::EveryKind;
using testing::FixedVersion;
using testing::JointRecord;
using testing::LogCounter;
using testing::Mode;
using testing::PartRecord;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Same float, NaN included.
bool Same(double a, double b) {
    // NaN never equals itself and -0.0 equals 0.0, so both need more than ==: two NaNs count as
    // the same, while zeros of different sign don't.
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// The numbers and texts differ from the defaults written out in the next test, so a member lost on
// the way can't pass by falling back to its default.
EveryKind FilledRecord() {
    EveryKind record;
    record.enabled = false;
    record.count = -7;
    // This is 2^53 + 1. Passing through a double would turn it into 9007199254740992, so it has to
    // be read and written as a whole number.
    record.big = 9007199254740993;  // not exact as a double
    // Above 2147483647, so reading it as a signed 32-bit number would fail or change it.
    record.flags = 4000000000u;
    record.volume = 0.1f;
    record.mass = 1234.5678;
    record.title = "Kestrel \"Mk2\" \u00e9";
    record.note = "careful";
    record.mode = Mode::Challenge;
    record.position = {-3.25f, 1e-7f};
    record.tint = {0.2f, 0.4f, 0.6f, 0.8f};
    record.velocity = {1e300, -2.5};
    record.camera = {1.0, 2.0, -3000.0};
    record.parts = {{"Capsule", {0.0f, 1.5f}, 20.0f, {{"fuel", 0.75}}}, {"Tank", {0.5f, -1.0f}, -kInf, {}}};
    record.joints = {{0, 1}, {1, 2}};
    record.toggles.Set("zeta", true);
    record.toggles.Set("alpha", false);
    // JSON names are always text, so the integer keys, a negative one among them, have to be
    // written as strings and parsed again.
    record.byIndex = {{-1, "minus"}, {10, "ten"}};
    record.burn = {45.0f, "0.5,0.25"};
    // Decides whether the burn is written at all; without it the values set above would not reach
    // the text.
    record.burned = true;
    record.SetSpeed(12.5f);
    return record;
}

void ExpectSameRecord(const EveryKind& a, const EveryKind& b) {
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.big, b.big);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.volume, b.volume);
    // A plain comparison would fail for two records with the default mass, which is NaN.
    EXPECT_TRUE(Same(a.mass, b.mass)) << a.mass << " vs " << b.mass;
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.note, b.note);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.position.x, b.position.x);
    EXPECT_EQ(a.position.y, b.position.y);
    EXPECT_EQ(a.tint, b.tint);
    EXPECT_EQ(a.velocity, b.velocity);
    EXPECT_EQ(a.camera.x, b.camera.x);
    EXPECT_EQ(a.camera.y, b.camera.y);
    EXPECT_EQ(a.camera.z, b.camera.z);
    // Stops before the loop could index past the end of a shorter list. ASSERT returns only from
    // this helper; the calling test goes on.
    ASSERT_EQ(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        EXPECT_EQ(a.parts[i].name, b.parts[i].name) << i;
        EXPECT_EQ(a.parts[i].position.x, b.parts[i].position.x) << i;
        EXPECT_EQ(a.parts[i].position.y, b.parts[i].position.y) << i;
        EXPECT_EQ(a.parts[i].temperature, b.parts[i].temperature) << i;
        EXPECT_EQ(a.parts[i].numbers, b.parts[i].numbers) << i;
    }
    ASSERT_EQ(a.joints.size(), b.joints.size());
    for (std::size_t i = 0; i < a.joints.size(); ++i) {
        EXPECT_EQ(a.joints[i].partA, b.joints[i].partA) << i;
        EXPECT_EQ(a.joints[i].partB, b.joints[i].partB) << i;
    }
    EXPECT_TRUE(a.toggles == b.toggles);
    EXPECT_EQ(a.byIndex, b.byIndex);
    EXPECT_EQ(a.burned, b.burned);
    EXPECT_EQ(a.burn.angle, b.burn.angle);
    EXPECT_EQ(a.burn.top, b.burn.top);
    EXPECT_EQ(a.speed(), b.speed());
}

// Compares the whole text, so a change in name, order or number format shows up here. The enum is
// written as its number, whole floats keep their ".0", and empty lists and maps are still written.
TEST(JsonFiles, DefaultRecordWritesItsMembersInDeclarationOrder) {
    // The empty note and the unburned burn are left out; the speed property is there, the NaN mass as text.
    EXPECT_EQ(JsonFiles::ToJson(EveryKind{}),
              R"({"enabled":true,"count":3,"big":0,"flags":0,"volume":0.5,"mass":"NaN","title":"untitled",)"
              R"("mode":1,"position":{"x":1.0,"y":2.0},"tint":{"r":1.0,"g":0.5,"b":0.25,"a":1.0},)"
              R"("velocity":{"x":3.0,"y":4.0},"camera":{"x":0.0,"y":0.0,"z":-10.0},"parts":[],"joints":[],)"
              R"("toggles":{},"byIndex":{},"speed":0.0})");
}

TEST(JsonFiles, EveryKindRoundTrips) {
    const EveryKind original = FilledRecord();
    for (bool indented : {false, true}) {
        const std::string text = JsonFiles::ToJson(original, indented);
        const std::optional<EveryKind> read = JsonFiles::FromJson<EveryKind>(text);
        // Reading an empty optional below would be undefined, so the test has to stop here.
        ASSERT_TRUE(read) << text;
        ExpectSameRecord(*read, original);
        // Also catches differences that comparing values can't show, such as another order of the
        // members.
        EXPECT_EQ(JsonFiles::ToJson(*read, indented), text) << "writing what was read gives the same text";
    }
    // Fixes the indented layout: two spaces per level, one space after the colon and one member
    // per line.
    EXPECT_NE(JsonFiles::ToJson(original, true).find("\n  \"count\": -7,\n"), std::string::npos);
}

TEST(JsonFiles, MembersMissingFromTheTextKeepTheirDefaults) {
    struct Case {
        const char* text;
        int count;
        std::string title;
        float positionX;
        // True once the text contains a burn, even an incomplete one; the record keeps this flag
        // beside the burn's own values.
        bool burned;
    };
    const Case cases[] = {
        {"{}", 3, "untitled", 1.0f, false},
        {R"({"count":9})", 9, "untitled", 1.0f, false},
        {R"({"position":{"x":5}})", 3, "untitled", 5.0f, false},         // y keeps its 2
        {R"({"title":null,"count":null})", 3, "untitled", 1.0f, false},  // nulls are skipped
        {R"({"unknown":[1,2],"Count":9})", 3, "untitled", 1.0f, false},  // names are case-sensitive
        {R"({"burn":{"angle":3}})", 3, "untitled", 1.0f, true},
        {R"({"count":1,"count":2})", 2, "untitled", 1.0f, false},  // a repeated name: the last one
    };
    for (const Case& c : cases) {
        const std::optional<EveryKind> read = JsonFiles::FromJson<EveryKind>(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->count, c.count) << c.text;
        EXPECT_EQ(read->title, c.title) << c.text;
        EXPECT_EQ(read->position.x, c.positionX) << c.text;
        // No row gives a y, so even the row with a position must keep 2. The object in the text is
        // read into the existing value and doesn't replace it with a fresh one.
        EXPECT_EQ(read->position.y, 2.0f) << c.text;
        EXPECT_EQ(read->burned, c.burned) << c.text;
        EXPECT_TRUE(std::isnan(read->mass)) << c.text;
        EXPECT_EQ(read->tint, engine::Color(1.0f, 0.5f, 0.25f, 1.0f)) << c.text;
    }
}

TEST(JsonFiles, VectorsAndColoursAreWrittenAsTheirComponentsOnly) {
    // Values worked out from the components, such as a vector's magnitude, must not appear in the
    // text.
    EXPECT_EQ(JsonFiles::ToJson(engine::Vector2(3.0f, -4.0f)), R"({"x":3.0,"y":-4.0})");
    EXPECT_EQ(JsonFiles::ToJson(engine::Color(0.1f, 0.2f, 0.3f, 0.5f)),
              R"({"r":0.1,"g":0.2,"b":0.3,"a":0.5})");
    EXPECT_EQ(JsonFiles::ToJson(Double2(3.0, 4.0)), R"({"x":3.0,"y":4.0})");
    EXPECT_EQ(JsonFiles::ToJson(Double3(1.0, 2.0, 0.1)), R"({"x":1.0,"y":2.0,"z":0.1})");
    EXPECT_EQ(JsonFiles::ToJson(PartRecord{"A", {1.0f, 2.0f}, 0.0f, {}}),
              R"({"n":"A","p":{"x":1.0,"y":2.0},"t":0.0,"N":{}})");
}

TEST(JsonFiles, NonFiniteNumbersRoundTripAsText) {
    struct Case {
        float value;
        const char* text;  // how it is spelled in the file
    };
    // JSON has no literals for NaN and the infinities, so they are written as strings. Finite
    // values use a short text that still reads back to the same float: the smallest one is about
    // 1.4e-45, and "1e-45" is nearer to it than to zero.
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), R"("NaN")"},
        {kInf, R"("Infinity")"},
        {-kInf, R"("-Infinity")"},
        {FLT_MAX, "3.4028235e+38"},  // reads back as FLT_MAX, not as an infinity
        {-0.0f, "-0.0"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& c : cases) {
        // A float member of one record...
        PartRecord part;
        part.temperature = c.value;
        const std::string partText = JsonFiles::ToJson(part);
        // Searching with the member's name in front ties the spelling to this value and not to
        // another number in the record.
        EXPECT_NE(partText.find(std::string("\"t\":") + c.text), std::string::npos) << partText;
        const std::optional<PartRecord> readPart = JsonFiles::FromJson<PartRecord>(partText);
        ASSERT_TRUE(readPart);
        EXPECT_TRUE(Same(readPart->temperature, c.value)) << partText;

        // ... and float and double members of another, and a value inside a map.
        EveryKind record;
        record.volume = c.value;
        // Only the value is checked for the double, not its spelling: FLT_MAX widened to a double
        // needs more digits than the float's short text.
        record.mass = static_cast<double>(c.value);
        record.parts = {PartRecord{"x", {}, 0.0f, {{"v", static_cast<double>(c.value)}}}};
        const std::string text = JsonFiles::ToJson(record);
        const std::optional<EveryKind> read = JsonFiles::FromJson<EveryKind>(text);
        ASSERT_TRUE(read);
        EXPECT_TRUE(Same(read->volume, c.value)) << text;
        EXPECT_TRUE(Same(read->mass, static_cast<double>(c.value))) << text;
        // at() throws if the part or the map entry is missing, so a lost value fails the test.
        EXPECT_TRUE(Same(read->parts.at(0).numbers.at("v"), static_cast<double>(c.value))) << text;
    }
    // A float beyond the float range reads as an infinity.
    const std::optional<PartRecord> huge = JsonFiles::FromJson<PartRecord>(R"({"t":-1e39})");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->temperature, -kInf);
}

TEST(JsonFiles, SingleValuesAndTheOlderWrapperLayout) {
    // Direct form and wrapper form read alike.
    EXPECT_EQ(JsonFiles::FromJson<std::string>(R"("1.2.3")"), "1.2.3");
    // The older layout puts the value into an object whose only member is called "value".
    EXPECT_EQ(JsonFiles::FromJson<std::string>(R"({"value":"1.2.3"})"), "1.2.3");
    EXPECT_EQ(JsonFiles::FromJson<int>("42"), 42);
    EXPECT_EQ(JsonFiles::FromJson<int>(R"({"value":42})"), 42);
    EXPECT_EQ(JsonFiles::FromJson<std::vector<std::string>>(R"({"value":["a","b"]})"),
              (std::vector<std::string>{"a", "b"}));
    // A value type in the direct form is not mistaken for an empty wrapper.
    const std::optional<Double2> direct = JsonFiles::FromJson<Double2>(R"({"x":1,"y":2})");
    ASSERT_TRUE(direct);
    // {"x":1,"y":2} is an object without "value". Treating it as a wrapper would leave the vector
    // at its defaults.
    EXPECT_EQ(*direct, Double2(1.0, 2.0));
    const std::optional<Double2> wrapped = JsonFiles::FromJson<Double2>(R"({"value":{"x":1,"y":2}})");
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(*wrapped, Double2(1.0, 2.0));
    // One member named "value" that doesn't fit the wrapper is read as the record it is.
    const std::map<std::string, std::string> map =
        *JsonFiles::FromJson<std::map<std::string, std::string>>(R"({"value":"plain"})");
    // Unwrapping would need an object for the map but finds the text "plain", so the reader falls
    // back to a map with one entry under the key "value".
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"value", "plain"}}));
    // A wrapper with null inside, and a second member, are direct forms.
    using OptionalInts = std::map<std::string, std::optional<int>>;
    using Ints = std::map<std::string, int>;
    // Taken as a wrapper, the null would give no map at all; read directly, it is one entry
    // holding an empty optional.
    EXPECT_EQ(JsonFiles::FromJson<OptionalInts>(R"({"value":null})")->size(), 1u);
    EXPECT_EQ(JsonFiles::FromJson<Ints>(R"({"value":1,"other":2})")->size(), 2u);
    // Empty text and null give nothing.
    EXPECT_FALSE(JsonFiles::FromJson<int>(""));
    // Blank text is not an error here, whereas text that starts a value and breaks off throws a
    // JsonError.
    EXPECT_FALSE(JsonFiles::FromJson<int>(" \n"));
    EXPECT_FALSE(JsonFiles::FromJson<EveryKind>("null"));
    // Strings are written as JSON strings, lists as arrays, maps as objects.
    EXPECT_EQ(JsonFiles::ToJson(std::string("1.2.3")), R"("1.2.3")");
    // The set sorts its values, so they are written in ascending order whatever order they were
    // given in.
    EXPECT_EQ(JsonFiles::ToJson(std::set<int>{3, 1}), "[1,3]");
    EXPECT_EQ(JsonFiles::ToJson(std::map<std::string, int>{{"b", 2}, {"a", 1}}), R"({"a":1,"b":2})");
    // An empty optional in a list is written as null, because leaving it out would shift the
    // positions of the others. As a member of a record it is left out.
    EXPECT_EQ(JsonFiles::ToJson(std::vector<std::optional<int>>{1, std::nullopt}), "[1,null]");
}

TEST(JsonFiles, BadTextFailsWithThePathOfTheBadValue) {
    struct Case {
        const char* text;
        const char* where;  // empty: a reader error without a path
    };
    // The path uses the names in the text and counts from 0, so the second part's x is
    // "parts[1].p.x". A map key that isn't a number is reported at the map itself, "byIndex". 5.5
    // has a fraction, 3000000000 is beyond a 32-bit int and -1 doesn't fit an unsigned member;
    // none of them is rounded or wrapped.
    const Case cases[] = {
        {"{", ""},
        {R"({"count":1} trailing)", ""},
        {R"({"count":"three"})", "count"},
        {R"({"count":5.5})", "count"},
        {R"({"count":3000000000})", "count"},
        {R"({"flags":-1})", "flags"},
        {R"({"parts":[{}, {"p":{"x":"left"}}]})", "parts[1].p.x"},
        {R"({"parts":[null]})", "parts[0]"},
        {R"({"byIndex":{"ten":"x"}})", "byIndex"},
        {R"({"toggles":{"a":1}})", "toggles.a"},
        {"[1,2]", ""},
    };
    for (const Case& c : cases) {
        try {
            JsonFiles::FromJson<EveryKind>(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.where(), c.where) << c.text << ": " << e.what();
        }
    }
    // A hostile file nested far deeper than any record neither overflows the stack nor reads.
    EXPECT_THROW(JsonFiles::FromJson<EveryKind>(std::string(20000, '[')), JsonError);
    // Every bracket is closed here, so this text, unlike the one before, can't be refused for
    // ending too early.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    EXPECT_THROW(JsonFiles::FromJson<EveryKind>(deep), JsonError);
    // Whole numbers written as 5.0 are fine.
    EXPECT_EQ(JsonFiles::FromJson<EveryKind>(R"({"count":5.0})")->count, 5);
}

TEST(JsonFiles, AWrongKindIsNamedWithItsArticle) {
    // Pairs of a text and a part of the expected message. They cover "a" and "an" as well as
    // booleans, which are described without an article.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"count":"three"})", "expected a whole number, found a string"},
        {R"({"count":[3]})", "expected a whole number, found an array"},
        {R"({"count":{"n":3}})", "expected a whole number, found an object"},
        {R"({"count":true})", "expected a whole number, found true or false"},
        {R"({"title":4})", "found a number"},
    };
    for (const auto& [text, message] : cases) {
        try {
            JsonFiles::FromJson<EveryKind>(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const JsonError& e) {
            // Only a part is searched for, so the message may say more, such as where the value
            // stands.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << text << ": " << e.what();
        }
    }
}

TEST(JsonFiles, EmptyOptionalMembersAreLeftOutAndReadBackEmpty) {
    EveryKind record;
    record.note.reset();
    const std::string text = JsonFiles::ToJson(record);
    // Searching the whole text works because no other member name or default value contains
    // "note".
    EXPECT_EQ(text.find("note"), std::string::npos);
    const std::optional<EveryKind> read = JsonFiles::FromJson<EveryKind>(text);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->note);
}

TEST(JsonFiles, ContainersReadFromTheFileReplaceTheirDefaults) {
    struct WithDefaults {
        std::vector<int> keys{1, 2};
        // This is how a record describes itself to JsonFiles: a tuple pairing each name in the
        // text with a pointer to its member.
        static constexpr auto JsonMembers() { return std::tuple{JsonField("keys", &WithDefaults::keys)}; }
    };
    // The text repeats the defaults on purpose. Appending to the existing list would give 1, 2, 1,
    // 2.
    EXPECT_EQ(JsonFiles::FromJson<WithDefaults>(R"({"keys":[1,2]})")->keys, (std::vector<int>{1, 2}));
    EXPECT_EQ(JsonFiles::FromJson<WithDefaults>(R"({})")->keys, (std::vector<int>{1, 2}));
}

TEST(JsonMemberRules, RulesApplyOnlyToTheirOwnType) {
    // The list names the members to keep. Any other name is excluded, but only when the member
    // belongs to engine::Color; for other types the rule has no say.
    const TypedJsonMemberRule<engine::Color> colour({"r", "g", "b", "a"});
    EXPECT_FALSE(colour.IsExcluded({"r", typeid(engine::Color)}));
    EXPECT_TRUE(colour.IsExcluded({"grayscale", typeid(engine::Color)}));
    EXPECT_TRUE(colour.IsExcluded({"R", typeid(engine::Color)}));  // exact names
    EXPECT_FALSE(colour.IsExcluded({"r", typeid(PartRecord)}));
    EXPECT_FALSE(colour.IsExcluded({"grayscale", typeid(PartRecord)}));

    struct Case {
        const char* name;
        // A type_index can be stored and copied in a table, which the type_info returned by typeid
        // doesn't allow.
        std::type_index type;
        bool excluded;
    };
    const Case cases[] = {
        {"x", typeid(engine::Vector2), false},
        {"magnitude", typeid(engine::Vector2), true},
        {"a", typeid(engine::Color), false},
        {"linear", typeid(engine::Color), true},
        {"z", typeid(Double3), false},
        {"magnitude", typeid(Double3), true},
        {"magnitude", typeid(Double2), false},  // no rule: Double2 saves its settable members only
        {"magnitude", typeid(PartRecord), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonPropertyFilter::IsExcluded({c.name, c.type}), c.excluded)
            << c.name << " of " << c.type.name();
    // The two calls differ only in the last flag, which says whether the member can be set: one
    // that can't is dropped whatever its name.
    EXPECT_FALSE(SaveContractResolver::Keeps({"level", typeid(FixedVersion), false}));
    EXPECT_TRUE(SaveContractResolver::Keeps({"level", typeid(FixedVersion), true}));
}

TEST(JsonMemberRules, MembersThatCantBeSetAreNeitherWrittenNorRead) {
    // `version` can't be set, so it is missing from the text. When a file does contain it, the 9
    // is ignored without an error and the record keeps its 2, while `level` beside it is still
    // read.
    EXPECT_EQ(JsonFiles::ToJson(FixedVersion{}), R"({"level":1})");
    const std::optional<FixedVersion> read = JsonFiles::FromJson<FixedVersion>(R"({"version":9,"level":4})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->version, 2);
    EXPECT_EQ(read->level, 4);
}

class JsonFilesOnDisk : public ::testing::Test {
protected:
    engine::testing::ScopedDataFolder data;
    // Keeps counting for the whole test, so a test with several steps has to compare the count
    // before and after each one.
    LogCounter log;
    FolderPath folder{data.str()};
};

TEST_F(JsonFilesOnDisk, SaveJsonCreatesTheFolderAndTryLoadReadsItBack) {
    // GetFile() without its second argument creates nothing, so World and World/Sub are left for
    // SaveJson() to make.
    const FilePath file = folder.GetFile("World/Sub/Rockets.txt");
    JsonFiles::SaveJson(file, FilledRecord(), true);
    EveryKind read;
    ASSERT_TRUE(JsonFiles::TryLoad(file, read));
    ExpectSameRecord(read, FilledRecord());
    // Neither a successful save nor a successful load writes to the log.
    EXPECT_EQ(log.lines(), 0);

    const FilePath version = folder.GetFile("Version.txt");
    JsonFiles::SaveJson(version, std::string("1.5"));
    // A single value is saved in the direct form, quotes included, not inside a "value" wrapper.
    EXPECT_EQ(version.ReadText(), R"("1.5")");
    std::string text;
    EXPECT_TRUE(JsonFiles::TryLoad(version, text));
    EXPECT_EQ(text, "1.5");
}

TEST_F(JsonFilesOnDisk, TryLoadFailsQuietlyForMissingFilesAndWithOneLineOtherwise) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        int logLines;
    };
    // A missing file is an expected case and stays out of the log. A file that exists but gives no
    // record is worth a line, even if it is only blank or null.
    const Case cases[] = {
        {"missing.txt", nullptr, 0},
        {"empty.txt", "", 1},
        {"blank.txt", "  \n", 1},
        {"corrupt.txt", R"({"count":)", 1},
        {"mismatch.txt", R"({"count":"x"})", 1},
        {"null.txt", "null", 1},
    };
    for (const Case& c : cases) {
        const FilePath file = folder.GetFile(c.name);
        if (c.text) file.WriteText(c.text);
        EveryKind read;
        // Differs from the default 3, so the check below can tell a record that was reset from one
        // that was left as it was.
        read.count = 99;
        const int before = log.lines();
        EXPECT_FALSE(JsonFiles::TryLoad(file, read)) << c.name;
        EXPECT_EQ(read.count, 3) << c.name << ": the default record comes back";
        EXPECT_EQ(log.lines() - before, c.logLines) << c.name;
        if (c.logLines) {
            // The line has to name the file. It is checked only when one was written, since last()
            // would otherwise not belong to this row.
            EXPECT_NE(log.last().find(c.name), std::string::npos) << log.last();
        }
    }
}

}  // namespace
}  // namespace Tavo
