#include "AssetTestSupport.h"

#include <gtest/gtest.h>

namespace rocket {
namespace {

// A tree in which every file is good reports nothing: the check has no false alarms of its own. (The game's
// own files are checked where the game's types are registered.)
class CleanAssetsTest : public AssetTest {};

TEST_F(CleanAssetsTest, AGoodTreeReportsNoProblem) {
    EXPECT_TRUE(engine::Resources::CheckAll().empty());
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(log.warnings.empty());
}

}  // namespace
}  // namespace rocket
