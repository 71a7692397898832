// Mid re-entry in a real window: a capsule on its heat shield falls straight down through the fixture
// Earth's air at 1.9 km/s, and the re-entry flames, drawn with their own material and painted strip, glow
// around the shield on the side the air comes from, while nothing burns far behind the capsule.
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/world/WorldView.h"
#include "src/world/aero/AeroEffectMesh.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/game/PortraitGameWindow.h"
#include "tests/world/SolarSystemFixture.h"
#include "tests/world/aero/FlightRig.h"

#include "engine/core/Destroy.h"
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
#include <memory>

namespace Tavo {
namespace {

using engine::SceneObject;

// 540 x 960 pixels showing 10 units of height centred on (0, 1): 96 pixels a unit.
class AeroWindow : public testing::PortraitGameWindow {
protected:
    void SetUp() override {
        PortraitGameWindow::SetUp();
        if (HasFatalFailure()) return;
        engine::testing::DriverWindow::BlackOrthographicCamera(0, 1, 5);
    }

    // The brightest channel over a small patch around the world point.
    static float Brightness(const engine::Texture& shot, float x, float y) {
        float best = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy) {
                const engine::Color32 c = shot.GetPixel(static_cast<int>(270 + x * 96) + dx,
                                                        static_cast<int>(480 + (y - 1) * 96) + dy);
                best = std::max(
                    {best, static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)});
            }
        return best;
    }

    testing::StandInRockets rockets;
};

TEST_F(AeroWindow, FlamesGlowOnTheFlowSideAndNotInTheLee) {
    auto* parts = SceneObject::Create("Parts")->AddComponent<PartsLoader>();
    Part* shield = parts->CreatePart(parts->partVariants.at("Heat Shield_0_0"), false);
    Part* capsule = parts->CreatePart(parts->partVariants.at("Capsule_0_0"), false);
    capsule->SetPosition({0, 0.5f});
    testing::SolarSystem system(testing::EarthAndMoon());
    SceneObject::Create("View")->AddComponent<WorldView>()->SetEnabled(false);
    driver.Step();
    // On rails (no physics object in the view): it stays where it is drawn, and heats all the same.
    testing::FlightRocket flight =
        testing::MakeFlightRocket(rockets, {shield, capsule}, {{0, 1}}, 1.6f, true);
    engine::DestroyImmediate(flight.physics);
    Planet& earth = system["Earth"];
    flight.location->SetValue(
        Location(&earth, Double2(0.0, earth.Radius() + 22000.0), Double2(0.0, -1900.0)));

    const auto shot = screen.Frames(driver, 3, "aero-reentry");
    ASSERT_TRUE(shot);
    ASSERT_TRUE(flight.aero->reentryEdge->sceneObject()->activeSelf()) << "re-entering";
    float flowSide = 0;
    for (float x = -0.9f; x <= 0.9f; x += 0.3f) flowSide = std::max(flowSide, Brightness(*shot, x, 0.05f));
    EXPECT_GT(flowSide, 60) << "flames at the shield";
    for (float x = -1.5f; x <= 1.5f; x += 0.25f)
        for (float y = 4.8f; y <= 5.6f; y += 0.2f) EXPECT_EQ(Brightness(*shot, x, y), 0) << x << ", " << y;
}

}  // namespace
}  // namespace Tavo
