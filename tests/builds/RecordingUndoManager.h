#pragma once
#include "src/builds/UndoManager.h"

#include <memory>
#include <ostream>
#include <stdexcept>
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

    // What a part action says about where its parts were, without the saves.
    struct PartRecord {
        GridType grid;
        std::vector<int> indexes;
        bool add;
        bool operator==(const PartRecord&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const PartRecord& r) {
            out << "{grid " << static_cast<int>(r.grid) << (r.add ? " add" : " remove") << " at";
            for (int i : r.indexes) out << ' ' << i;
            return out << '}';
        }
    };

    // The recorded part actions, in recording order.
    std::vector<const AddPart*> PartActions() const {
        std::vector<const AddPart*> found;
        for (const auto& action : actions)
            if (const auto* part = dynamic_cast<const AddPart*>(action.get())) found.push_back(part);
        return found;
    }
    std::vector<PartRecord> PartRecords() const {
        std::vector<PartRecord> records;
        for (const AddPart* action : PartActions()) {
            if (action->parts.size() != action->partIndexes.size())
                throw std::logic_error("a save per index");
            records.push_back({action->gridType, action->partIndexes, action->add});
        }
        return records;
    }
};

}  // namespace Tavo::testing
