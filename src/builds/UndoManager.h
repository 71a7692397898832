#pragma once
#include "src/parts/PartSave.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {

class Part;

// The build scene's undo history; `main` is present only while the build scene is loaded, and callers
// elsewhere run their change directly. This class keeps no history: it runs changes and drops records,
// and the build scene's history derives from it.
class UndoManager : public engine::Behaviour {
public:
    // The grid a recorded part sits on.
    enum class GridType { ActiveGrid = 0, InactiveGrid = 1, HoldGrid = 2 };
    using GridReference = std::pair<GridType, int>;  // a grid and the part's index on it

    // A reversible change of one step.
    class ActionBase {
    public:
        virtual ~ActionBase() = default;
    };

    // Parts were added to (`add`) or removed from one grid, kept as saves with their grid indexes, and the
    // stage places they held.
    class AddPart : public ActionBase {
    public:
        struct StageFix {
            int stageIndex;
            int position;   // in the stage's parts
            int gridIndex;  // the part's entry in `partIndexes`
            bool operator==(const StageFix&) const = default;
        };

        AddPart(std::vector<PartSave> parts, std::vector<int> partIndexes, bool add, GridType gridType,
                std::vector<StageFix> stageFixes)
            : parts(std::move(parts)),
              partIndexes(std::move(partIndexes)),
              add(add),
              gridType(gridType),
              stageFixes(std::move(stageFixes)) {}
        // From live parts: their saves, and every place a stage of the build's staging holds one of them.
        AddPart(const std::vector<Part*>& parts, std::vector<int> partIndexes, bool add, GridType gridType);

        std::vector<PartSave> parts;
        std::vector<int> partIndexes;  // one per part
        bool add;
        GridType gridType;
        std::vector<StageFix> stageFixes;
    };

    // A stage was inserted (`add`) or removed, with its parts by grid place.
    class AddStage : public ActionBase {
    public:
        AddStage(int stageIndex, bool add, int stageId, std::vector<GridReference> parts)
            : stageIndex(stageIndex), add(add), stageId(stageId), parts(std::move(parts)) {}

        int stageIndex;
        bool add;
        int stageId;
        std::vector<GridReference> parts;
    };

    // A part was added to (`add`) or removed from a stage.
    class AddPartToStage : public ActionBase {
    public:
        AddPartToStage(int stageIndex, int partIndex, GridType gridType, bool add, int gridPointerIndex)
            : stageIndex(stageIndex),
              partIndex(partIndex),
              add(add),
              gridPointerIndex(gridPointerIndex),
              gridType(gridType) {}

        int stageIndex;
        int partIndex;  // its place in the stage's parts
        bool add;
        int gridPointerIndex;  // its index on its grid
        GridType gridType;
    };

    // Steps that change no part: the staging drawer and the interior view.
    enum class OtherActionType {
        OpenStaging = 0,
        CloseStaging = 1,
        EnableInteriorView = 2,
        DisableInteriorView = 3,
    };

    static inline engine::Ref<UndoManager> main;

    // Opens a named step; the actions recorded next belong to it.
    virtual void CreateNewStep(const std::string& name);
    virtual void RecordAction(std::shared_ptr<ActionBase> action);
    // Records the parts' state before `change` (opening a "Stat change" step when `newStep`), then runs it.
    virtual void RecordStatChangeStep(const std::vector<Part*>& parts, const std::function<void()>& change,
                                      bool newStep);
    // Records the action when it holds a part, or always with `alwaysSave`.
    virtual void RecordPartAction(std::shared_ptr<AddPart> action, bool alwaysSave);
    // One action per build grid holding some of the parts (active, then inactive), with their indexes there.
    virtual void RecordRemoveParts(const std::vector<Part*>& parts, bool add, bool alwaysSave);
    // Records a step of one of the other kinds.
    virtual void RecordOtherStep(OtherActionType type);

protected:
    void OnCreate() override;
};

}  // namespace Tavo
