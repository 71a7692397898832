/*
 * Builds scene nodes, attaches their components and looks up descendants by path. A new object
 * goes into its owner's list first, then gets its active flag, then its Transform, which takes the
 * same attach route as later components. Lifecycle hears of each attachment and of each real
 * change to an object's own flag.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/StructureVersion.h"

#include <cassert>

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Transform* parent, Scene* scene) {
    Engine* engine = Engine::main();
    assert(engine && "SceneObject::Create needs a running Engine");
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* object = owned.get();
    if (parent) {
        SceneObject* parentObject = parent->sceneObject();
        object->parent_ = parentObject;
        object->scene_ = parentObject->scene_;
        parentObject->children_.push_back(std::move(owned));
    } else {
        if (!scene) scene = engine->scenes().activeScene();
        assert(scene && "SceneObject::Create: no parent and no active scene");
        object->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    // Reads the parent or scene set above, and runs before the attach so the flag is current when
    // Lifecycle hears of the Transform.
    object->RefreshActiveInHierarchy();
    object->transform_ =
        static_cast<Transform*>(object->AttachComponent(std::unique_ptr<Component>(new Transform())));
    return object;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    return AttachComponent(std::move(component));
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    assert(raw && !raw->sceneObject_ && "AddComponent: the component is already attached");
    // Back pointer and ownership are set before OnAttach, so the hook can already reach its
    // object.
    raw->sceneObject_ = this;
    components_.push_back(std::move(component));
    StructureVersion::Changed();
    raw->OnAttach();
    Lifecycle::ComponentAttached(raw);
    return raw;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Lifecycle::ActivationChanged(this);
}

void SceneObject::RefreshActiveInHierarchy() {
    // Uses the parent's cached flag, so refresh parents before children. Roots of an asset scene
    // stay inactive even when activeSelf_ is true.
    activeInHierarchy_ = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : !scene_->holdsAssets());
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::siblings() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// An empty path returns this object. Among same-named siblings the first is taken, with no
// backtracking if the rest of the path fails there.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        // "a/b" leaves "b", then nothing; "a/" also ends at "a".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

}  // namespace engine
