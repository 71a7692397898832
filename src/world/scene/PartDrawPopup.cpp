#include "src/world/scene/PartDrawPopup.h"

#include "src/app/TemplateCopy.h"
#include "src/parts/Part.h"
#include "src/parts/stats/StatsMenu.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <utility>

namespace Tavo::World {

MenuOpenState PartDrawPopup::Open(Condition closeCondition, const RowBuilder& build,
                                  AttachWithArrow::PositionGetter position, bool scaleWithBuildCamera,
                                  bool skipAnimation, const Action& onOpen, const Action& onClose) {
    if (attach) attach->Open(std::move(position), scaleWithBuildCamera);
    if (!drawer) return MenuOpenState();
    return drawer->Open(std::move(closeCondition), build, skipAnimation, onOpen, onClose);
}

void PartDrawPopup::Close() {
    if (attach) attach->Close();
    if (drawer) drawer->Close();
}

MenuOpenState PartDrawPopup::DrawParts(Condition closeCondition, const std::vector<Part*>& parts,
                                       const PartDrawSettings& settings,
                                       AttachWithArrow::PositionGetter position, bool scaleWithBuildCamera,
                                       bool skipAnimation, Action onOpen, Action onClose) {
    std::vector<Part*> shown;
    for (Part* part : parts)
        if (part) shown.push_back(part);
    // Nothing to describe: the popup stays as it is, and the caller holds a handle that is not open.
    if (shown.empty()) return MenuOpenState();

    std::vector<engine::Ref<Part>> watched(shown.begin(), shown.end());
    // Dropped with the popup, should the popup go before the parts it shows.
    const engine::Handler<Part&> closeOnDestroy =
        engine::Handler<Part&>::Owned(*this, engine::HandlerKey(this, ++opened_), [this](Part&) { Close(); });
    auto opened = [watched, closeOnDestroy, onOpen = std::move(onOpen)] {
        if (onOpen) onOpen();
        for (const engine::Ref<Part>& part : watched)
            if (part) part->onPartDestroyed += closeOnDestroy;
    };
    auto closed = [watched, closeOnDestroy, onClose = std::move(onClose)] {
        for (const engine::Ref<Part>& part : watched)
            if (part) part->onPartDestroyed -= closeOnDestroy;
        if (onClose) onClose();
    };
    return Open(
        std::move(closeCondition),
        [&shown, &settings](StatsMenu& menu) { shown.front()->DrawPartStats(shown, menu, settings); },
        std::move(position), scaleWithBuildCamera, skipAnimation, opened, closed);
}

void PartDrawPopup::Assemble() {
    engine::SceneObject* popup = TemplateCopy::Make("Arrow Popup", transform(), kTemplate);
    engine::SceneObject* stats =
        popup ? TemplateCopy::Make("Stats Menu", popup->transform(), kTemplate) : nullptr;
    auto* arrows = popup ? popup->GetComponent<AttachWithArrow>() : nullptr;
    auto* menu = stats ? stats->GetComponent<StatsMenu>() : nullptr;
    engine::SceneObject* frame = popup ? popup->Find("Menu") : nullptr;
    engine::SceneObject* arrow = frame ? frame->Find("Arrow") : nullptr;
    auto* area = stats ? stats->GetComponent<engine::RectTransform>() : nullptr;
    engine::SceneObject* box = menu ? menu->menuHolder.Get() : nullptr;
    if (!arrows || !menu || !arrow || !area || !box) return;

    // The statistics box is the popup that moves; its lower-left corner is the origin it is placed from.
    area->SetPivot({0, 0});
    // The box's column lays out every child that has a rectangle; the arrow hangs from a plain point at
    // the box's pivot instead, where the popup puts it.
    engine::SceneObject* point = engine::SceneObject::Create("Arrow Point", box->transform());
    arrow->transform()->SetParent(point->transform(), false);
    engine::DestroyImmediate(frame);

    auto* background = box->GetComponent<engine::Image>();
    arrows->menuArea = area;
    arrows->menu = box->GetComponent<engine::RectTransform>();
    arrows->title = menu->titleHolder ? menu->titleHolder->GetComponent<engine::RectTransform>() : nullptr;
    arrows->arrow = arrow->GetComponent<engine::RectTransform>();
    arrows->arrowImage = arrow->GetComponent<engine::Image>();
    // The title is drawn on the box's own background, so the arrow takes that colour on every side.
    arrows->titleImage = background;
    arrows->backgroundImage = background;
    drawer = menu;
    attach = arrows;
}

}  // namespace Tavo::World
