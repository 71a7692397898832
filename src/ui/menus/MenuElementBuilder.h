#pragma once
#include "src/ui/menus/MenuElement.h"

#include <memory>

namespace Tavo {

// One piece of a described dialog. Builders are shared by the menu's element functions, which may run
// them again each time the menu becomes current; each run builds fresh objects.
class MenuElementBuilder {
public:
    virtual ~MenuElementBuilder() = default;
    virtual void Build(engine::SceneObject* parent) = 0;

    // The element that builds this; an empty builder gives an empty element.
    static MenuElement ToElement(std::shared_ptr<MenuElementBuilder> builder) {
        if (!builder) return {};
        return [builder](engine::SceneObject* parent) { builder->Build(parent); };
    }
};

}  // namespace Tavo
