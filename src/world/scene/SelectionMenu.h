#pragma once
#include "src/world/scene/MapObject_Local.h"

#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <typeindex>

namespace engine {
class Transform;
}

namespace Tavo {
class IconButton;
class MapPlayer;
class TextAdapter;
}  // namespace Tavo

namespace Tavo::World {

// The small menu beside the picked object: navigate, focus or track, switch, rename, end mission. World
// and map picks are kept apart; the map's is shown while the map is open, the world's while the camera is
// close.
class SelectionMenu : public engine::Behaviour {
public:
    static inline engine::Ref<SelectionMenu> main;
    static constexpr float kWorldMenuDistance = 5000.0f;  // view distance below which world picks show
    static constexpr double kSwitchZoom = 0.8;
    static constexpr float kSwitchTime = 0.25f;  // s

    engine::Ref<engine::Transform> menuHolder;
    engine::Ref<TextAdapter> selectedName;
    engine::Ref<IconButton> navigateButton;
    engine::Ref<IconButton> focusButton;
    engine::Ref<IconButton> switchButton;
    engine::Ref<IconButton> renameButton;
    engine::Ref<IconButton> endMissionButton;
    Variables::Bool_Local showMenuInWorldMode;
    MapObject_Local selected_World;
    MapObject_Local selected_Map;
    MapObject_Local selected;  // the one shown

    // Whether each kind's end-mission action is available now; kinds without a rule keep the button's
    // state.
    using EndMissionRule = std::function<bool(const SelectableObject& object)>;
    static void SetEndMissionRule(std::type_index kind, EndMissionRule rule);

    // Bound to the buttons.
    void Navigate();
    void Focus();
    void Switch();
    void Rename();
    void EndMission();

    void Refresh();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrameEnd() override;

private:
    // Moves the menu, just placed at the screen point at `pointX`, beside that point and wholly onto the
    // screen, clear of the HUD's side windows where there is room.
    void KeepOnScreen(float pointX);
    static bool MapOpen();
    void UpdateSelected();
    void UpdateShowInWorld();
    void OnPlayerChange();
    void ClearShown();
    // The map player of the object when its player is not the current one, else null.
    MapPlayer* OtherPlayer(SelectableObject* object) const;
};

}  // namespace Tavo::World
