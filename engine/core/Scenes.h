#pragma once
#include "engine/core/AsyncOperation.h"
#include "engine/core/HandlerList.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Named scenes built by registered builders, loaded and unloaded additively over frames.
// A request made in one frame is carried out at the start of the next; one request per frame.
class Scenes {
public:
    using Builder = std::function<void(Scene&)>;

    Scenes();
    ~Scenes();

    // Build indices follow registration order from 0.
    void Register(std::string name, Builder builder);
    int BuildIndexOf(std::string_view name) const;

    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> UnloadAsync(Scene* scene);
    // An empty, loaded scene made at once (the engine's first scene, tests).
    Scene& CreateScene(std::string name);

    // Holds loaded templates: never loaded, listed or active, and nothing in it runs. Made on first use;
    // it goes with the engine.
    Scene& assetScene();

    Scene* activeScene() const { return active_; }
    bool SetActiveScene(Scene* scene);  // false unless the scene is loaded
    size_t loadedCount() const { return loaded_.size(); }
    Scene* GetLoaded(size_t index) const { return loaded_[index].get(); }
    Scene* FindLoaded(std::string_view name) const;
    bool IsBusy() const { return !pending_.empty(); }

    HandlerList<Scene*> sceneLoaded;
    HandlerList<Scene*> sceneUnloaded;
    HandlerList<Scene*> activeSceneChanged;

    // Main loop: carries out the oldest pending request.
    void RunPendingOperation();
    // Destroys every scene, newest first (engine shutdown).
    void UnloadAllNow();

private:
    struct Registered {
        std::string name;
        Builder builder;
    };
    struct Pending {
        bool load;
        std::string name;
        Scene* scene;
        std::shared_ptr<AsyncOperation> operation;
    };

    void Unload(Scene* scene);

    std::vector<Registered> registered_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::deque<Pending> pending_;
    Scene* active_ = nullptr;
    std::unique_ptr<Scene> assets_;
};

}  // namespace engine
