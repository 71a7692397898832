#pragma once
#include "src/foundation/io/DisplayOrder.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RectMask;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tavo {

class BasicMenu;
class Button;
class RadioButton;
class RadioGroup;
class ReorderingGroup;
class ReorderingModule;
class ScrollElement;
class WorldElement;

// The home screen's list of the player's worlds, in the worlds folder's display order. A row is selected,
// then its world is resumed, its hub opened, renamed or deleted; rows are dragged into another order.
class WorldsMenu : public engine::Behaviour {
public:
    // Template fields.
    engine::Ref<engine::RectTransform> worldElementHolder;  // its first child is the hidden row template
    engine::Ref<ScrollElement> scrollElement;
    engine::Ref<ReorderingGroup> reorderingGroup;
    engine::Ref<RadioGroup> worldsGroup;
    engine::Ref<WorldElement> worldElementPrefab;
    engine::Ref<engine::RectMask> mask;
    std::vector<engine::Ref<Button>> worldButtons;  // the actions that need a selected world

    std::vector<engine::Ref<WorldElement>> rows;
    std::optional<DisplayOrder> order;
    engine::Ref<WorldElement> selected;

    // Copies the worlds menu and the world creation dialog under `parent` (the home screen's safe area)
    // and returns the screen that Play opens; null when the templates are missing (logged).
    static BasicMenu* AddToHome(engine::Transform& parent);

    // The worlds folder's order over its sub-folders; none when the folder isn't there.
    static std::optional<DisplayOrder> GetOrdered();

    void OnWorldCreated(const std::string& worldName);
    void OpenWorld();
    void OpenHub();
    void RenameWorld();
    void ApplyRename(const std::string& text);
    void DeleteWorld();
    void DeleteSelectedWorld();
    // Rows anew from the folders; `select` names the world to select, if any.
    void RebuildList(std::optional<std::string> select);
    void OnSelectRow(RadioButton* radioButton);
    void OnReorder(ReorderingModule* module);
    // No row is being carried.
    bool CanScroll() const;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RebuildWithoutName() { RebuildList(std::nullopt); }
    // A name the list may act on: a plain entry name that is a folder directly in the worlds folder.
    static bool IsWorldName(std::string_view name, std::string_view action);

    bool started_ = false;
};

}  // namespace Tavo
