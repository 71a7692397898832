// The flight scene's environments in a real window: Earth's launch site seen from 30 m, the air band's
// gradient behind the ground and a puff of ground dust.
#include "src/world/WorldView.h"
#include "src/world/environment/AtmosphereMesh.h"
#include "src/world/environment/EnvironmentManager.h"
#include "src/world_base/Planet.h"
#include "src/world_base/WorldParticles.h"
#include "tests/game/PlanetsWindow.h"

#include "src/app/services/CameraManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/math/Random.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Tavo {
namespace {

using engine::Color32;

class EnvironmentWindow : public testing::PlanetsWindow {
protected:
    static constexpr double kUp = std::numbers::pi / 2;  // the launch site's flat zone
    static constexpr float kViewDistance = 30.0f;
    static constexpr double kViewHeight = 2.0;  // m above the ground, where an astronaut's view would be

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlanetsWindow::SetUp());
        cameraManager = camera->sceneObject()->AddComponent<Cameras::CameraManager>();
        view = engine::SceneObject::Create("World View")->AddComponent<WorldView>();
        view->worldCamera = cameraManager;
        view->viewDistance.SetValue(kViewDistance);
        Planet& earth = Earth();
        ground = earth.Radius() + earth.GetTerrainHeightAtAngle(kUp);
        view->SetViewLocation(Location(0.0, &earth, Double2::CosSin(kUp, ground + kViewHeight), Double2()));

        manager = engine::SceneObject::Create("Environments")->AddComponent<EnvironmentManager>();
        manager->chunkTemplate = engine::Resources::FindTemplate("Terrain Chunk");
        manager->atmosphereTemplate =
            engine::Resources::FindTemplate("Atmosphere")->GetComponent<AtmosphereMesh>();
        manager->particle =
            engine::Resources::FindTemplate("Ground Dust")->GetComponent<World::WorldParticles>();
        manager->Initialize(false);
    }

    Planet& Earth() const { return *loader->planets.at("Earth"); }
    static engine::Vector3 Scene(Double2 global) {
        const engine::Vector2 p = WorldView::ToLocalPosition(global);
        return {p.x, p.y, 0.0f};
    }

    Cameras::CameraManager* cameraManager = nullptr;
    WorldView* view = nullptr;
    EnvironmentManager* manager = nullptr;
    double ground = 0.0;
};

