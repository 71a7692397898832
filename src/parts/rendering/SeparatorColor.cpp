#include "src/parts/rendering/SeparatorColor.h"

#include "src/parts/rendering/InteriorView.h"

namespace Tavo {

namespace {

constexpr float kTallSeparator = 1.0f;  // m

}  // namespace

engine::Color SeparatorColor::GetColor() const {
    const InteriorView* view = view_.Get();
    const bool interiorOn = view && view->interiorView.Value();
    return interiorOn && height.Value() > kTallSeparator ? buildColor : worldColor;
}

void SeparatorColor::OnCreate() {
    // Without a view in the scene the view counts as off and there is nothing to follow.
    view_ = InteriorView::main;
    if (InteriorView* view = view_.Get())
        view->interiorView.OnChange() += engine::Handler<>::Bind(this, &SeparatorColor::ToggleInterior);
    initialized = true;
}

void SeparatorColor::OnDestroy() {
    if (InteriorView* view = view_.Get())
        view->interiorView.OnChange() -= engine::Handler<>::Bind(this, &SeparatorColor::ToggleInterior);
    view_ = nullptr;
}

void SeparatorColor::ToggleInterior() {
    // The subscription runs this once at once, before the module counts as set up.
    if (initialized) onToggleInterior.Invoke();
}

}  // namespace Tavo
