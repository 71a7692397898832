#pragma once
#include "src/foundation/util/DestroyableBehaviour.h"
#include "src/foundation/variables/Float_Local.h"
#include "src/foundation/variables/Vector2_Local.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <utility>

namespace engine {
class Camera;
}

namespace Tavo::Cameras {

// A scene camera as the game sees it: the point looked at, the viewing distance and the roll are
// observables that the world view or the map write; the camera follows them.
class CameraManager : public DestroyableBehaviour {
public:
    engine::Ref<engine::Camera> camera;  // the camera on this object, taken at creation
    Variables::Vector2_Local position;   // scene units
    Variables::Float_Local distance;     // metres from the view plane
    Variables::Float_Local rotation;     // roll in degrees

    // Half the world distance between the lower-left and upper-right screen corners at depth 1.
    float ViewSizeNormal() const;
    float CameraRotationDegrees() const;
    float CameraRotationRadians() const { return CameraRotationDegrees() * 0.017453292f; }
    // The screen's width and height as world vectors at depth 1: corner(0, 0) - corner(1, 0) and
    // corner(0, 0) - corner(0, 1).
    std::pair<engine::Vector2, engine::Vector2> GetFramingData() const;

    void ApplyPosition();
    void ApplyRotation();

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector2 Corner(float a, float b) const;

    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
};

}  // namespace Tavo::Cameras
