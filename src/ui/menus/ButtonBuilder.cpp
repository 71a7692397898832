/*
 * Makes dialog buttons from copies of a template and fits their labels to the screen. Create and
 * CreateWithIcon only fill in a builder; SetupElement gives a built copy its click handlers, icon
 * and text. FitToRoom fits the label, except in a MenuRow, which calls FitLabel itself once it is
 * whole. FitLabel first widens the button, then shrinks the font, then wraps, and shares maximum
 * width and font size with buttons under the same SizeSyncElement. FittedLabel keeps the values
 * from before the first fit, and RefitLabels starts again from them.
 */
#include "src/ui/menus/ButtonBuilder.h"

#include "src/input/ScreenManager.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/FittedLabel.h"
#include "src/ui/menus/MenuRow.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/layout/LayoutGroupElement.h"
#include "src/ui/layout/TextFit.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/layout/ContentFitter.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace Tavo {

std::shared_ptr<ButtonBuilder> ButtonBuilder::Create(std::shared_ptr<SyncerHolder> syncer, TextFunction text,
                                                     std::function<void()> onClick, CloseMode closeMode) {
    // The null icon makes SetupElement hide the icon child and narrow the left padding as well as
    // the right.
    return CreateWithIcon(std::move(syncer), nullptr, std::move(text), std::move(onClick), closeMode);
}

std::shared_ptr<ButtonBuilder> ButtonBuilder::CreateWithIcon(std::shared_ptr<SyncerHolder> syncer,
                                                             std::shared_ptr<const engine::Sprite> icon,
                                                             TextFunction text, std::function<void()> onClick,
                                                             CloseMode closeMode) {
    auto builder = std::make_shared<ButtonBuilder>();
    if (ElementGenerator* generator = ElementGenerator::main.Get())
        builder->elementTemplate = generator->defaultButton;
    builder->icon = std::move(icon);
    builder->text = std::move(text);
    builder->onClick = std::move(onClick);
    builder->closeMode = closeMode;
    builder->minHeight = 60;
    // Equal to kMaxWidth, which is what lets FitLabel widen the button past it; a maximum of 300
    // would stay 300 and the text would shrink instead.
    builder->maxWidth = 350;
    if (syncer) builder->SetSyncer(std::move(syncer));
    return builder;
}

// Replaces an action set earlier and returns the same builder for chaining. shared_from_this needs
// the builder to be owned by a shared_ptr, as the ones from Create are.
std::shared_ptr<ButtonBuilder> ButtonBuilder::OnCreated(std::function<void(Button*)> action) {
    onCreated = std::move(action);
    return std::static_pointer_cast<ButtonBuilder>(shared_from_this());
}

namespace {

// The width a button may take: the screen's width in its parent's units, less the panel's sides, shared
// with the other buttons of its row.
float RoomShare(const LayoutElement& element) {
    const engine::Transform* parent = element.transform()->parent();
    const engine::Canvas* canvas = element.sceneObject()->GetComponentInParent<engine::Canvas>(true);
    // A nested canvas may cover only part of the screen, so the width is taken from the root one.
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    const engine::RectTransform* screen = canvas ? engine::RectTransform::Of(*canvas->sceneObject()) : nullptr;
    // Zero stands for "room unknown": FitLabel takes the larger of this and the preset, so the
    // button then keeps its preset.
    if (!parent || !screen) return 0;
    const float parentScale = parent->lossyScale().x;
    if (parentScale <= 0) return 0;
    // Goes through world units: a screen 1000 wide at scale 2 is 2000 wide for a parent at scale
    // 1.
    const float width = screen->rect().width * screen->transform()->lossyScale().x / parentScale;
    int cells = 1;
    float spacing = 0;
    // A row that is still being built has zero cells and counts as a single one.
    if (const MenuRow* row = parent->sceneObject()->GetComponent<MenuRow>(); row && row->cells > 1) {
        cells = row->cells;
        if (const auto* group = parent->sceneObject()->GetComponent<engine::LayoutGroup>())
            spacing = group->spacing();
    }
    // With 1080 units and two cells 10 apart, each button may take (1080 - 128 - 10) / 2 = 471.
    return std::max(0.0f, (width - ButtonBuilder::kPanelSides - spacing * static_cast<float>(cells - 1)) /
                              static_cast<float>(cells));
}

// A space after a digit becomes a no-break space: "30 Sec" wraps as one word.
std::string JoinNumbersToUnits(const std::string& text) {
    std::string joined;
    joined.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative values, which bytes of
        // non-ASCII text are where char is signed. A space at the end or before another space
        // stays as it is.
        if (text[i] == ' ' && i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
            i + 1 < text.size() && text[i + 1] != ' ')
            joined += "\u00A0";
        else
            joined += text[i];
    }
    return joined;
}

