/*
 * Builds a canvas with an opaque background and one centred line of text in the constructor, and
 * afterwards only switches its root object on and off. The two references stored at the end of
 * construction are what the other methods work through; each method tests its reference first and
 * does nothing when it is empty.
 */
#include "src/app/LoadingOverlay.h"

#include "src/app/MenuScaler.h"
#include "src/app/SafeAreaFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/text/TextAlignment.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <utility>

namespace Tavo {
namespace {

constexpr int kSortingOrder = 30000;  // above every menu canvas
constexpr float kFontSize = 44;       // canvas units at the 880 x 1540 reference

// Anchors on the parent's corners, with no extra size and no offset, make the rectangle equal to
// its parent's and keep it so when the parent changes size.
engine::RectTransform* Stretch(engine::SceneObject& object) {
    auto* rect = engine::RectTransform::GetOrAdd(object);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

}  // namespace

LoadingOverlay::LoadingOverlay(engine::Transform* parent) {
    auto* root = engine::SceneObject::Create("Loading Overlay", parent);
    // Switched off before any component is added, so the half-built screen never shows and stays
    // hidden until Open.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaling = root->AddComponent<engine::CanvasScaling>();
    scaling->SetMatchWidthOrHeight(0.5f);
    // No canvas group is handed over, so the menu opacity does not fade this screen; only the menu
    // scale applies.
    root->AddComponent<MenuScaler>()->scaler = scaling;

    // A child of the root and not of the safe area, so the colour also fills the strips around a
    // notch.
    auto* background = engine::SceneObject::Create("Background", root->transform());
    Stretch(*background);
    background->AddComponent<engine::Image>()->SetColor(engine::Color(0.04f, 0.05f, 0.09f, 1.0f));

    // The text keeps clear of notches and rounded corners.
    auto* safeArea = engine::SceneObject::Create("Safe Area", root->transform());
    // Only the starting layout: the fitter later replaces the anchors and nothing else, so the
    // zero size and offset set here are what make the rectangle land exactly on the safe area.
    Stretch(*safeArea);
    safeArea->AddComponent<SafeAreaFitter>();

    auto* text = engine::SceneObject::Create("Text", safeArea->transform());
    Stretch(*text);
    auto* label = text->AddComponent<engine::TextLabel>();
    label->SetAlignment(engine::TextAlignment::MiddleCenter);
    label->SetFontSize(kFontSize);
    label->SetColor(engine::Color::White());
    label->SetText(kDefaultText);

    root_ = root;
    label_ = label;
}

void LoadingOverlay::Open() {
    if (root_) root_->SetActive(true);
}

void LoadingOverlay::Close() {
    if (root_) root_->SetActive(false);
}

bool LoadingOverlay::isOpen() const {
    return root_ && root_->activeSelf();
}

void LoadingOverlay::SetText(std::string text) {
    if (label_) label_->SetText(std::move(text));
}

}  // namespace Tavo
