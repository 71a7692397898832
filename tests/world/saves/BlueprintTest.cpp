// The blueprint folder as written and read: its two files, the key order, an unknown centre line.
#include "src/world/saves/Blueprint.h"

#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/logging/StringLog.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace Tavo {
namespace {

class BlueprintTest : public ::testing::Test {
protected:
    FolderPath Folder(const char* name) const { return FolderPath(data.str()).CloneAndExtend(name); }

    engine::testing::ScopedDataFolder data;
    StringLog log;
};

TEST_F(BlueprintTest, TheFolderHoldsTheVersionAndTheIndentedBlueprintInFieldOrder) {
    Blueprint blueprint;
    blueprint.parts.resize(1);
    blueprint.parts[0].name = "Probe";
    // The single stage is compared again after loading, so numbers and nested list must both
    // survive the trip through the file.
    blueprint.stages = {{1, {0}}};
    blueprint.rotation = -90;
    blueprint.interiorView = false;
    // Two levels below the data folder, neither created here, so the save has to make the whole
    // path itself.
    const FolderPath folder = Folder("Nested").CloneAndExtend("Design");
    Blueprint::Save(folder, blueprint, "1.5.3");

    EXPECT_EQ(folder.GetFile(Blueprint::kVersionFile).ReadText(), "\"1.5.3\"");
    const std::string text = folder.GetFile(Blueprint::kBlueprintFile).ReadText();
    EXPECT_NE(text.find("\n  \"center\""), std::string::npos) << "indented:\n" << text;
    // Each find starts from the beginning of the text, so what is compared is the first place each
    // quoted key occurs. The first key must also lie past position 0, which the opening brace
    // takes.
    std::size_t last = 0;
    for (const char* key :
         {"\"center\"", "\"parts\"", "\"stages\"", "\"rotation\"", "\"offset\"", "\"interiorView\""}) {
        SCOPED_TRACE(key);
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, last) << text;
        last = at;
    }

    std::optional<Blueprint> read;
    ASSERT_TRUE(Blueprint::TryLoad(folder, log, read)) << log.Text();
    // The centre was never set above, and NaN never equals itself, so the check asks isnan instead
    // of comparing values.
    EXPECT_TRUE(std::isnan(read->center)) << "an unknown centre line stays unknown";
    EXPECT_EQ(read->parts[0].name, "Probe");
    EXPECT_EQ(read->stages, blueprint.stages);
    EXPECT_EQ(read->rotation, -90);
    EXPECT_FALSE(read->interiorView);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(BlueprintTest, AFolderThatDoesNotReadGivesNoBlueprintAndNamesItself) {
    struct Case {
        const char* name;
        const char* blueprintText;  // null: no file
    };
    // Three ways to fail: no folder at all, a folder without the blueprint file, and a file whose
    // JSON breaks off inside the parts list.
    const Case cases[] = {{"Missing", nullptr}, {"Empty Folder", nullptr}, {"Broken", "{ \"parts\": ["}};
    testing::LogCounter quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderPath folder = Folder(c.name);
        if (std::string(c.name) != "Missing") folder.CreateFolder();
        if (c.blueprintText) folder.GetFile(Blueprint::kBlueprintFile).WriteText(c.blueprintText);
        StringLog failed;
        // Starts out holding a blueprint, so the empty optional checked below proves that a failed
        // load clears what was there.
        std::optional<Blueprint> read = Blueprint();
        EXPECT_FALSE(Blueprint::TryLoad(folder, failed, read));
        EXPECT_FALSE(read);
        // Compared whole: one line with the folder's path, and no second message from the parser.
        EXPECT_EQ(failed.Text(), "Could not load blueprint from " + folder.ToString() + "\n");
    }
}

}  // namespace
}  // namespace Tavo
