/*
 * Measures a text for layout and turns its glyph quads into mesh rectangles. Both paths start from
 * settings(), so size and picture agree on font, wrapping and canvas scale. Setters that can alter
 * the measured size go through Changed, whose version bump makes the cached width and height stale
 * for their next query; BeforeDraw catches a changed canvas scale, which no setter here reports.
 * Padding is taken off in TextArea before layout and added back to the preferred sizes.
 */
#include "engine/ui/TextLabel.h"

#include "engine/core/Transform.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasure.h"

#include <algorithm>

namespace engine {

void TextLabel::Changed() {
    ++version_;
    SetVerticesDirty();
    SetLayoutDirty();
}

void TextLabel::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    Changed();
}

void TextLabel::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    Changed();
}

void TextLabel::SetFontSize(float size) {
    fontSize_ = size;
    Changed();
}

// Alignment only shifts lines inside the rectangle, so the measured sizes and the layout stay
// valid.
void TextLabel::SetAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    SetVerticesDirty();
}

void TextLabel::SetWrap(bool wrap) {
    wrap_ = wrap;
    Changed();
}

void TextLabel::SetRichText(bool rich) {
    richText_ = rich;
    Changed();
}

void TextLabel::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}

void TextLabel::SetPadding(Vector2 padding) {
    padding_ = padding;
    Changed();
}

Rect TextLabel::TextArea() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return {};
    const Rect box = rect->rect();
    return {box.x + padding_.x, box.y + padding_.y, std::max(0.0f, box.width - 2 * padding_.x),
            std::max(0.0f, box.height - 2 * padding_.y)};
}

float TextLabel::pixelScale() const {
    const Canvas* c = canvas();
    return c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
}

TextSettings TextLabel::settings() const {
    TextSettings s;
    s.font = font_;
    s.fontSize = fontSize_;
    s.color = color();
    s.alignment = alignment_;
    s.wrap = wrap_;
    s.richText = richText_;
    s.lineSpacing = lineSpacing_;
    s.pixelScale = pixelScale();
    return s;
}

float TextLabel::preferredWidth() const {
    // Keyed on the scale too: rasterised sizes round, so a text is a little wider or narrower at
    // another scale, and it must measure as it will draw.
    const TextSettings s = settings();
    // Both counters start at 1, so the lowest key is 1000004 and a first query cannot match the 0
    // of an empty cache.
    const std::uint64_t key = version_ * 1000003u + TextMeasure::generation();
    if (width_.key != key || width_.scale != s.pixelScale)
        width_ = {key, s.pixelScale, 0, TextMeasure::current().Measure(text_, s).x};
    return width_.value + 2 * padding_.x;
}

float TextLabel::preferredHeight() const {
    const TextSettings s = settings();
    const RectTransform* rect = rectTransform();
    // Height depends on the current width when wrapping, so it is right only once the horizontal
    // size is settled. Without wrapping the width is infinity, which compares equal to itself and
    // lets the cache hit.
    const float wrapWidth = wrap_ && rect ? TextArea().width : std::numeric_limits<float>::infinity();
    const std::uint64_t key = version_ * 1000003u + TextMeasure::generation();
    if (height_.key != key || height_.scale != s.pixelScale || height_.wrapWidth != wrapWidth)
        height_ = {key, s.pixelScale, wrapWidth, TextMeasure::current().Measure(text_, s, wrapWidth).y};
    return height_.value + 2 * padding_.y;
}

Rect TextLabel::drawnRect() const {
    if (!rectTransform()) return {};
    const Rect box = TextArea();
    const float w =
        wrap_ ? std::min(box.width, preferredWidth() - 2 * padding_.x) : preferredWidth() - 2 * padding_.x;
    const float h = preferredHeight() - 2 * padding_.y;
    // Relies on the enum running row by row from the upper left: value 5 gives column 2 and row 1,
    // so right-aligned and vertically centred.
    const int column = static_cast<int>(alignment_) % 3;
    const int row = static_cast<int>(alignment_) / 3;
    const float x = column == 0 ? box.xMin() : column == 1 ? box.center().x - w / 2 : box.xMax() - w;
    const float y = row == 0 ? box.yMax() - h : row == 1 ? box.center().y - h / 2 : box.yMin();
    return {x, y, w, h};
}

Rect TextLabel::drawnWorldRect() const {
    const Rect local = drawnRect();
    // Taking min and max of the two corners restores their order when the transform flips an axis.
    const Vector3 a = transform()->TransformPoint({local.xMin(), local.yMin(), 0.0f});
    const Vector3 b = transform()->TransformPoint({local.xMax(), local.yMax(), 0.0f});
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void TextLabel::BeforeDraw() {
    if (pixelScale() != drawnScale_) SetVerticesDirty();
}

void TextLabel::PopulateMesh(UIMesh& mesh) {
    const TextSettings s = settings();
    // Recorded before the empty-text return, or BeforeDraw would mark an empty label dirty on
    // every draw.
    drawnScale_ = s.pixelScale;
    if (text_.empty()) return;
    layout_.Rebuild(text_, s, TextArea());
    // font_ may be null, so the pages come from the font the layout settled on.
    const std::shared_ptr<Font>& font = layout_.font();
    if (!font) return;
    const auto& pages = font->pages();
    for (const TextLayout::Quad& q : layout_.quads()) {
        if (q.page < 0 || static_cast<size_t>(q.page) >= pages.size()) continue;
        UIMesh::AddRect(mesh.Use(pages[static_cast<size_t>(q.page)]), q.rect, q.uv, q.color);
    }
}

}  // namespace engine
