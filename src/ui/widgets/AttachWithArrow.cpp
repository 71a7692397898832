/*
 * Holds a menu beside a screen point supplied by a stored getter, with an arrow between the two.
 * Open installs the getter and switches the component on; Close drops it and switches off. While a
 * getter is set, LateUpdate converts its point into the menu area's space, scores the sides, and
 * derives the menu's pivot and position and the arrow's rotation from the chosen side. The arrow's
 * colour comes last because it is picked from the rotation just set.
 */
#include "src/ui/widgets/AttachWithArrow.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Tavo {

using engine::Vector2;

// A getter installed before creation keeps the component on, so an early Open is not undone here.
void AttachWithArrow::OnCreate() {
    if (!positionGetter) SetEnabled(false);
}

void AttachWithArrow::Open(PositionGetter getter, bool follow) {
    Close();
    positionGetter = std::move(getter);
    SetEnabled(true);
    followBuildCamera = follow;
}

void AttachWithArrow::Close() {
    positionGetter = nullptr;
    SetEnabled(false);
}

AttachWithArrow::PositionGetter AttachWithArrow::FollowTransform(engine::Transform* transform,
                                                                 Vector2 localPoint) {
    // The getter can outlive the transform, so it holds a reference that is tested on every call;
    // a vanished target yields (0, 0).
    engine::Ref<engine::Transform> target(transform);
    return [target, localPoint]() -> Vector2 {
        if (!target) return {0, 0};
        const engine::Vector3 point = target->TransformPoint(localPoint);
        // A point of the interface is seen through its canvas's camera, or is a screen point already on an
        // overlay canvas; only a point of the world goes through the world's camera.
        if (const engine::Canvas* canvas = target->sceneObject()->GetComponentInParent<engine::Canvas>(true)) {
            // On nested canvases the root decides the render mode and the camera.
            const engine::Canvas* root = canvas->rootCanvas() ? canvas->rootCanvas() : canvas;
            if (root->renderMode() != engine::Canvas::RenderMode::WorldSpace) {
                const engine::Camera* camera = root->eventCamera();
                if (!camera) return {point.x, point.y};
                const engine::Vector3 screen = camera->WorldToScreenPoint(point);
                return {screen.x, screen.y};
            }
        }
        Cameras::CameraManager* manager = Cameras::ActiveCameraManager::Camera();
        if (!manager || !manager->camera) return {0, 0};
        const engine::Vector3 screen = manager->camera->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    };
}

void AttachWithArrow::LateUpdate() {
    if (!positionGetter || !menuArea || !menu) return;
    Place();
    ColorArrow();
}

// Room left over on both axes once the menu stands on that side; a negative value means it does
// not fit. With p (300, 200), an area of 1000 × 600 and a menu of 200 × 100, Left gives (100, 500)
// and Bottom gives (800, 100).
Vector2 AttachWithArrow::FreeSpace(ArrowSide side, Vector2 p, Vector2 area, Vector2 m) {
    switch (side) {
        case ArrowSide::Left:
            return {p.x - m.x, area.y - m.y};
        case ArrowSide::Right:
            return {area.x - p.x - m.x, area.y - m.y};
        case ArrowSide::Top:
            return {area.x - m.x, area.y - p.y - m.y};
        case ArrowSide::Bottom:
            return {area.x - m.x, p.y - m.y};
        default:
            throw std::invalid_argument("AttachWithArrow: not a side");
    }
}

// Zero is a perfect fit and every shortcoming subtracts. A shortfall costs at least 1 and grows
// with its size in units of the spacing: for a menu 200 wide the default spacing is 30, so 10
// units of free width cost 1, while -60 units cost 90 / 30 = 3.
double AttachWithArrow::Score(ArrowSide side, Vector2 p, Vector2 area, Vector2 m) const {
    const Vector2 spacing{preferentialSpacing.x * m.x, preferentialSpacing.y * m.y};
    const Vector2 free = FreeSpace(side, p, area, m);
    double score = 0;
    const float dx = free.x - spacing.x;
    if (dx < 0) score -= std::max(std::fabs(dx / spacing.x), 1.0f);
    const float dy = free.y - spacing.y;
    if (dy < 0) score -= std::max(std::fabs(dy / spacing.y), 1.0f);
    // The target should also keep its distance from both ends of the area along the menu's edge,
    // or the arrow would end up near a menu corner; being too close to an end costs 1.
    const bool alongY = side == ArrowSide::Left || side == ArrowSide::Right;
    const float coordinate = alongY ? p.y : p.x;
    const float extent = alongY ? area.y : area.x;
    const float edgeSpacing = alongY ? spacing.y : spacing.x;
    if (coordinate < edgeSpacing) score -= 1;
    if (extent - coordinate < edgeSpacing) score -= 1;
    return score;
}

ArrowSide AttachWithArrow::ChooseSide(Vector2 p, Vector2 area, Vector2 m) const {
    // A side given as the preference is kept, near the screen's edges too.
    if (static_cast<int>(preference) > 0) return preference;
    // Above before below for a vertical preference: the finger that tapped the target rests below it.
    const ArrowSide first[2] = {preference == ArrowSide::Vertical ? ArrowSide::Top : ArrowSide::Left,
                                preference == ArrowSide::Vertical ? ArrowSide::Bottom : ArrowSide::Right};
    double best = std::numeric_limits<double>::lowest();
    ArrowSide bestSide = first[0];
    bool any = false;
    auto consider = [&](ArrowSide side) {
        const double s = Score(side, p, area, m);
        // Strictly greater, so on a tie the side considered earlier wins: Left over Right, Top
        // over Bottom.
        if (!any || s > best) {
            best = s;
            bestSide = side;
            any = true;
        }
    };
    for (ArrowSide side : first) consider(side);
    // All four sides compete once neither side of the preferred axis fits perfectly. The first two
    // are scored again with equal results, so they cannot displace the current best, and the other
    // axis must be strictly better to win.
    if (best < 0)
        for (ArrowSide side : {ArrowSide::Left, ArrowSide::Right, ArrowSide::Top, ArrowSide::Bottom})
            consider(side);
    return bestSide;
}

