/*
 * Queues load and unload requests and carries out one per RunPendingOperation call, oldest first.
 * LoadAsync and UnloadAsync check a request and return an AsyncOperation that completes when its
 * turn comes; a request that fails the check gives null and queues nothing. loaded_ owns the
 * scenes in load order, while active_ is a bare pointer to one of them and may be null.
 * CreateScene and UnloadAllNow bypass the queue and act at once.
 */
#include "engine/core/Scenes.h"

#include "engine/core/CreationBatch.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

Scenes::Scenes() = default;
Scenes::~Scenes() = default;

// A name registered again gets the new builder but keeps its index: after A, B, A the indices are
// still A 0 and B 1.
void Scenes::Register(std::string name, Builder builder) {
    for (auto& r : registered_)
        if (r.name == name) {
            r.builder = std::move(builder);
            return;
        }
    registered_.push_back({std::move(name), std::move(builder)});
}

int Scenes::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < registered_.size(); ++i)
        if (registered_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(std::string_view name) {
    if (BuildIndexOf(name) < 0) {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: no scene of that name is registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({true, std::string(name), nullptr, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> Scenes::UnloadAsync(Scene* scene) {
    // Compares addresses and does not touch the scene until it is found, so a pointer to a scene
    // already gone is refused rather than read.
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == loaded_.end()) {
        Log::Error("A scene that is not loaded cannot be unloaded");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({false, scene->name(), scene, operation});
    return operation;
}

Scene& Scenes::CreateScene(std::string name) {
    int index = BuildIndexOf(name);
    loaded_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), index)));
    Scene& scene = *loaded_.back();
    scene.loaded_ = true;
    if (!active_) SetActiveScene(&scene);
    return scene;
}

Scene& Scenes::assetScene() {
    if (!assets_) {
        assets_ = std::unique_ptr<Scene>(new Scene("Assets", -1));
        assets_->holdsAssets_ = true;
    }
    return *assets_;
}

bool Scenes::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded()) return false;
    if (active_ == scene) return true;
    active_ = scene;
    activeSceneChanged.Invoke(scene);
    return true;
}

Scene* Scenes::FindLoaded(std::string_view name) const {
    for (const auto& s : loaded_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void Scenes::RunPendingOperation() {
    if (pending_.empty()) return;
    // Taken off the queue before callbacks run, so a request made by a builder or handler joins
    // the end and waits for a later call.
    Pending request = std::move(pending_.front());
    pending_.pop_front();
    if (request.load) {
        int index = BuildIndexOf(request.name);
        loaded_.push_back(std::unique_ptr<Scene>(new Scene(request.name, index)));
        Scene* scene = loaded_.back().get();
        // New objects land in the scene being built, whatever scene is active, also those that
        // the scene's own OnCreate callbacks make.
        Scene* previous = active_;
        active_ = scene;
        {
            // Every object of the scene exists before any of them is created or started.
            CreationBatch batch;
            // The index cannot be -1 here: LoadAsync queues registered names only, and
            // registrations are never removed. After a logged exception the objects built so far
            // stay and the load still completes.
            try {
                registered_[static_cast<size_t>(index)].builder(*scene);
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
        // Put back first, because SetActiveScene returns early for the scene that is already
        // active: a first scene would then become active without activeSceneChanged firing.
        active_ = previous;
        scene->loaded_ = true;
        if (!active_) SetActiveScene(scene);
        Time::MarkSceneLoaded();
        request.operation->Complete();
        sceneLoaded.Invoke(scene);
    } else {
        Unload(request.scene);
        request.operation->Complete();
    }
}

void Scenes::Unload(Scene* scene) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == loaded_.end()) return;  // unloaded twice
    scene->loaded_ = false;
    while (!scene->roots_.empty()) {
        size_t before = scene->roots_.size();
        Lifecycle::DestroyImmediate(scene->roots_.back().get());
        if (scene->roots_.size() == before) {
            // Only happens when asked from inside a destroy callback; free the rest without callbacks.
            Log::Error("Scene '" + scene->name() + "' was unloaded from inside a destroy callback");
            break;
        }
    }
    // Keeps the scene alive through the handlers below, which still receive a valid pointer; it is
    // freed when this method returns.
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    if (active_ == scene) {
        active_ = nullptr;
        if (!loaded_.empty()) SetActiveScene(loaded_.front().get());
    }
    sceneUnloaded.Invoke(scene);
}

void Scenes::UnloadAllNow() {
    pending_.clear();
    while (!loaded_.empty()) Unload(loaded_.back().get());
}

}  // namespace engine
