#pragma once
#include "src/world/Location.h"

#include "src/foundation/util/Double2.h"
#include "src/foundation/variables/Bool_Local.h"
#include "src/foundation/variables/Double2_Local.h"
#include "src/foundation/variables/Float_Local.h"
#include "src/foundation/variables/Vector2_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <typeindex>
#include <vector>

namespace engine {
class AudioListener;
class Transform;
}  // namespace engine

namespace Tavo {

class Player;
class PostProcessing;
namespace Cameras {
class CameraManager;
}

// The scene is a small single-precision window onto the world: its origin sits at `positionOffset` (global,
// relative to the view planet's centre) and its frame moves at `velocityOffset`. The origin follows the
// view location in whole kilometres and the frame its velocity in 4 m/s steps; everything that keeps its
// own scene position listens to the shifts.
class WorldView : public engine::Behaviour {
public:
    static inline engine::Ref<WorldView> main;
    // Raised as a view becomes `main`, so what started before it can follow its moves.
    static inline engine::HandlerList<> onNewMain;

    static constexpr float ScaledSpaceScale = 10000.0f;
    static constexpr float kScaledSpaceThreshold = 50000.0f;  // view distance, m
    static constexpr double kPositionStep = 1000.0;           // m
    static constexpr double kVelocityStep = 4.0;              // m/s

    // Where the view location appears on screen, as fractions of width and height, when close.
    Variables::Vector2_Local framing{engine::Vector2(0.5f, 0.5f)};
    Variables::Float_Local viewDistance;  // m from the view plane
    Variables::Bool_Local scaledSpace;    // true while viewDistance > 50000
    Variables::Bool_Local canVelocityOffset;
    Variables::Double2_Local positionOffset;  // global position of the scene origin
    Variables::Double2_Local velocityOffset;  // global velocity of the scene frame
    engine::Ref<Cameras::CameraManager> worldCamera;
    engine::Ref<engine::AudioListener> audioListener;  // may be absent
    engine::HandlerList<const Location&, const Location&> onViewLocationChange_Before;
    engine::HandlerList<const Location&, const Location&> onViewLocationChange_After;
    // The delta that scene positions (velocities) must add.
    engine::HandlerList<engine::Vector2> onPositionOffset;
    engine::HandlerList<engine::Vector2> onVelocityOffset;
    engine::Ref<engine::Transform> mapTransform;  // active while the map is open
    engine::HandlerList<> onUpdate;
    std::vector<engine::Ref<PostProcessing>> postProcessing;

    static engine::Vector2 ToLocalPosition(Double2 global);
    static Double2 ToGlobalPosition(engine::Vector2 local);
    static engine::Vector2 ToLocalVelocity(Double2 global);
    static Double2 ToGlobalVelocity(engine::Vector2 local);
    // Each component rounded to a whole number of steps, halves to even.
    static Double2 GetOffset(Double2 v, double step);

    const Location& ViewLocation() const { return viewLocation; }
    // Ignored in the flight scene while the map is open, once the scene has run for 8 s.
    void SetViewLocation(const Location& location);

    // Where on screen (as a height fraction) each kind of player is framed in the flight scene; kinds
    // without a rule are framed at the middle.
    using FramingRule = std::function<float(const Player& player)>;
    static void SetFramingRule(std::type_index kind, FramingRule rule);
    static float FramingTarget(const Player* player);
    // How much of `framing`'s offset from the middle applies at a view distance: nearly all of it close
    // up, none from far out.
    static float FramingWeight(float distance);
    // Puts the camera over the view location again, as the framing says for the screen's present shape.
    void UpdateCamera();

protected:
    void OnCreate() override;
    void OnStart() override;
    void PhysicsUpdate() override;
    void Update() override;

private:
    static bool RealtimePhysics();
    void UpdatePositionOffset();
    void UpdateVelocityOffset();
    void OnViewDistance();
    void UpdatePostProcessing();
    void UpdateFraming();

    engine::Vector2 framingVelocity;
    Location viewLocation;
};

}  // namespace Tavo
