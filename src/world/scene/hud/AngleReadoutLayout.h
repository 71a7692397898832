#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <span>

namespace Tavo::World {

// Where the ascent readout goes at the top of the flight HUD: the turn picture with the angle's row
// beside it where the room between the neighbouring panels allows, else the row under the picture. All
// boxes are in one space with y up: the HUD's area and the neighbours' boxes.
struct AngleReadoutLayout {
    static constexpr float kMargin = 12;  // kept from the neighbours and the area's sides
    static constexpr float kGap = 8;      // between the picture and the row
    // Smallest the readout shrinks to, to stay right of the centre line in the upper half.
    static constexpr float kMinScale = 0.6f;
    static constexpr float kScaleStep = 0.05f;

    struct Sizes {
        engine::Vector2 picture;
        engine::Vector2 wideRow;     // the row beside the picture, one line
        engine::Vector2 stackedRow;  // the row under the picture, the angle's name above its numbers
        float topInset = 0;          // from the area's top to the picture's
    };

    engine::Rect picture;
    engine::Rect row;
    bool stacked = false;
    float scale = 1;  // of the picture and the row: the boxes above are their drawn size

    // As near the top centre as the neighbours allow, right of the centre line, which stays free for the
    // arrows around the rocket: beside, else stacked, else under a neighbour, all right of the line and in
    // the upper half first, at full size, else shrunk step by step down to kMinScale. Where no such place
    // clears, the first clear place from the top at full size, over the line if it must: the lower half
    // holds the controls. When no place clears the neighbours at all, the
    // stacked layout at its ideal place, kept inside the area.
    static AngleReadoutLayout Place(const engine::Rect& area, std::span<const engine::Rect> neighbours,
                                    const Sizes& sizes);
};

}  // namespace Tavo::World
