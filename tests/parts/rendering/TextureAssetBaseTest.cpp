/*
 * Checks that an asset lays either its single texture or a stack of them along a pipe, and that a
 * texture without images ends in an exception naming the asset.
 */
#include "src/parts/rendering/TextureAssetBase.h"

#include "src/parts/rendering/ColorTexture.h"
#include "tests/parts/rendering/TextureFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Tavo {
namespace {

using testing::ExpectPieces;

class TextureAssetBaseTest : public testing::TextureFixture {};

TEST_F(TextureAssetBaseTest, AStackLaysEachEntryFromWhereThePreviousEnded) {
    ColorTexture asset;
    asset.multiple = true;
    for (float height : {1.0f, -1.0f, 0.0f}) asset.segments.push_back({height, OneImage(4, 4)});
    const std::vector<TextureSegment> pieces =
        asset.GetSegments(Cylinder(1, 10), {0, 10}, 1.0f, *part, kLight);
    // Heights of zero or below count from the range's end: -1 ends the second piece at 10 - 1 = 9,
    // and 0 ends the third at 10. The sources point into the asset, so it must outlive the pieces.
    ExpectPieces(pieces, {{0, 1}, {1, 9}, {9, 10}}, {{0, 1}, {0, 1}, {0, 1}});
    EXPECT_EQ(pieces[1].source, &asset.segments[1].texture);
    EXPECT_EQ(&asset.GetFirstTexture(), &asset.segments[0].texture);

    // The segments stay filled, which shows that the flag alone chooses between stack and single
    // texture.
    asset.multiple = false;
    asset.colorTex = OneImage(4, 4);
    EXPECT_EQ(asset.GetSegments(Cylinder(1, 10), {2, 10}, 1.0f, *part, kLight).front().source,
              &asset.colorTex);
    EXPECT_EQ(&asset.GetFirstTexture(), &asset.colorTex);
}

TEST_F(TextureAssetBaseTest, AnAssetWithoutImagesStopsTheLayingAndSaysWhichItIs) {
    ColorTexture single;
    single.name = "Broken_Paint";
    ColorTexture stacked;
    stacked.name = "Broken_Stack";
    stacked.multiple = true;
    // The first entry has an image, so one empty entry is enough to fail the whole call.
    stacked.segments = {{1.0f, OneImage(4, 4)}, {0.0f, PartTexture{}}};
    for (const ColorTexture* asset : {&single, &stacked}) {
        try {
            asset->GetSegments(Cylinder(1, 2), {0, 2}, 1.0f, *part, kLight);
            ADD_FAILURE() << asset->name << " laid without images";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(asset->name), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Tavo
