#pragma once
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class SceneObject;
class Transform;

// A piece of behaviour or data attached to a scene object. Lifecycle callbacks are called by the
// engine; `OnCreate` runs once the owning object is active (at once when added to an active object).
class Component : public Object {
public:
    ~Component() override;

    SceneObject* sceneObject() const { return sceneObject_; }
    Transform* transform() const;

    // Lookups delegate to the owning object; see SceneObject for their rules.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    bool wasCreated() const { return created_; }

protected:
    Component() = default;

    // As the component joins its object, active or not, before any field of a template or clone is
    // copied in: a place to note what the object looks like then. Nothing else may be assumed ready.
    virtual void OnAttach() {}
    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class Engine;

    SceneObject* sceneObject_ = nullptr;
    bool created_ = false;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return sceneObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return sceneObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return sceneObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
