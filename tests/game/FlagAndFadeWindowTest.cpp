// The EVA manager's own pictures in a real window: a flag planted through the manager rises from the
// ground, half its height a quarter of a second in, and the death fade darkens the whole screen to black
// over its eight seconds.
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/TemplateCopy.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/WorldView.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/world_base/Planet.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/game/PortraitGameWindow.h"
#include "tests/engine/render/MeanBrightness.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/career/AstronautManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Display.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Tavo {
namespace {

using engine::testing::MeanBrightness;
using World::EvaManager;
using World::PlantedFlag;

constexpr double kRadius = 100000.0;
constexpr float kStep = 0.02f;    // one physics step a frame
constexpr int kWorldLayers = 63;  // the flight scene's world camera: layers 0 to 5

// Rows whose pixels differ between two shots of one view: where something shown in one of them is. Shot
// rows count up from the screen's bottom.
struct Rows {
    int lowest = -1, highest = -1;
    int Height() const { return lowest < 0 ? 0 : highest - lowest + 1; }
};
Rows Difference(const engine::Texture& a, const engine::Texture& b) {
    Rows rows;
    for (int y = 0; y < a.height(); ++y) {
        int differing = 0;
        for (int x = 0; x < a.width(); ++x) {
            const engine::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++differing;
        }
        if (differing == 0) continue;
        if (rows.lowest < 0) rows.lowest = y;
        rows.highest = y;
    }
    return rows;
}

// A flat Earth with the scene origin on top of its surface, under a pale sky, and the game's EVA manager.
class FlagAndFadeWindow : public testing::PortraitGameWindow {
protected:
    FlagAndFadeWindow() : PortraitGameWindow(kStep) {}

    void SetUp() override {
        PortraitGameWindow::SetUp();
        if (HasFatalFailure()) return;
        view = engine::SceneObject::Create("View")->AddComponent<WorldView>();
        view->SetEnabled(false);
        view->positionOffset.SetValue(Double2(0, kRadius));
        view->SetViewLocation(Location(&planets["Earth"], Double2(0, kRadius), Double2::zero()));
        engine::SceneObject* made = TemplateCopy::Make("EVA Manager", nullptr, "test");
        ASSERT_NE(made, nullptr);
        manager = made->GetComponent<EvaManager>();
        ASSERT_NE(manager, nullptr);
        driver.Step();
    }
    void TearDown() override {
        PortraitGameWindow::TearDown();
        EvaManager::main = nullptr;
        WorldView::main = nullptr;
    }

    // A camera two metres tall (480 pixels a metre) on the flag's first metre, drawing what the flight's
    // world camera draws (not the map).
    void LookAt(const PlantedFlag& flag) {
        const engine::Vector3 foot = flag.transform()->position();
        engine::Camera* camera =
            engine::testing::DriverWindow::BlackOrthographicCamera(foot.x + 0.5f, foot.y + 0.5f, 1.0f);
        camera->SetBackgroundColor({0.55f, 0.7f, 0.9f, 1.0f});
        camera->SetCullingMask(kWorldLayers);
    }

    testing::SolarSystem planets{{testing::BareBody("Earth", kRadius)}};
    WorldView* view = nullptr;
    EvaManager* manager = nullptr;
};

TEST_F(FlagAndFadeWindow, APlantedFlagRisesToHalfItsHeightInAQuarterSecond) {
    PlantedFlag* flag =
        manager->SpawnFlag(Location(&planets["Earth"], Double2(0, kRadius), Double2::zero()), 1);
    ASSERT_NE(flag, nullptr);
    driver.Step();
    LookAt(*flag);
    ASSERT_TRUE(flag->holder->sceneObject()->activeInHierarchy()) << "loaded beside the view";
    const auto standing = screen.Frames(driver, 3, "flag-standing");
    flag->holder->sceneObject()->SetActive(false);
    const auto empty = screen.Frames(driver, 3, "flag-none");
    flag->holder->sceneObject()->SetActive(true);
    ASSERT_TRUE(standing && empty);
    const Rows full = Difference(*standing, *empty);
    ASSERT_GT(full.Height(), 300) << "the flag fills most of a metre";

    flag->ShowPlantAnimation();
    const auto quarter = screen.Frames(driver, static_cast<int>(0.25f / kStep), "flag-quarter-second");
    const auto planted = screen.Frames(driver, 60, "flag-planted");
    ASSERT_TRUE(quarter && planted);
    const Rows rising = Difference(*quarter, *empty);
    const Rows done = Difference(*planted, *empty);
    EXPECT_NEAR(done.Height(), full.Height(), 2) << "it ends as it stood";
    EXPECT_NEAR(done.highest, full.highest, 2);
    // It grows from its foot, where the thin pole alone hardly shows: measured from its top down to it.
    const double ratio = static_cast<double>(rising.highest - full.lowest + 1) / full.Height();
    EXPECT_GT(ratio, 0.4);
    EXPECT_LT(ratio, 0.6);
}

TEST_F(FlagAndFadeWindow, TheDeathFadeDarkensTheWholeScreenToBlackOverEightSeconds) {
    PlantedFlag* flag =
        manager->SpawnFlag(Location(&planets["Earth"], Double2(0, kRadius), Double2::zero()), 1);
    driver.Step();
    LookAt(*flag);
    MoveModule& fade = *manager->fadeToBlack;
    const auto before = screen.Frames(driver, 3, "fade-before");
    ASSERT_TRUE(before);
    const double start = MeanBrightness(*before);
    EXPECT_GT(start, 120) << "a pale sky to fade";

    // As the dying astronaut starts it.
    fade.SetTime(0);
    fade.animationTime = 8;
    fade.SetTargetTime(1);
    std::vector<double> means;
    for (const char* name : {"fade-2s", "fade-4s", "fade-6s", "fade-8s"}) {
        const auto shot = screen.Frames(driver, static_cast<int>(2.0f / kStep), name);
        ASSERT_TRUE(shot);
        means.push_back(MeanBrightness(*shot));
    }
    EXPECT_LT(means[0], start);
    for (std::size_t i = 1; i < means.size(); ++i) EXPECT_LT(means[i], means[i - 1]) << i;
    EXPECT_LT(means.back(), 3.0) << "black at the end";
}

}  // namespace
}  // namespace Tavo
