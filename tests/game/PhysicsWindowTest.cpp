// A box world object dropped on Earth's launch pad in a real window, over the planet's drawn terrain: it
// ends resting on the surface line, and no terrain shows inside it.
#include "src/world/WorldView.h"
#include "src/world/terrain/DynamicTerrain.h"
#include "src/world/terrain/TerrainColliderManager.h"
#include "src/world_base/Planet.h"
#include "tests/game/PlanetsWindow.h"
#include "tests/world/PhysicsBox.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Layers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace Tavo {
namespace {

using engine::Color32;

// Used both to tint the sprite and to judge the pixels, so the two can't drift apart.
constexpr Color32 kBox{255, 0, 255, 255};

class PhysicsWindow : public testing::PlanetsWindow {
protected:
    void SetUp() override {
        // Without the wrapper, a fatal failure in the base's SetUp would return here and the next
        // line would use a camera that may not exist.
        ASSERT_NO_FATAL_FAILURE(PlanetsWindow::SetUp());
        camera->SetFieldOfView(60.0f);
        view = engine::SceneObject::Create("World")->AddComponent<WorldView>();
        auto* ground = engine::SceneObject::Create("Terrain Colliders");
        ground->SetLayer(engine::Layers::Number("Celestial Body"));
        ground->AddComponent<TerrainColliderManager>();
        driver.Step();
    }

    // Takes a point in the scene's z = 0 plane. This declaration hides the base's method of the
    // same name, so the call has to be qualified.
    Color32 PixelAt(const engine::Texture& shot, engine::Vector2 scenePoint) const {
        return PlanetsWindow::PixelAt(shot, {scenePoint.x, scenePoint.y, 0.0f});
    }

    WorldView* view = nullptr;
};

// Drops the box, lets it settle, then turns the camera so that the local vertical is upright and
// samples pixels inside, above and below the box.
TEST_F(PhysicsWindow, ABoxDroppedOnThePadRestsOnTheDrawnGround) {
    Planet& earth = *loader->planets.at("Earth");
    const Double2 pad = loader->spaceCenter.LaunchPadLocation().position;
    const double angle = std::atan2(pad.y, pad.x);
    const double ground = earth.Radius() + earth.GetTerrainHeightAtAngle(angle);
    // The height is that of the box's centre. The box has a side of 1, so its underside starts 4.5
    // above the ground.
    const Location drop(&earth, Double2::CosSin(angle, ground + 5.0), Double2());
    // Scene coordinates are relative to the view's offset, so the view is set before the terrain
    // and the box are placed by it.
    view->SetViewLocation(drop);

    DynamicTerrain* terrain = DynamicTerrain::Create(
        earth, Double3(drop.position.x, drop.position.y, 0.0), nullptr, 1.0f, 1.0f, "Default",
        earth.terrainMaterial, true, engine::Resources::FindTemplate("Terrain Chunk"), std::nullopt, nullptr);
    // The terrain is built around the planet's centre. Moving it by minus the offset puts it in
    // the same local coordinates as the box, but only while the offset keeps this value.
    terrain->transform()->SetPosition((-view->positionOffset.Value()).ToVector3());

    testing::PhysicsBox box = testing::MakePhysicsBox({.loaded = true});
    const std::shared_ptr<engine::Texture>& white = engine::Texture::white();
    auto* sprite = box.object->AddComponent<engine::SpriteRenderer>();
    // Pixels per unit equal to the texture's width make the sprite 1 unit wide whatever that width
    // is, so the picture matches the physics box.
    sprite->SetSprite(engine::Sprite::Create(white, {}, {0.5f, 0.5f}, static_cast<float>(white->width())));
    sprite->SetColor(engine::Color(kBox.r / 255.0f, kBox.g / 255.0f, kBox.b / 255.0f, 1.0f));
    box.physics->SetLocationAndState(drop, true);

    for (int frame = 0; frame < 240; ++frame) driver.Step();  // 4 s: down and settled

    const engine::Vector2 centre = box.player->LocalPosition();
    // Two points 1 apart along the planet's radius, both made local first. The offset cancels out
    // and leaves an upward vector of length 1.
    const engine::Vector2 up = WorldView::ToLocalPosition(Double2::CosSin(angle, ground + 1.0)) -
                               WorldView::ToLocalPosition(Double2::CosSin(angle, ground));
    // Up turned a quarter clockwise: (0, 1) gives (1, 0).
    const engine::Vector2 side(up.y, -up.x);
    camera->transform()->SetPosition({centre.x, centre.y, -4.0f});
    // Rolls the camera by the pad's angle less a quarter turn: a pad at 90 degrees needs no roll,
    // one at 0 degrees needs -90.
    camera->transform()->SetLocalRotation(engine::Quaternion::Euler(
        0.0f, 0.0f, static_cast<float>((angle - std::numbers::pi / 2) * 180.0 / std::numbers::pi)));
    const auto shot = screen.Frames(driver, 3);
    ASSERT_TRUE(shot);

    // Inside the box: only its own colour, down to just above its bottom.
    for (const float across : {-0.4f, 0.0f, 0.4f})
        for (const float along : {-0.45f, -0.2f, 0.0f, 0.2f, 0.4f}) {
            SCOPED_TRACE(::testing::Message() << "across " << across << ", along " << along);
            // The samples reach 0.45 below the centre, 0.05 short of the bottom edge, so a box
            // sunk deeper than that would show terrain here.
            EXPECT_LE(Difference(PixelAt(*shot, centre + side * across + up * along), kBox), 8);
        }
    // Sky above it, terrain right under it: it sits on the surface line, neither floating nor sunk.
    EXPECT_LE(Difference(PixelAt(*shot, centre + up * 0.7f), kBackground), 2) << "sky above the box";
    // 0.65 below the centre is 0.15 under the box. A box floating higher than that would have sky
    // here, which the next check rejects.
    const Color32 under = PixelAt(*shot, centre - up * 0.65f);
    EXPECT_GT(Difference(under, kBackground), 20) << "terrain right under the box";
    EXPECT_GT(Difference(under, kBox), 20) << "terrain right under the box";
}

}  // namespace
}  // namespace Tavo
