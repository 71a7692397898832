/*
 * Reports a text's scaled size to the layout and takes only a width back from it. OnFrameEnd
 * compares the size and text with the last ones seen and starts a hierarchy update when either
 * differs.
 */
#include "src/ui/layout/TextElement.h"

#include "src/foundation/variables/Vector2_Local.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Transform.h"
#include "engine/ui/layout/ContentFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"

namespace Tavo {

void TextElement::OnCreate() {
    label_ = GetComponent<engine::TextLabel>();
    adapter_ = GetComponent<TextAdapter>();
}

// Rebuilds the fitter on the first call only, so the first measurement already fits the text.
engine::Vector2 TextElement::TextSize() {
    if (!rebuilt_) {
        rebuilt_ = true;
        if (dependency) engine::UI::RebuildLayoutNow(engine::RectTransform::Of(dependency->transform()));
    }
    return RectSize();
}

engine::Vector2 TextElement::ComputePreferredSize() {
    const engine::Vector2 size = TextSize();
    const engine::Vector3 scale = transform()->localScale();
    return {size.x * scale.x, size.y * scale.y};
}

void TextElement::ApplySize(engine::Vector2 size) {
    // The width is divided by the scale that ComputePreferredSize multiplies by: 100 at scale 0.5
    // sets 200. The height given is ignored.
    if (engine::RectTransform* rect = Rect())
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                        size.x / transform()->localScale().x);
}

void TextElement::OnFrameEnd() {
    if (updating_) return;
    const engine::Vector2 size = RectSize();
    const engine::Vector2 d = size - lastSize;
    bool changed = d.SqrMagnitude() >= Variables::Vector2_Local::kEqualSqrDistance;
    std::string text;
    // The adapter's text takes precedence over the label's. With neither, only a change of size
    // counts.
    if (adapter_)
        text = adapter_->Text();
    else if (label_)
        text = label_->text();
    if ((adapter_ || label_) && text != lastText) changed = true;
    if (!changed) return;
    lastSize = size;
    lastText = text;
    UpdateHierarchyGuarded(updating_);
}

}  // namespace Tavo
