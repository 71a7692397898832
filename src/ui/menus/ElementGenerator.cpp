/*
 * Supplies spacers and horizontal rows as functions that create their objects only when called
 * with a parent. A row applies its defaults, then the caller's setup, then builds its elements,
 * and last counts its children and fits its buttons. That order matters, because ButtonBuilder
 * divides the room by the row's cell count and spacing.
 */
#include "src/ui/menus/ElementGenerator.h"

#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/MenuRow.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentFitter.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Tavo {

MenuElement ElementGenerator::VerticalSpace(int height) {
    return [height](engine::SceneObject* parent) {
        auto* spacer = engine::SceneObject::Create("Spacer", parent ? parent->transform() : nullptr);
        engine::RectTransform::GetOrAdd(*spacer)->SetSizeDelta({0, static_cast<float>(height)});
    };
}

MenuElement ElementGenerator::HorizontalGroup(std::function<void(engine::LayoutGroup*)> setup,
                                              bool horizontalFit, bool verticalFit,
                                              std::vector<MenuElement> elements) {
    // Everything is captured by value, since the function may run long after this call has
    // returned.
    return [setup, horizontalFit, verticalFit, elements](engine::SceneObject* parent) {
        auto* object =
            engine::SceneObject::Create("Horizontal Group", parent ? parent->transform() : nullptr);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(*object);
        auto* group = object->AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Horizontal);
        group->SetChildAlignment(engine::TextAlignment::MiddleCenter);
        group->SetChildControlSize(false, false);
        group->SetChildForceExpand(false, false);
        rect->SetPivot({0.5f, 1});
        object->transform()->SetLocalScale({1, 1, 0});
        auto* fitter = object->AddComponent<engine::ContentFitter>();
        using Fit = engine::ContentFitMode;
        fitter->SetHorizontalFit(horizontalFit ? Fit::PreferredSize : Fit::Unconstrained);
        fitter->SetVerticalFit(verticalFit ? Fit::PreferredSize : Fit::Unconstrained);
        // Setup comes after the defaults so it can override them, and before the fit, which reads
        // the spacing it sets.
        if (setup) setup(group);
        // Buttons built into the row learn their share of the panel once the row is whole.
        auto* row = object->AddComponent<MenuRow>();
        row->cells = 0;
        for (const MenuElement& element : elements)
            if (element) element(object);
        // Every child counts as a cell, not just buttons: two buttons and a spacer make three, and
        // each button gets a third of the room.
        row->cells = static_cast<int>(object->childCount());
        for (size_t i = 0; i < object->childCount(); ++i)
            if (auto* cell = object->GetChild(i)->GetComponent<LayoutElement>();
                cell && cell->GetComponent<Button>())
                ButtonBuilder::FitLabel(cell);
    };
}

MenuElement ElementGenerator::DefaultHorizontalGroup(std::vector<MenuElement> elements) {
    return HorizontalGroup(
        [](engine::LayoutGroup* group) {
            // The fit takes this off between cells: 10 for two buttons, 20 for three.
            group->SetSpacing(10);
            group->sceneObject()->transform()->SetLocalScale({1, 1, 1});
        },
        true, true, std::move(elements));
}

}  // namespace Tavo
