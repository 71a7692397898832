// A career world's build scene in a 540 x 960 window, nothing bought: the picker's first category shows the
// icons of the "Basics" parts only, and the blueprint's engine sits dimmed on the inactive grid until it is
// bought and the scene loads again.
#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/CategoryParts.h"
#include "src/builds/PartGrid.h"
#include "src/builds/PickGrid.h"
#include "src/builds/PickIcon.h"
#include "src/career/CareerManager.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/StackedPartSaves.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace Tavo {
namespace {

using engine::testing::WindowedEngine;
using testing::Box;

// The colour that DrawnIn treats as empty; if the picker's list is given another background, this
// must change with it.
constexpr engine::Color32 kListBackground{0x14, 0x1A, 0x2A, 255};

// Pixels in the box that differ clearly from the list's background.
int DrawnIn(const engine::Texture& shot, const Box& box) {
    // Leaves out the box's outermost pixels and clips the rest to the picture, so a box wholly
    // outside it gives 0.
    int count = 0;
    for (int x = std::max(0, static_cast<int>(box.min.x) + 1);
         x < std::min(shot.width(), static_cast<int>(box.max.x) - 1); ++x)
        for (int y = std::max(0, static_cast<int>(box.min.y) + 1);
             y < std::min(shot.height(), static_cast<int>(box.max.y) - 1); ++y) {
            const engine::Color32 c = shot.GetPixel(x, y);
            // The three channel differences are added. Against the background of 20, 26, 42, a
            // pixel of 30, 36, 52 differs by exactly 30 and does not count; 31, 36, 52 does.
            if (std::abs(c.r - kListBackground.r) + std::abs(c.g - kListBackground.g) +
                    std::abs(c.b - kListBackground.b) >
                30)
                ++count;
        }
    return count;
}

// The mean over the box of each pixel's channel average, from 0 to 255: a pixel of 30, 60, 90
// counts as 60. A box with no pixel inside the picture gives 0 rather than a division by zero.
double Brightness(const engine::Texture& shot, const Box& box) {
    double sum = 0;
    int count = 0;
    for (int x = std::max(0, static_cast<int>(box.min.x));
         x < std::min(shot.width(), static_cast<int>(box.max.x)); ++x)
        for (int y = std::max(0, static_cast<int>(box.min.y));
             y < std::min(shot.height(), static_cast<int>(box.max.y)); ++y) {
            const engine::Color32 c = shot.GetPixel(x, y);
            sum += (c.r + c.g + c.b) / 3.0;
            ++count;
        }
    return count ? sum / count : 0;
}

// The part's screen rectangle, from its position and a half size in world units.
Box PartBox(const Part& part, float half) {
    // The position is taken as the middle of the part's bottom edge. At (3, 10) with a half size
    // of 0.5, the world box runs from (2.5, 10) to (3.5, 11) before the active camera turns it
    // into pixels.
    const engine::Vector3 at = part.transform()->position();
    const auto* camera = Cameras::ActiveCameraManager::Camera()->camera.Get();
    const engine::Vector3 low = camera->WorldToScreenPoint({at.x - half, at.y, 0});
    const engine::Vector3 high = camera->WorldToScreenPoint({at.x + half, at.y + 2 * half, 0});
    return {{low.x, low.y}, {high.x, high.y}};
}

// Each test starts in the build scene of a fresh career world whose saved design is a single
// engine. World, save and blueprint are written to disk first, and OpenBuild can be called again
// after the save has changed.
class CareerBuildWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Window::Settings settings;
        settings.width = 540;
        settings.height = 960;
        ASSERT_NO_FATAL_FAILURE(app.Open(settings));
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        auto* world = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
        ASSERT_NE(world, nullptr);
        world->paths = std::make_shared<WorldReference>("Window");
        world->settings = std::make_shared<WorldSettings>();
        // Set before the settings are saved, so the world on disk is a career world too.
        world->settings->mode.mode = WorldMode::Mode::Career;
        world->paths->SaveSettings(*world->settings);
        // A newly created save has no purchases, which is what makes the blueprint's engine a
        // locked part.
        WorldSave::Save(world->paths->worldPersistentPath, true, WorldSave::CreateNew("test"), true);
        world->insideWorld.SetValue(true);
        Blueprint design;
        design.parts = testing::StackedPartSaves({"Engine Valiant_0_0"}, 10);
        design.center = 10;
        // Written before the scene opens, since the design is expected to come back from this
        // file.
        Blueprint::Save(world->paths->buildPersistentPath, design, "test");
        ASSERT_NO_FATAL_FAILURE(OpenBuild());
    }
    // Serves both the locked and the bought case, so the message is optional. Each call replaces
    // the scene, and pointers to parts or the picker from before it must not be used afterwards.
    void OpenBuild() {
        Base::sceneLoader->LoadBuildScene(false);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Build")));
        app.Frames(10);
        ASSERT_NE(BuildSceneManager::main.Get(), nullptr);
        // Locked parts bring a message over the build screen; the picker starts once it is closed.
        if (MessageMenu* read = Menu::read.Get(); read && read->IsCurrent()) {
            // A wrong text is reported without stopping, so the message is still closed and the
            // picker can start.
            EXPECT_NE(read->text->text().find("Not all parts are unlocked"), std::string::npos);
            read->Close();
            app.Frames(10);
        }
    }
    // Returns the part only when the chosen grid holds exactly one. An empty grid or a duplicate
    // gives null, which the callers' checks then report.
    Part* Engine(bool active) const {
        const auto& grid = BuildSceneManager::main->buildGrid;
        const std::vector<Part*>& parts = PartGrid::PartsOf(active ? grid->activeGrid : grid->inactiveGrid);
        return parts.size() == 1 ? parts.front() : nullptr;
    }

    WindowedEngine app;
    testing::GameLayersScope layers;
};

