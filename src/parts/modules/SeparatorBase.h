#pragma once
#include "src/foundation/util/Double2.h"

#include "src/foundation/variables/Float_Reference.h"

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Tavo {

class Part;
class Rocket;
class StatsMenu;
struct PartDrawSettings;

// The common base of the parts that split a rocket (detach and split modules): one statistics entry for
// all of them, with a force slider shared by every selected separator, and the view handling a split needs.
class SeparatorBase : public engine::Behaviour {
public:
    // The camera glides this long to the player a split handed control to.
    static constexpr float kFollowSmoothTime = 4.0f;  // s

    // The rows of the separators shown together (this one among them).
    virtual void Draw(const std::vector<SeparatorBase*>& modules, StatsMenu& menu,
                      const PartDrawSettings& settings) = 0;
    // Whether the separator appears in the statistics at all.
    virtual bool ShowDescription() const = 0;

    // Sets the slider of every listed detach and split module that shows one; one drag is one undo step,
    // opened by its first value (`touchStarted`).
    static void ApplyForceMultiplier(float value, const std::vector<SeparatorBase*>& modules,
                                     bool touchStarted);

    // The part a module belongs to: the nearest one on its object or above; null outside a part.
    static Part* PartOf(const engine::Component& module);

    // Where the view looks before a split: the global position of the rocket's centre of mass plus the
    // camera offset.
    static Double2 ViewAnchor(const Rocket& rocket);
    // Hands the player to the best controllable of `rockets`, then lets the camera glide from `anchor` to
    // it over `smoothTime` instead of jumping. The revert menu does the same when a crash leaves a piece.
    static void FollowBestControllable(const std::vector<Rocket*>& rockets, Double2 anchor,
                                       float smoothTime = kFollowSmoothTime);

protected:
    // The separation force row with the shared slider: `force` (kN) is the template force at the slider's
    // middle, `multiplier` the module's effective multiplier.
    static void DrawForceSlider(StatsMenu& menu, std::int32_t priority,
                                const std::vector<SeparatorBase*>& modules, float force,
                                std::function<float()> multiplier, Variables::Float_Reference& slider);
    // The separation force as a plain row; `force` in kN.
    static void DrawForceStat(StatsMenu& menu, std::int32_t priority, float force);

    // A camera shake around the rocket's body; without a body, around the rocket's object.
    static void Shake(const Rocket& rocket, float intensity);
};

}  // namespace Tavo
