#pragma once
#include "src/parts/geometry/ConvexPolygon.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <vector>

namespace engine {
class TextLabel;
class Transform;
}  // namespace engine

namespace Tavo {

class Part;
class PartHolder;

// Mass, thrust and thrust-to-weight of the rocket being built. Thrust counts only engines and boosters
// whose exhaust no other part blocks. Any number of changes in a frame cost one computation at its end.
class BuildStatsDrawer : public engine::Behaviour {
public:
    engine::Ref<PartHolder> partHolder;
    engine::Ref<engine::TextLabel> stats;
    // Laid out by the scene; this component leaves them alone.
    engine::Ref<engine::TextLabel> massText, thrustText, thrustToWeightText, heightText, partCountText;

    float mass = 0.0f;
    float thrust = 0.0f;
    float TWR = 0.0f;

    static constexpr float kExhaustLength = 10.0f;

    // The next end-of-frame pass recomputes.
    void MarkDirty();
    virtual void UpdateStats();
    // The free thrust of the holder's engines, then its boosters.
    float CalculateThrust();

protected:
    void OnStart() override;
    void OnFrameEnd() override;

private:
    struct Blocker {
        Part* part;
        std::vector<ConvexPolygon> pieces;
        std::optional<engine::Rect> bounds;  // the pieces' box grown by 1; none without pieces
    };

    void BuildBlockers(PartHolder& holder);
    bool ExhaustIsFree(const Part* owner, const engine::Transform& transform, engine::Vector2 direction,
                       engine::Vector2 origin) const;
    engine::Handler<> DirtyHandler();

    std::vector<Blocker> blockers_;
};

}  // namespace Tavo