// A grown maximum reaches every button synced with this one, so the sync's common width is not cut
// back to the preset on the others.
void ShareMaximum(LayoutElement& element, float maximum) {
    auto* sync = dynamic_cast<SizeSyncElement*>(element.parent.Get());
    if (!sync) return;
    // The largest maximum is found before anything is written, so a call with 350 cannot cut back
    // a neighbour already at 420; both end at 420. Buttons capped below kMaxWidth neither count
    // nor change.
    for (const engine::Ref<LayoutElement>& child : sync->children) {
        SizeClamp* clamp = child ? child->GetComponent<SizeClamp>() : nullptr;
        if (!clamp || !clamp->maxWidth.enabled || clamp->maxWidth.value < ButtonBuilder::kMaxWidth) continue;
        maximum = std::max(maximum, clamp->maxWidth.value);
    }
    for (const engine::Ref<LayoutElement>& child : sync->children) {
        SizeClamp* clamp = child ? child->GetComponent<SizeClamp>() : nullptr;
        if (clamp && clamp->maxWidth.enabled && clamp->maxWidth.value >= ButtonBuilder::kMaxWidth)
            clamp->maxWidth.value = maximum;
    }
}

// Buttons synced to one width show their labels at one size: the smallest a label of theirs had to
// shrink to.
void ShareFontSize(LayoutElement& element, float size) {
    auto* sync = dynamic_cast<SizeSyncElement*>(element.parent.Get());
    if (!sync) return;
    // Wrapped labels are left out both ways: their size was chosen for two lines and must not pull
    // one-line labels down.
    std::vector<engine::TextLabel*> labels;
    for (const engine::Ref<LayoutElement>& child : sync->children)
        if (child)
            if (auto* label = child->sceneObject()->GetComponentInChildren<engine::TextLabel>(true);
                label && !label->wrap())
                labels.push_back(label);
    // Sizes only go down here; growing again takes RefitLabels, which restores every label first.
    for (engine::TextLabel* label : labels) size = std::min(size, label->fontSize());
    for (engine::TextLabel* label : labels) label->SetFontSize(size);
}

}  // namespace

void ButtonBuilder::FitLabel(LayoutElement* element) {
    if (!element) return;
    auto* group = dynamic_cast<LayoutGroupElement*>(element);
    engine::TextLabel* label = element->sceneObject()->GetComponentInChildren<engine::TextLabel>(true);
    SizeClamp* clamp = element->GetComponent<SizeClamp>();
    if (!label || !clamp || !clamp->maxWidth.enabled) return;
    // Recorded on the first fit alone, since a later call would find width, size and text already
    // changed.
    if (!element->GetComponent<FittedLabel>()) {
        auto* before = element->sceneObject()->AddComponent<FittedLabel>();
        before->maxWidth = clamp->maxWidth.value;
        before->fontSize = label->fontSize();
        before->text = label->text();
        if (auto* fitter = label->sceneObject()->GetComponent<engine::ContentFitter>())
            before->horizontalFit = fitter->horizontalFit();
    }
    const float padding = group ? static_cast<float>(group->padding.left + group->padding.right) : 0;
    const float oneLine = std::ceil(label->preferredWidth()) + padding;
    const float preset = clamp->maxWidth.value;
    // A label that fits still shares: a synced button may already be wider or have smaller text,
    // and this one must take that over.
    if (oneLine <= preset) {
        ShareMaximum(*element, preset);
        ShareFontSize(*element, label->fontSize());
        return;
    }
    // Only a button whose maximum is at least kMaxWidth may grow, and never below what it had.
    const float widest = preset >= kMaxWidth ? std::max(preset, std::floor(RoomShare(*element))) : preset;
    if (oneLine <= widest) {
        clamp->maxWidth.value = oneLine;
        ShareMaximum(*element, oneLine);
        ShareFontSize(*element, label->fontSize());
        return;
    }
    clamp->maxWidth.value = widest;
    ShareMaximum(*element, widest);
    const float room = widest - padding;
    if (room <= 0) return;
    const float base = label->fontSize();
    // Example: a text 528 wide at size 40 with padding 72 needs 600. If the widest is 471, the
    // room is 399, and with width in proportion to size the search stops at 30 (396 wide). It goes
    // no lower than 24, which is 0.6 of 40.
    for (float size = base; size >= base * kMinFontScale; size -= 1) {
        label->SetFontSize(size);
        if (label->preferredWidth() <= room) {
            ShareFontSize(*element, size);
            return;
        }
    }
    // Too long for one line even shrunk: the text wraps at the room and shrinks while it would take more
    // than two lines.
    label->SetText(JoinNumbersToUnits(label->text()));
    // The fitter has to let go of the width first, or it could size the label to its text again
    // instead of the room set next.
    if (auto* fitter = label->sceneObject()->GetComponent<engine::ContentFitter>())
        fitter->SetHorizontalFit(engine::ContentFitter::FitMode::Unconstrained);
    if (engine::RectTransform* rect = label->rectTransform())
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, room);
    label->SetWrap(true);
    // Two lines are measured at the full size: the shrink search above left the label at its smallest.
    label->SetFontSize(base);
    const float twoLines = engine::TextLayout::Measure("A\nA", label->settings()).y;
    // The size found here is not passed on to synced buttons, whose one-line labels keep theirs.
    TextFit::ShrinkToHeight(*label, base, kMinFontScale, twoLines);
}

