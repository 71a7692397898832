#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"

#include "engine/core/assets/Resources.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Every file of the game's asset folder, and the pictures the build paints beside it, loads through the
// loaders the game uses with every layer's types registered, without an error or a warning.
TEST(GameAssets, EveryAssetLoadsCleanly) {
    Tavo::GameLayers::RegisterFields();
    engine::HeadlessDriver driver;
    Tavo::GeneratedAssets::AddResourceRoot();
    ASSERT_TRUE(std::filesystem::is_directory(engine::Resources::root())) << engine::Resources::root();
    ASSERT_TRUE(std::filesystem::is_directory(Tavo::GeneratedAssets::IconsFolder()))
        << Tavo::GeneratedAssets::IconsFolder();
    for (const std::string& problem : engine::Resources::CheckAll()) ADD_FAILURE() << problem;
}

}  // namespace
