/*
 * Checks which picture a skin button puts in its Image for a part texture: the texture's icon if
 * it has one, else a sprite made from the whole image of its first layer. The button reports back
 * the pointer it was given, and setting that same pointer again leaves the picture alone.
 */
#include "src/builds/SkinButton.h"

#include "src/parts/rendering/PartTexture.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tavo {
namespace {

class SkinButtonTest : public ::testing::Test {
protected:
    SkinButtonTest() {
        engine::SceneObject* object = engine::SceneObject::Create("Skin Button");
        object->AddComponent<engine::RectTransform>();
        image = object->AddComponent<engine::Image>();
        button = object->AddComponent<SkinButton>();
        button->image = image;
        // Covers only the left half of an 8 x 4 image and has its pivot in a corner, so the
        // expected width of 8 and centred pivot cannot come from this sprite itself.
        layer = engine::Sprite::Create(engine::Texture::Create(8, 4), engine::Rect(0, 0, 4, 4), {0, 0});
        plain.textures.push_back({layer, 1.0f});
        // Copies the layer too, so the icon has to win over it.
        withIcon = plain;
        withIcon.icon = engine::Sprite::Create(engine::Texture::Create(2, 2));
    }

    engine::HeadlessDriver driver;
    engine::Image* image = nullptr;
    SkinButton* button = nullptr;
    std::shared_ptr<engine::Sprite> layer;
    PartTexture plain, withIcon;
};

TEST_F(SkinButtonTest, ShowsTheIconOrElseTheWholeFirstLayerImageCentred) {
    button->SetTexture(&withIcon);
    EXPECT_EQ(button->texture(), &withIcon);
    EXPECT_EQ(image->sprite(), withIcon.icon);

    button->SetTexture(&plain);
    const std::shared_ptr<const engine::Sprite> made = image->sprite();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->texture(), layer->texture());
    EXPECT_EQ(made->rect().width, 8.0f) << "the whole image, not the layer's own rectangle";
    EXPECT_EQ(made->pivot(), engine::Vector2(0.5f, 0.5f));

    // The same texture again keeps the picture it has.
    image->SetSprite(nullptr);
    // The sprite was cleared by hand, so it would come back if the button built its picture again.
    button->SetTexture(&plain);
    EXPECT_EQ(image->sprite(), nullptr);
}

}  // namespace
}  // namespace Tavo
