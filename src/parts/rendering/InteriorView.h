#pragma once
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tavo {

class ButtonPC;

// The scene's switch between the outside and the inside look of parts; off at start. In the build scene
// each toggle is an undo step and the button shows which look is on.
class InteriorView : public engine::Behaviour {
public:
    static inline engine::Ref<InteriorView> main;

    Variables::Bool_Local interiorView;
    engine::Ref<ButtonPC> toggleButton;
    engine::Ref<engine::SceneObject> interiorViewDisabled;  // icon while off
    engine::Ref<engine::SceneObject> interiorViewEnabled;   // icon while on

    void ToggleInteriorView();

protected:
    void OnCreate() override { main = this; }
    void OnStart() override;
    void OnDestroy() override;

private:
    void UpdateIcons();
};

}  // namespace Tavo
