// The space centre in the flight scene, headless, after a launch from the build scene: the launch pad and
// the assembly building are loaded and stand on the ground beside the rocket, and they unload once the
// rocket is far away.
#include "src/app/services/CameraManager.h"
#include "src/app/services/GameManager.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/environment/AtmosphereMesh.h"
#include "src/world/SpaceCenter.h"
#include "src/world/WorldLoader.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/SolarSystemLoader.h"
#include "tests/game/BuildSceneGame.h"
#include "tests/game/BuildingStand.h"

#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

class SpaceCenterFlightSceneTest : public testing::BuildSceneGame {
protected:
    void Launch() {
        // The helper uses fatal assertions, which return only from the function they stand in.
        // Each nested call is therefore wrapped, and the test wraps Launch in the same way, or it
        // would go on with null pointers.
        ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
        Design({"Engine Hawk_0_0", "Fuel Tank_0_0", "Capsule_0_0", "Parachute_0_0"});
        manager->Launch();
        ASSERT_TRUE(LaunchAsked());
        ASSERT_NO_FATAL_FAILURE(WaitFor("World"));
        driver.StepFrames(5);
        // The space centre may sit anywhere below a root object, so each root is searched. If
        // several had one, the last found would be kept.
        for (engine::SceneObject* root : driver.engine().scenes().activeScene()->GetRootObjects())
            if (auto* found = root->GetComponentInChildren<SpaceCenter>(true)) centre = found;
        ASSERT_NE(centre, nullptr) << "the flight scene has a space centre";
        // The player is held under a more general type. The cast gives null when it is not a
        // Rocket, and the next line turns that into a failure.
        player = dynamic_cast<Rocket*>(World::PlayerController::main->player.Value().Get());
        ASSERT_NE(player, nullptr);
    }
    std::vector<SpaceCenterBuilding*> Buildings() const {
        // The building references are read afresh on each call and may be null, so the first loop
        // of the test checks them before use.
        return {centre->vab.building.Get(), centre->launchPad.building.Get()};
    }

    // Both pointers are set by Launch and do not own what they point to. The objects belong to the
    // flight scene and are valid only while it is loaded.
    SpaceCenter* centre = nullptr;
    Rocket* player = nullptr;
};

TEST_F(SpaceCenterFlightSceneTest, ThePadAndTheAssemblyBuildingStandBesideTheRocketAndUnloadFarAway) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    // The pad's position is measured from the planet's centre, in double precision, as are the
    // feet of the buildings and the rocket's location. These can be subtracted from one another
    // directly.
    const Double2 pad = Base::planetLoader->spaceCenter.LaunchPadLocation().position;
    const engine::Camera& camera = *Cameras::ActiveCameraManager::Camera()->camera;
    for (SpaceCenterBuilding* building : Buildings()) {
        ASSERT_NE(building, nullptr);
        SCOPED_TRACE(building->sceneObject()->name());
        const auto* loader = building->GetComponent<WorldLoader>();
        ASSERT_NE(loader, nullptr);
        EXPECT_TRUE(loader->Loaded());
        const auto stand = testing::BuildingStand::Of(*building);
        ASSERT_TRUE(stand.has_value());
        EXPECT_TRUE(stand->drawn);
        // A building must stand within a quarter of a unit of the ground, above or below it, and
        // be upright to a hundredth of a degree. The distance limit below is wide enough for both
        // buildings, while the pad has a tighter check of its own.
        EXPECT_NEAR(stand->aboveGround, 0.0, 0.25);
        EXPECT_NEAR(stand->leanDegrees, 0.0, 0.01);
        EXPECT_LT((stand->foot - pad).magnitude(), 310.0);
    }
    // The pad under the rocket, in the camera's view.
    const auto padStand = testing::BuildingStand::Of(*centre->launchPad.building);
    EXPECT_LT((padStand->foot - player->location->position.Value()).magnitude(), 30.0);
    // The camera works in scene coordinates, so the position on the planet is converted first. In
    // the viewport, 0 to 1 on each axis is the visible area, and the four checks keep the pad's
    // foot inside it.
    const engine::Vector2 padInScene = WorldView::ToLocalPosition(padStand->foot);
    const engine::Vector3 seen = camera.WorldToViewportPoint({padInScene.x, padInScene.y, 0.0f});
    EXPECT_GT(seen.x, 0.0f);
    EXPECT_LT(seen.x, 1.0f);
    EXPECT_GT(seen.y, 0.0f);
    EXPECT_LT(seen.y, 1.0f);

    // Drawn over the sky and behind the rocket, on the same sorting layer.
    const auto* padPicture =
        centre->launchPad.building->sceneObject()->GetComponentInChildren<engine::SpriteRenderer>();
    const auto* part =
        player->partHolder->parts.front()->sceneObject()->GetComponentInChildren<engine::Renderer>();
    const engine::Renderer* sky = nullptr;
    for (engine::SceneObject* root : driver.engine().scenes().activeScene()->GetRootObjects())
        if (auto* air = root->GetComponentInChildren<AtmosphereMesh>(true))
            sky = air->GetComponent<engine::Renderer>();
    ASSERT_TRUE(padPicture && part && sky);
    // Sorting orders can be compared only within one sorting layer, so the layers are shown to be
    // equal before the orders are. The orders must then run sky, pad, rocket part.
    EXPECT_EQ(padPicture->sortingLayerID(), part->sortingLayerID());
    EXPECT_EQ(padPicture->sortingLayerID(), sky->sortingLayerID());
    EXPECT_LT(padPicture->sortingOrder(), part->sortingOrder());
    EXPECT_GT(padPicture->sortingOrder(), sky->sortingOrder());

    // Far above the site both go out of the scene.
    Location far = player->location->Value();
    // The direction from the planet's centre to the pad is straight up at the pad, so this point
    // lies 30000 units above it. Zero velocity keeps the rocket close to that point during the
    // frames that follow.
    far.position = pad + pad.normalized() * 30000.0;
    far.velocity = Double2();
    player->physics->SetLocationAndState(far, true);
    driver.StepFrames(3);
    for (SpaceCenterBuilding* building : Buildings()) {
        SCOPED_TRACE(building->sceneObject()->name());
        // Unloading does not destroy the building: its object, its loader and its stand can still
        // be read, and only the drawing has stopped.
        EXPECT_FALSE(building->GetComponent<WorldLoader>()->Loaded());
        const auto stand = testing::BuildingStand::Of(*building);
        ASSERT_TRUE(stand.has_value());
        EXPECT_FALSE(stand->drawn);
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Tavo
