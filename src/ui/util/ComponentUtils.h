#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
}

namespace Tavo {

// Finding and adding components, for the interface and for part code.
class ComponentUtils {
public:
    // The object must carry a rectangle.
    static engine::RectTransform* GetRect(const engine::Component* component);
    static engine::RectTransform* GetRect(const engine::Transform* transform);

    template <class T>
    static T* GetOrAddComponent(const engine::Component* component) {
        engine::SceneObject* object = component->sceneObject();
        if (T* found = object->GetComponent<T>()) return found;
        return object->AddComponent<T>();
    }

    // All T on the object, then new ones up to `count`; never removes, so the list may be longer.
    template <class T>
    static std::vector<T*> GetOrAddMany(const engine::Component* component, int count) {
        engine::SceneObject* object = component->sceneObject();
        std::vector<T*> all = object->GetComponents<T>();
        while (static_cast<int>(all.size()) < count) all.push_back(object->AddComponent<T>());
        return all;
    }

    // The first T in hierarchy order, inactive objects included, whose object is named exactly `name`.
    // Throws std::runtime_error when there is none: a template misses a named part.
    template <class T>
    static T* FindByName(const engine::Component* component, std::string_view name) {
        for (T* t : component->sceneObject()->GetComponentsInChildren<T>(true))
            if (t->sceneObject()->name() == name) return t;
        throw std::runtime_error("Cannot find by name: " + std::string(name));
    }

    // On the transform's object or the nearest ancestor, whether active or not; null when none has one.
    template <class T>
    static T* GetComponentInParents(const engine::Transform* transform) {
        for (const engine::Transform* t = transform; t; t = t->parent())
            if (T* found = t->sceneObject()->GetComponent<T>()) return found;
        return nullptr;
    }

    // The first direct child named exactly `name`, or null.
    static engine::SceneObject* DirectChild(const engine::SceneObject& object, std::string_view name);

    template <class T>
    static bool TryGetComponent(const engine::SceneObject* object, T*& out) {
        out = object ? object->GetComponent<T>() : nullptr;
        return out != nullptr;
    }
};

}  // namespace Tavo
