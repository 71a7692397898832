#pragma once

namespace engine {

class Behaviour;
class Component;
class Object;
class SceneObject;

// The engine's lifecycle rules in one place: when components are created, enabled, disabled and
// destroyed as objects are made, activated, re-parented and destroyed.
class Lifecycle {
public:
    static void ComponentAttached(Component* component);
    // Re-derives active-in-hierarchy below `root` and calls enable/disable for what changed.
    static void ActivationChanged(SceneObject* root);
    static void EnabledChanged(Behaviour* behaviour);

    static void DestroyImmediate(Object* object);

    static void BeginCreationBatch();
    static void EndCreationBatch();

private:
    static void Activate(Component* component);
    static void Deactivate(Behaviour* behaviour);
    static void DestroyObjectNow(SceneObject* object);
    static void DestroyComponentNow(Component* component);
    static void Unregister(Behaviour* behaviour);
};

}  // namespace engine
