#pragma once

namespace engine {
class TextLabel;
}

namespace Tavo {

// Fits a long text (a translation of any length) into the room a label has, as the settings rows and the
// dialog buttons do.
class TextFit {
public:
    // From `baseSize` down, one unit at a time but not below `baseSize * minScale`, until the text's height
    // at the label's width is no more than `height`.
    static void ShrinkToHeight(engine::TextLabel& label, float baseSize, float minScale, float height);
};

}  // namespace Tavo
