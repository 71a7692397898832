/*
 * Holds the current text measure, plus a counter that labels mix into their cache keys so that
 * replacing the measure makes them measure again.
 */
#include "engine/ui/TextMeasure.h"

#include "engine/render/text/TextLayout.h"

namespace engine {
namespace {

class FontLayoutMeasure final : public TextMeasure {
public:
    Vector2 Measure(std::string_view text, const TextSettings& settings, float wrapWidth) const override {
        return TextLayout::Measure(text, settings, wrapWidth);
    }
};

const FontLayoutMeasure kFontLayout;
const TextMeasure* inUse = &kFontLayout;
std::uint64_t generationCount = 1;

}  // namespace

const TextMeasure& TextMeasure::current() {
    return *inUse;
}

void TextMeasure::Use(const TextMeasure* measure) {
    inUse = measure ? measure : &kFontLayout;
    // Counts even when the same measure is set again, which forces a fresh measurement.
    ++generationCount;
}

std::uint64_t TextMeasure::generation() {
    return generationCount;
}

}  // namespace engine
