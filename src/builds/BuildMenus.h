#pragma once
#include "src/foundation/variables/Bool_Local.h"
#include "src/parts/PartSave.h"
#include "src/ui/menus/MenuOpenState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tavo {

class BuildSelector;
class BuildStatsDrawer;
class KeysNode;
class Orientation;
class Part;
class PartPolygonHit;
class SkinMenu;
class Staging;
class StagingDrawer;
namespace World {
class PartDrawPopup;
}

// The menus around the build view and the editing commands on the selection: the select and unselect
// menus, the picker or the stage list, the statistics popup attached to the selection, the skin menus,
// the keys, and turning, flipping, deleting, copying and pasting parts.
class BuildMenus : public engine::Behaviour {
public:
    static constexpr float kDoubleClickTime = 0.3f;  // unscaled seconds between the taps of a double tap
    static constexpr float kPasteStep = 0.5f;

    engine::Ref<engine::SceneObject> pickHolder_UICamera;
    engine::Ref<engine::SceneObject> pickHolder_UI;
    engine::Ref<StagingDrawer> stagingDrawer;
    engine::Ref<Staging> staging;
    engine::Ref<BuildSelector> selector;
    engine::Ref<engine::SceneObject> selectMenu;
    engine::Ref<engine::SceneObject> unselectMenu;
    engine::Ref<SkinMenu> colorSkins;
    engine::Ref<SkinMenu> shapeSkins;
    engine::Ref<World::PartDrawPopup> partMenu;
    engine::Ref<engine::RectTransform> partStatsPosition;  // its origin is where the attached popup sits
    engine::Ref<BuildStatsDrawer> statsDrawer;
    engine::Ref<engine::SceneObject> symmetryDisabled;
    engine::Ref<engine::SceneObject> symmetryEnabled;
    engine::Ref<engine::SceneObject> symmetryButtonPc;
    Variables::Bool_Local showBuildMenus;  // the build input screen is the open screen
    Variables::Bool_Local stagingMode;     // the stage list replaces the part picker

    MenuOpenState attachedPartMenuState;  // the statistics popup attached to the selection
    float lastClickTime = -1.0f;          // unscaled seconds
    engine::Ref<Part> lastClickedPart;
    std::optional<std::vector<PartSave>> clipboard;
    float pasteOffset = 0.0f;

    // Shows the menus that fit the selection and what the hold grid carries. A hook, so the hold grid's
    // tests can watch it.
    std::function<void()> UpdateSelectUI = [this] { ShowSelectMenus(); };

    // Staging mode with a stage selected in the list.
    bool IsEditingStage() const;

    // The parts area select found on one grid: they join the selection, or the selected stage.
    std::function<void(const std::vector<Part*>& parts)> OnAreaSelect =
        [this](const std::vector<Part*>& parts) { SelectAreaParts(parts); };

    // A tap on a build part: toggles its selection (a quick second tap takes its connected group), or
    // its place in the selected stage.
    void OnPartClick(const PartPolygonHit& hit);
    void OnEmptyClick();
    // The selection button: opens or closes the statistics popup of the selected parts.
    void OpenAttachedPartsMenu();

    void Rotate(float angle);
    void RotateLeft() { Rotate(90.0f); }
    void RotateRight() { Rotate(-90.0f); }
    void FlipX();
    void FlipY();
    // Held parts turn about their own centre without undo; otherwise the selection turns on the grid.
    void ApplyOrientationChange(const Orientation& change, float pivotStep);
    void DeleteSelected();
    void CopySelected();
    void Paste();
    void SelectAll();

    // The build scene's keys on the input screen's key registry.
    void AddKeys(KeysNode& keys);

    void UpdateMenusVisibility();
    void RefreshAttachedPartsMenu();
    void RedrawSkinMenus();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowSelectMenus();
    void SelectAreaParts(const std::vector<Part*>& parts);
    void CheckDoubleClick(Part* part);
    void ToggleStagePart(Part* part);
    void OpenSelectionPopup(bool skipAnimation);
    void OnSelectionChanged();

    bool subscribed_ = false;
};

}  // namespace Tavo
