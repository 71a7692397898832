// A space walk on the pad as the game shows it, astronauts switched on: the astronaut who got out of the
// capsule stands on the ground beside it, a flag it plants rises out of the ground, and when it dies the
// screen fades to black.
#include "tests/engine/render/WindowedEngine.h"
#include "tests/engine/render/MeanBrightness.h"
#include "tests/game/CrewCapsuleWindow.h"
#include "tests/game/CrewCapsuleWorld.h"
#include "tests/game/GameLayersScope.h"

#include "src/app/services/GameManager.h"
#include "src/career/AstronautManager.h"
#include "src/app/services/CameraManager.h"
#include "src/parts/PartHolder.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/scene/eva/PlantedFlag.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Texture;
using engine::Vector2;
using engine::testing::MeanBrightness;

// Rows (from the bottom) and columns where two shots of one view differ: what one of them shows more.
struct Changed {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    int Height() const { return count ? maxY - minY + 1 : 0; }
    // Changed pixels in the rows below `y`.
    int below = 0;
};
Changed Difference(const Texture& a, const Texture& b, int belowY = -1) {
    Changed changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 30) continue;
            ++changed.count;
            if (y < belowY) ++changed.below;
            changed.minX = std::min(changed.minX, x);
            changed.maxX = std::max(changed.maxX, x);
            changed.minY = std::min(changed.minY, y);
            changed.maxY = std::max(changed.maxY, y);
        }
    return changed;
}

class EvaWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testing::FlyCrewCapsuleInWindow(app));
        ASSERT_TRUE(GameManager::main && World::EvaManager::main);
        ASSERT_EQ(GameManager::main->rockets.size(), 1u);
        Rocket* rocket = GameManager::main->rockets[0].Get();
        const auto crews = rocket->partHolder->GetModules<CrewModule>();
        ASSERT_EQ(crews.size(), 1u);
        crew = crews.front();

        // Out by the outer hatch, close in, until the view has glided over to the astronaut and settled.
        crew->ExitSeat(crew->seats[testing::CrewCapsuleWorld::kOuterSeat]);
        ASSERT_EQ(World::EvaManager::main->eva.size(), 1u);
        walker = World::EvaManager::main->eva.front().Get();
        World::PlayerController::main->cameraDistance.SetValue(8.0f);
        app.Frames(360);
        ASSERT_EQ(walker->airtime, 0.0f) << "standing";
    }

    // The screen row (from the bottom) of the point `height` m above the ground under the astronaut.
    float RowAbove(double height) const {
        const Location at = walker->location->Value();
        const World::Astronaut_EVA::Ground ground =
            World::Astronaut_EVA::GetGroundRadius(at, walker->CollisionMask());
        const Double2 surface = at.position.normalized() * (ground.radius + height);
        const Vector2 scene = WorldView::ToLocalPosition(surface);
        const engine::Camera& camera = *WorldView::main->worldCamera->camera;
        return camera.WorldToScreenPoint(engine::Vector3(scene.x, scene.y, 0)).y;
    }

    // The flag's rows on the screen: a shot with it against one without it.
    Changed FlagOnScreen(const char* name) {
        engine::SceneObject* holder = World::EvaManager::main->flags[0]->holder->sceneObject();
        auto with = app.Shot(name);
        holder->SetActive(false);
        app.Frame();
        auto without = app.Shot((std::string(name) + "_hidden").c_str());
        holder->SetActive(true);
        if (!with || !without) {
            ADD_FAILURE() << "no screenshot";
            return {};
        }
        return Difference(*with, *without);
    }

    const testing::CrewCapsuleWorld::PartsFolder crewParts;  // outlives the game
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    World::BuildFeatureFlags::ScopedOverride astronautsOn{World::BuildFeatureFlags::DisableAstronauts, false};
    CrewModule* crew = nullptr;
    World::Astronaut_EVA* walker = nullptr;
};

TEST_F(EvaWindow, TheAstronautStandsOnTheGroundBesideTheCapsule) {
    auto with = app.Shot("eva_standing");
    walker->sprite->sceneObject()->SetActive(false);
    app.Frames(3);
    auto without = app.Shot("eva_standing_hidden");
    walker->sprite->sceneObject()->SetActive(true);
    ASSERT_TRUE(with && without);
    const float ground = RowAbove(0), head = RowAbove(1.8);
    ASSERT_GT(head - ground, 40.0f) << "close enough to see its shape";
    const Changed body = Difference(*with, *without, static_cast<int>(std::lround(ground)) - 1);
    EXPECT_GT(body.count, 100) << "the astronaut shows";
    EXPECT_EQ(body.below, 0) << "nothing of it below the ground line at row " << ground;
    EXPECT_NEAR(body.minY, ground, (head - ground) * 0.1f) << "its feet on the line";
    EXPECT_NEAR(body.maxY, head, (head - ground) * 0.15f) << "standing up";
}

TEST_F(EvaWindow, APlantedFlagRisesOutOfTheGround) {
    World::EvaManager::main->PlantFlag();
    ASSERT_EQ(World::EvaManager::main->flags.size(), 1u);
    app.Frames(15);  // 0.25 s
    const Changed half = FlagOnScreen("eva_flag_rising");
    app.Frames(90);
    const Changed full = FlagOnScreen("eva_flag_planted");
    ASSERT_GT(full.Height(), 20) << "the flag shows";
    // Measured from its top down to its foot: the thin pole alone hardly shows while it rises.
    const double ratio = static_cast<double>(half.maxY - full.minY + 1) / full.Height();
    EXPECT_NEAR(ratio, 0.5, 0.1) << half.maxY << " over " << full.minY << ".." << full.maxY;
}

TEST_F(EvaWindow, DeathFadesTheScreenToBlackAndTheAstronautGoes) {
    auto alive = app.Shot("eva_alive");
    ASSERT_TRUE(alive);
    std::vector<double> means{MeanBrightness(*alive)};
    EXPECT_GT(means[0], 60.0) << "the pad in daylight";
    walker->Die(0);
    // The fade takes 8 s; the astronaut goes at 0.7 of it, 5.6 s in.
    for (const char* name : {"eva_dying_2s", "eva_dying_4s"}) {
        app.Frames(120);
        auto shot = app.Shot(name);
        ASSERT_TRUE(shot);
        means.push_back(MeanBrightness(*shot));
    }
    app.Frames(90);  // 5.5 s
    EXPECT_EQ(World::EvaManager::main->eva.size(), 1u) << "still there";
    app.Frames(12);  // 5.7 s
    EXPECT_TRUE(World::EvaManager::main->eva.empty()) << "removed";
    EXPECT_FALSE(AstronautManager::main->GetAstronautByName(testing::CrewCapsuleWorld::kAstronaut)->alive);
    app.Frames(150);  // 8.2 s
    auto faded = app.Shot("eva_faded");
    ASSERT_TRUE(faded);
    means.push_back(MeanBrightness(*faded));
    for (std::size_t i = 1; i < means.size(); ++i) EXPECT_LT(means[i], means[i - 1]) << i;
    EXPECT_LT(means.back(), 8.0) << "near black at the fade's end";
}

}  // namespace
}  // namespace Tavo
