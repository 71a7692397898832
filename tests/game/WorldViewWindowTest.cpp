// The world view in a real window: an object at a global position shows at the framing point, its
// selection menu opens beside it, and an origin shift moves neither on screen.
#include "src/world/FixedWorldPosition.h"
#include "src/world/scene/SelectionMenu.h"
#include "tests/game/GameLayersScope.h"
#include "tests/world/WorldSceneFixture.h"
#include "tests/engine/render/DriverWindow.h"

#include "src/app/TemplateCopy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace Tavo {
namespace {

using engine::Color32;

// The bounds are inclusive and start inside out, so the first pixel added sets all four. Columns
// 10 to 19 give a centre of 14.5. Only the count tells an empty box; its centre comes out near 537
// million, which fails a comparison with a real position.
struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    bool empty() const { return count == 0; }
    float centreX() const { return (minX + maxX) / 2.0f; }
    float centreY() const { return (minY + maxY) / 2.0f; }
};

// The pixels close to `colour`, as a bounding box, in the columns from `x0` on.
Box Find(const engine::Texture& shot, Color32 colour, int x0 = 0) {
    Box box;
    // Matches need not touch each other: a single stray pixel of the colour stretches the box. A
    // start column past the right edge gives an empty box.
    for (int x = x0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y) {
            const Color32 p = shot.GetPixel(x, y);
            // Six steps either way are allowed per channel, so a red of 42 takes 36 to 48. Alpha
            // is not compared.
            if (std::abs(p.r - colour.r) > 6 || std::abs(p.g - colour.g) > 6 || std::abs(p.b - colour.b) > 6)
                continue;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
            ++box.count;
        }
    return box;
}

// The two colours lie much further apart than the tolerance of Find, so no pixel can count for
// both.
constexpr Color32 kSprite{255, 0, 0, 255};
constexpr Color32 kMenuButton{0x2A, 0x32, 0x48, 255};

// The window is opened in SetUp, and the scene is built in the test body once the window is there.
class WorldViewWindow : public ::testing::Test, public testing::TestWorld {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(screen.Open(driver)); }
    // GoogleTest calls this even when SetUp has failed fatally.
    void TearDown() override { screen.Close(); }

    // Runs some frames and hands back a picture, which the callers check for null before use.
    std::shared_ptr<engine::Texture> Frame(int frames = 3) { return screen.Frames(driver, frames); }

    // Members are destroyed in reverse order, so the driver outlives the layers and the screen
    // that work with it.
    engine::HeadlessDriver driver{1.0f / 60.0f};
    testing::GameLayersScope layers;
    engine::testing::DriverWindow screen;
};

TEST_F(WorldViewWindow, SpriteAndItsMenuStayPutOverAnOriginShift) {
    BuildScene();
    // Black is outside the tolerance of both colours looked for, so the background adds nothing to
    // either box.
    world->camera->SetBackgroundColor(engine::Color::Black());
    auto* canvas = engine::SceneObject::Create("World Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* menu = TemplateCopy::Make("Selection Menu", canvas->transform(), "test")
                     ->GetComponent<World::SelectionMenu>();
    ASSERT_NE(menu, nullptr);

    // The view sits 499.9995 m east of the scene origin: a millimetre further shifts the origin by 1 km.
    Planet& earth = system()["Earth"];
    view->SetViewLocation(Location(&earth, {earth.Radius() + 50, 0}, {}));
    const Double2 origin = view->positionOffset.Value();
    // The origin moves in whole kilometres, to the nearest one: 499.9995 still rounds down and
    // 500.0005 rounds up. Both keep clear of the exact half, where the rounding goes to the even
    // side.
    const Double2 global = origin + Double2(499.9995, 0);
    auto own = AddPlayer("Own", earth, origin);
    auto other = AddPlayer("Other", earth, global);
    controller->player.SetValue(own.player);
    controller->SetEnabled(false);  // the view is placed by hand, not on the player
    auto* sprite = other.player->sceneObject()->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create(engine::Texture::Create(100, 100, kSprite)));
    // Keeps the object at its global place when the origin moves: its scene x goes from 499.9995
    // to -500.0005.
    other.player->sceneObject()->AddComponent<FixedWorldPosition>();
    // Off centre on both axes and different on each, so a view that ignored the framing or swapped
    // the axes would miss. In a picture of 800 by 600 the sprite's centre belongs at (240, 420).
    view->framing.SetValue({0.3f, 0.7f});
    view->viewDistance.SetValue(12.0f);
    view->SetViewLocation(Location(&earth, global, {}));
    cameras->InstantlyRotateCamera();
    Frame();
    // As the player controller does every frame, now that the cameras have started with their roll.
    view->SetViewLocation(Location(&earth, global, {}));
    menu->selected_World.SetValue(other.map);

    auto before = Frame();
    ASSERT_TRUE(before);
    const Box spriteBefore = Find(*before, kSprite);
    ASSERT_FALSE(spriteBefore.empty()) << "the sprite is not on screen";
    EXPECT_NEAR(spriteBefore.centreX(), 0.3f * before->width(), 1.5f);
    EXPECT_NEAR(spriteBefore.centreY(), 0.7f * before->height(), 1.5f);
    const Box menuBefore = Find(*before, kMenuButton);
    // A floor on the count keeps a few stray pixels from passing as a menu.
    ASSERT_GT(menuBefore.count, 1000) << "no menu";
    EXPECT_GE(menuBefore.minX, spriteBefore.centreX() - 1)
        << "the menu opens beside the sprite, to its right";
    // The menu has to reach both below and above the height of the sprite's centre.
    EXPECT_LT(menuBefore.minY, spriteBefore.centreY());
    EXPECT_GT(menuBefore.maxY, spriteBefore.centreY());

    view->SetViewLocation(Location(&earth, global + Double2(0.001, 0), {}));
    // Fatal, because without a shift the comparisons below would hold without proving anything.
    // The view itself moves by a millimetre, while an object left behind would be off by a
    // kilometre.
    ASSERT_EQ(view->positionOffset.Value(), origin + Double2(1000, 0));
    auto after = Frame();
    ASSERT_TRUE(after);
    const Box spriteAfter = Find(*after, kSprite);
    const Box menuAfter = Find(*after, kMenuButton);
    EXPECT_NEAR(spriteAfter.centreX(), spriteBefore.centreX(), 1.0f);
    EXPECT_NEAR(spriteAfter.centreY(), spriteBefore.centreY(), 1.0f);
    EXPECT_NEAR(menuAfter.minX, menuBefore.minX, 1);
    EXPECT_NEAR(menuAfter.minY, menuBefore.minY, 1);
    // Two percent by integer division: 1001 pixels allow a difference of 20. A menu that vanished
    // has a count of 0 and fails here.
    EXPECT_NEAR(menuAfter.count, menuBefore.count, menuBefore.count / 50);
}

}  // namespace
}  // namespace Tavo
