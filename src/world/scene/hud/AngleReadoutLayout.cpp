#include "src/world/scene/hud/AngleReadoutLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace Tavo::World {
namespace {

using engine::Rect;

class Room {
public:
    // `leftmost`: no box may start left of it.
    Room(const Rect& area, std::span<const Rect> neighbours, float leftmost)
        : area_(area), neighbours_(neighbours), leftmost_(leftmost) {}

    // Inside the area with the margin at its sides, and the margin clear of every neighbour.
    bool Clear(const Rect& box) const {
        const float m = AngleReadoutLayout::kMargin;
        if (box.xMin() < leftmost_ || box.xMin() < area_.xMin() + m || box.xMax() > area_.xMax() - m ||
            box.yMin() < area_.yMin() || box.yMax() > area_.yMax())
            return false;
        for (const Rect& n : neighbours_)
            if (Rect::MinMaxRect(n.xMin() - m, n.yMin() - m, n.xMax() + m, n.yMax() + m).Overlaps(box))
                return false;
        return true;
    }

    // Left edges that put a box of `width` flush against a side of the area or of a neighbour, each with
    // the margin, shifted by `shift` (a box placed relative to another one).
    void AddFlushSpots(float width, float shift, std::vector<float>& spots) const {
        const float m = AngleReadoutLayout::kMargin;
        spots.push_back(area_.xMin() + m - shift);
        spots.push_back(area_.xMax() - m - width - shift);
        for (const Rect& n : neighbours_) {
            spots.push_back(n.xMax() + m - shift);
            spots.push_back(n.xMin() - m - width - shift);
        }
    }

private:
    Rect area_;
    std::span<const Rect> neighbours_;
    float leftmost_;
};

// The spot nearest `ideal` (itself first) for which `fits` holds.
template <class Fits>
std::optional<float> Nearest(float ideal, std::vector<float> spots, Fits fits) {
    spots.push_back(ideal);
    std::stable_sort(spots.begin(), spots.end(),
                     [ideal](float a, float b) { return std::abs(a - ideal) < std::abs(b - ideal); });
    for (const float spot : spots)
        if (fits(spot)) return spot;
    return std::nullopt;
}

Rect Box(float left, float top, engine::Vector2 size) {
    return {left, top - size.y, size.x, size.y};
}

// The readout with the picture's top at `top`: side by side, else stacked about one centre, else stacked
// with the row about its own centre; none when nothing clears at that height.
std::optional<AngleReadoutLayout> PlaceAt(const Room& room, float top, float start,
                                          const AngleReadoutLayout::Sizes& sizes) {
    using Layout = AngleReadoutLayout;
    const engine::Vector2 picture = sizes.picture;
    // Side by side, tops level, the picture's left edge at x.
    const float rowShift = picture.x + Layout::kGap;
    auto wide = [&](float x) {
        return Layout{Box(x, top, picture), Box(x + rowShift, top, sizes.wideRow), false};
    };
    std::vector<float> spots;
    room.AddFlushSpots(picture.x, 0, spots);
    room.AddFlushSpots(sizes.wideRow.x, rowShift, spots);
    if (const auto x = Nearest(start, spots, [&](float x) {
            const Layout l = wide(x);
            return room.Clear(l.picture) && room.Clear(l.row);
        }))
        return wide(*x);

    const engine::Vector2 row = sizes.stackedRow;
    const float rowTop = top - picture.y - Layout::kGap;
    const float width = std::max(picture.x, row.x);
    auto stacked = [&](float pictureCentre, float rowCentre) {
        return Layout{Box(pictureCentre - picture.x / 2, top, picture),
                      Box(rowCentre - row.x / 2, rowTop, row), true};
    };
    // Spots are left edges of the whole readout, `width` wide.
    auto centreOf = [&](float left) { return left + width / 2; };
    spots.clear();
    room.AddFlushSpots(picture.x, width / 2 - picture.x / 2, spots);
    room.AddFlushSpots(row.x, width / 2 - row.x / 2, spots);
    if (const auto x = Nearest(start, spots, [&](float x) {
            const Layout l = stacked(centreOf(x), centreOf(x));
            return room.Clear(l.picture) && room.Clear(l.row);
        }))
        return stacked(centreOf(*x), centreOf(*x));

    spots.clear();
    room.AddFlushSpots(picture.x, 0, spots);
    const auto pictureLeft = Nearest(start, spots, [&](float x) { return room.Clear(Box(x, top, picture)); });
    if (!pictureLeft) return std::nullopt;
    const float pictureCentre = *pictureLeft + picture.x / 2;
    spots.clear();
    room.AddFlushSpots(row.x, 0, spots);
    const auto rowLeft =
        Nearest(pictureCentre - row.x / 2, spots, [&](float x) { return room.Clear(Box(x, rowTop, row)); });
    if (!rowLeft) return std::nullopt;
    return stacked(pictureCentre, *rowLeft + row.x / 2);
}

}  // namespace

AngleReadoutLayout AngleReadoutLayout::Place(const Rect& area, std::span<const Rect> neighbours,
                                             const Sizes& sizes) {
    const float start = area.center().x + kMargin;  // the ideal left edge of the whole readout
    // At the top, else just under a neighbour: on a narrow screen the picture only fits below the
    // map button.
    const float top = area.yMax() - sizes.topInset;
    std::vector<float> tops{top};
    for (const Rect& n : neighbours)
        if (n.yMin() - kMargin < top) tops.push_back(n.yMin() - kMargin);
    std::sort(tops.begin() + 1, tops.end(), std::greater<>());
    // Right of the centre line wherever that clears in the upper half, even stacked or under a
    // neighbour; else anywhere, over the line at the top rather than down among the controls.
    // A smaller readout beside the line beats a full one over it: the rocket sits at the centre.
    const Room rightOfCentre(area, neighbours, start);
    const int steps = static_cast<int>(std::lround((1.0f - kMinScale) / kScaleStep));
    for (int step = 0; step <= steps; ++step) {
        const float scale = 1.0f - step * kScaleStep;
        const Sizes scaled{sizes.picture * scale, sizes.wideRow * scale, sizes.stackedRow * scale,
                           sizes.topInset};
        for (const float at : tops)
            if (std::optional<AngleReadoutLayout> placed = PlaceAt(rightOfCentre, at, start, scaled);
                placed && std::min(placed->picture.yMin(), placed->row.yMin()) >= area.center().y) {
                placed->scale = scale;
                return *placed;
            }
    }
    const Room anywhere(area, neighbours, std::numeric_limits<float>::lowest());
    for (const float at : tops)
        if (const std::optional<AngleReadoutLayout> placed = PlaceAt(anywhere, at, start, sizes))
            return *placed;

    // Nothing clears: the stacked readout at the top at its ideal place, inside the area as far as it fits.
    const float width = std::max(sizes.picture.x, sizes.stackedRow.x);
    const float lowest = area.xMin() + kMargin + width / 2;
    const float centre =
        std::clamp(start + width / 2, lowest, std::max(lowest, area.xMax() - kMargin - width / 2));
    const float rowTop = top - sizes.picture.y - kGap;
    return {Box(centre - sizes.picture.x / 2, top, sizes.picture),
            Box(centre - sizes.stackedRow.x / 2, rowTop, sizes.stackedRow), true};
}

}  // namespace Tavo::World
