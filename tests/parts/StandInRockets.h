#pragma once
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/DockingPortModule.h"
#include "src/world/JointGroup.h"
#include "src/world/PartJoint.h"
#include "src/world/Rocket.h"
#include "src/world/RocketManager.h"
#include "src/world/UsePartData.h"
#include "src/world/staging/Staging.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// Parts and stand-in rockets for the part tests and benchmarks. While it lives, the joint-group and
// rocket-manager hooks split rockets with JointGroup::SplitIntoGroups: the first piece stays the rocket,
// every further piece becomes a new rocket of this builder; MergeRockets combines the bodies, moves the
// second rocket's parts and joints into the first, joins the two parts and destroys the emptied rocket.
// With `withStaging` every rocket made gets a staging, which splits divide and merges join. The hooks found
// before are put back after.
class StandInRockets {
public:
    struct DestroyedRocket {
        Rocket* rocket;
        DestructionReason reason;
    };

    std::vector<Rocket*> rockets;  // every rocket made, splits included, in the order made
    std::vector<DestroyedRocket> destroyed;

    StandInRockets()
        : recreate_(JointGroup::RecreateRockets),
          destroyPart_(JointGroup::DestroyPart),
          destroyJoint_(JointGroup::DestroyJoint),
          createChild_(RocketManager::CreateRocket_Child),
          merge_(RocketManager::MergeRockets) {
        JointGroup::RecreateRockets = [this](Rocket& rocket, std::vector<Rocket*>& children) {
            return Split(rocket, children);
        };
        JointGroup::DestroyPart = [this](Part& part, Rocket& rocket, DestructionReason reason) {
            rocket.jointsGroup.RemovePart(&part);
            if (rocket.jointsGroup.parts.empty()) {
                destroyed.push_back({&rocket, reason});
                return;
            }
            std::vector<Rocket*> children;
            Split(rocket, children);
        };
        JointGroup::DestroyJoint = [this](const JointGroup::Joint& joint, Rocket& rocket, bool& split,
                                          Rocket*& firstChild) {
            rocket.jointsGroup.RemoveJoint(joint);
            std::vector<Rocket*> children;
            Split(rocket, children);
            split = !children.empty();
            firstChild = split ? children.front() : nullptr;
        };
        RocketManager::CreateRocket_Child = [this](const JointGroup& group, Rocket&, engine::Vector2) {
            return MakeRocket(group);
        };
        RocketManager::MergeRockets = [this](Rocket& a, Part& partA, Rocket& b, Part& partB,
                                             engine::Vector2 anchor) { Merge(a, partA, b, partB, anchor); };
    }
    ~StandInRockets() {
        JointGroup::RecreateRockets = recreate_;
        JointGroup::DestroyPart = destroyPart_;
        JointGroup::DestroyJoint = destroyJoint_;
        RocketManager::CreateRocket_Child = createChild_;
        RocketManager::MergeRockets = merge_;
    }
    StandInRockets(const StandInRockets&) = delete;

    bool withStaging = false;

    StandInRockets& operator=(const StandInRockets&) = delete;

    // A part of the given mass (tonnes) with its variables and orientation, centre of mass at its origin.
    static Part* MakePart(const std::string& name, engine::Transform* parent = nullptr,
                          const std::string& mass = "1") {
        engine::SceneObject* object = engine::SceneObject::Create(name, parent);
        auto* variables = object->AddComponent<Variables::VariablesModule>();
        auto* orientation = object->AddComponent<OrientationModule>();
        Part* part = object->AddComponent<Part>();
        part->variablesModule = variables;
        part->orientation = orientation;
        part->mass.input = mass;
        part->mass.variables = variables;
        part->centerOfMass.x.input = "0";
        part->centerOfMass.y.input = "0";
        return part;
    }

    // A rocket holding the parts (moved under it) with a joint per pair of indices; R may be a rocket class
    // of the test's own.
    template <class R = Rocket>
    Rocket* MakeRocket(const std::vector<Part*>& parts, const std::vector<std::pair<int, int>>& joints) {
        std::vector<JointGroup::Joint> made;
        for (const auto& [a, b] : joints) {
            Part* pa = parts.at(static_cast<std::size_t>(a));
            Part* pb = parts.at(static_cast<std::size_t>(b));
            made.push_back(std::make_shared<PartJoint>(pa, pb, pb->Position() - pa->Position()));
        }
        return MakeRocket<R>(JointGroup(std::move(made), parts));
    }

