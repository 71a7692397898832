#pragma once
#include "src/app/services/BuildManager.h"
#include "src/builds/UndoManager.h"

#include "engine/core/SceneObject.h"

#include <functional>
#include <vector>

namespace Tavo::testing {

// The build scene as statistics-menu edits see it: its manager and an undo history that keeps every
// recorded change (the parts, whether it opened a step) and runs it.
class StatEditBuildManager : public BuildManager {
public:
    void ExitToHome() override {}
};

class RecordingUndoManager : public UndoManager {
public:
    struct Step {
        std::vector<Part*> parts;
        bool newStep;
    };
    std::vector<Step> steps;

    void RecordStatChangeStep(const std::vector<Part*>& parts, const std::function<void()>& change,
                              bool newStep) override {
        steps.push_back({parts, newStep});
        UndoManager::RecordStatChangeStep(parts, change, newStep);
    }

    // The number of "Stat change" steps opened.
    int OpenedSteps() const {
        int count = 0;
        for (const Step& step : steps) count += step.newStep ? 1 : 0;
        return count;
    }

    static RecordingUndoManager* OpenBuildScene() {
        engine::SceneObject* scene = engine::SceneObject::Create("Build Scene");
        scene->AddComponent<StatEditBuildManager>();
        return scene->AddComponent<RecordingUndoManager>();
    }
};

}  // namespace Tavo::testing
