/*
 * Fits a wanted window size into a display's usable area with one scale for both sides, then
 * centres it.
 */
#include "engine/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowPlacement WindowPlacement::Fit(int usableX, int usableY, int usableWidth, int usableHeight, int width,
                                     int height, int leastWidth, int leastHeight) {
    WindowPlacement placement;
    // At least one point each way, which also keeps the divisions below from dividing by zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    double scale = 1.0;
    // An unknown area, given as zeros, leaves the scale at 1. For 540x960 on a usable 1280x720 the
    // scale is 0.75: the window becomes 405x720 and sits 437 points from the area's left edge.
    if (usableWidth > 0 && usableHeight > 0)
        scale = std::min(
            {1.0, static_cast<double>(usableWidth) / width, static_cast<double>(usableHeight) / height});
    // Rounding down keeps the window inside; at least one point either way.
    placement.width = std::max(1, static_cast<int>(std::floor(width * scale)));
    placement.height = std::max(1, static_cast<int>(std::floor(height * scale)));
    placement.x = usableX + std::max(0, usableWidth - placement.width) / 2;
    placement.y = usableY + std::max(0, usableHeight - placement.height) / 2;
    placement.minWidth = std::min(leastWidth, placement.width);
    placement.minHeight = std::min(leastHeight, placement.height);
    return placement;
}

}  // namespace engine
