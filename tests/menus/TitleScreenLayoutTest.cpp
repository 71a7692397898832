// Where the title screen's pieces go on screens of every shape: the scene's places where they fit, a stack
// that shrinks to the band it has and may rise between the corner pieces, the banner's place, and the title
// giving way only where even a half-size stack does not fit.
#include "src/menus/TitleScreenLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using Box = TitleScreenLayout::Box;

// The home scene's pieces on a canvas of the given size: gear and news in the top corners, the version in
// the bottom-left one, a 635-wide title over a 460-wide column of `columnHeight`.
TitleScreenLayout Screen(float width, float height, float columnHeight, bool news, bool banner) {
    TitleScreenLayout layout;
    layout.width = width;
    layout.height = height;
    layout.gear = Box{width - 140, 28, width - 28, 140};
    if (news) layout.news = Box{28, 28, std::min(588.0f, width - 154), 124};
    layout.version = Box{28, height - 68, 428, height - 24};
    layout.titleWidth = 635;
    layout.titleHeight = 120;
    layout.titleTop = height / 2 - 364;
    layout.columnWidth = 460;
    layout.columnHeight = columnHeight;
    layout.columnTop = height / 2 - 220;
    layout.banner = banner;
    layout.bannerSize = {std::min(620.0f, width - 308), 130};
    layout.bannerTop = 40;
    return layout;
}

std::string Named(const Box& box) {
    return std::to_string(int(box.left)) + ".." + std::to_string(int(box.right)) + " x " +
           std::to_string(int(box.top)) + ".." + std::to_string(int(box.bottom));
}

TEST(TitleScreenLayout, NoPieceMeetsAnotherOrLeavesTheScreen) {
    struct Case {
        const char* name;
        float width, height, columnHeight;
        bool news, banner;
        bool titleShown;
        float scaleAtLeast;
    };
    const Case cases[] = {
        {"upright phone", 794, 1411, 450, true, true, true, 1},
        {"tall phone, every button", 693, 1617, 780, true, true, true, 1},
        {"16:9 landscape", 1411, 794, 670, true, true, true, 0.75f},
        {"wide phone", 1558, 719, 670, true, true, true, 0.65f},
        {"short landscape", 1728, 648, 670, true, true, true, 0.7f},
        {"near square", 1093, 1025, 670, true, true, true, 0.95f},
        // Not even a half-size title and column fit: the title gives way, the column keeps the band.
        {"strip", 1700, 300, 670, true, false, false, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TitleScreenLayout layout = Screen(c.width, c.height, c.columnHeight, c.news, c.banner);
        const TitleScreenLayout::Places places = layout.Fit();
        EXPECT_EQ(places.titleShown, c.titleShown);
        EXPECT_GE(places.scale, c.scaleAtLeast);
        EXPECT_LE(places.scale, 1.0f);
        const float s = places.scale;
        std::vector<std::pair<std::string, Box>> boxes{{"gear", *layout.gear}, {"version", *layout.version}};
        if (layout.news) boxes.emplace_back("news", *layout.news);
        if (layout.banner) boxes.emplace_back("banner", places.banner);
        if (places.titleShown)
            boxes.emplace_back("title", Box{c.width / 2 - layout.titleWidth * s / 2, places.titleTop,
                                            c.width / 2 + layout.titleWidth * s / 2,
                                            places.titleTop + layout.titleHeight * s});
        boxes.emplace_back("column", Box{c.width / 2 - layout.columnWidth * s / 2, places.columnTop,
                                         c.width / 2 + layout.columnWidth * s / 2,
                                         places.columnTop + layout.columnHeight * s});
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& box = boxes[i].second;
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= c.width && box.bottom <= c.height)
                << boxes[i].first << " off the screen: " << Named(box);
            EXPECT_GT(box.width(), 0) << boxes[i].first;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(box.Overlaps(boxes[j].second))
                    << boxes[i].first << " " << Named(box) << " over " << boxes[j].first << " "
                    << Named(boxes[j].second);
        }
    }
}

TEST(TitleScreenLayout, TheColumnKeepsAPressableSizeWhereNoBandIsLeftForIt) {
    // The version reaches above the top row: no band at all, yet Play must stay on the screen to press.
    const TitleScreenLayout::Places places = Screen(1700, 120, 670, true, false).Fit();
    EXPECT_FALSE(places.titleShown);
    EXPECT_GE(places.scale, 0.25f);
    EXPECT_GE(places.columnTop, 0.0f);
    EXPECT_LT(places.columnTop, 120.0f);
}

TEST(TitleScreenLayout, WhereTheScenesPlacesFitNothingMoves) {
    for (const bool news : {false, true}) {
        SCOPED_TRACE(news ? "news shown" : "news hidden");
        const TitleScreenLayout layout = Screen(794, 1411, 670, news, false);
        const TitleScreenLayout::Places places = layout.Fit();
        EXPECT_EQ(places.scale, 1.0f);
        EXPECT_EQ(places.titleTop, layout.titleTop);
        EXPECT_EQ(places.columnTop, layout.columnTop);
    }
}

TEST(TitleScreenLayout, AShrunkStackRisesBetweenTheCornerPieces) {
    // Full size the title would meet the news button; shrunk to the band's height it passes between it and
    // the gear, under the top edge, rather than shrinking further below the news button.
    const TitleScreenLayout::Places places = Screen(1728, 648, 670, true, false).Fit();
    EXPECT_TRUE(places.titleShown);
    EXPECT_LT(places.titleTop, 124.0f) << "the title went below the news button";
    EXPECT_NEAR(places.scale, (648.0f - 28 - 14) / (120 + 24 + 670), 1e-4f);
}

TEST(TitleScreenLayout, TheBannerKeepsToTheTopRowWhileTheStackStaysLarge) {
    struct Case {
        const char* name;
        float width, height, columnHeight;
        bool inTopRow;
    };
    const Case cases[] = {
        // Beside the news button the stack below still keeps its full size.
        {"16:9 landscape, shipped column", 1411, 794, 450, true},
        // There the stack would shrink below 0.9; beside the column it keeps more.
        {"wide phone, every button", 1558, 719, 670, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TitleScreenLayout layout = Screen(c.width, c.height, c.columnHeight, true, true);
        const TitleScreenLayout::Places places = layout.Fit();
        EXPECT_EQ(places.banner.bottom <= layout.news->bottom + 46, c.inTopRow) << Named(places.banner);
        if (!c.inTopRow) {
            EXPECT_GE(places.banner.left, c.width / 2 + layout.columnWidth * places.scale / 2)
                << "not beside the column";
        }
    }
}

}  // namespace
}  // namespace Tavo
