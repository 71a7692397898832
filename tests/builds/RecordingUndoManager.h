#pragma once
#include "src/builds/UndoManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavo::testing {

// An undo history that keeps what it is given: the names of the steps opened and every action recorded.
class RecordingUndoManager : public UndoManager {
public:
    std::vector<std::string> steps;
    std::vector<std::shared_ptr<ActionBase>> actions;

    void CreateNewStep(const std::string& name) override { steps.push_back(name); }
    void RecordAction(std::shared_ptr<ActionBase> action) override { actions.push_back(std::move(action)); }

    // The recorded part actions, in recording order.
    std::vector<const AddPart*> PartActions() const {
        std::vector<const AddPart*> found;
        for (const auto& action : actions)
            if (const auto* part = dynamic_cast<const AddPart*>(action.get())) found.push_back(part);
        return found;
    }
};

}  // namespace Tavo::testing
