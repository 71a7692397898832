/*
 * Checks how texture segments are cut at a list of heights, each piece's texture rows being
 * divided in the same proportion as its height. One helper builds the pieces with a fixed width,
 * so a test can tell that cutting leaves the width alone. Empty lists and a piece of no height
 * cover the edge cases.
 */
#include "src/parts/rendering/TextureSegmentList.h"

#include "src/parts/rendering/ColorSegmentList.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

TextureSegment Piece(Line heights, Line rows) {
    TextureSegment piece;
    piece.heightRange = heights;
    piece.uvRange = rows;
    piece.width = 1.5f;
    return piece;
}

TEST(TextureSegmentListTest, SplittingCutsEachPieceWithItsRowsInProportion) {
    TextureSegmentList list({Piece({0, 2}, {0, 0.5f}), Piece({2, 5}, {0.5f, 1})});
    EXPECT_EQ(list.GetSplitHeights(), (std::vector<float>{0, 2, 5}));
    // Height 1 halves the first piece, so its rows 0 to 0.5 part at 0.25. Heights 2 and 5 are
    // seams already and add no piece.
    list.Split({0, 1, 2, 5});
    ASSERT_EQ(list.segments.size(), 3u);
    const Line heights[] = {{0, 1}, {1, 2}, {2, 5}};
    const Line rows[] = {{0, 0.25f}, {0.25f, 0.5f}, {0.5f, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list.segments[i].heightRange.start, heights[i].start);
        EXPECT_EQ(list.segments[i].heightRange.end, heights[i].end);
        EXPECT_FLOAT_EQ(list.segments[i].uvRange.start, rows[i].start);
        EXPECT_FLOAT_EQ(list.segments[i].uvRange.end, rows[i].end);
        EXPECT_EQ(list.segments[i].width, 1.5f);
    }
}

TEST(TextureSegmentListTest, EmptyListsHaveNoSeamsAndStayEmpty) {
    TextureSegmentList textures;
    ColorSegmentList colors;
    EXPECT_TRUE(textures.GetSplitHeights().empty());
    EXPECT_TRUE(colors.GetSplitHeights().empty());
    // Three heights, but no piece for them to cut: splitting must not create one.
    textures.Split({0, 1, 2});
    colors.Split({0, 1, 2});
    EXPECT_TRUE(textures.segments.empty());
    EXPECT_TRUE(colors.colors.segments.empty());
    // A piece of no height shows the rows at its start.
    const TextureSegment cut = Piece({1, 1}, {0.2f, 0.8f}).Cut({1, 3});
    EXPECT_EQ(cut.uvRange.start, 0.2f);
    EXPECT_EQ(cut.uvRange.end, 0.2f);
}

}  // namespace
}  // namespace Tavo
