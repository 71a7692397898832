/*
 * Places a label and a value side by side in one row. Each late update compares both texts and the
 * row width with those of the last fit and does the work again only on a difference. The value is
 * measured and placed first, because the label gets the width that remains.
 */
#include "src/ui/layout/LabelBesideValue.h"
#include "src/ui/layout/TextFit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace Tavo {

void LabelBesideValue::OnStart() {
    // Taken before any shrinking, so each later fit starts from the full size and a shorter text
    // can grow back.
    if (engine::TextLabel* text = label.Get()) baseFontSize_ = text->fontSize();
    Fit();
}

void LabelBesideValue::LateUpdate() {
    engine::TextLabel* text = label.Get();
    engine::TextLabel* shown = value.Get();
    const auto* row = engine::RectTransform::Of(*sceneObject());
    if (!text || !shown || !row) return;
    if (text->text() == lastLabel_ && shown->text() == lastValue_ && row->rect().width == lastWidth_) return;
    Fit();
}

void LabelBesideValue::Fit() {
    engine::TextLabel* text = label.Get();
    engine::TextLabel* shown = value.Get();
    auto* row = engine::RectTransform::Of(*sceneObject());
    if (!text || !shown || !row) return;
    auto* labelRect = engine::RectTransform::Of(*text->sceneObject());
    auto* valueRect = engine::RectTransform::Of(*shown->sceneObject());
    if (!labelRect || !valueRect) return;
    lastLabel_ = text->text();
    lastValue_ = shown->text();
    lastWidth_ = row->rect().width;

    // The value hugs its text at the right edge, keeping its inset from the template.
    const float valueInset = std::max(0.0f, -valueRect->anchoredPosition().x);
    const float valueWidth = std::ceil(shown->preferredWidth());
    valueRect->SetAnchors({1, valueRect->anchorMin().y}, {1, valueRect->anchorMax().y});
    valueRect->SetPivot({1, valueRect->pivot().y});
    // The inset is written back as it was read, so repeated fits do not drift.
    valueRect->SetAnchoredPosition({-valueInset, valueRect->anchoredPosition().y});
    valueRect->SetSizeDelta({valueWidth, valueRect->sizeDelta().y});

    // The label spans from its own inset to the value, less the spacing.
    const float labelInset = std::max(0.0f, labelRect->anchoredPosition().x);
    labelRect->SetAnchors({0, labelRect->anchorMin().y}, {1, labelRect->anchorMax().y});
    labelRect->SetPivot({0, labelRect->pivot().y});
    labelRect->SetAnchoredPosition({labelInset, labelRect->anchoredPosition().y});
    // With anchors at 0 and 1 the size delta is relative to the row's width. Insets of 10 and 10,
    // a value 80 wide and spacing 16 give -116, so a row of 400 leaves the label 284.
    labelRect->SetSizeDelta({-(labelInset + valueInset + valueWidth + spacing), labelRect->sizeDelta().y});

    text->SetWrap(true);
    // Covers a call to Fit before OnStart has recorded the size.
    if (baseFontSize_ <= 0) baseFontSize_ = text->fontSize();
    TextFit::ShrinkToHeight(*text, baseFontSize_, minFontScale, labelRect->rect().height);
}

}  // namespace Tavo
