#include "src/ui/menus/ButtonBuilder.h"

#include "src/input/ScreenManager.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/layout/LayoutGroupElement.h"
#include "src/ui/layout/TextFit.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/layout/ContentFitter.h"

namespace Tavo {

std::shared_ptr<ButtonBuilder> ButtonBuilder::Create(std::shared_ptr<SyncerHolder> syncer, TextFunction text,
                                                     std::function<void()> onClick, CloseMode closeMode) {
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
    builder->maxWidth = 350;
    if (syncer) builder->SetSyncer(std::move(syncer));
    return builder;
}

std::shared_ptr<ButtonBuilder> ButtonBuilder::OnCreated(std::function<void(Button*)> action) {
    onCreated = std::move(action);
    return std::static_pointer_cast<ButtonBuilder>(shared_from_this());
}

void ButtonBuilder::FitText(LayoutElement* element) const {
    auto* group = dynamic_cast<LayoutGroupElement*>(element);
    engine::TextLabel* label = element->sceneObject()->GetComponentInChildren<engine::TextLabel>(true);
    if (!maxWidth || !group || !label) return;
    const float room = *maxWidth - static_cast<float>(group->padding.left + group->padding.right);
    if (room <= 0 || label->preferredWidth() <= room) return;
    // Wider than the widest button leaves room for: the text wraps at that room and shrinks while it
    // would take more than two lines.
    if (auto* fitter = label->sceneObject()->GetComponent<engine::ContentFitter>())
        fitter->SetHorizontalFit(engine::ContentFitter::FitMode::Unconstrained);
    if (engine::RectTransform* rect = label->rectTransform())
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, room);
    label->SetWrap(true);
    const float twoLines = engine::TextLayout::Measure("A\nA", label->settings()).y;
    TextFit::ShrinkToHeight(*label, label->fontSize(), kMinFontScale, twoLines);
}

void ButtonBuilder::SetupElement(LayoutElement* element) {
    engine::SceneObject* object = element->sceneObject();
    Button* button = object->GetComponent<Button>();
    if (button) {
        // The menu closes first, so the action may open a screen of its own.
        if (closeMode != CloseMode::None) {
            const CloseMode mode = closeMode;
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
        if (!icon)
            iconChild->SetActive(false);
        else if (engine::Image* image = iconChild->GetComponent<engine::Image>())
            image->SetSprite(icon);
    }
    if (TextAdapter* label = object->GetComponentInChildren<TextAdapter>(true)) {
        label->SetText(text ? text() : std::string());
        FitText(element);
    }
    if (onCreated && button) onCreated(button);
}

}  // namespace Tavo
