/*
 * Measures the two buildings as the camera sees them, tries the button column in both placements
 * and turns the better fit into a camera distance and framing. LateUpdate compares the screen's
 * size, area and shown buttons with the last layout and calls Apply on a change. Apply asks
 * RoomFor about each placement, and RoomFor really moves the column through Place before
 * measuring, so the order of the trials decides where the column is left standing. Rooms are in
 * pixels, the site in metres, and one scale joins them.
 */
#include "src/career/hub/HubLayout.h"

#include "src/app/services/CameraManager.h"
#include "src/world/SpaceCenter.h"
#include "src/world/SpaceCenterBuilding.h"
#include "src/world/WorldView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Tavo {
namespace {

// Corners 0 and 2 are opposite ones, lower-left and upper-right, so two points give the box of an
// unrotated rect.
engine::Rect PixelRect(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// Both buildings' sprites as the camera sees them: metres along its right and up axes from `origin`.
std::optional<engine::Rect> SiteBox(const SpaceCenter& centre, engine::Vector2 origin, float rollDegrees) {
    const float roll = rollDegrees * 0.017453292f;
    const engine::Vector2 right{std::cos(roll), std::sin(roll)};
    // The right axis turned by a quarter: at roll 0 they are (1, 0) and (0, 1), at roll 90 (0, 1)
    // and (-1, 0).
    const engine::Vector2 up{-right.y, right.x};
    std::optional<engine::Rect> box;
    for (const Building* building : {&centre.vab, &centre.launchPad}) {
        const SpaceCenterBuilding* placed = building->building.Get();
        const auto* renderer =
            placed ? placed->sceneObject()->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
        // A building without a sprite is left out; if neither has one the box stays empty and
        // Apply returns false.
        if (!renderer || !renderer->sprite()) continue;
        const engine::Vector2 size = renderer->sprite()->size();
        const engine::Vector2 pivot = renderer->sprite()->pivot();
        for (const float u : {0.0f, 1.0f})
            for (const float v : {0.0f, 1.0f}) {
                // The pivot is a fraction of the size: a sprite 10 wide with pivot 0.5 has its
                // corners at -5 and 5.
                const engine::Vector3 corner = renderer->transform()->TransformPoint(
                    {(u - pivot.x) * size.x, (v - pivot.y) * size.y, 0.0f});
                const engine::Vector2 d = engine::Vector2{corner.x, corner.y} - origin;
                const float x = d.x * right.x + d.y * right.y;
                const float y = d.x * up.x + d.y * up.y;
                // Starts at the first corner with no size, so the origin is not drawn into the
                // box.
                if (!box) box = engine::Rect(x, y, 0.0f, 0.0f);
                box = engine::Rect::MinMaxRect(std::min(box->xMin(), x), std::min(box->yMin(), y),
                                               std::max(box->xMax(), x), std::max(box->yMax(), y));
            }
    }
    return box;
}

}  // namespace

void HubLayout::LateUpdate() {
    const engine::Camera* camera = worldCamera ? worldCamera->camera.Get() : nullptr;
    engine::RectTransform* column = buttons.Get();
    if (!camera || !column) return;
    // A minimised window has no shape to frame for; keep the last layout until it comes back.
    if (camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return;
    // Lay out again when the screen changes shape or safe area, or a button comes or goes.
    unsigned shown = 0;
    engine::Transform* children = column->transform();
    // One bit per active child: children 0 and 2 give 5. The limit of 32 keeps the shift within
    // the mask's width.
    for (std::size_t i = 0; i < children->childCount() && i < 32; ++i)
        if (children->GetChild(i)->sceneObject()->activeSelf()) shown |= 1u << i;
    const auto* area = engine::RectTransform::Of(column->transform()->parent());
    const engine::Rect areaPixels = area ? PixelRect(*area) : engine::Rect();
    if (camera->pixelWidth() == lastWidth_ && camera->pixelHeight() == lastHeight_ && shown == lastShown_ &&
        areaPixels == lastArea_)
        return;
    // Remembered only once laid out, so a layout that could not run yet is tried again next frame.
    if (!Apply()) return;
    lastWidth_ = camera->pixelWidth();
    lastHeight_ = camera->pixelHeight();
    lastShown_ = shown;
    lastArea_ = areaPixels;
}

void HubLayout::Place(Placement where) {
    engine::RectTransform* column = buttons.Get();
    const engine::Vector2 corner =
        where == Placement::Below ? engine::Vector2{0.5f, 0.0f} : engine::Vector2{1.0f, 0.0f};
    // Anchor and pivot share one corner, so the offset below runs from the parent's bottom middle
    // or lower-right corner to the same point of the column.
    column->SetAnchors(corner, corner);
    column->SetPivot(corner);
    column->SetAnchoredPosition(where == Placement::Below ? engine::Vector2{0.0f, kBelowLift}
                                                          : engine::Vector2{-kEdge, kEdge});
    // RoomFor measures the column straight after this, so its size must be settled now.
    engine::UI::RebuildLayoutNow(column);
    placement_ = where;
}

engine::Rect HubLayout::RoomFor(Placement where) {
    Place(where);
    engine::RectTransform* column = buttons.Get();
    const auto* area = engine::RectTransform::Of(column->transform()->parent());
    const engine::Rect screen = PixelRect(*area);
    // Pixels per canvas unit: a parent 1080 pixels and 540 units wide gives 2, so an edge of 24
    // units is 48 pixels.
    const float unit = area->rect().width > 0.0f ? screen.width / area->rect().width : 1.0f;
    const float gap = kEdge * unit;
    const engine::Rect plate = PixelRect(*column);
    engine::Rect room =
        where == Placement::Below
            ? engine::Rect::MinMaxRect(screen.xMin(), plate.yMax() + gap, screen.xMax(), screen.yMax())
            : engine::Rect::MinMaxRect(screen.xMin(), screen.yMin(), plate.xMin() - gap, screen.yMax());
    // The plates along the top that reach over the room shorten it.
    for (const engine::Ref<engine::RectTransform>& top : topPlates) {
        const engine::RectTransform* rect = top.Get();
        if (!rect || !rect->sceneObject()->activeInHierarchy()) continue;
        const engine::Rect box = PixelRect(*rect);
        // Plates count when they overlap the room sideways. The max keeps the top from falling
        // below the floor; a room of no height then gives scale 0.
        if (box.xMin() < room.xMax() && room.xMin() < box.xMax() && box.yMin() - gap < room.yMax())
            room.SetYMax(std::max(room.yMin(), box.yMin() - gap));
    }
    return room;
}

bool HubLayout::Apply() {
    WorldView* view = WorldView::main.Get();
    const engine::Camera* camera = worldCamera ? worldCamera->camera.Get() : nullptr;
    if (!view || !camera || !buttons || !spaceCenter) return false;
    if (camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return false;
    const engine::Vector2 looked = WorldView::ToLocalPosition(view->ViewLocation().position);
    const std::optional<engine::Rect> drawn = SiteBox(*spaceCenter, looked, worldCamera->rotation.Value());
    if (!drawn || drawn->width <= 0.0f || drawn->height <= 0.0f) return false;
    const engine::Rect site = engine::Rect::MinMaxRect(
        drawn->xMin() - drawn->width * kSideRoom, drawn->yMin() - drawn->height * kGroundRoom,
        drawn->xMax() + drawn->width * kSideRoom, drawn->yMax() + drawn->height * kSkyRoom);

    // Pixels per metre that fit the site in a room.
    const auto fit = [&site](const engine::Rect& room) {
        // The tighter side decides: a room of 800 by 600 and a site of 100 by 50 give min(8, 12) =
        // 8.
        return std::min(room.width / site.width, room.height / site.height);
    };
    // Beside is tried last, so the column already stands there if it wins; Below has to be placed
    // again. On equal fit Below is taken.
    const engine::Rect below = RoomFor(Placement::Below);
    const engine::Rect beside = RoomFor(Placement::Beside);
    const bool side = fit(beside) > fit(below);
    freeArea_ = side ? beside : below;
    if (!side) Place(Placement::Below);
    const float scale = fit(freeArea_);
    // Written as a negation so that NaN fails too.
    if (!(scale > 0.0f) || !std::isfinite(scale)) return false;

    const float width = static_cast<float>(camera->pixelWidth());
    const float height = static_cast<float>(camera->pixelHeight());
    const float halfAngle = camera->fieldOfView() / 2.0f * 0.017453292f;
    // The view is 2 * distance * tan(halfAngle) metres high. With 1000 pixels, a 90 degree field
    // and scale 5 it must show 200 m, so the distance is 100.
    const float distance = height / (2.0f * std::tan(halfAngle) * scale);
    // Across the middle of the room, standing on its floor; the looked-at point is the site's origin.
    const engine::Vector2 siteCorner{freeArea_.center().x - site.width * scale / 2.0f, freeArea_.yMin()};
    // The site's position is its lower-left corner in metres from the looked-at point. If it
    // starts 40 m to the left, at scale 5 the looked-at point lies 200 pixels right of siteCorner.
    const engine::Vector2 lookedAt = siteCorner - site.position() * scale;
    const float weight = WorldView::FramingWeight(distance);
    if (!(weight > 0.01f)) return true;  // from that far out the framing no longer moves the view
    view->viewDistance.SetValue(distance);
    // Framing is a fraction of the screen, and its offset from the middle is divided by the
    // weight: 0.6 of the width at weight 0.5 becomes 0.7.
    view->framing.SetValue(
        {0.5f + (lookedAt.x / width - 0.5f) / weight, 0.5f + (lookedAt.y / height - 0.5f) / weight});
    view->UpdateCamera();
    return true;
}

}  // namespace Tavo
