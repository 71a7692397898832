#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: a named set of root objects. Scenes are made by `Scenes`, never directly.
class Scene {
public:
    ~Scene();
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }  // -1 for scenes made without a registered builder
    bool isLoaded() const { return loaded_; }
    // The engine's scene of assets (loaded templates): nothing in it is active in the hierarchy.
    bool holdsAssets() const { return holdsAssets_; }
    size_t rootCount() const { return roots_.size(); }
    SceneObject* GetRoot(size_t index) const { return roots_[index].get(); }
    std::vector<SceneObject*> GetRootObjects() const;

private:
    friend class Scenes;
    friend class SceneObject;
    friend class Transform;
    friend class Lifecycle;

    Scene(std::string name, int buildIndex);

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    bool holdsAssets_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
