/*
 * Lowers a label's font size step by step, measuring the text again after each step.
 */
#include "src/ui/layout/TextFit.h"

#include "engine/ui/TextLabel.h"

namespace Tavo {

void TextFit::ShrinkToHeight(engine::TextLabel& label, float baseSize, float minScale, float height) {
    const float least = baseSize * minScale;
    float size = baseSize;
    label.SetFontSize(size);
    // Base 20 with minScale 0.72 puts the floor at 14.4, so 15 is the smallest size tried, even if
    // the text is still too tall.
    while (size - 1 >= least && label.preferredHeight() > height) {
        size -= 1;
        label.SetFontSize(size);
    }
}

}  // namespace Tavo
