/*
 * Prepares a fixture whose tests start with a loaded solar system and a camera ready to be placed.
 * `SetUp` opens the window, gives the loader its shaders, loads the system and only then creates
 * the camera, and a failure on the way stops it there. A test can then take a shot from `screen`,
 * read it with `PixelAt` through the same camera, and judge the colour with `Difference`. The
 * camera must therefore not move between the shot and the reading.
 */
#pragma once
// A real window over the built-in system's planets, for window tests that step a headless driver: the
// system loaded with its terrain and atmosphere shaders, and a perspective camera over a dark blue sky.
#include "src/world_base/PlanetShaders.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/game/GameLayersScope.h"

#include "src/app/Base.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Tavo::testing {

class PlanetsWindow : public ::testing::Test {
protected:
    static constexpr engine::Color32 kBackground{0, 0, 64, 255};

    static engine::Color32 ToColor32(engine::Color c) {
        // Clamps first so an overbright channel becomes 255 instead of wrapping, and rounds so
        // that 64 / 255 comes back as 64.
        const auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    // The largest difference of the three colour channels; alpha is ignored. (10, 20, 30) against
    // (12, 15, 30) gives 5.
    static int Difference(engine::Color32 a, engine::Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(screen.Open(driver));
        loader = engine::SceneObject::Create("Planets")->AddComponent<SolarSystemLoader>();
        // Both shaders are set before the load starts, so that they are in place when the planets
        // are built.
        loader->terrainShader = PlanetShaders::Terrain();
        loader->atmosphereShader = PlanetShaders::Atmosphere();
        Base::planetLoader = loader;
        bool loaded = false;
        // The callback writes to a local and the result is checked on the next line, so the load
        // has to report before it returns. On failure the collected log is the message.
        loader->LoadSolarSystem(WorldSettings{}, log, [&](bool success) { loaded = success; });
        ASSERT_TRUE(loaded) << log.Text();
        camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetNearClipPlane(0.1f);
        camera->SetFarClipPlane(1000.0f);
        camera->SetBackgroundColor(
            engine::Color(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1.0f));
    }
    void TearDown() override { screen.Close(); }

    // Cuts the projected point down to a whole pixel. The point has to lie in front of the camera
    // and inside the window for the colour to mean anything.
    engine::Color32 PixelAt(const engine::Texture& shot, engine::Vector3 scenePoint) const {
        const engine::Vector3 s = camera->WorldToScreenPoint(scenePoint);
        return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // Members are destroyed in reverse order, so the data folder outlives the driver, the layers
    // and the window declared after it.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{1.0f / 60.0f};
    GameLayersScope layers;
    engine::testing::DriverWindow screen;
    SolarSystemLoader* loader = nullptr;
    engine::Camera* camera = nullptr;
    StringLog log;
};

}  // namespace Tavo::testing
