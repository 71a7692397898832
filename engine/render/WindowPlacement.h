#pragma once

namespace engine {

// Where a window of a wanted size opens on a display: scaled down as a whole (keeping its shape) until it
// fits the display's usable area, never scaled up, centred in that area. Sizes in window points.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The least size the player may shrink it to: readable text, never more than the fitted size.
    int minWidth = 0;
    int minHeight = 0;

    // `usable*` is the display's area without panels and docks; `least*` the smallest readable size.
    static WindowPlacement Fit(int usableX, int usableY, int usableWidth, int usableHeight, int width,
                               int height, int leastWidth, int leastHeight);
};

}  // namespace engine
