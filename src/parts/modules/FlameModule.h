#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace Tavo {

// An engine's exhaust flame: a mesh rebuilt every frame from a sea-level and a vacuum outline, blended by
// `vacuum` and stretched by `throttle`. Across its width four strips fade from the centre to the edges,
// along its length it fades towards the tip, and a random texture offset per frame makes it flicker. The
// object carries the mesh filter and renderer; a renderer without a material gets the flame material.
class FlameModule : public engine::Behaviour {
public:
    engine::Ref<engine::MeshFilter> meshHolder;  // found when started

    float throttle = 0.0f;  // 0 to 1, the flame's length factor; written from outside
    float vacuum = 0.0f;    // 0 sea level to 1 vacuum; written from outside, clamped when used
    float startWidth = 0.0f;
    engine::FloatCurve ground;             // sea-level half-width over the distance along the flame
    engine::FloatCurve vac;                // vacuum half-width over the distance along the flame
    engine::Vector3 scaleGround{1, 1, 1};  // x width, y length, z overall
    engine::Vector3 scaleVac{1, 1, 1};
    float edgeFixed = 0.0f;      // extra width of the outer strips
    float edgePercent = 0.0f;    // extra width of the outer strips, as a fraction of the half-width
    float textureAmount = 1.0f;  // texture repeats across the width
    float opacityPower = 3.0f;   // exponent of the fade along the flame
    int count = 0;               // profile points along the flame, at least 2

    // What Update does each frame, with a random texture offset in [0, 1).
    void RebuildMesh();
    // The same with a chosen offset.
    void RebuildMesh(float textureOffset);
    // The blended outline, P0 at the tip to P(count-1) at the nozzle; empty while `count` is below 2.
    const std::vector<engine::Vector2>& points() const { return points_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    // After every Update, so the throttle written this frame shows this frame.
    void LateUpdate() override;

private:
    // Logged once per flame; a flame with too few points draws nothing.
    bool CountUsable();
    void BuildProfile(const engine::FloatCurve& curve, engine::Vector3 scale,
                      std::vector<engine::Vector2>& out) const;

    bool reportedCount_ = false;
    bool reportedHolder_ = false;
    // Kept between frames so a steady flame allocates only what the mesh's setters copy.
    std::vector<engine::Vector2> points_;
    std::vector<engine::Vector2> vacuumPoints_;
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector3> uvs_;
    std::vector<engine::Color> colors_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace Tavo
