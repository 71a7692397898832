#pragma once
#include "src/world/scene/CheatSettings.h"

#include "src/input/MenuScreen.h"

#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tavo {
class Button;
class Rocket;
class ToggleButton;
}  // namespace Tavo

namespace Tavo::World {

// The sandbox cheats screen; long-lived, in the base scene. Its switches are those of the open world's
// settings; outside a sandbox world overlays block them. Without it every cheat is off.
class CheatsMenu : public MenuScreen {
public:
    static inline engine::Ref<CheatsMenu> main;

    // Template fields.
    engine::Ref<engine::SceneObject> menuHolder;
    engine::Ref<ToggleButton> infiniteFuelToggle;
    engine::Ref<ToggleButton> noAtmosphericDragToggle;
    engine::Ref<ToggleButton> unbreakablePartsToggle;
    engine::Ref<ToggleButton> noGravityToggle;
    engine::Ref<ToggleButton> noHeatDamageToggle;
    engine::Ref<ToggleButton> noBurnMarksToggle;
    engine::Ref<ToggleButton> infiniteBuildAreaToggle;
    engine::Ref<ToggleButton> partClippingToggle;
    engine::Ref<ToggleButton> infiniteOxygenToggle;  // no switch of its own yet: hidden
    engine::Ref<Button> teleportButton;
    engine::Ref<Button> refillButton;
    engine::Ref<Button> unlockCheatsButton;
    engine::Ref<Button> buildAreaOverlay;  // over the build-area switch
    engine::Ref<Button> cheatsOverlay;     // over the other switches

    CheatSettings settings;  // the open world's, handed over when it is entered
    bool initialized = false;
    // After a switch was flipped and saved.
    engine::HandlerList<> onToggleCheat;

    // The current switches, or all off when there is no menu.
    static CheatSettings Current() { return main ? main->settings : CheatSettings{}; }

    // Shows the switches of `settings` again, at once when `instant` (no animation); nothing before start.
    void UpdateUI(bool instant);
    // Flips one switch: saved with the world settings, the build area refitted, then onToggleCheat.
    void Toggle(bool CheatSettings::*cheat);
    // Fills every tank of the player's rocket, closes the screens and says so.
    void Refill();
    // Asks, then turns the open world into a sandbox world for good.
    void UnlockCheats();
    // Shown unless the player is inside a world whose mode allows cheats.
    void UpdateOverlays();

    CloseMode GetCloseMode() const override { return CloseMode::Current; }
    void OnOpen() override;
    void OnClose() override;
    void Close() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void BindToggle(ToggleButton* toggle, bool CheatSettings::*cheat);
    void RefreshButtons();
    void OpenCannotUseMessage();
    void OpenTeleport();
    void ConvertToSandbox();
    static Rocket* PlayerRocket();

    bool insideWorldSubscribed_ = false;
};

}  // namespace Tavo::World
