// The astronaut as its template draws it in a real window: the suit stands on its feet at the body's origin,
// it looks the way its sprite is turned, and only the firing jet-pack thrusters show flames, on the side
// away from their push.
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/Physics.h"
#include "src/world/WorldLoader.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/game/PortraitGameWindow.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/physics/Layers.h"
#include "engine/render/Color32.h"
#include "engine/render/Display.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using World::Astronaut_EVA;

// 540 x 960 pixels showing 4 units of height centred on (0, 1): 240 pixels a unit.
class AstronautWindow : public testing::PortraitGameWindow {
protected:
    void SetUp() override {
        PortraitGameWindow::SetUp();
        if (HasFatalFailure()) return;
        // A world camera: the map's layer (the astronaut's map icon) is not drawn in the world.
        engine::testing::DriverWindow::BlackOrthographicCamera(0, 1, 2)->SetCullingMask(
            ~(1 << engine::Layers::Number("Map")));
    }

    // The template's astronaut at the origin, drawn as it is without the world around it: no physics
    // component to move it, no loader to hide it.
    Astronaut_EVA* Load() {
        const SceneObject* original =
            engine::TemplateLoader::LoadFile(engine::Resources::root() / "World/Astronaut.template.json",
                                             "Astronaut.template.json", "Astronaut");
        if (!original) return nullptr;
        SceneObject* root = engine::CloneObject(*original);
        engine::DestroyImmediate(root->GetComponent<Physics>());
        engine::DestroyImmediate(root->GetComponent<WorldLoader>());
        auto* eva = root->GetComponent<Astronaut_EVA>();
        eva->sprite->parent()->sceneObject()->SetActive(true);
        return eva;
    }

    static engine::Color32 At(const engine::Texture& shot, float x, float y) {
        return shot.GetPixel(static_cast<int>(270 + x * 240), static_cast<int>(480 + (y - 1) * 240));
    }
    static bool Dark(engine::Color32 c) { return c.r < 20 && c.g < 20 && c.b < 20; }
    static bool Suit(engine::Color32 c) { return c.r > 180 && c.g > 180 && c.b > 180; }
    static bool Visor(engine::Color32 c) { return c.r > 170 && c.g > 120 && c.b < 110; }
    static bool Flame(engine::Color32 c) { return c.r > 120 && c.r > c.b + 40; }
};

TEST_F(AstronautWindow, TheSuitStandsOnItsFeetAndOnlyFiringThrustersFlame) {
    Astronaut_EVA* eva = Load();
    ASSERT_NE(eva, nullptr);
    eva->thruster_Right->SetTargetTime(1.0f);
    eva->thruster_Down_Left->SetTargetTime(1.0f);
    eva->thruster_Down_Right->SetTargetTime(1.0f);
    const auto shot = screen.Frames(driver, 10, "astronaut-jet-pack");
    ASSERT_TRUE(shot);

    EXPECT_TRUE(Suit(At(*shot, -0.1f, 0.95f))) << "the torso";
    EXPECT_TRUE(Suit(At(*shot, -0.1f, 1.5f))) << "the helmet";
    EXPECT_TRUE(Visor(At(*shot, 0.13f, 1.52f))) << "it looks right";
    for (float x = -0.6f; x <= 0.6f; x += 0.05f) {
        EXPECT_TRUE(Dark(At(*shot, x, -0.03f))) << "nothing below the feet at " << x;
        EXPECT_TRUE(Dark(At(*shot, x, 1.86f))) << "nothing above the head at " << x;
    }
    EXPECT_FALSE(Dark(At(*shot, 0.0f, 0.04f))) << "the boots reach the origin";

    // The right thruster pushes left, so its flame points right; the left one is off.
    EXPECT_TRUE(Flame(At(*shot, 0.62f, 1.3f)));
    EXPECT_TRUE(Dark(At(*shot, -0.62f, 1.3f)));
    // The down thrusters push up; their flames point down beside the legs.
    EXPECT_TRUE(Flame(At(*shot, 0.35f, 0.32f)));
    EXPECT_TRUE(Flame(At(*shot, -0.35f, 0.32f)));
    EXPECT_TRUE(Dark(At(*shot, 0.35f, 1.92f))) << "the up thrusters are off";
}

TEST_F(AstronautWindow, AMirroredSpriteLooksLeftWhileTheJetPackKeepsItsSides) {
    Astronaut_EVA* eva = Load();
    ASSERT_NE(eva, nullptr);
    eva->sprite->SetLocalScale({-1.0f, 1.0f, 1.0f});
    eva->thruster_Right->SetTargetTime(1.0f);
    const auto shot = screen.Frames(driver, 10, "astronaut-mirrored");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Visor(At(*shot, -0.13f, 1.52f)));
    EXPECT_FALSE(Visor(At(*shot, 0.13f, 1.52f)));
    EXPECT_TRUE(Flame(At(*shot, 0.62f, 1.3f))) << "the right thruster is still on the right";
}

}  // namespace
}  // namespace Tavo
