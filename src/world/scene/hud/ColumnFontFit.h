#pragma once
#include <algorithm>

namespace Tavo::World {

// The font size of a column of readouts whose widest word must fit its width. The word is fitted with a
// little room to spare, so a later value that measures a fraction wider (kerning, a font whose digits
// differ in width, rounded advances) still fits. The size shrinks at once when a text grows, but grows
// back only once the texts got clearly shorter: a value crossing a digit (999.9 and 1000.0) or a label
// switching between two wordings keeps one size instead of flickering.
class ColumnFontFit {
public:
    static constexpr float kSpare = 0.03f;      // of the width, kept free beside the widest word
    static constexpr float kMinSpare = 1.0f;    // units, on a narrow column
    static constexpr float kGrowBelow = 0.75f;  // of the room: a widest word narrower lets the size grow
    static constexpr int kMaxSteps = 8;

    // The room a word may take in a column `width` wide.
    static float Room(float width) { return width - std::max(kMinSpare, width * kSpare); }

    // The size for texts whose widest word measures `widest(size)` at font `size`, at most `fullSize`.
    template <class Widest>
    float Fit(float fullSize, float width, Widest&& widest) {
        const float room = Room(width);
        float size = size_ > 0 ? std::min(size_, fullSize) : fullSize;
        float wanted = widest(size);
        if (size < fullSize && wanted < room * kGrowBelow) {
            size = fullSize;
            wanted = widest(size);
        }
        if (wanted > room) {
            size *= room / wanted;
            // Rasterised sizes round, so the first guess may still be a little wide.
            for (int i = 0; i < kMaxSteps && size > 1 && widest(size) > room; ++i) size -= 0.5f;
        }
        size_ = size;
        return size;
    }

    // Forgets the last size: the next fit starts from the full size (after a resize, a new font).
    void Reset() { size_ = 0; }

private:
    float size_ = 0;
};

}  // namespace Tavo::World
