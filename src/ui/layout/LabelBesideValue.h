#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {
class TextLabel;
}

namespace Tavo {

// A row's label beside its value (a slider's "110%"), both along the top of the row: the value keeps the
// width of its text at the row's right edge, the label takes what is left beside it and wraps there; a
// label still too tall for its line shrinks, down to `minFontScale` of its size. A translated label of any
// length therefore never runs into the value or past the row.
class LabelBesideValue : public engine::Behaviour {
public:
    // Template fields.
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::TextLabel> value;
    float spacing = 16;  // canvas units between the label and the value
    float minFontScale = 0.6f;

    // Places both now; runs by itself whenever a text or the row's width changed.
    void Fit();

protected:
    void OnStart() override;
    void LateUpdate() override;

private:
    float baseFontSize_ = 0;
    std::string lastLabel_;
    std::string lastValue_;
    float lastWidth_ = -1;
};

}  // namespace Tavo
