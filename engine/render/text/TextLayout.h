#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/text/TextSettings.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

// Lays UTF-8 text out as glyph quads: lines from "\n" and, when wrapping, from the box width; rich-text
// tags <size=N>...</size> and <color=#RRGGBBAA>...</color> (or a colour name) change size and colour
// and nest. A tag that is malformed or unknown is shown as text. Coordinates have y up.
class TextLayout {
public:
    struct Quad {
        Rect rect;  // layout units
        Rect uv;    // on the font's page
        Color color;
        int page = 0;
    };

    // Lines are placed in the box by the alignment; without wrapping they may run past it.
    static TextLayout Build(std::string_view text, const TextSettings& settings, Rect box);
    // Build into this layout, reusing its quad list's storage.
    void Rebuild(std::string_view text, const TextSettings& settings, Rect box);
    // The size the text wants: its widest line and the height of all lines. Lines break at `wrapWidth`
    // when it is finite (whatever settings.wrap says).
    static Vector2 Measure(std::string_view text, const TextSettings& settings,
                           float wrapWidth = std::numeric_limits<float>::infinity());
    // The text a player would read, without the tags Build interprets.
    static std::string StripTags(std::string_view text);

    const std::vector<Quad>& quads() const { return quads_; }
    Vector2 size() const { return size_; }
    int lineCount() const { return lineCount_; }
    const std::shared_ptr<Font>& font() const { return font_; }

private:
    std::vector<Quad> quads_;
    Vector2 size_;
    int lineCount_ = 0;
    std::shared_ptr<Font> font_;
};

}  // namespace engine
