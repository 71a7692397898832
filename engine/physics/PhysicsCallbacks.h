#pragma once

namespace engine {

class Collider;
struct Collision;

// Implemented by components that want the contacts of the colliders on their own object. Calls come
// after the physics step, once per touching pair of colliders: enter on the step the pair starts to touch,
// stay on that step and every later one while it touches, exit on the step it stops. A trigger on either
// side makes the pair a trigger pair. Disabled behaviours are called too; a pair whose other collider was
// destroyed is not reported again.
class PhysicsCallbacks {
public:
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~PhysicsCallbacks() = default;
};

}  // namespace engine
