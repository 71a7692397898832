#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/text/TextAlignment.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/text/TextSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutSource.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Font;

// A text drawn in its rectangle: font, size in canvas units, colour (the graphic's), alignment in the
// rectangle, wrapping at the rectangle's width, and rich-text tags (<size=N>, <color=...>). Lines that do
// not fit run past the rectangle. Glyphs are rasterised at the canvas's scale, so they stay sharp. Its
// preferred size (for layout groups and content fitters) is the text's unwrapped width and the height of
// its lines at the current width. A padding keeps the text off the rectangle's edges (a label drawn on its
// own backdrop): the text is laid out in the rectangle less the padding, and the preferred size holds it.
class TextLabel final : public Graphic, public LayoutSource {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view text);  // copied into the kept text, reusing its storage
    // Null uses the default font.
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    bool richText() const { return richText_; }
    void SetRichText(bool rich);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    // Canvas units kept free at the left and right (x) and at the top and bottom (y).
    Vector2 padding() const { return padding_; }
    void SetPadding(Vector2 padding);

    // What drawing and measuring use (the colour is the graphic's, the pixel scale the canvas's).
    TextSettings settings() const;
    float preferredWidth() const;
    float preferredHeight() const;
    // Where its lines are drawn, in its rectangle's space: the measured text placed by the alignment
    // (lines wider than the rectangle wrap; a taller text runs past it, above and below by the alignment).
    Rect drawnRect() const;
    // The same in world space: on a screen-space canvas, the pixels its lines cover.
    Rect drawnWorldRect() const;

    float minSize(Axis) const override { return 0; }
    float preferredSize(Axis axis) const override {
        return axis == Axis::Horizontal ? preferredWidth() : preferredHeight();
    }
    float flexibleSize(Axis) const override { return -1; }

protected:
    void PopulateMesh(UIMesh& mesh) override;
    void BeforeDraw() override;

private:
    friend class UIFields;
    void Changed();
    float pixelScale() const;
    // The rectangle less the padding, where the lines are laid out.
    Rect TextArea() const;

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 14;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    bool wrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1;
    Vector2 padding_{0, 0};

    float drawnScale_ = 0;
    TextLayout layout_;  // kept so a text redrawn every frame reuses its quad list
    // Measured sizes, valid for this version of the settings and this measure generation.
    struct Measured {
        std::uint64_t key = 0;
        float scale = 0;
        float wrapWidth = 0;
        float value = 0;
    };
    std::uint64_t version_ = 1;
    mutable Measured width_;
    mutable Measured height_;
};

}  // namespace engine
