#include "engine/render/text/TextLayout.h"

#include "engine/core/Utf8.h"

#include "engine/render/text/Font.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr size_t kMaxTagLength = 64;  // bytes between "<" and ">"; a longer one is shown as text

struct Item {
    char32_t code;
    float size;
    Color color;
};

struct Line {
    size_t begin;
    size_t end;  // one past the last item
    float width = 0;
    float ascent = 0;
    float height = 0;
};

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Applies one tag's body ("size=20", "/color") to the stacks; false leaves it to be shown as text.
bool ApplyTag(std::string_view tag, std::vector<float>& sizes, std::vector<Color>& colors) {
    if (StartsWith(tag, "size=")) {
        const std::string_view value = Unquote(tag.substr(5));
        float size = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        if (error != std::errc() || end != value.data() + value.size() || !(size > 0) || !std::isfinite(size))
            return false;
        sizes.push_back(size);
        return true;
    }
    if (StartsWith(tag, "color=")) {
        Color color;
        if (!Color::TryParseHtml(Unquote(tag.substr(6)), color)) return false;
        colors.push_back(color);
        return true;
    }
    if (tag == "/size" && sizes.size() > 1) {
        sizes.pop_back();
        return true;
    }
    if (tag == "/color" && colors.size() > 1) {
        colors.pop_back();
        return true;
    }
    return false;
}

// Working lists kept per thread: texts that change every frame are laid out every frame, and
// nothing here calls back into layout, so one set per thread is never used twice at once.
struct Scratch {
    std::vector<Item> items;
    std::vector<Line> lines;
    std::vector<float> sizes;
    std::vector<Color> colors;
};

Scratch& ScratchLists() {
    thread_local Scratch scratch;
    return scratch;
}

// `forLayout` folds what only layout cares about: "\r" is dropped and a tab is a space.
void Parse(std::string_view text, const TextSettings& settings, Scratch& scratch, bool forLayout = true) {
    std::vector<Item>& items = scratch.items;
    items.clear();
    items.reserve(text.size());
    std::vector<float>& sizes = scratch.sizes;
    sizes.assign(1, settings.fontSize);
    std::vector<Color>& colors = scratch.colors;
    colors.assign(1, settings.color);
    size_t i = 0;
    while (i < text.size()) {
        if (settings.richText && text[i] == '<') {
            // Tags are short; looking only that far keeps a long text of many "<" linear to lay out.
            const size_t close =
                text.substr(0, std::min(text.size(), i + 2 + kMaxTagLength)).find('>', i + 1);
            if (close != std::string_view::npos &&
                ApplyTag(text.substr(i + 1, close - i - 1), sizes, colors)) {
                i = close + 1;
                continue;
            }
        }
        char32_t code = Utf8::Decode(text, i);
        if (forLayout && code == '\r') continue;  // "\r\n" line ends count once
        if (forLayout && code == '\t') code = ' ';
        items.push_back({code, sizes.back(), colors.back()});
    }
}

// Glyph sizes: raster pixels, and the factor from them to layout units.
struct Sizing {
    float pixelScale;
    int Raster(float size) const {
        const long px = std::lround(size * pixelScale);
        return static_cast<int>(std::clamp(px, 1L, 1000L));
    }
    float Scale(float size) const { return size / static_cast<float>(Raster(size)); }
};

class Layouter {
public:
    // Lays out the parsed items in `scratch`, breaking into its line list.
    Layouter(Font& font, const TextSettings& settings, Scratch& scratch)
        : font_(font),
          settings_(settings),
          sizing_{settings.pixelScale > 0 ? settings.pixelScale : 1.0f},
          items_(scratch.items),
          lines_(scratch.lines) {
        lines_.clear();
    }

    // Advance of item i when it follows item `prev` on the same line (none: npos).
    float Advance(size_t i, size_t prev) {
        const Item& it = items_[i];
        const int raster = sizing_.Raster(it.size);
        float advance = font_.GetGlyph(it.code, raster).advance;
        if (prev != npos && items_[prev].size == it.size)
            advance += font_.Kerning(items_[prev].code, it.code, raster);
        return advance * sizing_.Scale(it.size);
    }

