#pragma once
#include "src/ui/widgets/ArrowSide.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tavo {

// Keeps a popup beside a moving screen point, on the side where it fits best, with an arrow to the point.
class AttachWithArrow : public engine::Behaviour {
public:
    using PositionGetter = std::function<engine::Vector2()>;

    engine::Ref<engine::RectTransform> menuArea;  // local origin at its lower-left corner
    engine::Ref<engine::RectTransform> menu;
    engine::Ref<engine::RectTransform> title;
    engine::Ref<engine::RectTransform> arrow;  // child of menu
    engine::Ref<engine::Image> arrowImage;
    engine::Ref<engine::Image> titleImage;
    engine::Ref<engine::Image> backgroundImage;
    ArrowSide preference = ArrowSide::Horizontal;  // an axis to choose a side on, or a side kept
    engine::Vector2 preferentialSpacing{0.15f, 0.15f};  // fractions of the menu's size
    float arrowSpacing = 25;

    PositionGetter positionGetter;
    bool followBuildCamera = false;
    float lastZoomDistance = 0;

    void Open(PositionGetter getter, bool followBuildCamera);
    void Close();
    // The screen point of `localPoint` of `transform`, whether it stands in the world or in the interface.
    static PositionGetter FollowTransform(engine::Transform* transform, engine::Vector2 localPoint);

    // Side choice for a target point `p` in the area's lower-left space; exposed for placement checks.
    ArrowSide ChooseSide(engine::Vector2 p, engine::Vector2 area, engine::Vector2 menuSize) const;
    double Score(ArrowSide side, engine::Vector2 p, engine::Vector2 area, engine::Vector2 menuSize) const;
    static engine::Vector2 FreeSpace(ArrowSide side, engine::Vector2 p, engine::Vector2 area,
                                     engine::Vector2 menuSize);
    static float ArrowRotation(ArrowSide side);

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    void Place();
    void ColorArrow();
    float PivotAcross(ArrowSide side, engine::Vector2 p, engine::Vector2 area,
                      engine::Vector2 menuSize) const;
};

}  // namespace Tavo
