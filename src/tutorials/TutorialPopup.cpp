/*
 * Turns a copy of the arrow popup template into a tutorial hint and can narrow its box later. Make
 * shrinks the copy's root to a point, hangs the box beside that point with the arrow between them,
 * and hands the hint back switched off. FitBoxWidth and Box look up the same child names that Make
 * arranged, so they belong after it. Child parts the template lacks are skipped.
 */
#include "src/tutorials/TutorialPopup.h"

#include "src/app/TemplateCopy.h"
#include "src/ui/layout/TextFit.h"
#include "src/ui/widgets/AttachWithArrow.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/FloatCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace Tavo {

engine::SceneObject* TutorialPopup::Make(engine::Transform* parent, const char* name, const std::string& text,
                                         engine::Vector2 anchor, engine::Vector2 position, ArrowSide side,
                                         float along) {
    engine::SceneObject* popup = TemplateCopy::Make("Arrow Popup", parent, "Tutorial hint");
    if (!popup) return nullptr;
    popup->SetName(name);
    // The hint points at a fixed place (or one the tutorial moves it to), not at a followed target.
    if (auto* attach = popup->GetComponent<AttachWithArrow>()) attach->SetEnabled(false);
    // A point-sized root at the arrow's tip.
    if (auto* root = popup->GetComponent<engine::RectTransform>()) {
        // Equal anchors keep the root from stretching with its parent, so a zero size delta really
        // makes it a point.
        root->SetAnchors(anchor, anchor);
        root->SetPivot({0.5f, 0.5f});
        root->SetSizeDelta({0, 0});
        root->SetAnchoredPosition(position);
    }
    engine::SceneObject* menuObject = popup->Find("Menu");
    auto* menu = menuObject ? menuObject->GetComponent<engine::RectTransform>() : nullptr;
    if (menu) {
        engine::SceneObject* arrowObject = menuObject->Find("Arrow");
        auto* arrow = arrowObject ? arrowObject->GetComponent<engine::RectTransform>() : nullptr;
        // The arrow's length keeps the box clear of the tip. Without an arrow it is 0 and the box
        // touches the point.
        const float reach = arrow ? arrow->size().y : 0.0f;
        engine::Vector2 pivot{0.5f, 0.5f};
        engine::Vector2 away{0, 0};
        // The pivot is the spot on the box's near edge that meets the arrow. With Top and `along`
        // 0.25 it is (0.25, 0): 80 of the 320 units lie left of the tip, 240 right of it.
        switch (side) {
            case ArrowSide::Right:
                pivot = {0.0f, along}, away = {1, 0};
                break;
            case ArrowSide::Top:
                pivot = {along, 0.0f}, away = {0, 1};
                break;
            case ArrowSide::Bottom:
                pivot = {along, 1.0f}, away = {0, -1};
                break;
            // Left lands here, and so do Horizontal and Vertical, which name no single side.
            default:
                pivot = {1.0f, along}, away = {-1, 0};
                break;
        }
        menu->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        menu->SetPivot(pivot);
        menu->SetSizeDelta(kBoxSize);
        menu->SetAnchoredPosition(away * reach);
        // The title bar is the whole box: one line of text on the accent colour.
        engine::SceneObject* title = menuObject->Find("Title");
        if (auto* titleRect = title ? title->GetComponent<engine::RectTransform>() : nullptr) {
            // Stretched anchors with no size delta make the title follow the box when FitBoxWidth
            // changes it.
            titleRect->SetAnchors({0, 0}, {1, 1});
            titleRect->SetPivot({0.5f, 0.5f});
            titleRect->SetSizeDelta({0, 0});
            titleRect->SetAnchoredPosition({0, 0});
        }
        if (engine::SceneObject* content = menuObject->Find("Content")) content->SetActive(false);
        if (engine::SceneObject* label = title ? title->Find("Text") : nullptr) {
            if (auto* adapter = label->GetComponent<TextAdapter>()) adapter->SetText(text);
            // A hint of any length stays inside its box: it wraps at the box's width and shrinks while it
            // would be taller than the box.
            if (auto* font = label->GetComponent<engine::TextLabel>()) {
                font->SetFontSize(kFontSize);
                font->SetWrap(true);
                // The text may take 120 - 16 = 104 units of height, and its size may fall to 26 *
                // 0.6 = 15.6. The text has to be set before this, as the fit depends on it.
                TextFit::ShrinkToHeight(*font, kFontSize, kMinFontScale, kBoxSize.y - kTextMargin);
            }
        }
        if (arrow) {
            arrow->transform()->SetLocalEulerAngles({0, 0, AttachWithArrow::ArrowRotation(side)});
            arrow->transform()->SetLocalPosition({0, 0, 0});
            auto* arrowImage = arrowObject->GetComponent<engine::Image>();
            auto* titleImage = title ? title->GetComponent<engine::Image>() : nullptr;
            if (arrowImage && titleImage) arrowImage->SetColor(titleImage->color());
        }
    }
    auto* animation = popup->AddComponent<PopupAnimation>();
    animation->curve = engine::FloatCurve({{0.0f, 0.0f, 0.0f, 6.0f}, {0.2f, 1.0f, 0.0f, 0.0f}});
    // Switched off only once everything is in place; the caller shows the hint by activating it.
    popup->SetActive(false);
    return popup;
}

engine::RectTransform* TutorialPopup::Box(const engine::SceneObject& popup) {
    const engine::SceneObject* menu = popup.Find("Menu");
    return menu ? engine::RectTransform::Of(*menu) : nullptr;
}

void TutorialPopup::FitBoxWidth(engine::SceneObject& popup, float width) {
    engine::RectTransform* box = Box(popup);
    if (!box) return;
    // A request of 100 gives 150 and one of 500 gives 320; the height stays at 120.
    width = std::clamp(width, kMinBoxWidth, kBoxSize.x);
    // A change below half a unit is ignored, so repeated calls with nearly the same width don't
    // refit the text.
    if (std::abs(box->sizeDelta().x - width) < 0.5f) return;
    box->SetSizeDelta({width, kBoxSize.y});
    // The arrow stands at the box's pivot, where it meets the box; resizing moves it with its anchors.
    if (engine::SceneObject* arrow = popup.Find("Menu/Arrow")) arrow->transform()->SetLocalPosition({0, 0, 0});
    if (engine::SceneObject* label = popup.Find("Menu/Title/Text"))
        if (auto* font = label->GetComponent<engine::TextLabel>())
            TextFit::ShrinkToHeight(*font, kFontSize, kMinFontScale, kBoxSize.y - kTextMargin);
}

}  // namespace Tavo
