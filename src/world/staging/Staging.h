#pragma once
#include "src/builds/UndoManager.h"

#include "src/foundation/util/DestroyableBehaviour.h"
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Tavo {

class Part;
class Rocket;
class Stage;
struct StageSave;

// The ordered stages of a rocket, or of the design in the build scene; stage 0 fires first. Edits are
// recorded for undo only in the build scene, and only when the caller asks.
class Staging : public DestroyableBehaviour {
public:
    using StagePtr = std::shared_ptr<Stage>;

    engine::Ref<Rocket> rocket;  // none in the build scene
    Variables::Bool_Local editMode;
    std::vector<StagePtr> stages;
    // The stage and the index given to InsertStage (-1 or past the end: appended).
    engine::HandlerList<const StagePtr&, int> onStageAdded;
    engine::HandlerList<const StagePtr&> onStageRemoved;

    // -1 when the stage is not here.
    int IndexOf(const Stage* stage) const;

    void InsertStage(StagePtr stage, bool record, int index);
    // Logs "X" and changes nothing when the stage is not here.
    void RemoveStage(const StagePtr& stage, bool record);
    void ClearStages(bool record);
    // Replaces every stage with stages built from the saves; part indexes outside `parts` are ignored.
    void Load(const std::vector<StageSave>& saves, const std::vector<Part*>& parts, bool record);
    // Sorts the stages by their position in `order`; undone in one step in the build scene.
    void ApplyReorder(const std::unordered_map<const Stage*, int>& order);
    std::vector<UndoManager::GridReference> GetStagePartReferences(const Stage& stage) const;
    // Drops empty stages, except the player's that did not lose their parts in a split.
    void RemoveEmptyStages();

    // The build grid holding the part and its index there; throws when no grid holds it.
    static UndoManager::GridType GetPartGridType(Part* part, int& index);
    // Stages for newly spawned rockets: `parts` is the blueprint's part list, null where a part was not
    // made.
    static void CreateStages(const std::vector<StageSave>& saves, const std::vector<Part*>& parts);
    // Gives a child of a split copies of the parent's stages holding the child's parts.
    static void OnSplit(Rocket& parent, Rocket& child);
    // Appends B's stages (the same stages) to A's.
    static void OnMerge(Rocket& a, Rocket& b);

private:
    // RemoveEmptyStages at the end of this frame, or at once without the frame-end actions.
    void QueueRemoveEmptyStages();
};

}  // namespace Tavo