    void BreakLines(float wrapWidth) {
        size_t start = 0;
        float x = 0;
        size_t lastSpace = npos;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].code == '\n') {
                lines_.push_back({start, i});
                start = i + 1;
                x = 0;
                lastSpace = npos;
                continue;
            }
            float advance = Advance(i, i > start ? i - 1 : npos);
            if (items_[i].code != ' ' && x + advance > wrapWidth && i > start) {
                if (lastSpace != npos) {
                    lines_.push_back({start, lastSpace});
                    start = lastSpace + 1;
                } else {
                    lines_.push_back({start, i});  // a word wider than the box breaks where it must
                    start = i;
                }
                lastSpace = npos;
                x = 0;
                for (size_t j = start; j < i; ++j) x += Advance(j, j > start ? j - 1 : npos);
                advance = Advance(i, i > start ? i - 1 : npos);
            }
            if (items_[i].code == ' ') lastSpace = i;
            x += advance;
        }
        if (!items_.empty()) lines_.push_back({start, items_.size()});
        for (Line& line : lines_) Measure(line);
    }

    Vector2 Size() const {
        Vector2 size;
        for (const Line& line : lines_) {
            size.x = std::max(size.x, line.width);
            size.y += line.height;
        }
        return size;
    }

    void Place(Rect box, std::vector<TextLayout::Quad>& quads) {
        const int a = static_cast<int>(settings_.alignment);
        const int vertical = a / 3;    // 0 upper, 1 middle, 2 lower
        const int horizontal = a % 3;  // 0 left, 1 centre, 2 right
        const float total = Size().y;
        float top =
            vertical == 0 ? box.yMax() : (vertical == 1 ? box.center().y + total * 0.5f : box.yMin() + total);
        for (const Line& line : lines_) {
            const float baseline = top - line.ascent;
            float x = horizontal == 0
                          ? box.xMin()
                          : (horizontal == 1 ? box.center().x - line.width * 0.5f : box.xMax() - line.width);
            for (size_t i = line.begin; i < line.end; ++i) {
                const Item& it = items_[i];
                const float advance = Advance(i, i > line.begin ? i - 1 : npos);
                const Font::Glyph& g = font_.GetGlyph(it.code, sizing_.Raster(it.size));
                if (g.drawn) {
                    const float s = sizing_.Scale(it.size);
                    // The pen moves by the kerned advance; the glyph's own offset is from the kerned pen.
                    const float kerning = advance - g.advance * s;
                    quads.push_back(
                        {Rect(x + kerning + g.left * s, baseline + g.bottom * s, g.width * s, g.height * s),
                         g.uv, it.color, g.page});
                }
                x += advance;
            }
            top -= line.height;
        }
    }

    int lineCount() const { return static_cast<int>(lines_.size()); }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);

    void Measure(Line& line) {
        // An empty line takes the size in force where it stands.
        float emptySize = settings_.fontSize;
        if (line.begin > 0) emptySize = items_[line.begin - 1].size;
        float pen = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            pen += Advance(i, i > line.begin ? i - 1 : npos);
            if (items_[i].code != ' ') line.width = pen;  // trailing blanks take no room
            Grow(line, items_[i].size);
        }
        if (line.begin == line.end) Grow(line, emptySize);
    }

    void Grow(Line& line, float size) {
        const Font::Metrics m = font_.GetMetrics(sizing_.Raster(size));
        const float s = sizing_.Scale(size);
        line.ascent = std::max(line.ascent, m.ascent * s);
        line.height = std::max(line.height, m.lineHeight * s * settings_.lineSpacing);
    }

    Font& font_;
    const TextSettings& settings_;
    Sizing sizing_;
    const std::vector<Item>& items_;
    std::vector<Line>& lines_;
};

std::shared_ptr<Font> FontOf(const TextSettings& settings) {
    return settings.font ? settings.font : Font::defaultFont();
}

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const TextSettings& settings, Rect box) {
    TextLayout layout;
    layout.Rebuild(text, settings, box);
    return layout;
}

void TextLayout::Rebuild(std::string_view text, const TextSettings& settings, Rect box) {
    quads_.clear();
    size_ = {};
    lineCount_ = 0;
    font_ = FontOf(settings);
    if (!font_) return;
    Scratch& scratch = ScratchLists();
    Parse(text, settings, scratch);
    Layouter layouter(*font_, settings, scratch);
    layouter.BreakLines(settings.wrap ? std::max(box.width, 0.0f) : std::numeric_limits<float>::infinity());
    layouter.Place(box, quads_);
    size_ = layouter.Size();
    lineCount_ = layouter.lineCount();
}

Vector2 TextLayout::Measure(std::string_view text, const TextSettings& settings, float wrapWidth) {
    std::shared_ptr<Font> font = FontOf(settings);
    if (!font) return {};
    Scratch& scratch = ScratchLists();
    Parse(text, settings, scratch);
    Layouter layouter(*font, settings, scratch);
    layouter.BreakLines(std::isnan(wrapWidth) ? std::numeric_limits<float>::infinity()
                                              : std::max(wrapWidth, 0.0f));
    return layouter.Size();
}

std::string TextLayout::StripTags(std::string_view text) {
    TextSettings settings;
    Scratch& scratch = ScratchLists();
    Parse(text, settings, scratch, false);
    std::string out;
    for (const Item& item : scratch.items) Utf8::Append(out, item.code);
    return out;
}

}  // namespace engine