// Degrees about z. ColorArrow recognises a menu below its target by the 0 returned for Bottom, so
// the two must stay in step.
float AttachWithArrow::ArrowRotation(ArrowSide side) {
    switch (side) {
        case ArrowSide::Left:
            return 270;
        case ArrowSide::Right:
            return 90;
        case ArrowSide::Top:
            return 180;
        default:
            return 0;
    }
}

float AttachWithArrow::PivotAcross(ArrowSide side, Vector2 p, Vector2 area, Vector2 m) const {
    const bool leftRight = side == ArrowSide::Left || side == ArrowSide::Right;
    const Vector2 arrowSize = arrow ? arrow->size() : Vector2{0, 0};
    const float arrowAcross = leftRight ? arrowSize.y : arrowSize.x;
    const float menuAcross = leftRight ? m.y : m.x;
    const float areaAcross = leftRight ? area.y : area.x;
    const float coordinate = leftRight ? p.y : p.x;
    // Keeps half the arrow plus half the spacing clear of the menu's corners: (40 + 25) / 2 / 200
    // = 0.1625, and 0.8375 at the other end.
    const float low = (arrowAcross + arrowSpacing) / 2.0f / menuAcross;
    const float high = 1.0f - low;
    auto clampRange = [&](float v) { return std::max(low, std::min(v, high)); };
    const float far = clampRange(1.0f - (areaAcross - coordinate) / menuAcross);
    const float near = clampRange(coordinate / menuAcross);
    const float a = leftRight ? far : std::min(far, near);
    const float b = leftRight ? near : std::max(far, near);
    return a > 0.5f ? a : std::min(b, 0.5f);
}

void AttachWithArrow::Place() {
    const engine::Canvas* canvas = menuArea->sceneObject()->GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    Vector2 local;
    // When the point cannot be converted, the menu keeps its last placement.
    if (!menuArea->ScreenPointToLocal(positionGetter(), camera, local)) return;
    const engine::Rect areaRect = menuArea->rect();
    const Vector2 p = local - areaRect.position();
    const Vector2 area = areaRect.size();
    const Vector2 m = menu->size();

    const ArrowSide side = ChooseSide(p, area, m);
    // The pivot's fraction on the axis pointing away from the target: 1 puts the menu's right or
    // upper edge at the point, 0 its left or lower edge. The direction adds a gap of one unit.
    float along = 0;
    Vector2 direction;
    switch (side) {
        case ArrowSide::Left:
            along = 1, direction = {-1, 0};
            break;
        case ArrowSide::Right:
            along = 0, direction = {1, 0};
            break;
        case ArrowSide::Top:
            along = 0, direction = {0, 1};
            break;
        default:
            along = 1, direction = {0, -1};
            break;
    }
    const float across = PivotAcross(side, p, area, m);
    const bool leftRight = side == ArrowSide::Left || side == ArrowSide::Right;
    menu->SetPivot(leftRight ? Vector2{along, across} : Vector2{across, along});

    // Makes room for the arrow, away from the target: the factor is +1 for Right and Top, -1 for
    // Left and Bottom. The arrow's height serves both axes because the arrow is rotated. An
    // unscaled arrow 20 high on the Left gives -20, so the menu's edge stands 21 units from the
    // point.
    const float arrowOffset =
        arrow ? arrow->size().y * (1.0f - 2.0f * along) * arrow->transform()->localScale().y : 0.0f;
    const Vector2 offset = leftRight ? Vector2{arrowOffset, 0} : Vector2{0, arrowOffset};
    const Vector2 position = p + direction + offset;
    engine::Transform* menuTransform = menu->transform();
    menuTransform->SetLocalPosition({position.x, position.y, menuTransform->localPosition().z});

    if (arrow) {
        engine::Transform* arrowTransform = arrow->transform();
        const engine::Vector3 angles = arrowTransform->localEulerAngles();
        arrowTransform->SetLocalEulerAngles({angles.x, angles.y, ArrowRotation(side)});
        // The local origin of the menu is its pivot, so this puts the arrow on the edge facing the
        // target.
        arrowTransform->SetLocalPosition({0, 0, 0});
    }
}

// A menu below its target has the arrow on its upper edge, where it borrows the look of a visible
// title; otherwise it matches the background. Without a source image the arrow keeps its present
// look.
void AttachWithArrow::ColorArrow() {
    if (!arrow || !arrowImage) return;
    const float z = arrow->transform()->localEulerAngles().z;
    const bool onTitle = title && title->sceneObject()->activeInHierarchy() && std::fabs(z) < 0.01f;
    const engine::Image* source = onTitle ? titleImage.Get() : backgroundImage.Get();
    if (!source) return;
    arrowImage->SetColor(source->color());
    arrowImage->SetMaterial(source->material());
}

}  // namespace Tavo
