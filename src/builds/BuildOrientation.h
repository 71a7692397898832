#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/FloatCurve.h"
#include "engine/render/ScreenOrientation.h"

#include <memory>

namespace Tavo {

class BuildCamera;
class Button;

// Turns the build view when the device is held sideways or the rotate button is pressed. `rotation` is
// the view's turn in degrees (0 upright, 90 or -90 sideways), saved with blueprints; the camera rolls the
// other way.
class BuildOrientation : public engine::Behaviour {
public:
    static constexpr float kAnimationSeconds = 0.5f;

    static inline engine::Ref<BuildOrientation> main;

    engine::Ref<BuildCamera> buildCamera;
    float rotation = 0.0f;
    engine::Ref<Button> rotateButton;  // set in the scene
    engine::FloatCurve rotationCurve;  // set in the scene
    engine::ScreenOrientation lastScreenOrientation = engine::ScreenOrientation::Unknown;

    // `rotation` changes at once; the camera follows at once or over half a second. A new call stops a
    // turn still running, so the camera always ends where `rotation` says.
    void SetOrientation(float newRotation, bool animate);
    // -90 from upright, else back to upright, animated; the rotate button's action.
    void ToggleOrientation();
    // Follows a change of the device's orientation, without animation.
    void CheckOrientation(engine::ScreenOrientation current);

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    void SetCameraRotation(float degrees);

    std::shared_ptr<bool> runningTurn;  // set to true to stop the turn under way
};

}  // namespace Tavo