// Checks the picker's data first, then the same icons in a screenshot, and last buys the engine
// and compares its brightness in a second screenshot.
TEST_F(CareerBuildWindow, TheBasicsAloneAreListedAndTheLockedEngineIsDimmed) {
    PickGrid* pick = BuildSceneManager::main->pickGrid.Get();
    ASSERT_NE(pick, nullptr);
    ASSERT_FALSE(pick->categories.empty());
    ASSERT_EQ(pick->current, pick->categories.front()->tag);
    // Compared by part name, not by variant, so any variant of a part in the pack passes.
    std::set<std::string> basics;
    for (const VariantRef& variant : GameIcons::main->partPacks.at("Basics")->parts)
        basics.insert(variant.part->sceneObject()->name());
    std::size_t listed = 0;
    // Entries that are not listed are passed over; the number that remain must match the icons
    // counted below.
    for (const CategoryParts::Entry& entry : pick->categories.front()->parts)
        if (entry.listed) {
            ++listed;
            EXPECT_TRUE(basics.contains(entry.variant.part->sceneObject()->name()))
                << entry.variant.GetNameID();
        }
    ASSERT_GT(listed, 0u);

    Part* locked = Engine(false);
    ASSERT_NE(locked, nullptr) << "the engine is on the inactive grid";
    // All checks on the locked state read this one picture, so it has to be taken before the
    // engine is bought.
    auto shot = app.Shot("career-build-basics");
    ASSERT_TRUE(shot);

    std::size_t shown = 0;
    float lowest = 1e9f;
    for (const auto& icon : pick->pickIcons) {
        // The picker can hold icons that are switched off; they have no place on screen and must
        // not count as shown.
        if (!icon || !icon->sceneObject()->activeInHierarchy()) continue;
        const Box box = testing::ScreenBox(icon->sceneObject());
        SCOPED_TRACE(icon->sceneObject()->name());
        // At least a twentieth of the icon's area must stand out: for a box of 80 by 80, more than
        // 320 pixels.
        EXPECT_GT(DrawnIn(*shot, box), static_cast<int>(box.width() * box.height() / 20)) << "the part shows";
        lowest = std::min(lowest, box.min.y);
        ++shown;
    }
    EXPECT_EQ(shown, listed) << "one icon per listed variant";
    const Box list = testing::ScreenBox(pick->scrollElement->transform()->parent()->sceneObject());
    // Screen y grows upwards, so lowest is the bottom edge of the last icon. With the list's
    // bottom at 100 and lowest at 300, the strip from 100 to 298 must be empty; when the icons
    // reach the bottom there is no strip to look at.
    if (lowest > list.min.y + 4) {
        const Box below{{list.min.x, list.min.y}, {list.max.x, lowest - 2}};
        EXPECT_EQ(DrawnIn(*shot, below), 0) << "nothing listed below the last icon";
    }
    // Kept as a number, because the locked part goes with its scene when the build scene is loaded
    // again.
    const double dimmed = Brightness(*shot, PartBox(*locked, 0.5f));

    const VariantRef& engine = Base::partsLoader->partVariants.at("Engine Valiant_0_0");
    CareerManager::main->UnlockPart(engine);
    WorldSave save = WorldSave::CreateNew("test");
    // The unlock is so far only in the manager's state. It must be copied into the new save and
    // written before OpenBuild, or the scene would load the engine locked again.
    save.career = CareerManager::main->state;
    auto* world = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
    WorldSave::Save(world->paths->worldPersistentPath, true, save, true);
    ASSERT_NO_FATAL_FAILURE(OpenBuild());
    Part* active = Engine(true);
    ASSERT_NE(active, nullptr) << "bought, the engine loads active";
    auto bought = app.Shot("career-build-engine-bought");
    ASSERT_TRUE(bought);
    // The margin of 5 on the scale of 0 to 255 keeps tiny differences between the pictures from
    // passing: a dimmed engine at 40 needs more than 45 once bought.
    EXPECT_GT(Brightness(*bought, PartBox(*active, 0.5f)), dimmed + 5) << "the locked engine is darker";
}

}  // namespace
}  // namespace Tavo
