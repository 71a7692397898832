#pragma once
#include "src/ui/menus/MenuElement.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class LayoutGroup;
}

namespace Tavo {

class LayoutElement;

// Holds the templates dialog builders copy, and builds the plain pieces of a dialog (spacers, rows).
class ElementGenerator : public engine::Component {
public:
    static inline engine::Ref<ElementGenerator> main;

    // Set on the template; each carries a SizeClamp, the button an icon image as its second child.
    engine::Ref<LayoutElement> defaultButton;
    engine::Ref<LayoutElement> defaultText;

    static MenuElement VerticalSpace(int height);
    static MenuElement HorizontalGroup(std::function<void(engine::LayoutGroup*)> setup, bool horizontalFit,
                                       bool verticalFit, std::vector<MenuElement> elements);
    static MenuElement DefaultHorizontalGroup(std::vector<MenuElement> elements);

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo
