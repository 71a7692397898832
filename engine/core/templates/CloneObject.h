#pragma once
#include "engine/core/Component.h"

#include <concepts>

namespace engine {

class SceneObject;
class Transform;

// A deep copy of `original` and everything below it: names, active flags, layers, tags, local transforms
// and every component with its registered fields. References inside the copied tree point at the copy;
// references outside it (other objects, template assets, shared assets) stay as they are. The copy keeps
// the original's name and goes under `parent`, or to the root of the active scene. Everything exists,
// fields set, before any copy's OnCreate runs (for the copies that are active); OnStart comes later, never
// inside this call. Throws an AssetError, leaving nothing behind, when a component type cannot be
// default-made or a field copy fails. Null when an OnCreate of the copy destroyed it at once.
SceneObject* CloneObject(const SceneObject& original, Transform* parent = nullptr);

namespace detail {
Component* CloneOwnerOf(const Component& original, Transform* parent);
}

// The same for the object of a component; returns the copy's matching component.
template <std::derived_from<Component> T>
T* CloneObject(const T& original, Transform* parent = nullptr) {
    return dynamic_cast<T*>(detail::CloneOwnerOf(original, parent));
}

}  // namespace engine
