// Planets in a real window: the Moon's terrain and rocks around a view 30 m above its ground, and an
// atmosphere fan drawn with Earth's material.
#include "src/world/terrain/DynamicTerrain.h"
#include "src/world_base/Planet.h"
#include "src/world_base/PlanetShaders.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"
#include "src/world/WorldView.h"
#include "tests/game/PlanetsWindow.h"

#include "src/app/Base.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace Tavo {
namespace {

using engine::Color32;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
class TerrainWindow : public testing::PlanetsWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlanetsWindow::SetUp());
        camera->SetFieldOfView(90.0f);
    }

    // The camera `distance` in front of scene point `at`, turned so that `up` (radians) points up.
    void Aim(engine::Vector2 at, float distance, double up) {
        camera->transform()->SetPosition({at.x, at.y, -distance});
        camera->transform()->SetLocalRotation(engine::Quaternion::Euler(
            0.0f, 0.0f, static_cast<float>((up - std::numbers::pi / 2) * 180.0 / std::numbers::pi)));
    }

    // A view point `height` m over a planet's ground at `angle`: the ground's radius, the point and the
    // floating origin the scene is drawn around.
    struct Place {
        double ground;
        Double2 view;
        Double2 origin;
    };
    static Place Above(const Planet& planet, double angle, double height) {
        const double ground = planet.Radius() + planet.GetTerrainHeightAtAngle(angle);
        const Double2 view = Double2::CosSin(angle, ground + height);
        return {ground, view, WorldView::GetOffset(view, 1000.0)};
    }

    std::shared_ptr<engine::Texture> Frame(int frames = 3, const char* name = nullptr) {
        return screen.Frames(driver, frames, name);
    }
};

TEST_F(TerrainWindow, TheMoonsGroundAndRocksUnderAPerspectiveCamera) {
    Planet& moon = *loader->planets.at("Moon");
    const double angle = 0.3 * kTwoPi;
    const auto [ground, view, origin] = Above(moon, angle, 30.0);
    const auto scene = [&](Double2 global) { return (global - origin).ToVector3(); };

    DynamicTerrain* terrain = DynamicTerrain::Create(
        moon, Double3(view.x, view.y, 0.0), nullptr, 1.0f, 1.0f, "Default", moon.terrainMaterial, true,
        engine::Resources::FindTemplate("Terrain Chunk"), moon.data.terrain->rocks,
        engine::Resources::FindTemplate(moon.data.terrain->rocks->rockType));
    terrain->transform()->SetPosition((-origin).ToVector3());
    const engine::Vector3 centre = scene(view);
    Aim({centre.x, centre.y}, 40.0f, angle);
    const auto shot = Frame();
    ASSERT_TRUE(shot);

    EXPECT_LE(Difference(PixelAt(*shot, centre), kBackground), 2) << "the view point is above the ground";
    const Double2 below = Double2::CosSin(angle, ground - 3.0);
    const Color32 groundPixel = PixelAt(*shot, scene(below));
    EXPECT_GT(Difference(groundPixel, kBackground), 20) << "terrain below the surface line";
    EXPECT_LE(Difference(groundPixel, ToColor32(moon.GetTerrainColor(below))), 60);

    // Every rock big enough to cover a few pixels shows above the ground at its own point.
    int seen = 0;
    for (const DynamicChunk* chunk : terrain->activeChunks)
        for (const auto& rock : chunk->rocks) {
            const engine::Vector3 p = rock->position();
            const engine::Vector3 s = camera->WorldToScreenPoint(p);
            if (s.x < 2 || s.y < 2 || s.x > shot->width() - 3 || s.y > shot->height() - 3) continue;
            if (rock->lossyScale().y < 0.25f) continue;
            const Double2 global = origin + Double2(p.x, p.y);
            const engine::Vector3 up = scene(global + global.normalized() * (rock->lossyScale().y * 0.3));
            EXPECT_GT(Difference(PixelAt(*shot, up), kBackground), 20) << "rock at " << s.x << ", " << s.y;
            ++seen;
        }
    EXPECT_GT(seen, 0) << "no rock in view";
}

