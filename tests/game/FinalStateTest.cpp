// The record two runs of a test compare: exact to the bit, blind only to the real-clock fields it is told
// of, read back as written whatever the bytes, and naming the first difference.
#include "tests/game/FinalState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Tavo::testing {
namespace {

FinalState Of(std::vector<std::pair<std::string, std::string>> values) {
    FinalState state;
    for (auto& [name, value] : values) state.Add(name, value);
    return state;
}

TEST(FinalState, NumbersDifferingInTheLastBitDiffer) {
    const double one = 1.0 / 3.0;
    FinalState a;
    FinalState b;
    a.Add("world time", one);
    b.Add("world time", std::nextafter(one, 1.0));
    EXPECT_NE(FinalState::FirstDifference(a, b), "");
    b.Add("world time", one);
    EXPECT_EQ(FinalState::FirstDifference(a, b), "");
    // The two zeros are two values.
    a.Add("spin", 0.0);
    b.Add("spin", -0.0);
    EXPECT_EQ(FinalState::FirstDifference(a, b), "spin: 0x0p+0 against -0x0p+0");
}

TEST(FinalState, NamesTheFirstDifferenceInNameOrder) {
    const FinalState base = Of({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    const std::string longText = "{\"funds\": 100,\n\"parts\": [" + std::string(100, 'x') + "]}";
    std::string changed = longText;
    changed[40] = 'y';
    struct Case {
        FinalState other;
        std::string expected;
    };
    const std::vector<Case> cases{
        {Of({{"a", "1"}, {"b", "2"}, {"c", "3"}}), ""},
        {Of({{"a", "1"}, {"b", "9"}, {"c", "8"}}), "b: 2 against 9"},
        {Of({{"a", "1"}, {"c", "3"}}), "b only in the first run"},
        {Of({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}), "d only in the second run"},
        {Of({{"0", "0"}, {"a", "1"}, {"b", "2"}, {"c", "3"}}), "0 only in the second run"},
    };
    for (const Case& test : cases) EXPECT_EQ(FinalState::FirstDifference(base, test.other), test.expected);

    // A long value is named by where it parts, with a little of each side.
    const std::string difference =
        FinalState::FirstDifference(Of({{"file w", longText}}), Of({{"file w", changed}}));
    EXPECT_EQ(difference.rfind("file w: line 2, byte 40: ", 0), 0u) << difference;
    EXPECT_NE(difference.find(longText.substr(20, 60)), std::string::npos) << difference;
    EXPECT_NE(difference.find(changed.substr(20, 60)), std::string::npos) << difference;
    // One a prefix of the other: where the shorter ends.
    EXPECT_EQ(FinalState::FirstDifference(Of({{"file w", longText}}), Of({{"file w", longText + "z"}}))
                  .rfind("file w: line 2, byte " + std::to_string(longText.size()), 0),
              0u);
}

TEST(FinalState, BlanksOnlyTheNamedRealClockFields) {
    struct Case {
        std::string first;
        std::string second;
        bool same;
    };
    const std::vector<Case> cases{
        {R"({"lastPlayedTime_Ticks": 638000000000000000, "totalPlayTime_Seconds": 20})",
         R"({"lastPlayedTime_Ticks": 638000000012345678, "totalPlayTime_Seconds": 20})", true},
        {"{\"playtime\":{\"lastPlayedTime_Ticks\":1}}", "{\"playtime\":{\"lastPlayedTime_Ticks\":22}}", true},
        {"\"lastPlayedTime_Ticks\" : 1,\n\"lastPlayedTime_Ticks\":3\n",
         "\"lastPlayedTime_Ticks\" : 2,\n\"lastPlayedTime_Ticks\":4\n", true},
        // The other fields of the same file still count.
        {R"({"lastPlayedTime_Ticks": 1, "totalPlayTime_Seconds": 20})",
         R"({"lastPlayedTime_Ticks": 1, "totalPlayTime_Seconds": 30})", false},
        // A field of a longer name, or the name as a value, is no clock.
        {R"({"lastPlayedTime_TicksOld": 1})", R"({"lastPlayedTime_TicksOld": 2})", false},
        {R"({"note": "lastPlayedTime_Ticks", "n": 1})", R"({"note": "lastPlayedTime_Ticks", "n": 2})", false},
    };
    for (const Case& test : cases) {
        FinalState a;
        FinalState b;
        a.AddFile("WorldSettings.txt", test.first, {"lastPlayedTime_Ticks"});
        b.AddFile("WorldSettings.txt", test.second, {"lastPlayedTime_Ticks"});
        EXPECT_EQ(FinalState::FirstDifference(a, b).empty(), test.same) << test.first;
    }
}

TEST(FinalState, ReadsBackWhatItWroteWhateverTheBytes) {
    FinalState state;
    state.Add("world time", 12345.678);
    state.Add("rocket 0 part 1 Fuel Tank tank 0", 0.25);
    state.AddFile("Fixture/Persistent/Rockets.txt", std::string("line\nnext\r\n\0tail\n", 17), {});
    state.AddFile("Fixture/empty.txt", "", {});
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("kestrel-final-state-" + std::to_string(::getpid()) + ".txt");
    state.Write(path.string());
    const FinalState read = FinalState::Read(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(read.values, state.values);
    EXPECT_EQ(FinalState::Read(path.string()).values.size(), 0u) << "a missing record reads as empty";
}

}  // namespace
}  // namespace Tavo::testing
