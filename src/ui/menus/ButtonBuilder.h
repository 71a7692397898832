#pragma once
#include "src/input/CloseMode.h"
#include "src/ui/menus/TemplateElementBuilder.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Tavo {

class Button;

// A dialog button copied from the default button template: text, optional icon, click action and how
// it closes the menu (before the action runs).
class ButtonBuilder : public TemplateElementBuilder<ButtonBuilder> {
public:
    using TextFunction = std::function<std::string()>;

    std::shared_ptr<const engine::Sprite> icon;
    TextFunction text;
    std::function<void(Button*)> onCreated;
    std::function<void()> onClick;
    CloseMode closeMode = CloseMode::None;

    static std::shared_ptr<ButtonBuilder> Create(std::shared_ptr<SyncerHolder> syncer, TextFunction text,
                                                 std::function<void()> onClick, CloseMode closeMode);
    static std::shared_ptr<ButtonBuilder> CreateWithIcon(std::shared_ptr<SyncerHolder> syncer,
                                                         std::shared_ptr<const engine::Sprite> icon,
                                                         TextFunction text, std::function<void()> onClick,
                                                         CloseMode closeMode);
    std::shared_ptr<ButtonBuilder> OnCreated(std::function<void(Button*)> action);

    static constexpr float kMinFontScale = 0.6f;  // the least a long text shrinks to

    void SetupElement(LayoutElement* element) override;

private:
    void FitText(LayoutElement* element) const;
};

}  // namespace Tavo
