#pragma once
#include "src/input/CloseMode.h"
#include "src/ui/menus/TemplateElementBuilder.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class SceneObject;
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
    static constexpr float kMaxWidth = 350;
    static constexpr int kPlainSide = 36;         // the room beside the text of a button without icon       // the widest a button is while its label fits in it
    // What a dialog panel takes of the screen's width beside its buttons: its padding and a margin.
    static constexpr float kPanelSides = 80 + 2 * 24;

    void SetupElement(LayoutElement* element) override;

    // Fits a built button's label on one line: the button widens past `kMaxWidth` as far as its share of
    // the screen's width allows (buttons of a row share it), then the text shrinks; only a label that
    // still does not fit wraps, onto two lines at most and with no number parted from its unit. A button
    // given a narrower maximum keeps it. Buttons synced to one width share the widest one's maximum.
    static void FitLabel(LayoutElement* element);
    // Fits every label fitted under `built` again from its state before the first fit: the screen's
    // width changed.
    static void RefitLabels(engine::SceneObject& built);

protected:
    void FitToRoom(LayoutElement* element) override;
};

}  // namespace Tavo
