/*
 * Sets up scenes with no roots and lists their roots as non-owning pointers.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here because freeing `roots_` needs the complete SceneObject type.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& root : roots_) out.push_back(root.get());
    return out;
}

}  // namespace engine
