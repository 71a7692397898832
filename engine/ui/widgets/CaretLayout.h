#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <string_view>
#include <vector>

namespace engine {

struct TextSettings;

// Where a caret can stand in a plain text (no rich-text tags) that a text label draws without wrapping
// in `box`: lines break at "\n" only, and each line is placed by the alignment as the label places it.
// Indices count UTF-16 code units; an index inside a surrogate pair stands after the pair.
class CaretLayout {
public:
    struct Line {
        int begin = 0;  // first code unit
        int end = 0;    // one past the last, before the "\n"
        float bottom = 0;
        float height = 0;
        std::vector<float> x;  // caret x before each code unit, and after the last: end - begin + 1 values
    };

    static CaretLayout Build(std::u16string_view text, const TextSettings& settings, Rect box);

    const std::vector<Line>& lines() const { return lines_; }
    int LineOf(int index) const;
    // The caret's foot (x, line bottom) at `index`, and the line's height.
    Vector2 CaretAt(int index, float* height = nullptr) const;
    // The index nearest to a point in the box's space.
    int IndexAt(Vector2 point) const;
    // The index on the line `delta` lines away, nearest to the caret's x.
    int IndexOnOtherLine(int index, int delta) const;
    // One rectangle per line covered by the range.
    std::vector<Rect> Selection(int from, int to) const;

private:
    std::vector<Line> lines_;
};

}  // namespace engine
