#pragma once
#include "src/parts/Orientation_Local.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tavo {

// Holds a part's orientation and keeps the part's transform turned and mirrored to match it.
class OrientationModule : public engine::Component, public I_InitializePartModule {
public:
    Orientation_Local orientation{Orientation(1.0f, 1.0f, 0.0f)};

    // Before the shapes that read the part's turn.
    std::int32_t Priority() const override { return 11; }
    // Applies the saved orientation at once and every later change as it happens.
    void Initialize() override;
    void ApplyOrientation();

    engine::Vector2 operator*(engine::Vector2 v) const {
        return Orientation::Multiply(v, orientation.Value());
    }
    // The input's z is dropped.
    engine::Vector3 operator*(const engine::Vector3& v) const {
        const engine::Vector2 r = *this * v.XY();
        return {r.x, r.y, 0.0f};
    }
};

}  // namespace Tavo
