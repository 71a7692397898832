#pragma once
#include "src/parts/PartSave.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {

class Button;
class Part;
class PartGrid;
class Staging;

// A component of a part other than the part itself (tested first: Part may be incomplete here).
template <class T>
concept ModuleComponent = !std::same_as<T, Part> && std::derived_from<T, engine::Component>;

// The build scene's history of design changes: named steps of reversible actions, undone and redone whole.
// Parts are kept as saves with their grid indexes, never as live objects, so undo re-creates them exactly
// where they were. `main` is present only while the build scene is loaded; callers elsewhere run their
// change directly.
class UndoManager : public engine::Behaviour {
public:
    static constexpr int kMaxSteps = 30;

    // The grid a recorded part sits on.
    enum class GridType { ActiveGrid = 0, InactiveGrid = 1, HoldGrid = 2 };
    using GridReference = std::pair<GridType, int>;  // a grid and the part's index on it

    // A reversible change of one step.
    class ActionBase {
    public:
        virtual ~ActionBase() = default;
        // Applies the change backwards (`undo`) or forwards, without recording.
        virtual void Apply(bool undo) = 0;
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

        void Apply(bool undo) override;

    private:
        void CreateParts(PartGrid& grid) const;
        void DestroyParts(PartGrid& grid) const;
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

        void Apply(bool undo) override;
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

        void Apply(bool undo) override;
    };

    // Steps that change no part: the staging drawer and the interior view.
    enum class OtherActionType {
        OpenStaging = 0,
        CloseStaging = 1,
        EnableInteriorView = 2,
        DisableInteriorView = 3,
    };

    // A switch of the staging mode or the interior view.
    class OtherAction : public ActionBase {
    public:
        explicit OtherAction(OtherActionType type) : type(type) {}

        OtherActionType type;

        void Apply(bool undo) override;
    };

    // One undoable change of the design; the name only identifies it.
    struct Step {
        std::string name;
        std::vector<std::shared_ptr<ActionBase>> actions;  // in recording order
    };

    static inline engine::Ref<UndoManager> main;

    engine::Ref<Button> undoButton;
    engine::Ref<Button> redoButton;
    std::vector<Step> steps;  // oldest first
    int currentIndex = -1;    // the last applied step; -1 when none is
    // The parts of a settings change whose state after it is not recorded yet; empty when none.
    std::vector<engine::Ref<Part>> pendingStatChange;
    bool applying = false;  // while an undo or redo runs

    // The grid of a recorded grid type in the build scene; throws std::out_of_range for an unknown type
    // and std::logic_error when the scene has no such grid.
    static PartGrid& GetGrid(GridType type);
    // The build's staging; throws std::logic_error when the scene has none.
    static Staging& GetStaging();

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
    // The parts owning the modules (each once, in first-seen order), then as for parts.
    template <ModuleComponent Module>
    void RecordStatChangeStep(const std::vector<Module*>& modules, const std::function<void()>& change,
                              bool newStep) {
        RecordStatChangeStep(PartsOfModules(std::vector<engine::Component*>(modules.begin(), modules.end())),
                             change, newStep);
    }
    // Records a step of one of the other kinds.
    virtual void RecordOtherStep(OtherActionType type);

    // Both do nothing when there is no step to move to; the selection is cleared otherwise.
    void UndoStep();
    void RedoStep();
    void Clear();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static std::vector<Part*> PartsOfModules(const std::vector<engine::Component*>& modules);
    // Records the state after the pending settings change, if one is pending.
    void CommitStatChange();
    // Applies the step's actions in order (redo) or backwards (undo); a failing action ends the step,
    // logged.
    void ApplyStep(Step& step, bool undo);
    void UpdateButtons();
};

}  // namespace Tavo
