/*
 * Runs the cheats menu: its switches, the refill and teleport buttons, and the unlocking of cheats
 * in a world that forbids them. A click flips a switch in the menu's own settings, copies the set
 * into the open world, saves it and then tells listeners. Overlays cover the controls when no
 * world is open or the world forbids cheats, and a click on one explains why. Unlocking turns the
 * world into a sandbox one after a confirmation.
 */
#include "src/world/scene/CheatsMenu.h"

#include "src/ui/layout/PanelScreenFit.h"
#include "src/world/Rocket.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/TeleportMenu.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "src/app/Base.h"
#include "src/app/services/BuildManager.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/ToggleButton.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <exception>

namespace Tavo::World {
namespace {

// Not in the text table: the English of the toast.
constexpr const char* kRefilledText = "Refilled all tanks";

// Acts on the whole scene object, not just the component. A template may leave the reference
// unset, in which case nothing happens.
void Show(engine::Component* component, bool shown) {
    if (component) component->sceneObject()->SetActive(shown);
}

void Enable(Button* button, bool enabled) {
    if (button) button->SetEnabled(enabled);
}

// The world open now with its settings, or none.
WorldBaseManager* OpenWorld() {
    WorldBaseManager* world = Base::worldBase.Get();
    if (!world || !world->insideWorld.Value() || !world->settings || !world->paths) return nullptr;
    return world;
}

void SaveWorldSettings(WorldBaseManager& world) {
    try {
        world.paths->SaveSettings(*world.settings);
    } catch (const std::exception& e) {
        // The switch stays as the player set it; the next save of the settings writes it.
        engine::Log::Warning("Can't save the world settings of " + world.paths->worldName + ": " + e.what());
    }
}

}  // namespace

void CheatsMenu::OnCreate() {
    MenuScreen::OnCreate();
    // Set at creation rather than at start, because other objects such as CheatsIndicator look the
    // menu up in their own OnStart.
    main = this;
}

void CheatsMenu::OnStart() {
    MenuScreen::OnStart();
    BindToggle(infiniteFuelToggle.Get(), &CheatSettings::infiniteFuel);
    BindToggle(noAtmosphericDragToggle.Get(), &CheatSettings::noAtmosphericDrag);
    BindToggle(unbreakablePartsToggle.Get(), &CheatSettings::unbreakableParts);
    BindToggle(noGravityToggle.Get(), &CheatSettings::noGravity);
    BindToggle(noHeatDamageToggle.Get(), &CheatSettings::noHeatDamage);
    BindToggle(noBurnMarksToggle.Get(), &CheatSettings::noBurnMarks);
    BindToggle(infiniteBuildAreaToggle.Get(), &CheatSettings::infiniteBuildArea);
    BindToggle(partClippingToggle.Get(), &CheatSettings::partClipping);
    Show(infiniteOxygenToggle.Get(), false);
    // From here UpdateUI may touch the toggles; before it they have no bound getter to read.
    initialized = true;

    if (WorldBaseManager* world = Base::worldBase.Get()) {
        world->insideWorld += engine::Handler<>::Bind(this, &CheatsMenu::UpdateOverlays);
        insideWorldSubscribed_ = true;
    } else {
        // With no world manager there is no value to subscribe to, so the overlays are set once
        // here.
        UpdateOverlays();
    }

    if (Button* teleport = teleportButton.Get())
        teleport->onClick += engine::Handler<>::Bind(this, &CheatsMenu::OpenTeleport);
    if (Button* refill = refillButton.Get())
        refill->onClick += engine::Handler<>::Bind(this, &CheatsMenu::Refill);
    if (Button* unlock = unlockCheatsButton.Get())
        unlock->onClick += engine::Handler<>::Bind(this, &CheatsMenu::UnlockCheats);
    for (Button* overlay : {buildAreaOverlay.Get(), cheatsOverlay.Get()})
        if (overlay) overlay->onClick += engine::Handler<>::Bind(this, &CheatsMenu::OpenCannotUseMessage);
}

void CheatsMenu::OpenTeleport() {
    if (TeleportMenu* menu = TeleportMenu::main.Get()) menu->OpenFromCheats();
}

void CheatsMenu::OnDestroy() {
    if (insideWorldSubscribed_)
        if (WorldBaseManager* world = Base::worldBase.Get())
            world->insideWorld -= engine::Handler<>::Bind(this, &CheatsMenu::UpdateOverlays);
    insideWorldSubscribed_ = false;
    MenuScreen::OnDestroy();
}

void CheatsMenu::BindToggle(ToggleButton* toggle, bool CheatSettings::*cheat) {
    if (!toggle) return;
    // The callbacks hold a Ref instead of a bare this and check it on each call, so a toggle that
    // outlives the menu does nothing when clicked and reads as off.
    const engine::Ref<CheatsMenu> self(this);
    toggle->Bind(
        [self, cheat] {
            if (CheatsMenu* menu = self.Get()) menu->Toggle(cheat);
        },
        [self, cheat] { return self ? self->settings.*cheat : false; });
}

// Outside a world the switch changes only in this menu and nothing is saved. Listeners are told
// last, so they find the new value already in the menu and in the world's settings.
void CheatsMenu::Toggle(bool CheatSettings::*cheat) {
    settings.*cheat = !(settings.*cheat);
    if (WorldBaseManager* world = OpenWorld()) {
        world->settings->cheats = settings;
        SaveWorldSettings(*world);
    }
    UpdateUI(false);
    // Run for every switch, though it is infiniteBuildArea that bears on the build space.
    if (BuildManager* build = BuildManager::main.Get()) build->UpdateBuildSpaceSize();
    onToggleCheat.Invoke();
}

void CheatsMenu::UpdateUI(bool instant) {
    // Calls that come before OnStart has bound the toggles are ignored.
    if (!initialized) return;
    for (const engine::Ref<ToggleButton>* toggle :
         {&infiniteFuelToggle, &noAtmosphericDragToggle, &unbreakablePartsToggle, &noGravityToggle,
          &noHeatDamageToggle, &noBurnMarksToggle, &infiniteBuildAreaToggle, &partClippingToggle})
        if (ToggleButton* button = toggle->Get()) button->UpdateUI(instant);
}

// Having no open world counts as blocked, the same as a world that forbids cheats.
void CheatsMenu::UpdateOverlays() {
    const WorldBaseManager* world = OpenWorld();
    const bool blocked = !world || !world->AllowsCheats();
    Show(buildAreaOverlay.Get(), blocked);
    Show(cheatsOverlay.Get(), blocked);
}

Rocket* CheatsMenu::PlayerRocket() {
    PlayerController* controller = PlayerController::main.Get();
    // The cast gives null when the player is something other than a rocket, such as an astronaut,
    // as well as when there is no player.
    return controller ? dynamic_cast<Rocket*>(controller->player.Value().Get()) : nullptr;
}

void CheatsMenu::RefreshButtons() {
    Rocket* rocket = PlayerRocket();
    PartHolder* parts = rocket ? rocket->partHolder.Get() : nullptr;
    Enable(teleportButton.Get(), rocket != nullptr);
    // Needs a tank as well as a rocket: a rocket without any ResourceModule can teleport but not
    // refill.
    Enable(refillButton.Get(), parts && parts->HasModule<ResourceModule>());
    // Only a world can be unlocked: outside one the overlays alone say why nothing works.
    const WorldBaseManager* world = OpenWorld();
    Show(unlockCheatsButton.Get(), world && !world->settings->mode.AllowsCheats());
}

void CheatsMenu::OnOpen() {
    if (menuHolder) menuHolder->SetActive(true);
    // The world or the player may have changed while the menu was closed, so overlays and buttons
    // are worked out anew at each opening.
    UpdateOverlays();
    RefreshButtons();
    PanelScreenFit::ScaleHeldPanel(menuHolder.Get(), *transform());
}

void CheatsMenu::OnClose() {
    if (menuHolder) menuHolder->SetActive(false);
}

void CheatsMenu::Close() {
    MenuScreen::Close();
}

void CheatsMenu::Refill() {
    Rocket* rocket = PlayerRocket();
    PartHolder* parts = rocket ? rocket->partHolder.Get() : nullptr;
    if (!parts) return;
    for (ResourceModule* tank : parts->GetModules<ResourceModule>())
        tank->AddResource(tank->TotalResourceCapacity() - tank->ResourceAmount());
    CloseStack();
    MsgDrawer::MainOrNone().Log(kRefilledText);
}

void CheatsMenu::UnlockCheats() {
    // The confirmation may be answered after this menu is gone; the Ref then turns the answer into
    // nothing.
    const engine::Ref<CheatsMenu> self(this);
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, [] { return TranslationState::current().Unlock_Cheats_Warning().ToText(); },
        [] { return TranslationState::current().Unlock_Cheats_Button().ToText(); },
        [self] {
            if (CheatsMenu* menu = self.Get()) menu->ConvertToSandbox();
        });
}

// Changes the world's mode for good by saving it, and allows quicksaves along with it. The
// overlays and the unlock button depend on the mode, so they are refreshed after the change. If
// the world was closed meanwhile, only the display is refreshed.
void CheatsMenu::ConvertToSandbox() {
    if (WorldBaseManager* world = OpenWorld()) {
        world->settings->mode.mode = WorldMode::Mode::Sandbox;
        world->settings->mode.allowQuicksaves = true;
        SaveWorldSettings(*world);
    }
    UpdateOverlays();
    Open();
    RefreshButtons();
}

void CheatsMenu::OpenCannotUseMessage() {
    // The text is passed as a function, so it is looked up in the language current when the
    // message asks for it.
    if (MessageMenu* message = Menu::read.Get())
        message->Open([] { return TranslationState::current().Cannot_Use_Cheats_In_Career().ToText(); },
                      CloseMode::Current, true, true);
}

}  // namespace Tavo::World
