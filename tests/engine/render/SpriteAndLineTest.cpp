#include "RenderTestScene.h"

#include "engine/render/text/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using engine::Vector3;

class GeneratedMeshes : public RenderTestScene {
protected:
    // The mesh a renderer hands the camera this frame.
    const engine::Mesh& MeshOf(engine::Renderer& renderer) {
        draws.clear();
        renderer.CollectDraws(draws);
        EXPECT_FALSE(draws.empty());
        return *draws.front().mesh;
    }
    std::vector<engine::DrawCall> draws;
};

// A 200 x 100 texel sprite at 100 texels a unit is 2 x 1 units, placed by its pivot and mirrored about it.
TEST_F(GeneratedMeshes, SpriteQuadFollowsSizePivotAndFlip) {
    auto texture = engine::Texture::Create(400, 100);
    auto* sprite = engine::SceneObject::Create("s")->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create(texture, {200, 0, 200, 100}, {0, 0.5f}));
    const engine::Mesh& mesh = MeshOf(*sprite);
    EXPECT_EQ(mesh.bounds().min(), Vector3(0, -0.5f, 0));
    EXPECT_EQ(mesh.bounds().max(), Vector3(2, 0.5f, 0));
    EXPECT_FLOAT_EQ(mesh.uvs(0)[0].x, 0.5f);  // the right half of the texture
    EXPECT_FLOAT_EQ(mesh.uvs(0)[2].x, 1.0f);
    sprite->SetFlipX(true);
    const engine::Mesh& flipped = MeshOf(*sprite);
    EXPECT_EQ(flipped.bounds().min(), Vector3(-2, -0.5f, 0));
    EXPECT_FLOAT_EQ(flipped.uvs(0)[0].x, 1.0f);
    sprite->SetColor(engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(MeshOf(*sprite).colors()[3], engine::Color(1, 0, 0, 0.5f));
    sprite->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(sprite->bounds().center, Vector3(9, 0, 0));
}

TEST_F(GeneratedMeshes, LineWidthsAndColoursRunAlongItsLength) {
    auto* line = engine::SceneObject::Create("l")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    line->SetStartWidth(1);
    line->SetEndWidth(3);
    line->SetStartColor(engine::Color::Black());
    line->SetEndColor(engine::Color::White());
    const engine::Mesh& mesh = MeshOf(*line);
    ASSERT_EQ(mesh.vertexCount(), 6);
    // Two edge vertices a point, the width between them.
    EXPECT_NEAR(Vector3::Distance(mesh.vertices()[0], mesh.vertices()[1]), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(mesh.vertices()[4], mesh.vertices()[5]), 3.0f, 1e-5f);
    EXPECT_EQ(mesh.colors()[2], engine::Color(0.5f, 0.5f, 0.5f, 1));  // the corner is half way along
    // The corner keeps the strip's edges parallel to both segments: half-width 1 over cos 45 degrees.
    const Vector3 corner = (mesh.vertices()[2] + mesh.vertices()[3]) * 0.5f;
    EXPECT_NEAR(Vector3::Distance(corner, mesh.vertices()[2]), std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(mesh.subMesh(0).indices.size(), 8u);

    line->SetTextureMode(engine::LineTextureMode::Tile);
    EXPECT_FLOAT_EQ(MeshOf(*line).uvs(0)[4].x, 8.0f);  // one texture repeat per unit of length
    line->SetUseWorldSpace(false);
    line->transform()->SetPosition({100, 0, 0});
    // From x = 0 at the start to 4 plus half the end width at the end, moved by the object.
    EXPECT_NEAR(line->bounds().center.x, 100 + 5.5f / 2, 1e-3f);
    line->SetPositionCount(1);
    draws.clear();
    line->CollectDraws(draws);
    EXPECT_TRUE(draws.empty());  // a single point draws nothing
}

TEST_F(GeneratedMeshes, WorldTextSitsOnItsAnchor) {
    auto* text = engine::SceneObject::Create("t")->AddComponent<engine::TextRenderer>();
    text->SetText("Orbit");
    text->SetFontSize(40);
    text->SetCharacterSize(0.01f);
    const engine::Mesh& centred = MeshOf(*text);
    EXPECT_EQ(centred.vertexCount(), 5 * 4);
    EXPECT_NEAR(centred.bounds().center.x, 0.0f, 0.03f);
    EXPECT_GT(text->size().x, 0.5f);
    EXPECT_EQ(draws.front().mainTexture,
              text->font() ? text->font()->pages()[0].get() : engine::Font::defaultFont()->pages()[0].get());
    text->SetAlignment(engine::TextAlignment::UpperLeft);
    const engine::Mesh& leftTop = MeshOf(*text);
    EXPECT_GE(leftTop.bounds().min().x, -0.02f);
    EXPECT_LE(leftTop.bounds().max().y, 0.0f + 1e-4f);
    text->SetText("");
    draws.clear();
    text->CollectDraws(draws);
    EXPECT_TRUE(draws.empty());
}
