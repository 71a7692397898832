/*
 * Builds a complete rocket object in code for tests and keeps pointers to its components. Make
 * creates the object inactive, adds and links the components, then activates it. SetChain comes
 * afterwards and gives the rocket its parts and joints; until then no part has been added.
 */
#pragma once
#include "src/parts/Mass_Calculator.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/world/Arrowkeys.h"
#include "src/world/JointGroup.h"
#include "src/world/PartJoint.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/Throttle.h"
#include "src/world/WorldLocation.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// One rocket wired as the rocket template wires it (body, mass sum, "Parts" holder, arrow keys, throttle,
// location, and optionally its physics component), its fields set before it wakes.
struct RocketRig {
    // These pointers own nothing, and a copied rig refers to the same rocket. After Make only
    // physics may still be null.
    Rocket* rocket = nullptr;
    engine::RigidBody* body = nullptr;
    PartHolder* holder = nullptr;
    Mass_Calculator* mass = nullptr;
    Arrowkeys* keys = nullptr;
    Throttle* throttle = nullptr;
    WorldLocation* location = nullptr;
    Physics* physics = nullptr;

    struct Options {
        std::string name = "Rocket";
        bool withPhysics = false;
    };

    // R may be a rocket class of the caller's own.
    template <class R = Rocket>
    static RocketRig Make(const Options& options) {
        RocketRig rig;
        engine::SceneObject* object = engine::SceneObject::Create(options.name);
        // Components added to an active object would wake at once, before the links below are set.
        object->SetActive(false);
        engine::SceneObject* parts = engine::SceneObject::Create("Parts", object->transform());
        rig.holder = parts->AddComponent<PartHolder>();
        rig.body = object->AddComponent<engine::RigidBody>();
        rig.location = object->AddComponent<WorldLocation>();
        rig.mass = object->AddComponent<Mass_Calculator>();
        rig.mass->partHolder = rig.holder;
        rig.keys = object->AddComponent<Arrowkeys>();
        rig.keys->hasTurn.SetValue(true);
        rig.throttle = object->AddComponent<Throttle>();
        // R has to derive from Rocket, since the result is kept as a Rocket pointer.
        rig.rocket = object->AddComponent<R>();
        rig.rocket->rb2d = rig.body;
        rig.rocket->partHolder = rig.holder;
        rig.rocket->mass = rig.mass;
        rig.rocket->arrowkeys = rig.keys;
        rig.rocket->throttle = rig.throttle;
        rig.rocket->location = rig.location;
        if (options.withPhysics) {
            rig.physics = object->AddComponent<Physics>();
            rig.physics->location = rig.location;
            rig.rocket->physics = rig.physics;
        }
        // Must stay last, after every link including the optional physics.
        object->SetActive(true);
        return rig;
    }
    static RocketRig Make() { return Make<Rocket>(Options{}); }

    // The parts, each joined to the next, as the rocket's joint group.
    void SetChain(const std::vector<Part*>& parts) const {
        // Each anchor is the next part's position relative to the one before: parts at (0, 1) and
        // (0, 3) give (0, 2). A single part or an empty list gives no joints.
        std::vector<JointGroup::Joint> joints;
        for (std::size_t i = 1; i < parts.size(); ++i)
            joints.push_back(std::make_shared<PartJoint>(parts[i - 1], parts[i],
                                                         parts[i]->Position() - parts[i - 1]->Position()));
        rocket->SetJointGroup(JointGroup(std::move(joints), parts));
    }
};

}  // namespace Tavo::testing
