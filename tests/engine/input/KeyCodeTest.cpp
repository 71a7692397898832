/*
 * Pins down the key enumeration as a stored format: the number and name of a key must convert into
 * each other and stay the same between builds. One test fixes a table of keys, one walks the whole
 * list from AllKeyCodes for order and unique names, and one checks that unknown numbers and names
 * are refused. Renumbering or renaming a key listed here would make saved bindings point elsewhere
 * or fail to parse.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using engine::KeyCode;

// Saved key bindings hold these numbers, and the rebinding screen shows these names.
TEST(KeyCodeTest, NumbersAndNamesOfBoundKeysNeverChange) {
    struct Row {
        KeyCode key;
        int number;
        const char* name;
    };
    // Letter keys carry the code of the lowercase character, so A is 97, not 65, while their names
    // are uppercase. Add rows for new bindings, but do not edit existing ones to make a change
    // pass.
    const Row rows[] = {
        {KeyCode::Backspace, 8, "Backspace"},
        {KeyCode::Return, 13, "Return"},
        {KeyCode::Escape, 27, "Escape"},
        {KeyCode::Space, 32, "Space"},
        {KeyCode::Comma, 44, "Comma"},
        {KeyCode::Period, 46, "Period"},
        {KeyCode::Digit0, 48, "Digit0"},
        {KeyCode::Digit9, 57, "Digit9"},
        {KeyCode::LeftBracket, 91, "LeftBracket"},
        {KeyCode::RightBracket, 93, "RightBracket"},
        {KeyCode::A, 97, "A"},
        {KeyCode::C, 99, "C"},
        {KeyCode::D, 100, "D"},
        {KeyCode::E, 101, "E"},
        {KeyCode::K, 107, "K"},
        {KeyCode::M, 109, "M"},
        {KeyCode::Q, 113, "Q"},
        {KeyCode::R, 114, "R"},
        {KeyCode::S, 115, "S"},
        {KeyCode::V, 118, "V"},
        {KeyCode::W, 119, "W"},
        {KeyCode::X, 120, "X"},
        {KeyCode::Y, 121, "Y"},
        {KeyCode::Z, 122, "Z"},
        {KeyCode::Delete, 127, "Delete"},
        {KeyCode::Keypad0, 256, "Keypad0"},
        {KeyCode::KeypadEnter, 271, "KeypadEnter"},
        {KeyCode::UpArrow, 273, "UpArrow"},
        {KeyCode::LeftArrow, 276, "LeftArrow"},
        {KeyCode::F1, 282, "F1"},
        {KeyCode::F5, 286, "F5"},
        {KeyCode::F6, 287, "F6"},
        {KeyCode::F9, 290, "F9"},
        {KeyCode::F15, 296, "F15"},
        {KeyCode::RightShift, 303, "RightShift"},
        {KeyCode::LeftShift, 304, "LeftShift"},
        {KeyCode::RightControl, 305, "RightControl"},
        {KeyCode::LeftControl, 306, "LeftControl"},
        {KeyCode::MouseLeft, 323, "MouseLeft"},
        {KeyCode::MouseRight, 324, "MouseRight"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(static_cast<int>(row.key), row.number) << row.name;
        EXPECT_EQ(engine::KeyCodeName(row.key), row.name) << row.number;
        // Starts as a different key, so a parser that reports success without storing a result is
        // caught.
        KeyCode parsed = KeyCode::None;
        EXPECT_TRUE(engine::TryParseKeyCode(row.name, parsed)) << row.name;
        EXPECT_EQ(parsed, row.key) << row.name;
        EXPECT_TRUE(engine::IsKeyCode(row.number)) << row.number;
    }
}

// The rebinding capture walks the enumeration in ascending order and takes the first key down.
TEST(KeyCodeTest, EnumerationIsAscendingWithUniqueNames) {
    const auto all = engine::AllKeyCodes();
    // An assertion, because front() and back() below need a list that is not empty.
    ASSERT_GT(all.size(), 130u);
    EXPECT_EQ(all.front(), KeyCode::None);
    EXPECT_EQ(all.back(), KeyCode::MouseX2);
    std::set<std::string> names;
    for (size_t i = 0; i < all.size(); ++i) {
        if (i > 0) {
            // Strictly less, so two entries with the same number fail as well as a wrong order.
            EXPECT_LT(static_cast<int>(all[i - 1]), static_cast<int>(all[i])) << i;
        }
        const std::string name(engine::KeyCodeName(all[i]));
        EXPECT_FALSE(name.empty()) << static_cast<int>(all[i]);
        // insert() reports false when the name is already in the set, which would make parsing
        // that name ambiguous.
        EXPECT_TRUE(names.insert(name).second) << name;
        // The limit is exclusive: the highest key number must still lie below it.
        EXPECT_LT(static_cast<int>(all[i]), engine::kKeyCodeLimit);
    }
}

TEST(KeyCodeTest, NumbersAndNamesThatAreNoKey) {
    // Besides numbers out of range, these probe gaps next to real keys: 14 follows Return (13),
    // 128 follows Delete (127), 255 precedes Keypad0 (256) and 297 follows F15 (296).
    for (int number : {-1, 1, 14, 128, 255, 297, 314, 320, 328, 100000}) {
        EXPECT_FALSE(engine::IsKeyCode(number)) << number;
        EXPECT_TRUE(engine::KeyCodeName(static_cast<KeyCode>(number)).empty()) << number;
    }
    // Holds a real key so that the last check can show that failed parses leave it untouched.
    KeyCode parsed = KeyCode::A;
    EXPECT_FALSE(engine::TryParseKeyCode("Enter", parsed));
    // Names are case-sensitive: "A" parses, "a" does not.
    EXPECT_FALSE(engine::TryParseKeyCode("a", parsed));
    EXPECT_FALSE(engine::TryParseKeyCode("", parsed));
    EXPECT_EQ(parsed, KeyCode::A);
}
