#include "engine/ui/widgets/DropDown.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/DropDownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kTextInset = 10;                       // canvas units between an entry's edge and its text
constexpr Color kChosenMark{0.0f, 0.0f, 0.0f, 0.12f};  // behind the chosen entry

}  // namespace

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

DropDown::~DropDown() {
    Display::onChanged.Remove(HandlerKey(this));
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
    Display::onChanged.Remove(HandlerKey(this));
    if (SceneObject* list = list_.Get()) {
        list_ = nullptr;
        content_ = nullptr;
        list->SetActive(false);
        Destroy(list);
    }
}

Canvas* DropDown::RootCanvas() const {
    Canvas* canvas = nullptr;
    for (SceneObject* o = sceneObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvas = c;
    return canvas;
}

void DropDown::Show() {
    if (isOpen() || options_.empty() || !IsInteractable()) return;
    Canvas* canvas = RootCanvas();
    RectTransform* root = canvas ? canvas->rectTransform() : nullptr;
    if (!RectTransform::Of(*sceneObject()) || !root) return;

    // On top of everything in the canvas, as its last child: a clipped window onto the entries.
    SceneObject* list = SceneObject::Create("Drop-down list", root->transform());
    auto* listRect = list->AddComponent<RectTransform>();
    listRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* background = list->AddComponent<Image>();
    if (const Image* own = GetComponent<Image>()) {
        background->SetSprite(own->sprite());
        background->SetType(own->type() == Image::Type::Filled ? Image::Type::Simple : own->type());
        background->SetSliceBorder(own->sliceBorder());
        background->SetColor(own->color());
    }
    list->AddComponent<RectMask>();

    SceneObject* content = SceneObject::Create("Content", list->transform());
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, ListHeight()});

    const TextLabel* caption = caption_.Get();
    for (size_t i = 0; i < options_.size(); ++i) {
        SceneObject* item =
            SceneObject::Create("Item " + std::to_string(i) + ": " + options_[i].text, content->transform());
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
    content_ = contentRect;
    scroll_ = 0;
    Place();
    // The chosen entry in view: scrolled just far enough.
    const float chosenBottom = itemHeight_ * static_cast<float>(value_ + 1);
    ScrollTo(chosenBottom - listRect->rect().height);
    // A window resized or turned while the list is open: the list is placed again for the new screen.
    Display::onChanged.Remove(HandlerKey(this));
    Display::onChanged.Add(Handler<>::Keyed(HandlerKey(this), [this] { Place(); }));
}

float DropDown::ListHeight() const {
    return itemHeight_ * static_cast<float>(options_.size());
}

void DropDown::Place() {
    SceneObject* list = list_.Get();
    Canvas* canvas = RootCanvas();
    RectTransform* root = canvas ? canvas->rectTransform() : nullptr;
    const RectTransform* self = RectTransform::Of(*sceneObject());
    if (!list || !root || !self) return;
    canvas->Refresh();  // the canvas may hear of a new screen size after us
    RectTransform* listRect = RectTransform::Of(*list);

    // Our corners and the screen's safe area in the canvas's space (the canvas covers the screen).
    const auto corners = self->GetWorldCorners();
    const Transform* space = root->transform();
    const Vector2 low = space->InverseTransformPoint(corners[0]).XY();
    const Vector2 high = space->InverseTransformPoint(corners[2]).XY();
    const Rect area = root->rect();
    const Vector2 pixels = canvas->pixelSize();
    const Rect safePixels = Display::safeArea();
    Rect safe = area;
    if (pixels.x > 0 && pixels.y > 0) {
        const Vector2 perPixel{area.width / pixels.x, area.height / pixels.y};
        safe =
            Rect(area.xMin() + safePixels.xMin() * perPixel.x, area.yMin() + safePixels.yMin() * perPixel.y,
                 safePixels.width * perPixel.x, safePixels.height * perPixel.y);
    }

    // Below unless there is more room above; never taller than the room on its side, so it stays on the
    // screen and scrolls instead (at least one entry tall when the drop-down sits at the very edge).
    const float width = high.x - low.x;
    const float full = ListHeight();
    const float below = low.y - safe.yMin();
    const float above = safe.yMax() - high.y;
    const bool opensDown = below >= full || below >= above;
    const float room = opensDown ? below : above;
    const float height = std::min(full, std::max(room, std::min(full, itemHeight_)));
    // Sideways inside the safe area too, as far as it is wide enough.
    const float x = std::max(safe.xMin(), std::min(low.x, safe.xMax() - width));
    listRect->SetPivot({0, opensDown ? 1.0f : 0.0f});
    listRect->SetSizeDelta({width, height});
    // The canvas's local origin is its rectangle's centre, where the anchors sit.
    listRect->SetAnchoredPosition({x - area.center().x, (opensDown ? low.y : high.y) - area.center().y});
    ScrollTo(scroll_);
}

void DropDown::ScrollTo(float offset) {
    RectTransform* content = content_.Get();
    const RectTransform* listRect = openList();
    if (!content || !listRect) return;
    const float hidden = std::max(0.0f, ListHeight() - listRect->rect().height);
    scroll_ = std::clamp(offset, 0.0f, hidden);
    content->SetAnchoredPosition({0, scroll_});
}

void DropDown::ScrollList(float canvasUnits) {
    ScrollTo(scroll_ + canvasUnits);
}

void DropDown::ScrollByWheel(float notches) {
    // One notch is one entry; turning the wheel away from the player shows earlier entries.
    ScrollList(-notches * itemHeight_);
}

void DropDown::ScrollByDrag(const PointerEvent& e) {
    const RectTransform* listRect = openList();
    Vector2 now, before;
    if (!listRect || !listRect->ScreenPointToLocal(e.position, e.camera, now) ||
        !listRect->ScreenPointToLocal(e.position - e.delta, e.camera, before))
        return;
    ScrollList(now.y - before.y);  // the entries follow the pointer
}

}  // namespace engine
