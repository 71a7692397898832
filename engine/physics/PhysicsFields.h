#pragma once

namespace engine {

// Registers the physics components with the field registry, so templates can hold bodies and colliders
// and be cloned with their values: body type, mass and centre, simulation switches, trigger and surface
// settings, and each collider's shape. Call once at start-up, before any template naming them is read;
// later calls do nothing.
class PhysicsFields {
public:
    static void Register();
};

}  // namespace engine
