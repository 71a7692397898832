#include "engine/ui/widgets/DropDown.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/DropDownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kTextInset = 10;                       // canvas units between an entry's edge and its text
constexpr Color kChosenMark{0.0f, 0.0f, 0.0f, 0.12f};  // behind the chosen entry

}  // namespace

DropDown::~DropDown() = default;

void DropDown::SetOptions(std::vector<Option> options) {
    options_ = std::move(options);
    Set(value_, false);
    RefreshShownValue();
}

void DropDown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void DropDown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void DropDown::Set(int value, bool notify) {
    const int clamped = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void DropDown::SetValue(int value) {
    Set(value, true);
}
void DropDown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void DropDown::SetCaptionText(TextLabel* caption) {
    caption_ = caption;
    RefreshShownValue();
}

void DropDown::SetCaptionImage(Image* image) {
    captionImage_ = image;
    RefreshShownValue();
}

void DropDown::RefreshShownValue() {
    const Option* chosen = options_.empty() ? nullptr : &options_[static_cast<size_t>(value_)];
    if (TextLabel* caption = caption_.Get()) caption->SetText(chosen ? chosen->text : std::string());
    if (Image* image = captionImage_.Get()) {
        image->SetSprite(chosen ? chosen->image : nullptr);
        image->SetEnabled(chosen && chosen->image);
    }
}

RectTransform* DropDown::openList() const {
    const SceneObject* list = list_.Get();
    return list ? RectTransform::Of(*list) : nullptr;
}

void DropDown::OnPointerClick(const PointerEvent&) {
    if (isOpen())
        Hide();
    else
        Show();
}

void DropDown::OnCreate() {
    // Values read from a file or copied with a template: in range, and on the caption.
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void DropDown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void DropDown::Pick(int index) {
    SetValue(index);
    Hide();
}

void DropDown::Hide() {
    if (SceneObject* list = list_.Get()) {
        list_ = nullptr;
        list->SetActive(false);
        Destroy(list);
    }
}

void DropDown::Show() {
    if (isOpen() || options_.empty() || !IsInteractable()) return;
    const RectTransform* self = RectTransform::Of(*sceneObject());
    Canvas* canvas = nullptr;
    for (SceneObject* o = sceneObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvas = c;
    RectTransform* root = canvas ? canvas->rectTransform() : nullptr;
    if (!self || !root) return;

    // Our corners in the canvas's space; the list goes on top of everything in the canvas, as its last child.
    const auto corners = self->GetWorldCorners();
    const Transform* space = root->transform();
    const Vector2 low = space->InverseTransformPoint(corners[0]).XY();
    const Vector2 high = space->InverseTransformPoint(corners[2]).XY();
    const float width = high.x - low.x;
    const float height = itemHeight_ * static_cast<float>(options_.size());
    const Rect area = root->rect();
    const float below = low.y - area.yMin();
    const float above = area.yMax() - high.y;
    const bool opensDown = below >= height || below >= above;

    SceneObject* list = SceneObject::Create("Drop-down list", root->transform());
    auto* listRect = list->AddComponent<RectTransform>();
    listRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    listRect->SetPivot({0, opensDown ? 1.0f : 0.0f});
    listRect->SetSizeDelta({width, height});
    // The canvas's local origin is its rectangle's centre, where the anchors sit.
    listRect->SetAnchoredPosition({low.x - area.center().x, (opensDown ? low.y : high.y) - area.center().y});
    auto* background = list->AddComponent<Image>();
    if (const Image* own = GetComponent<Image>()) {
        background->SetSprite(own->sprite());
        background->SetType(own->type() == Image::Type::Filled ? Image::Type::Simple : own->type());
        background->SetSliceBorder(own->sliceBorder());
        background->SetColor(own->color());
    }

    const TextLabel* caption = caption_.Get();
    for (size_t i = 0; i < options_.size(); ++i) {
        SceneObject* item =
            SceneObject::Create("Item " + std::to_string(i) + ": " + options_[i].text, list->transform());
        auto* itemRect = item->AddComponent<RectTransform>();
        itemRect->SetAnchors({0, 1}, {1, 1});
        itemRect->SetPivot({0.5f, 1});
        itemRect->SetSizeDelta({0, itemHeight_});
        itemRect->SetAnchoredPosition({0, -itemHeight_ * static_cast<float>(i)});
        auto* mark = item->AddComponent<Image>();
        mark->SetColor(static_cast<int>(i) == value_ ? kChosenMark : Color::Clear());
        item->AddComponent<DropDownItem>(this, static_cast<int>(i));

        SceneObject* label = SceneObject::Create("Text", item->transform());
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->SetAnchors({0, 0}, {1, 1});
        labelRect->SetSizeDelta({0, 0});
        labelRect->SetOffsetMin({kTextInset, 0});
        labelRect->SetOffsetMax({-kTextInset, 0});
        auto* text = label->AddComponent<TextLabel>();
        text->SetRaycastTarget(false);
        text->SetWrap(false);
        text->SetAlignment(TextAlignment::MiddleLeft);
        if (caption) {
            text->SetFont(caption->font());
            text->SetFontSize(caption->fontSize());
            text->SetColor(caption->color());
        } else {
            text->SetColor(Color::Black());
        }
        text->SetText(options_[i].text);
    }
    list_ = list;
}

}  // namespace engine