    template <class R = Rocket>
    Rocket* MakeRocket(const JointGroup& group) {
        engine::SceneObject* object = engine::SceneObject::Create("Rocket " + std::to_string(rockets.size()));
        Rocket* rocket = object->AddComponent<R>();
        rocket->partHolder = object->AddComponent<PartHolder>();
        if (withStaging) {
            rocket->staging = object->AddComponent<Staging>();
            rocket->staging->rocket = rocket;
        }
        rockets.push_back(rocket);
        Take(*rocket, group);
        return rocket;
    }

    struct Merged {
        Rocket* into;
        Rocket* merged;
    };
    std::vector<Merged> merges;

private:
    // The rocket becomes the group's: parts, joints, holder and each module's owner, then the ports look
    // at their faces again, as a rocket does whenever its parts change.
    static void Take(Rocket& rocket, const JointGroup& group) {
        rocket.jointsGroup = group;
        for (Part* part : group.parts) {
            part->transform()->SetParent(rocket.transform(), false);
            for (Rocket::I_Rocket* module : part->GetModules<Rocket::I_Rocket>()) module->SetRocket(&rocket);
        }
        rocket.partHolder->SetParts(group.parts);
        for (Part* part : group.parts)
            for (DockingPortModule* port : part->GetModules<DockingPortModule>()) port->UpdateOccupied();
    }

    void Merge(Rocket& a, Part& partA, Rocket& b, Part& partB, engine::Vector2 anchor) {
        if (&a == &b) return;
        JointGroup group = a.jointsGroup;
        for (Part* part : b.jointsGroup.parts) group.parts.push_back(part);
        for (const JointGroup::Joint& joint : b.jointsGroup.joints) group.AddJoint(joint);
        group.AddJoint(std::make_shared<PartJoint>(&partA, &partB, anchor));
        if (a.rb2d && b.rb2d) {
            // One body of both masses at their common centre, with their common momentum.
            engine::RigidBody& bodyA = *a.rb2d;
            const engine::RigidBody& bodyB = *b.rb2d;
            const float mass = bodyA.mass() + bodyB.mass();
            const engine::Vector2 center =
                (bodyA.worldCenterOfMass() * bodyA.mass() + bodyB.worldCenterOfMass() * bodyB.mass()) / mass;
            const engine::Vector2 velocity =
                (bodyA.velocity() * bodyA.mass() + bodyB.velocity() * bodyB.mass()) / mass;
            bodyA.SetMass(mass);
            bodyA.SetWorldCenterOfMass(center);
            bodyA.SetVelocity(velocity);
        }
        // The second rocket's parts move as one so that its part sits at the anchor from the first's (no
        // turn: each part carries its own orientation).
        const std::vector<Part*> moved = b.jointsGroup.parts;
        for (Part* part : moved) part->transform()->SetParent(a.transform(), true);
        const engine::Vector2 shift = partA.Position() + anchor - partB.Position();
        for (Part* part : moved) part->SetPosition(part->Position() + shift);
        b.jointsGroup = JointGroup();
        Take(a, group);
        if (b.isPlayer.Value()) {
            b.isPlayer.SetValue(false);
            a.isPlayer.SetValue(true);
        }
        Staging::OnMerge(a, b);
        merges.push_back({&a, &b});
        engine::Destroy(b.sceneObject());
    }

    std::vector<JointGroup> Split(Rocket& rocket, std::vector<Rocket*>& children) {
        std::vector<JointGroup> pieces = rocket.jointsGroup.SplitIntoGroups();
        if (pieces.size() <= 1) return pieces;
        Take(rocket, pieces.front());
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            children.push_back(RocketManager::CreateRocket_Child(pieces[i], rocket, {}));
            Staging::OnSplit(rocket, *children.back());
        }
        return pieces;
    }

    decltype(JointGroup::RecreateRockets) recreate_;
    decltype(JointGroup::DestroyPart) destroyPart_;
    decltype(JointGroup::DestroyJoint) destroyJoint_;
    decltype(RocketManager::CreateRocket_Child) createChild_;
    decltype(RocketManager::MergeRockets) merge_;
};

}  // namespace Tavo::testing
