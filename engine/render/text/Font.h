#pragma once
#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// A TrueType font whose glyphs are rasterised on first use at each pixel size and packed into shared
// atlas pages (white with coverage in alpha, so any tint shows through). Fonts are found by name.
class Font {
public:
    // Where a glyph sits and what it looks like, in raster pixels of its size; y is up from the baseline.
    struct Glyph {
        bool drawn = false;  // false for blanks (space) and glyphs the font lacks room for
        int page = 0;
        Rect uv;           // on the page
        float left = 0;    // from the pen
        float bottom = 0;  // from the baseline
        float width = 0;
        float height = 0;
        float advance = 0;
        bool missing = false;  // neither this font nor a fallback has it: the replacement glyph shows
    };
    struct Metrics {
        float ascent = 0;      // above the baseline
        float descent = 0;     // below it, negative
        float lineHeight = 0;  // baseline to baseline
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // TrueType or OpenType file bytes. Null, with the reason in the log, when they are not a font.
    static std::shared_ptr<Font> FromBytes(std::string name, std::vector<std::uint8_t> bytes);
    static std::shared_ptr<Font> FromFile(std::string name, const std::string& path);

    // Fonts by name. "DejaVuSans" is the system's DejaVu Sans, loaded on first use.
    static void Register(std::shared_ptr<Font> font);
    static std::shared_ptr<Font> Find(std::string_view name);
    // DejaVu Sans; null (said once in the log) when it is not installed.
    static std::shared_ptr<Font> defaultFont();

    // Fonts asked, in order, for a character that a font lacks (scripts a font was not made for); the
    // same for every font of the process. Empty by default.
    static void SetFallbacks(std::vector<std::shared_ptr<Font>> fonts);
    static const std::vector<std::shared_ptr<Font>>& fallbacks();

    const std::string& name() const { return name_; }

    // The font's own glyph for the character, else the first fallback's, drawn in this font's pages;
    // a character none of them has shows as this font's replacement glyph.
    const Glyph& GetGlyph(char32_t character, int pixelSize);
    // Whether the font itself has a glyph for the character.
    bool Provides(char32_t character);
    Metrics GetMetrics(int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);
    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }

private:
    struct Impl;
    Font(std::string name, std::unique_ptr<Impl> impl);
    struct SizeFace;
    SizeFace* Face(int pixelSize);
    bool Pack(int width, int height, int& page, int& x, int& y);

    std::string name_;
    std::unique_ptr<Impl> impl_;
    std::vector<std::shared_ptr<Texture>> pages_;
    int packX_ = 0;  // shelf packing on the last page
    int packY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace engine
