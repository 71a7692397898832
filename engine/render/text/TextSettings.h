#pragma once
#include "engine/math/Color.h"
#include "engine/render/text/TextAlignment.h"

#include <memory>

namespace engine {

class Font;

// How a text is laid out. Sizes are in layout units: pixels for the interface, any unit for world text.
struct TextSettings {
    std::shared_ptr<Font> font;  // null: the default font
    float fontSize = 16.0f;      // nominal size; lines are the font's line height at this size apart
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = false;     // break lines that would pass the box's width, at spaces where possible
    bool richText = true;  // read <size=N> and <color=...> tags
    float lineSpacing = 1.0f;
    // Glyphs are rasterised at fontSize * pixelScale pixels (a canvas's scale), so they stay sharp.
    float pixelScale = 1.0f;
};

}  // namespace engine
