/*
 * Loads the flag's template and checks clones of it, first for the references between their
 * components, then for the pose a clone takes on a planet. SetUp keeps the loaded prototype and
 * spawns one clone, which the tests reach through flag and root. The pose test spawns a new clone
 * for each angle, sets its location and direction, and reads the holder and the icon only after a
 * driver step.
 */
#include "src/app/GeneratedAssets.h"
#include "src/world/WorldFields.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/MapFlag.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/scene/eva/PlantedFlag.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Tavo::World {
namespace {

class FlagTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        WorldFields::Register();
        GeneratedAssets::AddResourceRoot();  // the flag's picture
        prototype = engine::TemplateLoader::LoadFile(KESTREL_ASSETS_DIR "/World/Flag.template.json",
                                                     "Flag.template.json", "Flag", &warnings);
        // A failed load has to end the set-up here, because Spawn dereferences the prototype.
        ASSERT_NE(prototype, nullptr);
        EXPECT_TRUE(warnings.empty());
        flag = Spawn();
        ASSERT_NE(flag, nullptr);
        root = flag->sceneObject();
    }
    // A live copy, as the manager makes one.
    PlantedFlag* Spawn() { return engine::CloneObject(*prototype)->GetComponent<PlantedFlag>(); }

    engine::HeadlessDriver driver;
    std::vector<std::string> warnings;
    engine::SceneObject* prototype = nullptr;
    engine::SceneObject* root = nullptr;
    PlantedFlag* flag = nullptr;
};

TEST_F(FlagTemplateTest, TheTemplateWiresTheFlagItsLoaderAndItsMapObject) {
    ASSERT_TRUE(flag->holder);
    EXPECT_EQ(flag->holder->sceneObject()->name(), "Holder");
    ASSERT_TRUE(flag->location);
    ASSERT_TRUE(flag->loader);
    ASSERT_TRUE(flag->mapIcon);
    const auto* map = root->GetComponent<MapFlag>();
    ASSERT_NE(map, nullptr);
    // The links run both ways: the flag points to its map object, which returns the flag as its
    // player, and both hold the same icon.
    EXPECT_EQ(flag->mapPlayer.Get(), map);
    EXPECT_EQ(map->Player(), flag);
    EXPECT_EQ(map->mapIcon.Get(), flag->mapIcon.Get());
    // A flag stands still: no path to draw, nothing to focus or fly to.
    ASSERT_NE(map->Trajectory(), nullptr);
    EXPECT_TRUE(map->Trajectory()->paths.empty());
    EXPECT_FALSE(map->Select_CanFocus());
    EXPECT_FALSE(map->Select_CanNavigate());
    EXPECT_TRUE(map->Select_CanEndMission());
}

TEST_F(FlagTemplateTest, ItStandsAwayFromThePlanetsCentreWhereverItIsPlanted) {
    for (const double degrees : {90.0, 0.0, 200.0, -45.0}) {
        SCOPED_TRACE(degrees);
        flag = Spawn();
        const double radians = degrees * std::numbers::pi / 180.0;
        const Double2 up(std::cos(radians), std::sin(radians));
        flag->location->position.SetValue(up * 600000.0);
        flag->direction = -1;
        driver.Step();
        const engine::Vector3 foot = flag->holder->position();
        // One unit up the holder's own y axis, so top minus foot is its up direction. Local x is
        // 0, which keeps the mirroring out of the result.
        const engine::Vector3 top = flag->holder->TransformPoint({0.0f, 1.0f, 0.0f});
        EXPECT_NEAR(top.x - foot.x, up.x, 1e-5);
        EXPECT_NEAR(top.y - foot.y, up.y, 1e-5);
        EXPECT_FLOAT_EQ(flag->holder->localScale().x, -1.0f);  // mirrored, yet still upright
        const float icon = flag->mapIcon->mapIcon->transform()->localEulerAngles().z;
        // The icon is unturned at 90 degrees: 200 expects 110, and -45 expects -135.
        const float expected = static_cast<float>(degrees) - 90.0f;
        // Angles a full turn apart count as equal, so 225 passes for -135.
        EXPECT_NEAR(std::remainder(icon - expected, 360.0f), 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace Tavo::World
