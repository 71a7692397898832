/*
 * Checks how a separator's panel and arrow follow its height, its colour texture and its lighting.
 * The fixture wires one module to a pipe mesh and two child transforms. Height and texture tests
 * call Initialize first and then change the values, so they cover reactions to changes. The light
 * tests call FlipToLight directly after posing the part.
 */
#include "src/parts/modules/SeparatorPanel.h"

#include "src/app/services/GameManager.h"
#include "src/parts/PartFields.h"
#include "src/parts/rendering/PipeMesh.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/StandInFlightScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector3;

class SeparatorPanelTest : public ::testing::Test {
protected:
    // Leaves Initialize to the tests. The mesh and the module share one plain texture object, so
    // the separator starts with its default look.
    SeparatorPanelTest() {
        PartFields::Register();
        part = testing::StandInRockets::MakePart("Separator");
        mesh = part->sceneObject()->AddComponent<PipeMesh>();
        mesh->textures.texture.colorTexture = plain;
        panel = SceneObject::Create("Panel", part->transform())->transform();
        arrow = SceneObject::Create("Arrow", part->transform())->transform();
        module = part->sceneObject()->AddComponent<SeparatorPanel>();
        module->panel = panel;
        module->arrow = arrow;
        module->pipeMesh = mesh;
        module->defaultTexture = plain;
    }

    engine::HeadlessDriver driver{0.02f};
    std::shared_ptr<const ColorTexture> plain = std::make_shared<ColorTexture>();
    Part* part = nullptr;
    PipeMesh* mesh = nullptr;
    engine::Transform* panel = nullptr;
    engine::Transform* arrow = nullptr;
    SeparatorPanel* module = nullptr;
};

TEST_F(SeparatorPanelTest, ThePanelRisesWithTheSeparatorOnlyAbove07) {
    struct Case {
        float height;
        float arrowY;
    };
    // The limit itself does not count: at 0.7 the arrow stays at 0, at 0.71 it jumps to the full
    // height. The panel sits 0.25 above the arrow in each row.
    const Case cases[] = {{0.0f, 0.0f}, {0.7f, 0.0f}, {0.71f, 0.71f}, {2.0f, 2.0f}};
    module->Initialize();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.height);
        module->height.SetValue(row.height);
        EXPECT_EQ(arrow->localPosition(), Vector3(0, row.arrowY, 0));
        EXPECT_EQ(panel->localPosition(), Vector3(0, row.arrowY + 0.25f, 0));
    }
}

TEST_F(SeparatorPanelTest, ACustomColourHidesPanelAndArrowUntilThePlainTextureIsBack) {
    module->Initialize();
    EXPECT_TRUE(panel->sceneObject()->activeSelf());
    // This texture is as empty as the plain one but a different object, so it counts as custom by
    // identity, not by content.
    mesh->SetColorTexture(std::make_shared<ColorTexture>());
    EXPECT_FALSE(panel->sceneObject()->activeSelf());
    EXPECT_FALSE(arrow->sceneObject()->activeSelf());
    mesh->SetColorTexture(plain);
    EXPECT_TRUE(panel->sceneObject()->activeSelf());
    EXPECT_TRUE(arrow->sceneObject()->activeSelf());
}

TEST_F(SeparatorPanelTest, TheLitSideTurnsTowardsTheLightFromTheUpperLeft) {
    struct Case {
        const char* name;
        float rotation;  // degrees, counter-clockwise
        float mirrorX;
        Vector3 scale;
    };
    // The scales are the signs of the direction towards the light, (-1, 1), seen in the part's own
    // frame. A quarter turn left brings it to (1, 1), a half turn to (1, -1), and mirroring flips
    // x alone.
    const Case cases[] = {
        {"upright", 0.0f, 1.0f, {-1, 1, 0}},
        {"upside down", 180.0f, 1.0f, {1, -1, 0}},
        {"quarter left", 90.0f, 1.0f, {1, 1, 0}},
        {"mirrored", 0.0f, -1.0f, {1, 1, 0}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Sets both turn and mirroring on each row, so nothing is left over from the row before.
        part->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, row.rotation));
        part->transform()->SetLocalScale({row.mirrorX, 1, 1});
        module->FlipToLight();
        const Vector3 scale = panel->localScale();
        EXPECT_NEAR(scale.x, row.scale.x, 1e-6f);
        EXPECT_NEAR(scale.y, row.scale.y, 1e-6f);
        EXPECT_EQ(scale.z, 0.0f);
    }
}

TEST_F(SeparatorPanelTest, InFlightTheLightTurnsWithTheRocketsPartsHolder) {
    engine::Transform* rocket = SceneObject::Create("Rocket")->transform();
    engine::Transform* holder = SceneObject::Create("Parts Holder", rocket)->transform();
    holder->SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
    // Passing false keeps the local pose, so the part takes on the holder's half turn and hangs
    // upside down in the world.
    part->transform()->SetParent(holder, false);

    // Outside flight the light stays where it is: the upside-down part flips.
    module->FlipToLight();
    EXPECT_NEAR(panel->localScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(panel->localScale().y, -1.0f, 1e-6f);
    // In flight it turns with the rocket, so the part looks as it does upright.
    auto* manager = SceneObject::Create("Flight")->AddComponent<testing::StandInFlightScene>();
    module->FlipToLight();
    EXPECT_NEAR(panel->localScale().x, -1.0f, 1e-6f);
    EXPECT_NEAR(panel->localScale().y, 1.0f, 1e-6f);
    // The flight scene is reached through a global, so it is removed and the pointer cleared;
    // otherwise later tests would still count as in flight.
    engine::DestroyImmediate(manager->sceneObject());
    GameManager::main = nullptr;
}

}  // namespace
}  // namespace Tavo
