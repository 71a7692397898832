#include "engine/core/Resources.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace {

// Every file of the game's asset folder loads through the loaders the game uses, without an error or a
// warning. Template and record types register in their layers' registration functions, which a check of
// files that use them must call first.
TEST(Assets, EveryAssetLoadsCleanly) {
    engine::HeadlessDriver driver;
    engine::Resources::Clear();
    ASSERT_TRUE(std::filesystem::is_directory(engine::Resources::root())) << engine::Resources::root();
    for (const std::string& problem : engine::Resources::CheckAll()) ADD_FAILURE() << problem;
}

}  // namespace
