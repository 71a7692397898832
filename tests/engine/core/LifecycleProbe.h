/*
 * Turns the engine's callbacks into text entries in a vector owned by the test, and runs the
 * optional hooks after the matching entry is written, so a hook that throws still leaves its
 * entry.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

// A behaviour that writes every lifecycle callback it gets into a shared trace, as "name:Callback".
class LifecycleProbe : public engine::Behaviour {
public:
    explicit LifecycleProbe(std::vector<std::string>* trace, std::string name = {})
        : trace_(trace), name_(std::move(name)) {}

    std::function<void()> onUpdate;  // extra work a test wants done inside Update
    std::function<void()> onDestroy;

protected:
    void OnCreate() override { Record("Create"); }
    void OnEnable() override { Record("Enable"); }
    void OnStart() override { Record("Start"); }
    void PhysicsUpdate() override { Record("Physics"); }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnFrameEnd() override { Record("FrameEnd"); }
    void OnDisable() override { Record("Disable"); }
    void OnDestroy() override {
        Record("Destroy");
        if (onDestroy) onDestroy();
    }

private:
    // An empty name_ falls back to the scene object's name at the time of the call, giving for
    // example "A:Create".
    void Record(const char* what) {
        trace_->push_back((name_.empty() ? sceneObject()->name() : name_) + ":" + what);
    }

    // Not owned; it must outlive each callback.
    std::vector<std::string>* trace_;
    std::string name_;
};
