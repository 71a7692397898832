#pragma once
#include "engine/math/Vector2.h"

#include <optional>

namespace Tavo {

// Places the home screen's title, button column and banner around the pieces fixed in its corners (news
// button, gear, version) so that none meets another on any screen shape. The title and the column shrink
// together where the screen is too short for them; the title gives way only where even that fails.
// Lengths are canvas units; boxes are measured down from the screen's top-left corner.
struct TitleScreenLayout {
    struct Box {
        float left = 0, top = 0, right = 0, bottom = 0;
        float width() const { return right - left; }
        float height() const { return bottom - top; }
        // Sharing more than an edge.
        bool Overlaps(const Box& other) const {
            return OverlapsAcross(other) && top < other.bottom && other.top < bottom;
        }
        bool OverlapsAcross(const Box& other) const { return left < other.right && other.left < right; }
    };
    struct Places {
        float scale = 1;  // of the title and the column alike
        bool titleShown = true;
        float titleTop = 0;
        float columnTop = 0;  // of the column's first button
        Box banner;           // where the banner stands, when it is shown
    };

    // Kept free along the screen's edges.
    static constexpr float kEdgeMargin = 28;

    float width = 0, height = 0;
    std::optional<Box> gear, news, version;
    // The title and the column are centred across the screen; their tops are the scene's places.
    float titleWidth = 0, titleHeight = 0, titleTop = 0;
    float columnWidth = 0, columnHeight = 0, columnTop = 0;
    bool banner = false;
    engine::Vector2 bannerSize;  // at full size; narrower is shorter too
    float bannerTop = 0;         // the scene's place, under the top edge

    Places Fit() const;

private:
    // The title and the column stacked between the pieces in `above` and the version.
    Places Stack(const std::optional<Box>& above) const;
    std::optional<Box> BannerBeside(float left, float right, float top) const;
    bool Clear(const Box& box) const;
};

}  // namespace Tavo
