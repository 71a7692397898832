#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Tavo::Cameras {
class CameraManager;
}

namespace Tavo {

// Moves and zooms the build camera over the build area. Past the area's edges and the zoom limits it
// goes on only a little, ever more stiffly, and glides back once the player lets go.
class BuildCamera : public engine::Behaviour {
public:
    engine::Ref<Cameras::CameraManager> cameraManager;
    float minCameraDistance = 5.0f;
    float maxCameraDistance = 60.0f;
    float positionRubberbandingDistance = 6.0f;  // world units past an edge
    float zoomRubberbandingDistance = 10.0f;     // distance past a zoom limit
    float rubberbandingTime = 0.3f;              // seconds of glide per band of overshoot
    bool dragging = false;                       // a pointer is down: no glide back

    engine::Vector2 CameraPosition() const;
    // Stiffens past the area's edges (free with the infinite area); a NaN or infinite axis stays.
    void SetCameraPosition(engine::Vector2 wanted);
    float CameraDistance() const;
    void SetCameraDistance(float wanted);
    // Doubled while the area is infinite.
    float MaxDistance() const;
    // Clamps the distance again, so a maximum that just shrank takes effect at once.
    void ReapplyDistance();

    // Shows `bounds` (world) whole in the part of the screen the picker leaves free, at least
    // `leastDistance` away and within the zoom limits, its centre in the middle of that part.
    void FrameInFreeArea(const engine::Rect& bounds, float leastDistance);
    // The screen's pixels beside the part picker (the whole screen without one).
    engine::Rect FreeScreenArea() const;

    // Share of the free area's width a framed design may take, about the height share 1.8 times the
    // height gives: room at both sides to build on.
    static constexpr float kFramedWidthShare = 0.45f;

    // The rubber-band step from `current` towards `wanted` within [lo, hi] and a band beyond them. A band
    // of 0 or less clamps hard; a wanted value that is not finite keeps the current one.
    static float Clamp(float current, float wanted, float lo, float hi, float band);

protected:
    void OnStart() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Towards the nearer limit, over real frame time; values inside are left alone.
    float SpringBack(float value, float lo, float hi, float band, float& velocity) const;

    engine::Vector2 positionVelocity;
    float distanceVelocity = 0.0f;
    bool subscribed = false;
};

}  // namespace Tavo
