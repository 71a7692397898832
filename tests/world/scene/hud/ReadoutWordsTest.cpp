/*
 * Checks ReadoutWords::LabelOverValue, which joins the words of a label and of its value so that
 * the readout breaks between the two. A table of texts, spelled with visible no-break spaces, runs
 * through the default mode, and two more calls leave the label's own blanks breakable. The result
 * comes back in a string that the caller keeps.
 */
#include "src/world/scene/hud/ReadoutWords.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavo::World {
namespace {

// "~" stands for a no-break space in the expectations.
std::string Spelled(std::string text) {
    // The search goes on from the place just replaced without stepping past it; it ends because
    // the no-break space holds no '~' itself.
    for (std::size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at))
        text.replace(at, 1, ReadoutWords::kNoBreakSpace);
    return text;
}

TEST(ReadoutWords, ShowTheLabelWholeOverTheValueWithTheOnlyBreakBetweenThem) {
    struct Case {
        const char* what;
        const char* text;
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {"upright: the blank line goes", "Height (Terrain):\n\n5.2m", "5.2m", "Height~(Terrain):\n5.2m"},
        {"wide: one line, breakable before the value", "Height (Terrain): 5.2m", "5.2m",
         "Height~(Terrain): 5.2m"},
        {"a value with its unit apart stays whole", "Velocity:\n\n12~m~/~s", "12~m~/~s",
         "Velocity:\n12~m~/~s"},
        {"blanks and breaks before the value", "Height:  \n \n5.2m", "5.2m", "Height:\n5.2m"},
        {"a label broken by its translator keeps one break", "Height\n\n(Terrain):\n\n5.2m", "5.2m",
         "Height\n(Terrain):\n5.2m"},
        {"words after the value stay with it", "%: 5.2m over the sea", "5.2m", "%: 5.2m~over~the~sea"},
        {"the value first", "5.2m", "5.2m", "5.2m"},
        {"the value twice: the last is the readout's", "5.2m:\n\n5.2m", "5.2m", "5.2m:\n5.2m"},
        {"no value in the text: only the blank lines go", "Height:\n\n\nnothing", "5.2m", "Height:\nnothing"},
        {"no value at all", "Height:\n\n", "", "Height:\n"},
    };
    // Starts with text in it and is shared by the calls below, so a call that appended, or left
    // its output alone, would fail.
    std::string shown = "kept storage";
    for (const Case& c : cases) {
        ReadoutWords::LabelOverValue(Spelled(c.text), Spelled(c.value), shown);
        EXPECT_EQ(shown, Spelled(c.shown)) << c.what;
    }
    // A label left to break between its words, for a column too narrow to hold it on one line.
    ReadoutWords::LabelOverValue("Height (Terrain):\n\n5.2m", "5.2m", shown, false);
    EXPECT_EQ(shown, "Height (Terrain):\n5.2m");
    // The label's blanks stay breakable here, yet the no-break space that was already in the value
    // is kept.
    ReadoutWords::LabelOverValue(Spelled("Height (Terrain): 12~m"), Spelled("12~m"), shown, false);
    EXPECT_EQ(shown, Spelled("Height (Terrain): 12~m"));
}

}  // namespace
}  // namespace Tavo::World