// Undoes the earlier fits, then runs FitLabel on each button. The FittedLabel records stay in
// place, so this can be repeated at every change of width without the shrinking adding up.
void ButtonBuilder::RefitLabels(engine::SceneObject& built) {
    // All labels go back first: buttons synced to one width share their maximum and their font size.
    const std::vector<FittedLabel*> fitted = built.GetComponentsInChildren<FittedLabel>(true);
    for (FittedLabel* before : fitted) {
        SizeClamp* clamp = before->GetComponent<SizeClamp>();
        engine::TextLabel* label = before->sceneObject()->GetComponentInChildren<engine::TextLabel>(true);
        if (!clamp || !label) continue;
        clamp->maxWidth.value = before->maxWidth;
        label->SetWrap(false);
        // Wrapping may have put no-break spaces into the text, so it is restored along with the
        // sizes.
        label->SetText(before->text);
        label->SetFontSize(before->fontSize);
        if (auto* fitter = label->sceneObject()->GetComponent<engine::ContentFitter>())
            fitter->SetHorizontalFit(before->horizontalFit);
    }
    for (FittedLabel* before : fitted) FitLabel(before->GetComponent<LayoutElement>());
}

void ButtonBuilder::FitToRoom(LayoutElement* element) {
    // A row fits its buttons once all of them are built and it knows their number.
    const engine::Transform* parent = element->transform()->parent();
    if (parent && parent->sceneObject()->GetComponent<MenuRow>()) return;
    FitLabel(element);
}

void ButtonBuilder::SetupElement(LayoutElement* element) {
    engine::SceneObject* object = element->sceneObject();
    Button* button = object->GetComponent<Button>();
    if (button) {
        // The menu closes first, so the action may open a screen of its own.
        if (closeMode != CloseMode::None) {
            const CloseMode mode = closeMode;
            // The mode is copied into the handler, which therefore does not depend on the builder
            // living until the click.
            button->onClick += engine::Handler<>::Owned(*button, engine::HandlerKey(button, 100), [mode] {
                ScreenManager* screens = ScreenManager::main.Get();
                if (!screens) return;
                if (mode == CloseMode::Stack)
                    screens->CloseStack();
                else
                    screens->CloseCurrent();
            });
        }
        if (onClick)
            button->onClick += engine::Handler<>::Owned(*button, engine::HandlerKey(button, 101), onClick);
    }
    if (object->childCount() > 1) {
        engine::SceneObject* iconChild = object->GetChild(1);
        // Only the icon's side is kept clear of the text, which stands centred between its sides; without
        // an icon neither side is.
        if (auto* group = dynamic_cast<LayoutGroupElement*>(element)) {
            // The minimum only ever narrows a side; a template with less padding than kPlainSide
            // keeps its own.
            group->padding.right = std::min(group->padding.right, kPlainSide);
            if (!icon) group->padding.left = std::min(group->padding.left, kPlainSide);
            if (TextAdapter* label = object->GetComponentInChildren<TextAdapter>(true))
                if (auto* rect = engine::RectTransform::Of(*label->sceneObject())) {
                    engine::Vector2 at = rect->anchoredPosition();
                    // Half the difference moves the text to the middle of what is left: with 100
                    // on the left for an icon and 36 on the right it shifts 32 to the right. The
                    // shift adds to the current position, so setup must run once per copy.
                    at.x += static_cast<float>(group->padding.left - group->padding.right) / 2;
                    rect->SetAnchoredPosition(at);
                }
        }
        if (!icon)
            iconChild->SetActive(false);
        else if (engine::Image* image = iconChild->GetComponent<engine::Image>())
            image->SetSprite(icon);
    }
    // The text function is called once, here, and without one the template's own text is cleared.
    // FitLabel measures this text, so it has to be set before the fit.
    if (TextAdapter* label = object->GetComponentInChildren<TextAdapter>(true)) {
        label->SetText(text ? text() : std::string());
    }
    // Runs last, so the action sees the button with its handlers, icon and text in place and can
    // change them.
    if (onCreated && button) onCreated(button);
}

}  // namespace Tavo
