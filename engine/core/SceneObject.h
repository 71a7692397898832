#pragma once
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scene;
class Transform;

// A node of a scene: a name, an active flag, a layer and tag, a transform, components and children.
// Parents own their children and scenes own their root objects; destroy objects through `Destroy`.
class SceneObject : public Object {
public:
    // A new object under `parent`, or a root of `scene` (the active scene when none is given).
    static SceneObject* Create(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
    // Changes whenever an object's place among its siblings may have changed (moved, re-parented, or an
    // earlier sibling removed); appending a new object leaves it as it is. Lets draw-order caches know
    // when to sort again.
    static unsigned hierarchyVersion() { return hierarchyVersion_; }
    static void HierarchyChanged() { ++hierarchyVersion_; }
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer;
        ++layerChanges_;
    }
    // Counts every SetLayer anywhere, so per-step checks can pass over layers when none changed.
    static std::uint64_t layerChangeCount() { return layerChanges_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const { return children_[index].get(); }

    // Adds a component built from `args`; on an active object its `OnCreate` runs before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        AttachComponent(std::unique_ptr<Component>(component));
        return component;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // The first component of type T (a class or an interface) in attach order.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy_)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Depth-first pre-order from this object, in child order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Direct child by name, or a '/'-separated path of names.
    SceneObject* Find(std::string_view path) const;

private:
    friend class Transform;
    friend class Lifecycle;
    friend class Scene;

    explicit SceneObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    // The list that owns this object: its parent's children or its scene's roots.
    std::vector<std::unique_ptr<SceneObject>>& siblings();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline std::uint64_t layerChanges_ = 0;  // main thread only
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;  // also the first entry of components_
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    static inline unsigned hierarchyVersion_ = 0;
};

}  // namespace engine
