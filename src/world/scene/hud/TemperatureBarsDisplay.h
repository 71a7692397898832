#pragma once
#include "src/world/aero/Aero_Local.h"
#include "src/world/scene/hud/TemperatureBar.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tavo::World {

// The flight HUD's readout of the hottest parts of the player's vehicle: one bar per warm object, heat
// shields first, hidden while nothing is warm. It watches the player's rocket while physics runs in real
// time, or the player astronaut, and redraws at the end of every frame while it has one to watch.
class TemperatureBarsDisplay : public engine::Behaviour {
public:
    std::vector<TemperatureBar> bars;  // at least 3
    engine::Ref<engine::SceneObject> holder;
    engine::Ref<engine::RectTransform> attachPoint;
    Drag::Aero_Local aero;

    void Redraw();
    int ShownCount() const { return shownCount_; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnFrameEnd() override;

private:
    void Refresh();
    void SetShown(bool shown);

    int shownCount_ = 3;
    bool subscribed_ = false;
};

}  // namespace Tavo::World
