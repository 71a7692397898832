/*
 * Works out where the caret can stand in an unwrapped text and answers caret, hit-test and
 * selection queries from that. Build first measures each line from x 0, then shifts its stops and
 * sets its bottom by the alignment, because the vertical start needs the number of lines. The
 * queries only read the stored lines, so a layout is valid just for the text, settings and box it
 * was built from.
 */
#include "engine/ui/widgets/CaretLayout.h"

#include "engine/render/text/Font.h"
#include "engine/render/text/TextSettings.h"
#include "engine/ui/widgets/Utf16.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// The same rasterised size and the same factor back to layout units as the text layout uses, so the caret
// lands between the glyphs the label draws.
int Raster(float size, float pixelScale) {
    const long px = std::lround(size * (pixelScale > 0 ? pixelScale : 1.0f));
    return static_cast<int>(std::clamp(px, 1L, 1000L));
}

Vector2 FootOf(const CaretLayout::Line& line, int index, float* height) {
    const int k = std::clamp(index, line.begin, line.end) - line.begin;
    if (height) *height = line.height;
    return {line.x[static_cast<size_t>(k)], line.bottom};
}

}  // namespace

CaretLayout CaretLayout::Build(std::u16string_view text, const TextSettings& settings, Rect box) {
    CaretLayout layout;
    const std::shared_ptr<Font> font = settings.font ? settings.font : Font::defaultFont();
    const int raster = Raster(settings.fontSize, settings.pixelScale);
    // Turns raster pixels back into layout units: size 16 at pixel scale 2 is rasterised at 32, so
    // the factor is 0.5 and an advance of 18 pixels moves the pen by 9.
    const float scale = settings.fontSize / static_cast<float>(raster);
    float lineHeight = settings.fontSize * settings.lineSpacing;
    if (font) lineHeight = font->GetMetrics(raster).lineHeight * scale * settings.lineSpacing;

    std::vector<float> widths;  // to the last non-blank, for the alignment
    int begin = 0;
    // Goes one step past the last code unit to close the last line too: an empty text gives one
    // empty line, and "ab\n" gives two, 0 to 2 and 3 to 3.
    for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
        if (i < static_cast<int>(text.size()) && text[static_cast<size_t>(i)] != u'\n') continue;
        Line line;
        line.begin = begin;
        line.end = i;
        line.height = lineHeight;
        line.x.assign(static_cast<size_t>(i - begin + 1), 0.0f);
        float pen = 0, width = 0;
        char32_t previous = 0;
        for (int k = begin; k < i; ++k) {
            char32_t code = text[static_cast<size_t>(k)];
            int units = 1;
            if (Utf16::IsHighSurrogate(text[static_cast<size_t>(k)]) && k + 1 < i &&
                Utf16::IsLowSurrogate(text[static_cast<size_t>(k + 1)])) {
                // The pair D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (text[static_cast<size_t>(k + 1)] - 0xDC00);
                units = 2;
            }
            if (code == '\t') code = ' ';
            if (font) {
                float advance = font->GetGlyph(code, raster).advance;
                if (previous) advance += font->Kerning(previous, code, raster);
                pen += advance * scale;
            }
            previous = code;
            // Trailing spaces move the caret but do not count for the alignment: "ab" and two
            // spaces, each 10 wide, end at stop 40 with a width of 20.
            if (code != ' ') width = pen;
            for (int u = 1; u <= units; ++u) line.x[static_cast<size_t>(k - begin + u)] = pen;
            k += units - 1;
        }
        widths.push_back(width);
        layout.lines_.push_back(std::move(line));
        begin = i + 1;
    }

    // Relies on the alignment values running row by row from the top, left to right in a row: 4
    // gives 1 and 1, the centre.
    const int a = static_cast<int>(settings.alignment);
    const int vertical = a / 3;
    const int horizontal = a % 3;
    const float total = lineHeight * static_cast<float>(layout.lines_.size());
    // Two lines of height 20 centred on y 50 start at 70 and get the bottoms 50 and 30.
    float top =
        vertical == 0 ? box.yMax() : (vertical == 1 ? box.center().y + total * 0.5f : box.yMin() + total);
    for (size_t n = 0; n < layout.lines_.size(); ++n) {
        Line& line = layout.lines_[n];
        const float w = widths[n];
        const float left =
            horizontal == 0 ? box.xMin() : (horizontal == 1 ? box.center().x - w * 0.5f : box.xMax() - w);
        for (float& x : line.x) x += left;
        line.bottom = top - line.height;
        top -= line.height;
    }
    return layout;
}

// An index equal to a line's end, just before its "\n", still belongs to that line; an index past
// the text belongs to the last one.
int CaretLayout::LineOf(int index) const {
    for (size_t n = 0; n < lines_.size(); ++n)
        if (index <= lines_[n].end) return static_cast<int>(n);
    return lines_.empty() ? 0 : static_cast<int>(lines_.size()) - 1;
}

Vector2 CaretLayout::CaretAt(int index, float* height) const {
    if (lines_.empty()) {
        if (height) *height = 0;
        return {};
    }
    return FootOf(lines_[static_cast<size_t>(LineOf(index))], index, height);
}

namespace {

int Nearest(const CaretLayout::Line& line, float x) {
    int best = line.begin;
    float bestDistance = std::fabs(line.x[0] - x);
    for (size_t k = 1; k < line.x.size(); ++k) {
        const float d = std::fabs(line.x[k] - x);
        // Equal stops belong to a surrogate pair: the first of them stands after it.
        if (d < bestDistance) {
            bestDistance = d;
            best = line.begin + static_cast<int>(k);
        }
    }
    return best;
}

}  // namespace

int CaretLayout::IndexAt(Vector2 point) const {
    if (lines_.empty()) return 0;
    size_t n = 0;
    while (n + 1 < lines_.size() && point.y < lines_[n].bottom) ++n;
    return Nearest(lines_[n], point.x);
}

// Going above the first line gives 0, and below the last one the end of the text. The x comes from
// the given index on each call; no earlier column is remembered.
int CaretLayout::IndexOnOtherLine(int index, int delta) const {
    if (lines_.empty()) return index;
    const int from = LineOf(index);
    const int to = from + delta;
    if (to < 0) return 0;
    if (to >= static_cast<int>(lines_.size())) return lines_.back().end;
    return Nearest(lines_[static_cast<size_t>(to)], CaretAt(index).x);
}

// Takes its ends in either order. A line whose selected part has no width, such as an empty one,
// gives no rectangle.
std::vector<Rect> CaretLayout::Selection(int from, int to) const {
    std::vector<Rect> rects;
    if (from > to) std::swap(from, to);
    for (const Line& line : lines_) {
        if (line.end < from || line.begin > to) continue;
        const float x0 = FootOf(line, std::max(from, line.begin), nullptr).x;
        const float x1 = FootOf(line, std::min(to, line.end), nullptr).x;
        if (x1 > x0) rects.push_back(Rect::MinMaxRect(x0, line.bottom, x1, line.bottom + line.height));
    }
    return rects;
}

}  // namespace engine
