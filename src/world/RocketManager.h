#pragma once
#include "src/parts/DestructionReason.h"
#include "src/world/JointGroup.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <string>
#include <vector>

namespace Tavo {

class Location;
class Part;
class Rocket;
struct Blueprint;
struct RocketSave;

// Makes the rockets of the flight scene from a design on the launch pad or from their saves, and removes
// them. Which parts of a design hold together is decided here too, for the build scene as well.
class RocketManager : public engine::Behaviour {
public:
    // The object every rocket is copied from; set with the scene.
    engine::Ref<Rocket> rocketTemplateObject;
    // The template of the manager made last, for the static operations.
    static inline engine::Ref<Rocket> rocketTemplate;

    // Makes the design's rockets on the launch pad, on rails, with their stages; the first controllable
    // one (else the first) becomes the player. Parts not available in this world are left out.
    static void SpawnBlueprint(const Blueprint& blueprint);
    // Makes one rocket from its save; nothing (and `usedPlaceholder` false) when its planet is not in the
    // loaded solar system. `usedPlaceholder`: some part stands in for one not available here.
    static void LoadRocket(const RocketSave& save, bool& usedPlaceholder);
    // Takes the rocket out of the world at once (rocket list, physics, later steps) and destroys it with
    // its parts at the end of the frame. Losing the player offers the revert options first.
    static void DestroyRocket(Rocket& rocket, DestructionReason reason);
    // The joints of the parts: two parts join where their attachment surfaces touch or their overlap
    // outlines overlap. Parts without either, or with non-finite outlines, join nothing.
    static std::vector<JointGroup::Joint> GenerateJoints(const std::vector<Part*>& parts);
    // One launch-pad rocket per group, in order, with a new flight-history branch each.
    static std::vector<Rocket*> CreateRockets(const std::vector<JointGroup>& groups);
    // A rocket of the template holding the group; `rotation` in degrees, `angularVelocity` in degrees/s,
    // `getLocation` is asked with the new rocket once its parts are laid out.
    static Rocket* CreateRocket(const JointGroup& group, const std::string& name, bool throttleOn,
                                float throttlePercent, bool rcs, float rotation, float angularVelocity,
                                const std::function<Location(Rocket&)>& getLocation, bool physicsMode);
    // At rest on the launch pad's planet, at the group's mass-weighted centre.
    static Location GetLaunchLocation(const JointGroup& group);

    // A new rocket of `group`, split off `parent`, where its parts are, moving and turning with the parent,
    // with its name, throttle and RCS, in physics mode; `offset` is where the parent's new root part was.
    // It continues the parent's flight history and gets its share of the stages. None for an empty group
    // or without a rocket template.
    static Rocket* CreateRocket_Child(const JointGroup& group, Rocket& parent, engine::Vector2 offset);
    // Docks `b` onto `a` with a joint between the two parts: `a` takes `b`'s parts, stages, momentum, its
    // name when it has none and the player role, and `b` goes. Nothing when they are the same rocket.
    static void MergeRockets(Rocket& a, Part& partA, Rocket& b, Part& partB, engine::Vector2 anchor);
    // The player becomes the first child with control, else the first child; no children, no change.
    static void PickPlayerAmongChildren(const std::vector<Rocket*>& children);

protected:
    void OnCreate() override;
};

}  // namespace Tavo
