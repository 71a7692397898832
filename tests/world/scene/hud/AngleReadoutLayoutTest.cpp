/*
 * Checks where the angle readout's picture and text row go in a HUD area that other boxes partly
 * fill. Place gets the area, the boxes to avoid and the sizes, and returns two rectangles, a scale
 * and whether the row stands under the picture. The tests go from ample room, through a blocked
 * right half, to an area with no clear place at all.
 */
#include "src/world/scene/hud/AngleReadoutLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo::World {
namespace {

using engine::Rect;

// A HUD area 800 high with its origin at the lower left, a panel at the top left and a button at the top
// right, as wide as each case says.
Rect Area(float width) {
    return {0, 0, width, 800};
}
// 420 wide and 218 high, with its top 16 below the area's top.
Rect Panel() {
    return Rect::MinMaxRect(16, 566, 436, 784);
}
// A square of 110, set 24 in from the top and the right. Its lower edge is 134 below the area's
// top, which is where the 134 in the narrowest case comes from.
Rect Button(float areaWidth) {
    return Rect::MinMaxRect(areaWidth - 134, 666, areaWidth - 24, 776);
}

constexpr AngleReadoutLayout::Sizes kSizes{{130, 130}, {330, 70}, {230, 130}, 16};

// Grows the neighbour by the margin on each side before testing, so a box passes only if it keeps
// the whole margin and not merely if the two don't intersect.
bool ClearOf(const Rect& box, const Rect& other) {
    const float m = AngleReadoutLayout::kMargin;
    return !Rect::MinMaxRect(other.xMin() - m, other.yMin() - m, other.xMax() + m, other.yMax() + m)
                .Overlaps(box);
}

TEST(AngleReadoutLayout, GoesBesideThePictureWhereItFitsElseUnderItAndLowerStillOnTheNarrowest) {
    struct Case {
        const char* what;
        float width;
        bool stacked;
        float pictureTop;  // from the area's top
        float scale;
    };
    // At 1080 the centre is 540, and picture and wide row need 130 + 330, which reaches 1000, past
    // the button's left edge at 946. At 700 the panel ends at 436 and the button starts at 566;
    // the 130 between them can't hold the 130 wide picture with its margins, so it moves below the
    // button.
    const Case cases[] = {
        {"wide: beside, at the top", 1400, false, 16, 1},
        {"the row would run under the button: under the picture, not slid over the centre", 1080, true, 16,
         1},
        {"too narrow for the row beside: under the picture", 800, true, 16, 1},
        {"the picture itself fits only under the button, shrunk to keep the row in the upper half", 700, true,
         134 + AngleReadoutLayout::kMargin, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect area = Area(c.width);
        const std::vector<Rect> around{Panel(), Button(c.width)};
        const AngleReadoutLayout place = AngleReadoutLayout::Place(area, around, kSizes);
        EXPECT_EQ(place.stacked, c.stacked);
        EXPECT_FLOAT_EQ(area.yMax() - place.picture.yMax(), c.pictureTop);
        EXPECT_FLOAT_EQ(place.scale, c.scale);
        EXPECT_EQ(place.picture.size(), kSizes.picture * c.scale);
        EXPECT_EQ(place.row.size(), (c.stacked ? kSizes.stackedRow : kSizes.wideRow) * c.scale);
        EXPECT_GE(place.row.yMin(), area.center().y) << "in the upper half, clear of the controls";
        EXPECT_FALSE(place.picture.Overlaps(place.row));
        for (const Rect& box : {place.picture, place.row}) {
            EXPECT_GE(box.xMin(), area.xMin() + AngleReadoutLayout::kMargin);
            EXPECT_LE(box.xMax(), area.xMax() - AngleReadoutLayout::kMargin);
            for (const Rect& neighbour : around) EXPECT_TRUE(ClearOf(box, neighbour));
        }
        // The centre line above the rocket stays free; nearest the ideal, just right of it.
        for (const Rect& box : {place.picture, place.row})
            EXPECT_GE(box.xMin(), c.width / 2 + AngleReadoutLayout::kMargin);
        // Here the centre is 700, the panel ends at 436 and the button starts at 1266, so nothing
        // pushes the picture off its ideal place.
        if (c.width == 1400) {
            EXPECT_FLOAT_EQ(place.picture.xMin(), c.width / 2 + AngleReadoutLayout::kMargin);
        }
    }
}

TEST(AngleReadoutLayout, CrossesTheCentreLineOnlyWhereNothingRightOfItClearsInTheUpperHalf) {
    struct Case {
        const char* what;
        Rect blocked;  // right of the centre line
    };
    // The panel ends at 436 and the block starts at 720. Those 284 hold the stacked row of 230 but
    // not 130 + 330 side by side. In the second case the block ends at 420 and the upper half at
    // 400, which leaves a strip only 20 high.
    const Case cases[] = {
        {"blocked all the way down", Rect::MinMaxRect(720, 0, 1390, 790)},
        {"clear only in the lower half, among the controls", Rect::MinMaxRect(720, 420, 1390, 790)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect area = Area(1400);
        const std::vector<Rect> around{Panel(), c.blocked};
        const AngleReadoutLayout place = AngleReadoutLayout::Place(area, around, kSizes);
        EXPECT_TRUE(place.stacked) << "between the panel and the block only the stacked readout fits";
        EXPECT_LT(place.picture.xMin(), area.center().x);
        EXPECT_FLOAT_EQ(area.yMax() - place.picture.yMax(), kSizes.topInset) << "still at the top";
        for (const Rect& box : {place.picture, place.row}) {
            EXPECT_GE(box.xMin(), area.xMin() + AngleReadoutLayout::kMargin);
            for (const Rect& neighbour : around) EXPECT_TRUE(ClearOf(box, neighbour));
        }
    }
}

TEST(AngleReadoutLayout, WithNoRoomAnywhereStaysStackedInsideTheArea) {
    // A neighbour over the whole area leaves no clear place.
    const Rect area = Area(300);
    // With the area as its own obstacle every position collides, so this reaches the fallback.
    // Only staying inside, stacked and at the top inset is asked for here, not clearing the
    // neighbour.
    const std::vector<Rect> around{area};
    const AngleReadoutLayout place = AngleReadoutLayout::Place(area, around, kSizes);
    EXPECT_TRUE(place.stacked);
    EXPECT_GE(place.row.xMin(), area.xMin() + AngleReadoutLayout::kMargin);
    EXPECT_LE(place.row.xMax(), area.xMax() - AngleReadoutLayout::kMargin);
    EXPECT_FLOAT_EQ(area.yMax() - place.picture.yMax(), kSizes.topInset);
}

}  // namespace
}  // namespace Tavo::World
