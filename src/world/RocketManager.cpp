#include "src/world/RocketManager.h"

#include "src/app/services/RevertMenu.h"
#include "src/app/services/StatsRecorder.h"
#include "src/world/JointGroup.h"
#include "src/world/PartJoint.h"
#include "src/world/Rocket.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/Staging.h"

#include "engine/physics/RigidBody.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <memory>

namespace Tavo {

void RocketManager::DestroyRocket(Rocket& rocket, DestructionReason reason) {
    if (rocket.isPlayer.Value() && RevertMenu::main) RevertMenu::main->OnPlayerDestroyed(rocket, reason);
    engine::SceneObject* object = rocket.sceneObject();
    object->SetActive(false);
    engine::Destroy(object);
}

// --- splits and merges ------------------------------------------------------------------------------------

void RocketManager::PickPlayerAmongChildren(const std::vector<Rocket*>& children) {
    if (children.empty() || !World::PlayerController::main) return;
    const auto controlled =
        std::ranges::find_if(children, [](const Rocket* child) { return child->hasControl.Value(); });
    World::PlayerController::main->player.SetValue(controlled != children.end() ? *controlled
                                                                                : children.front());
}

void RocketManager::MergeRockets(Rocket& a, Part& partA, Rocket& b, Part& partB, engine::Vector2 anchor) {
    if (&a == &b) return;
    // Read before the parts move: the bodies change as soon as they do.
    engine::RigidBody* bodyA = a.rb2d.Get();
    const engine::RigidBody* bodyB = b.rb2d.Get();
    const float massA = bodyA ? bodyA->mass() : 0.0f;
    const float massB = bodyB ? bodyB->mass() : 0.0f;
    const engine::Vector2 velocityA = bodyA ? bodyA->velocity() : engine::Vector2();
    const engine::Vector2 velocityB = bodyB ? bodyB->velocity() : engine::Vector2();
    const float spinA = bodyA ? bodyA->angularVelocity() : 0.0f;
    const float spinB = bodyB ? bodyB->angularVelocity() : 0.0f;

    JointGroup& group = a.jointsGroup;
    group.parts.insert(group.parts.end(), b.jointsGroup.parts.begin(), b.jointsGroup.parts.end());
    for (const JointGroup::Joint& joint : b.jointsGroup.joints) group.AddJoint(joint);
    group.AddJoint(std::make_shared<PartJoint>(&partA, &partB, anchor));
    a.SetParts(group.parts);

    if (a.stats && b.stats) a.stats->OnMerge(*a.stats, *b.stats);
    Staging::OnMerge(a, b);
    if (a.rocketName.empty() && !b.rocketName.empty()) a.rocketName = b.rocketName;
    if (b.isPlayer.Value() && World::PlayerController::main)
        World::PlayerController::main->player.SetValue(&a);

    // Bodies are never massless, so the sums never divide by 0.
    if (bodyA && bodyB) {
        const float mass = massA + massB;
        bodyA->SetVelocity((velocityA * massA + velocityB * massB) / mass);
        bodyA->SetAngularVelocity((spinA * massA + spinB * massB) / mass);
    }
    // Its parts belong to `a` now: nothing of them goes with it.
    DestroyRocket(b, DestructionReason::Intentional);
}

}  // namespace Tavo
