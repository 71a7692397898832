/*
 * Checks how a list of lines is joined into one label text, over a table of small cases and a
 * final clear.
 */
#include "src/translations/TextLines.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

TEST(TextLines, SetLinesBreaksOnlyOnceTheTextHoldsSomething) {
    engine::HeadlessDriver driver;
    auto* label = engine::SceneObject::Create("Label")->AddComponent<engine::TextLabel>();
    struct Case {
        std::vector<std::string> lines;
        const char* expected;
    };
    const Case cases[] = {
        {{"", "b"}, "b"}, {{"a", "b"}, "a\nb"}, {{"a", "", "c"}, "a\n\nc"}, {{"", "", "c"}, "c"}, {{}, ""},
    };
    for (const Case& c : cases) {
        // Old text goes in before each case, so the empty list passes only if SetLines wipes the
        // label instead of leaving it alone.
        label->SetText("old");
        TextLines::SetLines(*label, c.lines);
        EXPECT_EQ(label->text(), c.expected);
    }
    TextLines::Clear(*label);
    EXPECT_EQ(label->text(), "");
}

}  // namespace
}  // namespace Tavo
