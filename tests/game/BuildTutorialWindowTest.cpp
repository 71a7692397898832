// The first-build tutorial's capsule hint in a 540 x 960 window: it stands left of the picker, level with
// the capsule's icon, its arrow reaching towards the icon.
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/PickGrid.h"
#include "src/foundation/io/FileLocations.h"
#include "src/parts/Part.h"
#include "src/tutorials/BuildTutorial.h"
#include "src/tutorials/TutorialPopup.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace Tavo {
namespace {

constexpr engine::Color32 kHintColour{0x3D, 0x8B, 0xFF, 255};  // the arrow popup's title colour

// Each channel may be off by 12 either way, so red 0x3D, which is 61, matches from 49 to 73. Alpha
// is not compared.
bool NearHint(engine::Color32 p) {
    return std::abs(p.r - kHintColour.r) <= 12 && std::abs(p.g - kHintColour.g) <= 12 &&
           std::abs(p.b - kHintColour.b) <= 12;
}

// Goes from the real start-up through Home into a world set up by hand, then compares the hint's
// pixels in a screenshot with the icon's place in the layout.
TEST(BuildTutorialWindow, TheCapsuleHintStandsBesideTheCapsuleIcon) {
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    // Set before the game starts, so the marker is there when the tutorial looks for it.
    FileLocations::SetMarker(BuildTutorial::kFirstTimeMarker);
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
    auto* world = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
    ASSERT_NE(world, nullptr);
    // The world gets its paths and settings, and the settings are on disk, before insideWorld is
    // set and the build scene loads.
    world->paths = std::make_shared<WorldReference>("Window");
    world->settings = std::make_shared<WorldSettings>();
    world->paths->SaveSettings(*world->settings);
    world->insideWorld.SetValue(true);
    Base::sceneLoader->LoadBuildScene(false);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Build")));
    // Gives the picker and the hint time to reach their places before they are measured and
    // pictured.
    app.Frames(30);

    BuildSceneManager* manager = BuildSceneManager::main.Get();
    ASSERT_NE(manager, nullptr);
    // The search starts at the scene's root and includes inactive objects, so a hidden tutorial is
    // found too and the checks below report its state.
    auto* tutorial = manager->transform()->root()->sceneObject()->GetComponentInChildren<BuildTutorial>(true);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->capsulePopup && tutorial->capsulePopup->activeSelf());
    const engine::RawImage* icon = nullptr;
    for (const auto& [part, image] : manager->pickGrid->icons)
        if (part && part->sceneObject()->name() == "Capsule") {
            icon = image.Get();
            break;
        }
    ASSERT_NE(icon, nullptr);
    const auto corners = engine::RectTransform::Of(*icon->sceneObject())->GetWorldCorners();
    const engine::Vector3 iconAt = (corners[0] + corners[2]) * 0.5f;

    auto shot = app.Shot("build-tutorial-capsule-hint");
    ASSERT_TRUE(shot);
    const int w = shot->width();
    const int h = shot->height();
    // The layout's corners are used directly as pixel positions below, so the picture's height
    // must be the one expected.
    ASSERT_EQ(h, 960);
    // The arrow, in the strip between the hint's box and the picker: level with the icon's row.
    const int picker = w - 200;
    int count = 0;
    double rows = 0;
    // In a picture 540 wide the picker starts at 340, so this strip covers x from 316 to 339 and
    // 120 rows around the icon's middle.
    for (int x = picker - 24; x < picker; ++x)
        for (int y = static_cast<int>(iconAt.y) - 60; y < static_cast<int>(iconAt.y) + 60; ++y)
            if (NearHint(shot->GetPixel(x, y))) {
                ++count;
                rows += y;
            }
    // This has to stop the test on failure, since the next line divides by count.
    ASSERT_GT(count, 100) << "no arrow beside the icon";
    EXPECT_NEAR(rows / count, iconAt.y, 3.0) << "the arrow's middle is level with the icon's row";
    // The box left of it, as high as the arrow; beside the statistics it is narrower than its full width.
    const auto boxCorners = TutorialPopup::Box(*tutorial->capsulePopup)->GetWorldCorners();
    // Starts 10 pixels inside the box when the box begins further right than the usual 190 before
    // the picker. With the picker at 340 and the box at 200, left is 210, not 150.
    const int left = std::max(picker - 190, static_cast<int>(boxCorners[0].x) + 10);
    int box = 0;
    // Ending 30 pixels before the picker keeps the arrow's 24-pixel strip out of the count.
    for (int x = left; x < picker - 30; ++x)
        for (int y = static_cast<int>(iconAt.y) - 20; y < static_cast<int>(iconAt.y) + 20; ++y)
            if (NearHint(shot->GetPixel(x, y))) ++box;
    // More than half of the 40 sampled rows must have the hint's colour: with left at 210 and the
    // picker at 340, more than 2000 of 4000 pixels.
    EXPECT_GT(box, (picker - 30 - left) * 40 / 2) << "no box left of the arrow";

    app.engine.Quit();
}

}  // namespace
}  // namespace Tavo
