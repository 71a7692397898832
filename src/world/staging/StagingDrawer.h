#pragma once
#include "src/builds/LineDrawer.h"
#include "src/world/staging/Staging_Local.h"

#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace engine {
class LayoutGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tavo {

class Button;
class MsgLogger;
class Part;
class ReorderingGroup;
class ReorderingModule;
class SizesItself;
class ScrollElement;
class Stage;
class StageUI;

// The on-screen stage list, one per scene: in the build scene it edits the design's staging, in the
// flight it shows and fires the player rocket's stages. The first stage is the bottom row; a selected row
// takes the parts the player clicks.
class StagingDrawer : public engine::Behaviour, public LineDrawer {
public:
    static constexpr float kOverflowTopInset = -66;  // the window's top edge while the fixed add button shows

    static inline engine::Ref<StagingDrawer> main;
    static inline int useCounter = 0;  // the number of the last stage use, for the whole run

    // Set up with the scene.
    engine::Ref<Button> addStageButton_Attached;  // follows the last row while the rows fit
    engine::Ref<Button> addStageButton_Fixed;     // used while they overflow
    std::vector<engine::Ref<Button>> useStageButtons;
    engine::Ref<ScrollElement> scroller;
    engine::Ref<engine::Transform> menuHolder;
    engine::Ref<engine::LayoutGroup> stagesGroup;
    engine::Ref<engine::RectTransform> stagesWindow;
    engine::Ref<engine::RectTransform> stagesHolder;
    engine::Ref<ReorderingGroup> reorderingGroup;
    engine::Ref<StageUI> stageUITemplate;
    engine::Color outlineColor{1, 1, 1, 1};
    float outlineWidth = 0.1f;

    Variables::Bool_Local shown;  // the layout wants the list shown
    Staging_Local stagingHolder;  // the staging shown
    Variables::Bool_Local overflow;
    std::vector<engine::Ref<StageUI>> rows;  // in stage order
    engine::Ref<StageUI> selectedRow;

    void Initialize_Build();
    void Initialize_Game();

    bool HasStages() const;
    bool HasStageSelected() const { return static_cast<bool>(selectedRow); }
    bool IsPartSelected(Part* part) const;
    void SetSelected(StageUI* row);
    void TogglePartSelected(Part* part, bool denySound, bool newStep);
    void AddPartSelected(Part* part, bool denySound, bool newStep);
    void ToggleEditMode();

    void AddNewStage();
    void DuplicateStage(StageUI* row);
    void RemoveStageRow(StageUI* row);
    void OnRowClicked(StageUI* row);
    void UseFirstStage();
    // Flight only; takes its own hold of the stage, which the rows may drop meanwhile.
    void UseStage(std::shared_ptr<Stage> stage);

    void UpdateOverflow(float extra);
    void ScrollRowsBy(float extra);
    void ScrollIfRoom(float extra);
    void UpdateMenuVisible();
    void UpdateButtonsEnabled();
    void DrawSelectedOutlines();
    void Draw() override { DrawSelectedOutlines(); }

protected:
    void OnCreate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CommonSetup();
    void OnStagingChanged(const engine::Ref<Staging>& old, const engine::Ref<Staging>& next);
    void AddRow(const std::shared_ptr<Stage>& stage, int index);
    void RemoveRow(const std::shared_ptr<Stage>& stage);
    void RenumberStages();
    void OnRowsReordered(ReorderingModule* moved);
    void ApplyOverflowLayout();
    bool CanBeStaged(Part* part, bool denySound) const;
    // In the build scene always; in the flight only with control, else "No control" shows.
    static bool HasControl();
    float Spacing() const;
    StageUI* RowOf(const Stage* stage) const;

    bool registered_ = false;
    std::vector<SizesItself*> sizedNow_;  // kept: no new list for each row added
};

}  // namespace Tavo
