#pragma once
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/InputEndData.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartsLoader.h"
#include "src/tutorials/BuildTutorial.h"
#include "tests/game/BuildSceneGame.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Display.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Tavo::testing {

// The build scene of a player's session on a fresh device, with the hold grid driven the way the picker
// and the pointer drive it, for the tutorials' scene tests.
class TutorialGame : public BuildSceneGame {
protected:
    // `appStarts` earlier app starts; with `firstTime` the first-play marker is there. The count is written
    // first, as writing a marker counts this run.
    void StartSession(bool firstTime, int appStarts) {
        std::filesystem::create_directories(data.path() / ".device");
        std::ofstream(data.path() / ".device" / "app_starts.txt") << appStarts;
        if (firstTime) FileLocations::SetMarker(BuildTutorial::kFirstTimeMarker);
    }
    // A session as StartSession starts it, into the build scene on a screen of the given size.
    void OpenBuildOnScreen(int width, int height, bool firstTime, int appStarts) {
        engine::Display::SetSize(width, height);
        StartSession(firstTime, appStarts);
        ASSERT_NO_FATAL_FAILURE(OpenBuild(true));
        engine::Display::SetSize(width, height);
        driver.StepFrames(2);
    }
    BuildTutorial* FindBuildTutorial() const {
        return manager->transform()->root()->sceneObject()->GetComponentInChildren<BuildTutorial>(true);
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& popup) { return popup && popup->activeSelf(); }

    TouchPosition At(engine::Vector2 world) const {
        const Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera();
        const engine::Vector3 screen = camera->camera->WorldToScreenPoint({world.x, world.y, 0});
        return TouchPosition{{screen.x, screen.y}};
    }
    // Takes the variant from the picker into the hold grid.
    void Take(const std::string& variant) {
        const auto found = Base::partsLoader->partVariants.find(variant);
        ASSERT_NE(found, Base::partsLoader->partVariants.end()) << variant;
        manager->holdGrid->TakePart_PickGrid(found->second, {10, Top()});
        driver.Step();
    }
    // Lets the held parts go with their bottom centre at (10, bottom).
    void DropAt(float bottom) {
        manager->holdGrid->OnInputEnd(InputEndData{InputType::Touch, At({10, bottom + 1}), false});
        driver.StepFrames(2);
    }
    // Throws the held parts away, as letting them go over the picker does.
    void ThrowAway() {
        manager->holdGrid->holdGrid->DestroyParts();
        driver.StepFrames(2);
    }
    // The top of the design, 2 when there is none.
    float Top() const {
        engine::Rect bounds;
        if (!PartGridUtility::GetBuildBounds(bounds, false, ActiveParts())) return 2;
        return bounds.yMax();
    }
    // Lets a closing animation run out.
    void Settle() { driver.StepFrames(30); }
};

}  // namespace Tavo::testing
