/*
 * Fits a dialog panel into the screen's width through its local scale. ScaleHeldPanel finds the
 * panel under its holder and passes it to ScaleIntoScreen, doing nothing if a rectangle is
 * missing.
 */
#include "src/ui/layout/PanelScreenFit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace Tavo {

void PanelScreenFit::ScaleIntoScreen(engine::RectTransform& panel, const engine::RectTransform& screen) {
    engine::UI::RebuildLayoutNow(&panel);
    const float wanted = panel.rect().width;
    const float room = screen.rect().width - 2 * kMargin;
    // A panel 400 wide on a screen 360 wide has 328 of room and gets 0.82. One that fits gets 1,
    // which also undoes an earlier shrink.
    const float scale = wanted > room && wanted > 0 ? room / wanted : 1.0f;
    panel.transform()->SetLocalScale({scale, scale, 1.0f});
}

void PanelScreenFit::ScaleHeldPanel(const engine::SceneObject* holder, const engine::Transform& screen) {
    engine::SceneObject* panel = holder ? holder->Find("Panel") : nullptr;
    engine::RectTransform* panelRect = panel ? engine::RectTransform::Of(panel->transform()) : nullptr;
    const engine::RectTransform* screenRect = engine::RectTransform::Of(&screen);
    if (panelRect && screenRect) ScaleIntoScreen(*panelRect, *screenRect);
}

}  // namespace Tavo