// Detail textures vary the ground around the planet's own colour: over a flat stretch, on average, the
// ground is drawn in the colour the planet texture gives there.
TEST_F(TerrainWindow, AFlatStretchDrawsThePlanetsOwnColourOnAverage) {
    Planet& earth = *loader->planets.at("Earth");
    const double angle = std::numbers::pi / 2;  // the launch pad's flat zone
    const auto [ground, view, origin] = Above(earth, angle, 6.0);
    const auto scene = [&](Double2 global) { return (global - origin).ToVector3(); };

    DynamicTerrain* terrain = DynamicTerrain::Create(
        earth, Double3(view.x, view.y, 0.0), nullptr, 1.0f, 1.0f, "Default", earth.terrainMaterial, true,
        engine::Resources::FindTemplate("Terrain Chunk"), std::nullopt, nullptr);
    terrain->transform()->SetPosition((-origin).ToVector3());
    const engine::Vector3 centre = scene(view);
    Aim({centre.x, centre.y}, 20.0f, angle);
    const auto shot = Frame(3, "terrain_flat_stretch");
    ASSERT_TRUE(shot);

    // A band 16 m along the ground (the width in view), from 0.5 m to 2 m below it: the flat top, before
    // the depth shading.
    double drawn[3] = {0, 0, 0};
    double own[3] = {0, 0, 0};
    int samples = 0;
    for (int along = -32; along <= 32; ++along)
        for (int down = 0; down < 4; ++down) {
            const double a = angle + along * 0.25 / ground;
            const Double2 p = Double2::CosSin(a, ground - 0.5 - 0.5 * down);
            const Color32 pixel = PixelAt(*shot, scene(p));
            const Color32 planet = ToColor32(earth.GetTerrainColor(p));
            const std::uint8_t* d = &pixel.r;
            const std::uint8_t* o = &planet.r;
            for (int c = 0; c < 3; ++c) {
                drawn[c] += d[c];
                own[c] += o[c];
            }
            ++samples;
        }
    for (int c = 0; c < 3; ++c) {
        drawn[c] /= samples;
        own[c] /= samples;
        EXPECT_GT(own[c], 20.0) << "channel " << c << ": the planet texture is not black here";
        EXPECT_NEAR(drawn[c], own[c], 6.0) << "channel " << c;
    }
}

TEST_F(TerrainWindow, AnAtmosphereFanShowsItsGradient) {
    Planet& earth = *loader->planets.at("Earth");
    ASSERT_TRUE(earth.atmosphereMaterial);
    const auto& gradient = *earth.data.atmosphereVisuals->GRADIENT;
    // A unit fan with the atmosphere's texture coordinates: round the rim in x, centre 0 to rim 1 in y.
    constexpr int kRim = 360;
    std::vector<engine::Vector3> vertices{{0, 0, 0}};
    std::vector<engine::Vector2> uvs{{0, 0}};
    std::vector<std::uint32_t> triangles;
    const int n = kRim + 2;
    for (int i = 1; i < n; ++i) {
        const double a = kTwoPi * (i - 1) / kRim;
        vertices.push_back(
            engine::Vector3(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f));
        uvs.push_back({static_cast<float>(i - 1) / static_cast<float>(n - 2), 1.0f});
        if (i > 1)
            triangles.insert(triangles.end(),
                             {0u, static_cast<std::uint32_t>(i - 1), static_cast<std::uint32_t>(i)});
    }
    auto mesh = engine::Mesh::Create("Atmosphere");
    mesh->SetVertices(vertices);
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    auto* fan = engine::SceneObject::Create("Earth Atmosphere");
    fan->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    fan->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(earth.atmosphereMaterial);
    constexpr float kScale = 100.0f;
    fan->transform()->SetLocalScale({kScale, kScale, kScale});

    // 1500 m up: below the clouds, where the air is thick.
    const double height = 1500.0;
    const float at =
        static_cast<float>((earth.Radius() + height) / (earth.Radius() + gradient.height)) * kScale;
    Aim({at, 0.0f}, 1.0f, 0.0);
    const auto shot = Frame();
    ASSERT_TRUE(shot);
    const std::shared_ptr<engine::Texture> texture = earth.atmosphereMaterial->GetTexture("_GradientTex");
    ASSERT_TRUE(texture);
    const int row = static_cast<int>(std::lround(height / gradient.height * (texture->height() - 1)));
    const Color32 g = texture->GetPixel(texture->width() / 2, row);
    const float a = g.a / 255.0f;
    const Color32 expected{static_cast<std::uint8_t>(std::lround(g.r * a + kBackground.r * (1 - a))),
                           static_cast<std::uint8_t>(std::lround(g.g * a + kBackground.g * (1 - a))),
                           static_cast<std::uint8_t>(std::lround(g.b * a + kBackground.b * (1 - a))), 255};
    EXPECT_LE(Difference(PixelAt(*shot, {at, 0.0f, 0.0f}), expected), 12);
}

}  // namespace
}  // namespace Tavo
