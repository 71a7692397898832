#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/ui/util/ComponentUtils.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ButtonPC.h"
#include "src/ui/widgets/ButtonSelectionGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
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

// A selection row marks its members that are not desktop buttons by their "Outline" child; every template
// gives them one.
TEST(GameAssets, SelectionRowMembersCarryAnOutline) {
    Tavo::GameLayers::RegisterFields();
    engine::HeadlessDriver driver;
    Tavo::GeneratedAssets::AddResourceRoot();
    for (const auto& root : engine::Resources::LoadAll<engine::Transform>(""))
        for (const auto* group :
             root->sceneObject()->GetComponentsInChildren<Tavo::ButtonSelectionGroup>(true))
            for (const auto& member : group->buttons) {
                if (!member || dynamic_cast<const Tavo::ButtonPC*>(member.Get())) continue;
                EXPECT_NE(Tavo::ComponentUtils::DirectChild(*member->sceneObject(), "Outline"), nullptr)
                    << root->sceneObject()->name() << ": '" << member->sceneObject()->name()
                    << "' has no Outline";
            }
}

}  // namespace
