#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Random;
class Transform;
}  // namespace engine

namespace Tavo::Cameras {

// Background stars that travel with the active camera but never roll with it, twinkling in size.
class CameraStarfield : public engine::Behaviour {
public:
    struct Star {
        engine::Ref<engine::Transform> transform;
        float baseScale = 1.0f;  // x of its local scale when the field started
    };

    // Scatters every transform below the field, and the field itself, over a disc of `radius`, then moves
    // the field to the world origin. A layout step for authoring the field.
    void LayOut(float radius, engine::Random& random);

    const std::vector<Star>& stars() const { return stars_; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void Update() override;
    void OnFrameEnd() override;
    void OnDestroy() override;

private:
    void Reparent();
    void Twinkle();

    std::vector<Star> stars_;
};

}  // namespace Tavo::Cameras
