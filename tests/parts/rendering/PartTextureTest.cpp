#include "src/parts/rendering/PartTexture.h"

#include "tests/parts/rendering/TextureFixture.h"

#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Tavo {
namespace {

using testing::ExpectPieces;

class PartTextureTest : public testing::TextureFixture {};

TEST_F(PartTextureTest, TheNearestIdealPicksTheImageAndATieGoesToTheLater) {
    PartTexture texture;
    const auto small = Picture(4, 4);
    const auto large = Picture(8, 8);
    texture.textures = {{small, 1.0f}, {large, 3.0f}};
    struct Case {
        float size;
        const std::shared_ptr<const engine::Sprite>* expected;
    };
    const Case cases[] = {{0.0f, &small}, {1.9f, &small}, {2.0f, &large}, {5.0f, &large}};
    for (const Case& c : cases) EXPECT_EQ(texture.PickTexture(c.size), (*c.expected)->texture()) << c.size;
    for (const TextureSegment& piece : texture.GetSegments(Cylinder(2, 4), {0, 4}, 2.0f, *part, kLight))
        EXPECT_EQ(piece.texture, large->texture());
}

TEST_F(PartTextureTest, TheRectangleIsMirroredSoItsLitSideFacesTheLight) {
    struct Case {
        const char* name;
        float rotation;  // degrees
        engine::Vector3 scale;
        Line2 rect;
    };
    const Case cases[] = {
        {"upright", 0, {1, 1, 1}, Line2({0, 0}, {1, 1})},
        {"mirrored in x", 0, {-1, 1, 1}, Line2({1, 0}, {0, 1})},
        {"turned 180", 180, {1, 1, 1}, Line2({1, 1}, {0, 0})},
        {"mirrored in y", 0, {1, -1, 1}, Line2({0, 1}, {1, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        part->SetLocalRotation(engine::Quaternion::Euler(0, 0, c.rotation));
        part->SetLocalScale(c.scale);
        const Line2 rect = PartTexture::GetUVRect(*part, kLight, true, true);
        EXPECT_EQ(rect.start, c.rect.start);
        EXPECT_EQ(rect.end, c.rect.end);
        EXPECT_EQ(PartTexture::GetUVRect(*part, kLight, false, false).start, engine::Vector2(0, 0));
        for (const TextureSegment& piece : Lay(OneImage(4, 4), Cylinder(1, 1), {0, 1}))
            EXPECT_EQ(piece.uvRect.start, c.rect.start);
    }
}

TEST_F(PartTextureTest, BordersKeepTheirProportionsAndGiveWayOnShortStretches) {
    PartTexture texture = OneImage(4, 8);  // aspect 2
    texture.border_Bottom.uvSize = 0.25f;
    texture.border_Top.uvSize = 0.125f;
    // Aspect borders: 0.25 x 2 x width 1 and 0.125 x 2 x 1.
    ExpectPieces(Lay(texture, Cylinder(1, 10), {0, 10}), {{0, 0.5f}, {0.5f, 9.75f}, {9.75f, 10}},
                 {{0, 0.25f}, {0.25f, 0.875f}, {0.875f, 1}});
    // Fixed borders of 3 and 3 over a stretch of 4: each is cut to half, and no middle is left.
    texture.border_Bottom.sizeMode = SizeMode::Fixed;
    texture.border_Bottom.size = 3;
    texture.border_Top.sizeMode = SizeMode::Fixed;
    texture.border_Top.size = 3;
    ExpectPieces(Lay(texture, Cylinder(1, 10), {1, 5}), {{1, 3}, {3, 5}}, {{0, 0.25f}, {0.875f, 1}});
}

TEST_F(PartTextureTest, TilesRepeatTheMiddleAndCutTheLastOne) {
    PartTexture texture = OneImage(4, 4);
    texture.center.mode = CenterMode::Tile;
    // Natural height 1 (aspect 1, width 1) over 2.5.
    ExpectPieces(Lay(texture, Cylinder(1, 2.5f), {0, 2.5f}), {{0, 1}, {1, 2}, {2, 2.5f}},
                 {{0, 1}, {0, 1}, {0, 0.5f}});
    // A fixed tile height of 0 gives no bound on the count, 1e-6 a count past all use: one stretched piece.
    texture.center.sizeMode = SizeMode::Fixed;
    for (float tile : {0.0f, 1e-6f, -1.0f}) {
        SCOPED_TRACE(tile);
        texture.center.size = tile;
        ExpectPieces(Lay(texture, Cylinder(1, 2.5f), {0, 2.5f}), {{0, 2.5f}}, {{0, 1}});
    }
}

TEST_F(PartTextureTest, ALogoShowsOnceAndTheEdgeRowsFillAroundIt) {
    PartTexture texture = OneImage(4, 4);  // logo 1 high on a width of 1
    texture.center.mode = CenterMode::Logo;
    texture.border_Bottom.uvSize = 0.25f;
    texture.border_Bottom.sizeMode = SizeMode::Fixed;
    texture.border_Bottom.size = 0.5f;
    const Line middle = texture.CenterUV();  // rows 0.25..1

    // The logo's natural height is 0.75 (its rows) x aspect 1 x width 1. At 0 the piece below it is empty
    // and dropped; above it the top middle row repeats.
    texture.center.logoHeightPercent = 0.0f;
    std::vector<TextureSegment> pieces = Lay(texture, Cylinder(1, 4), {0, 4});
    ExpectPieces(pieces, {{0, 0.5f}, {0.5f, 1.25f}, {1.25f, 4}},
                 {{0, 0.25f}, middle, {middle.end, middle.end}});

    // Fitted: a logo as tall as the middle shrinks to 0.85 of it, its width with it.
    texture.center.logoHeightPercent = 0.5f;
    texture.center.scaleLogoToFit = true;
    texture.center.sizeMode = SizeMode::Fixed;
    texture.center.size = 2.0f;
    pieces = Lay(texture, Cylinder(1, 2.5f), {0, 2.5f});  // middle (0.5, 2.5)
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_NEAR(pieces[2].heightRange.Size(), 1.7f, 1e-5f);
    EXPECT_NEAR(pieces[2].width, 0.85f, 1e-6f);
    EXPECT_EQ(pieces[1].uvRange.start, pieces[1].uvRange.end);
    // Twice the middle: it keeps 0.75 of its height (1.5 middles), clipped to the middle, width x 0.75.
    texture.center.size = 4.0f;
    pieces = Lay(texture, Cylinder(1, 2.5f), {0, 2.5f});
    ASSERT_EQ(pieces.size(), 2u) << "bottom border and the clipped logo";
    EXPECT_NEAR(pieces[1].heightRange.start, 0.5f, 1e-5f);
    EXPECT_NEAR(pieces[1].heightRange.end, 2.5f, 1e-5f);
    EXPECT_NEAR(pieces[1].width, 0.75f, 1e-6f);
    // The logo spans (0, 3); clipped to the middle it shows the rows between a sixth and five sixths.
    EXPECT_NEAR(pieces[1].uvRange.start, middle.Lerp(1.0f / 6.0f), 1e-5f);
    EXPECT_NEAR(pieces[1].uvRange.end, middle.Lerp(5.0f / 6.0f), 1e-5f);
}

TEST_F(PartTextureTest, APipeOfOnePointGetsNothingAndAMissingImageIsAnError) {
    PipeShape point;
    point.AddPoint({0, 0}, {1, 0});
    EXPECT_TRUE(Lay(OneImage(4, 4), point, {0, 1}).empty());

    PartTexture none;
    EXPECT_THROW(Lay(none, Cylinder(1, 1), {0, 1}), std::runtime_error);
    PartTexture empty;
    empty.textures.push_back({Picture(0, 4), 1.0f});
    EXPECT_THROW(Lay(empty, Cylinder(1, 1), {0, 1}), std::runtime_error) << "zero size counts as missing";
    PartTexture unnamed;
    unnamed.textures.push_back({nullptr, 1.0f});
    EXPECT_THROW(Lay(unnamed, Cylinder(1, 1), {0, 1}), std::runtime_error);
}

}  // namespace
}  // namespace Tavo