TEST_F(EnvironmentWindow, EarthFrom30MetresShowsTheAirsGradientBehindTheGroundAndDustOnIt) {
    Planet& earth = Earth();
    ASSERT_TRUE(manager->particle);
    screen.Frames(driver, 2);
    // A puff along 6 m of ground either side of the view, its centre line just above the surface.
    engine::Random::shared().SetSeed(7);
    manager->SpawnGroundParticles(Scene(Double2::CosSin(kUp, ground + 0.1)), {0.0f, 0.0f, 0.0f},
                                  {6.0f, 0.0f, 0.0f}, 60);
    const auto shot = screen.Frames(driver, 2, "environment_earth_30m");
    ASSERT_TRUE(shot);

    const AtmosphereMesh* atmosphere = nullptr;
    for (const Environment& e : manager->environments)
        if (e.planet.Get() == &earth) atmosphere = e.atmosphere.Get();
    ASSERT_NE(atmosphere, nullptr);
    const float behind = atmosphere->transform()->localPosition().z;
    EXPECT_GE(behind, 0.0f) << "the band never stands before the ground";

    const auto& gradient = *earth.data.atmosphereVisuals->GRADIENT;
    const std::shared_ptr<engine::Texture> texture = earth.atmosphereMaterial->GetTexture("_GradientTex");
    ASSERT_TRUE(texture);
    const engine::Vector3 centre = atmosphere->transform()->position();

    // Sky pixels up the left of the screen (clear of the dust): each shows the gradient at the height where
    // its ray meets the band, blended over the background.
    int sky = 0;
    for (float y = 0.6f; y < 0.98f; y += 0.05f) {
        const float sx = shot->width() * 0.05f;
        const float sy = shot->height() * y;
        const engine::Vector3 onBand = camera->ScreenToWorldPoint({sx, sy, kViewDistance + behind});
        const double height = std::hypot(onBand.x - centre.x, onBand.y - centre.y) - earth.Radius();
        const int row = static_cast<int>(
            std::lround(std::clamp(height / gradient.height, 0.0, 1.0) * (texture->height() - 1)));
        const Color32 g = texture->GetPixel(texture->width() / 2, row);
        const float a = g.a / 255.0f;
        const Color32 expected{static_cast<std::uint8_t>(std::lround(g.r * a + kBackground.r * (1 - a))),
                               static_cast<std::uint8_t>(std::lround(g.g * a + kBackground.g * (1 - a))),
                               static_cast<std::uint8_t>(std::lround(g.b * a + kBackground.b * (1 - a))),
                               255};
        const Color32 drawn = shot->GetPixel(static_cast<int>(sx), static_cast<int>(sy));
        EXPECT_LE(Difference(drawn, expected), 12) << "at " << y << ", " << height << " m up";
        EXPECT_GT(Difference(drawn, kBackground), 20) << "at " << y;
        ++sky;
    }
    EXPECT_GT(sky, 5);

    // Below the surface line the ground covers the band.
    const Double2 below = Double2::CosSin(kUp - 8.0 / ground, ground - 1.0);
    const Color32 groundPixel = PixelAt(*shot, Scene(below));
    EXPECT_LE(Difference(groundPixel, ToColor32(earth.GetTerrainColor(below))), 60);
    const Color32 skyPixel = PixelAt(*shot, Scene(Double2::CosSin(kUp - 8.0 / ground, ground + 3.0)));
    EXPECT_GT(Difference(groundPixel, skyPixel), 20);

    // Every dust quad big enough to cover its middle pixel shows there in its own colour, the ground's
    // times a little, over the sky.
    const World::WorldParticles* dust = manager->particle->GetInstance();
    ASSERT_NE(dust, nullptr);
    const engine::ParticleSystem& system = *dust->effect;
    const float pixelsPerMetre =
        shot->height() / (2.0f * kViewDistance * std::tan(camera->fieldOfView() / 2.0f * 0.017453292f));
    int seen = 0;
    for (const engine::ParticleSystem::Particle& p : system.particles()) {
        const engine::Vector3 size = system.CurrentSize(p);
        if (std::min(size.x, size.y) * pixelsPerMetre < 5.0f) continue;
        const Double2 global = WorldView::ToGlobalPosition(p.position.XY());
        if (global.magnitude() < ground + 0.02) continue;  // over the ground it would match in any case
        const engine::Color c = system.CurrentColor(p);
        const Color32 drawn = PixelAt(*shot, p.position);
        EXPECT_LE(Difference(drawn, ToColor32(c)), 30) << p.position.x << ", " << p.position.y;
        EXPECT_GT(Difference(drawn, skyPixel), 40) << p.position.x << ", " << p.position.y;
        ++seen;
    }
    EXPECT_GE(seen, 3) << "no dust quad big enough in view";
}

// Climbing from the ground to the air's top, zoomed in and out: the sky is drawn at every height (never the
// empty background low in the air), darker at the top of the screen than lower down, and darker the higher
// the view.
TEST_F(EnvironmentWindow, TheSkyIsDrawnAtEveryHeightAndDarkensTowardsSpace) {
    Planet& earth = Earth();
    const auto brightness = [](Color32 c) { return c.r + c.g + c.b; };
    for (const float distance : {32.0f, 2000.0f}) {
        int above = 3 * 255;  // the top of the screen one height lower down
        for (const double height : {228.0, 900.0, 1500.0, 2600.0, 10000.0, 25000.0}) {
            view->viewDistance.SetValue(distance);
            view->SetViewLocation(Location(0.0, &earth, Double2::CosSin(kUp, ground + height), Double2()));
            const std::string name = "sky_" + std::to_string(static_cast<int>(distance)) + "m_out_" +
                                     std::to_string(static_cast<int>(height)) + "m_up";
            const auto shot = screen.Frames(driver, 3, name.c_str());
            ASSERT_TRUE(shot);
            const int x = shot->width() / 2;
            const Color32 low = shot->GetPixel(x, static_cast<int>(shot->height() * 0.75f));
            const Color32 top = shot->GetPixel(x, shot->height() - 2);
            if (height <= 10000.0) {
                EXPECT_GT(Difference(low, kBackground), 20) << name;
                EXPECT_GT(Difference(top, kBackground), 10) << name;
            }
            EXPECT_LE(brightness(top), brightness(low) + 3) << name;
            EXPECT_LE(brightness(top), above + 3) << name;
            above = brightness(top);
        }
    }
}

}  // namespace
}  // namespace Tavo
