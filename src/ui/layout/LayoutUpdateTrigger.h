#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/ScreenOrientation.h"

#include <optional>

namespace Tavo {

class LayoutElement;

// Starts a layout update of its element on screen resizes (one frame later, once the interface has taken
// the new size), rotations, enabling, or every frame.
class LayoutUpdateTrigger : public engine::Behaviour {
public:
    engine::Ref<LayoutElement> element;
    bool screenSizeChange = false;
    bool rotationChange = false;
    bool enable = false;
    bool frameUpdate = false;
    bool frameEndUpdate = false;
    bool rectChange = false;  // kept for templates; starts nothing

    engine::Vector2 lastScreenSize;
    bool sizeChangePending = false;
    std::optional<engine::ScreenOrientation> lastOrientation;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnFrameEnd() override;

private:
    void Run();
};

}  // namespace Tavo
