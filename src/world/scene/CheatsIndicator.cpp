/*
 * Builds the HUD text of active cheats and keeps it current. Refresh redraws the label from the
 * menu's current settings, and runs on a language change or a toggled cheat. Both subscriptions
 * are made at start and undone at destruction.
 */
#include "src/world/scene/CheatsIndicator.h"

#include "src/world/scene/CheatsMenu.h"

#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

#include <utility>

namespace Tavo::World {

std::string CheatsIndicator::GetText(const CheatSettings& cheats) {
    Tavo_Translation& texts = TranslationState::current();
    const std::pair<bool, TranslationField*> rows[] = {
        {cheats.infiniteFuel, &texts.Infinite_Fuel_Name()},
        {cheats.noGravity, &texts.No_Gravity_Name()},
        {cheats.noAtmosphericDrag, &texts.No_Atmospheric_Drag_Name()},
        {cheats.unbreakableParts, &texts.No_Collision_Damage_Name()},
        {cheats.noHeatDamage, &texts.No_Heat_Damage_Name()},
        {cheats.noBurnMarks, &texts.No_Burn_Marks_Name()},
    };
    std::string result;
    // Every name ends with a line break, the last one too. Fuel and heat damage on give two lines;
    // with only partClipping on the text is empty.
    for (const auto& [on, name] : rows)
        if (on) result += name->ToText() + "\n";
    return result;
}

void CheatsIndicator::Refresh() {
    engine::TextLabel* label = text ? text.Get() : sceneObject()->GetComponent<engine::TextLabel>();
    if (label) label->SetText(GetText(CheatsMenu::Current()));
}

void CheatsIndicator::OnStart() {
    // The translation event runs the handler at once, so the text starts right.
    TranslationState::onChange() += engine::Handler<>::Bind(this, &CheatsIndicator::Refresh);
    if (CheatsMenu* menu = CheatsMenu::main.Get())
        menu->onToggleCheat += engine::Handler<>::Bind(this, &CheatsIndicator::Refresh);
    subscribed_ = true;
}

void CheatsIndicator::OnDestroy() {
    // An object destroyed before it started has nothing to remove. Removal binds the same object
    // and method as OnStart did, so the two lists must stay in step.
    if (subscribed_) {
        TranslationState::onChange() -= engine::Handler<>::Bind(this, &CheatsIndicator::Refresh);
        if (CheatsMenu* menu = CheatsMenu::main.Get())
            menu->onToggleCheat -= engine::Handler<>::Bind(this, &CheatsIndicator::Refresh);
    }
    subscribed_ = false;
    engine::Behaviour::OnDestroy();
}

}  // namespace Tavo::World
