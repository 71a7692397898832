#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tavo {

class WorldLocation;

// The icon that shows a craft, astronaut or flag on the map. It sits on the object and moves the icon
// under the map holder of the planet the object is at, at the object's place on the map; far out compared
// with that planet the icon fades away.
class MapIcon : public engine::Behaviour {
public:
    // Map units per 1000 m of view distance of the jitter at a shake of 1: constant on screen.
    static constexpr float kShakePerDistance = 0.0008f;
    static constexpr const char* kSortingLayer = "Map";

    engine::Ref<engine::SceneObject> mapIcon;  // the drawn icon, scaled by its owner
    engine::Ref<WorldLocation> location;
    float shake = 0.0f;

    // Turns the icon to `degrees` - 90 about the view axis.
    void SetRotation(float degrees);
    // The icon's scale in sizes that look the same at any zoom (MapView::ToConstantSize).
    float Size() const { return size_; }
    void SetSize(float size);

    void OnPlanetChange();
    // At the location / 1000 from the planet's holder, plus the jitter of `shake`.
    void UpdatePosition();
    // Alpha FadeOut(view distance, k, 1.25 k) with k = |position| x 50 + 5 SOI.
    void UpdateFade();
    void UpdateScale();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;  // to the view distance
    float size_ = 1.0f;
};

}  // namespace Tavo
